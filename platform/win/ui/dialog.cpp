/*
 * Runs a template-built dialog modally on the installed backend and routes control notifications
 * to handlers registered per control id and event. doModal rebuilds the controls, announces the
 * dialog to the backend, runs onInitDialog and then the backend's modal loop until endDialog sets
 * ended_. A scope guard closes the window on every way out of doModal. dispatch falls back to onOk
 * and onCancel for unhandled clicks on the OK and cancel ids. The backend requests drawItem and
 * cellColors are answered through the owner-draw table and dispatch.
 */
#include "win/ui/dialog.h"

#include "win/sys/scope_exit.h"
#include "win/ui/backend.h"

namespace win::ui {

Dialog::Dialog(DialogTemplate layout) : DialogModel(std::move(layout)) {}

Dialog::~Dialog() = default;

int Dialog::doModal(WindowHandle owner) {
    Backend* backend = currentBackend();
    // Refusing a second call while open keeps one modal loop and one closing guard per window.
    if (!backend || open_) {
        return -1;
    }
    // Each run starts from the template's captions, items and styles, so control state left by an
    // earlier run is discarded.
    recreateControls();
    owner_ = owner;
    open_ = true;
    ended_ = false;
    result_ = 0;
    backend->dialogOpened(*this);
    // The window goes away whichever way the loop is left, an exception included.
    win::sys::ScopeExit closing([this, backend] {
        onDestroy();
        backend->dialogClosed(*this);
        open_ = false;
        setObserver(nullptr);
    });
    if (onInitDialog()) {
        setFocus(firstFocusableControl());
    }
    // When onInitDialog has already called endDialog, the loop is skipped and result_ holds its
    // result.
    if (!ended_) {
        backend->runModalLoop(*this);
    }
    return result_;
}

void Dialog::endDialog(int result) {
    result_ = result;
    ended_ = true;
}

void Dialog::on(int controlId, ControlEvent event, Handler handler) {
    handlers_[{controlId, event}].push_back(std::move(handler));
}

void Dialog::on(int controlId, ControlEvent event, SimpleHandler handler) {
    // The simple handler is wrapped so that it shares the same list as full handlers and keeps its
    // place in registration order.
    on(controlId, event, Handler([handler = std::move(handler)](Notification&) { handler(); }));
}

bool Dialog::dispatch(Notification& notification) {
    const auto it = handlers_.find({notification.controlId, notification.event});
    if (it != handlers_.end() && !it->second.empty()) {
        // A copy, so that a handler may register further handlers while it runs.
        const std::vector<Handler> handlers = it->second;
        for (const Handler& handler : handlers) {
            handler(notification);
        }
        return true;
    }
    // A handler registered for the OK or cancel click replaces onOk or onCancel instead of running
    // alongside it.
    if (notification.event == ControlEvent::Clicked && notification.controlId == kIdOk) {
        onOk();
        return true;
    }
    if (notification.event == ControlEvent::Clicked && notification.controlId == kIdCancel) {
        onCancel();
        return true;
    }
    return false;
}

bool Dialog::dispatch(int controlId, ControlEvent event) {
    Notification notification;
    notification.controlId = controlId;
    notification.event = event;
    return dispatch(notification);
}

ControlColors Dialog::onCtlColor(int, ColorRequester) const {
    return {};
}

bool Dialog::onSetCursor(int) {
    return false;
}

void Dialog::setOwnerDraw(int controlId, OwnerDraw draw) {
    ownerDraws_[controlId] = std::move(draw);
}

bool Dialog::drawItem(int controlId, Canvas& canvas, int width, int height, bool pressed) {
    const auto it = ownerDraws_.find(controlId);
    const ControlState* state = control(controlId);
    // No drawing, an empty function, or an id naming no control all answer false.
    if (it == ownerDraws_.end() || !it->second || !state) {
        return false;
    }
    DrawItemRequest request;
    request.kind = state->kind();
    request.controlId = controlId;
    // For example, a pressed, focused, enabled button gets kDrawSelected | kDrawFocus.
    request.state = (pressed ? kDrawSelected : 0u) | (focusId() == controlId ? kDrawFocus : 0u) |
                    (state->enabled ? 0u : kDrawDisabled);
    request.rect = {0, 0, width, height};
    request.canvas = &canvas;
    // A copy, so a drawing that calls setOwnerDraw for its own id does not replace the function
    // while it runs.
    const OwnerDraw draw = it->second;
    draw(request);
    return true;
}

CellColors Dialog::cellColors(int listId, int row, int column) {
    CellColors colors;
    Notification notification;
    notification.controlId = listId;
    notification.event = ControlEvent::CustomDraw;
    notification.row = row;
    notification.column = column;
    notification.colors = &colors;
    // CustomDraw handlers fill the cell through the pointer; with no handler the
    // default-constructed colours are answered.
    dispatch(notification);
    return colors;
}

int Dialog::messageBox(const std::string& text, const std::string& title, unsigned style) {
    return showMessageBox(handle(), text, title, style);
}

bool Dialog::onInitDialog() {
    return true;
}

void Dialog::onOk() {
    readControls();
    endDialog(kIdOk);
}

void Dialog::onCancel() {
    endDialog(kIdCancel);
}

void Dialog::onDestroy() {}

}  // namespace win::ui
