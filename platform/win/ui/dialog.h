#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/export.h"
#include "win/ui/canvas.h"
#include "win/ui/control_colors.h"
#include "win/ui/cursor_shape.h"
#include "win/ui/data_exchange.h"
#include "win/ui/dialog_model.h"
#include "win/ui/message_box.h"
#include "win/ui/notification.h"
#include "win/ui/owner_draw.h"

// A modal dialog built from a template. A dialog of the application derives from it, declares
// its message map and data bindings in its constructor, fills its controls in onInitDialog,
// and ends itself with endDialog. doModal runs the modal loop of the installed backend.
namespace win::ui {

class QMWIN_API Dialog : public DialogModel {
public:
    using Handler = std::function<void(Notification&)>;
    using SimpleHandler = std::function<void()>;
    using OwnerDraw = std::function<void(const DrawItemRequest&)>;

    explicit Dialog(DialogTemplate layout);
    ~Dialog() override;

    // Creates the controls afresh, runs onInitDialog and lets the user act until the dialog
    // ends; answers the result given to endDialog. Answers -1 when no backend is installed
    // or the dialog is already open (as DoModal when the window cannot be created).
    int doModal(WindowHandle owner = nullptr);
    // Sets the result and marks the dialog as ended; the modal loop returns when it sees it.
    void endDialog(int result);
    bool isEnded() const { return ended_; }
    int result() const { return result_; }
    bool isOpen() const { return open_; }
    // The dialog's window while it is open (what message boxes and choosers take as owner), else null.
    WindowHandle handle() const { return open_ ? const_cast<Dialog*>(this) : nullptr; }
    WindowHandle owner() const { return owner_; }

    // Message map: the handlers of a control's event, in the order registered.
    void on(int controlId, ControlEvent event, Handler handler);
    void on(int controlId, ControlEvent event, SimpleHandler handler);
    // Runs the handlers of the notification's control and event. A click on id 1 or 2 without
    // a handler runs onOk or onCancel. Answers whether anything ran.
    bool dispatch(Notification& notification);
    bool dispatch(int controlId, ControlEvent event);

    // Data exchange with the bound members (see data_exchange.h).
    DataExchange& bindings() { return bindings_; }
    void readControls() { bindings_.read(*this); }
    void writeControls() { bindings_.write(*this); }

    // Owner-drawn controls: the drawing of control `controlId`.
    void setOwnerDraw(int controlId, OwnerDraw draw);
    // Backends: paints an owner-drawn control of `size` pixels on `canvas`. Answers false when
    // the control has no drawing.
    bool drawItem(int controlId, Canvas& canvas, int width, int height, bool pressed);

    // Backends: the colours of a list view cell, as the dialog's CustomDraw handlers set them.
    CellColors cellColors(int listId, int row, int column);

    // A message box owned by this dialog.
    int messageBox(const std::string& text, const std::string& title, unsigned style);

    // Requests of the window system that a dialog may answer; backends ask them before they
    // paint (colours) and when the mouse comes over a control (cursor).
    // The colours of the dialog's background (controlId 0, ColorRequester::Dialog) or of a
    // control; the default answers nothing, which leaves the toolkit's colours.
    virtual ControlColors onCtlColor(int controlId, ColorRequester requester) const;
    // True when the dialog has set the cursor for the control under the mouse (setCursor);
    // false leaves the control's default cursor. The default answers false.
    virtual bool onSetCursor(int controlId);
    // The cursor shown while the mouse is over the control a cursor request was answered for.
    void setCursor(CursorShape shape) { cursor_ = shape; }
    CursorShape cursor() const { return cursor_; }

protected:
    // Runs after the controls exist. Answer true to put the focus on the first control in
    // tab order that takes it; false when the dialog has set the focus itself.
    virtual bool onInitDialog();
    // Default handling of OK (id 1): readControls, then endDialog(kIdOk).
    virtual void onOk();
    // Default handling of cancel (id 2, Escape, the close box): endDialog(kIdCancel).
    virtual void onCancel();
    // Runs when the dialog's window goes away, after the modal loop.
    virtual void onDestroy();

private:
    std::map<std::pair<int, ControlEvent>, std::vector<Handler>> handlers_;
    std::map<int, OwnerDraw> ownerDraws_;
    DataExchange bindings_;
    WindowHandle owner_ = nullptr;
    bool open_ = false;
    bool ended_ = false;
    int result_ = 0;
    CursorShape cursor_ = CursorShape::Default;
};

}  // namespace win::ui
