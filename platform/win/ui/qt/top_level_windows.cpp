#include "win/ui/qt/top_level_windows.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {

// A platform window on screen. Its close box goes to the platform window, which destroys it
// unless its procedure keeps it.
class TopLevelWindowWidget : public QWidget {
public:
    explicit TopLevelWindowWidget(WindowHandle window) : QWidget(nullptr, Qt::Window), window_(window) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        closeWindow(window_);
    }

private:
    WindowHandle window_;
};

namespace {

// The window's frame, kept inside the screen's available area (a frame made for a larger screen
// would put the window's lower part out of reach).
QRect frameOnScreen(const WindowInfo& info) {
    QRect frame(info.x, info.y, std::max(info.width, 1), std::max(info.height, 1));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return frame;
    const QRect available = screen->availableGeometry();
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    return frame;
}

}  // namespace

TopLevelWindows::TopLevelWindows() : previous_(setTopLevelWindowObserver(this)) {}

TopLevelWindows::~TopLevelWindows() {
    setTopLevelWindowObserver(previous_);
    for (auto& [window, widget] : widgets_) {
        delete widget.data();
    }
}

QWidget* TopLevelWindows::widgetOf(WindowHandle window) const {
    const auto found = widgets_.find(window);
    return found != widgets_.end() ? found->second.data() : nullptr;
}

void TopLevelWindows::windowCreated(WindowHandle window) {
    if (qApp == nullptr) return;
    const WindowInfo info = windowInfo(window);
    auto* widget = new TopLevelWindowWidget(window);
    widget->setWindowTitle(toQString(info.caption));
    widget->setAttribute(Qt::WA_DeleteOnClose, false);
    widget->setGeometry(frameOnScreen(info));
    widgets_[window] = widget;
}

void TopLevelWindows::windowShown(WindowHandle window, bool shown) {
    QWidget* widget = widgetOf(window);
    if (widget == nullptr) return;
    widget->setVisible(shown);
    if (shown) widget->activateWindow();
}

// The widget may be handling the close box right now: it is hidden at once and deleted later.
void TopLevelWindows::windowDestroyed(WindowHandle window) {
    const auto found = widgets_.find(window);
    if (found == widgets_.end()) return;
    if (TopLevelWindowWidget* widget = found->second.data()) {
        widget->hide();
        widget->deleteLater();
    }
    widgets_.erase(found);
}

}  // namespace win::ui::qt
