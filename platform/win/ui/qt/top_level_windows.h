#pragma once

#include <map>

#include <QPointer>
#include <QWidget>

#include "win/ui/qt/export.h"
#include "win/ui/top_level_window.h"

// The platform's top-level windows (those a program makes from a registered window class) as real
// windows. Each gets a widget with its caption and frame, shown and hidden with it, with an empty
// layout for the content the application puts inside (a document view). The close box asks the
// platform window to close (its procedure decides); a destroyed window's widget goes with it.
namespace win::ui::qt {

class TopLevelWindowWidget;

class QMWIN_QT_API TopLevelWindows : public TopLevelWindowObserver {
public:
    // Watches every window made from now on; a QApplication must exist for them to be shown.
    TopLevelWindows();
    ~TopLevelWindows() override;
    TopLevelWindows(const TopLevelWindows&) = delete;
    TopLevelWindows& operator=(const TopLevelWindows&) = delete;

    // The widget of a platform window, or null.
    QWidget* widgetOf(WindowHandle window) const;

    void windowCreated(WindowHandle window) override;
    void windowShown(WindowHandle window, bool shown) override;
    void windowDestroyed(WindowHandle window) override;

private:
    TopLevelWindowObserver* previous_;
    std::map<WindowHandle, QPointer<TopLevelWindowWidget>> widgets_;
};

}  // namespace win::ui::qt
