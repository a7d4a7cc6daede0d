#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "win/export.h"
#include "win/ui/message_box.h"

// Top-level windows of a registered window class, as RegisterClass, CreateWindow and
// DestroyWindow offer them: a class is registered once per module with a procedure that is
// told what happens to each window of it; a window has a caption, a style, a frame, an owner,
// a visibility and one value of user data (GWLP_USERDATA). No toolkit is involved: a backend
// that shows such windows watches them through an observer.
namespace win::ui {

// An operating system handle of a loaded module (HINSTANCE).
using ModuleHandle = void*;

// The module of the running program (GetModuleHandle(nullptr)).
QMWIN_API ModuleHandle processModule();

// Class styles, as CS_*.
enum WindowClassStyle : unsigned {
    kCsDoubleClicks = 0x0008u,
};

// Window styles, as WS_*.
enum WindowStyle : unsigned {
    kWsOverlapped = 0x00000000u,
    kWsMaximizeBox = 0x00010000u,
    kWsMinimizeBox = 0x00020000u,
    kWsThickFrame = 0x00040000u,  // the sizing border
    kWsSystemMenu = 0x00080000u,
    kWsCaption = 0x00C00000u,
    kWsVisible = 0x10000000u,
    kWsOverlappedWindow = kWsOverlapped | kWsCaption | kWsSystemMenu | kWsThickFrame | kWsMinimizeBox | kWsMaximizeBox,
};

// What a window's procedure is told.
enum class WindowMessage {
    Create,   // the window exists (WM_CREATE)
    Close,    // the user asks to close it (WM_CLOSE); the default handling destroys it
    Destroy,  // the window is going away (WM_DESTROY); its user data is still readable
};

// A window's procedure. Answers true when it handled the message itself, false for the default
// handling. It may be called again from inside itself (destroying the window it is told of).
using WindowProcedure = std::function<bool(WindowHandle window, WindowMessage message)>;

struct WindowClass {
    std::string name;             // code page 932
    ModuleHandle module = nullptr;
    unsigned style = 0;           // WindowClassStyle flags
    WindowProcedure procedure;
};

// Registers a class; false when a class of that name is registered for that module already
// (ERROR_CLASS_ALREADY_EXISTS), or when the name is empty or the procedure missing.
QMWIN_API bool registerWindowClass(WindowClass windowClass);
// Whether a class of that name is registered for that module (GetClassInfo).
QMWIN_API bool isWindowClassRegistered(std::string_view name, ModuleHandle module);
// Removes a class; false when it is not registered or windows of it still exist.
QMWIN_API bool unregisterWindowClass(std::string_view name, ModuleHandle module);
// How many classes are registered. Classes are kept in the order they were registered.
QMWIN_API std::size_t windowClassCount();
// Destroys every window of the classes registered after the first `first` ones, then removes
// those classes: a library that registered them is about to be unloaded, and their procedures
// would go with it.
QMWIN_API void forgetWindowClassesFrom(std::size_t first);

struct WindowCreation {
    std::string className;
    ModuleHandle module = nullptr;
    std::string caption;  // code page 932
    unsigned style = kWsOverlappedWindow;
    int x = 0, y = 0, width = 0, height = 0;  // pixels
    WindowHandle owner = nullptr;
    void* menu = nullptr;
};

// Creates a window of a registered class and tells its procedure Create; the window is shown
// only when the style holds kWsVisible. Answers null when the class is not registered.
QMWIN_API WindowHandle createWindow(const WindowCreation& creation);
// Tells the procedure Destroy, then the window and its handle are gone. False for a handle that
// names no window (or one already being destroyed).
QMWIN_API bool destroyWindow(WindowHandle window);
// The user's close box: Close to the procedure, then by default destroyWindow.
QMWIN_API bool closeWindow(WindowHandle window);
QMWIN_API bool isWindow(WindowHandle window);

QMWIN_API bool showWindow(WindowHandle window, bool show);
QMWIN_API bool isWindowVisible(WindowHandle window);

// The one value a program may keep with a window (GWLP_USERDATA); 0 until set.
QMWIN_API std::intptr_t windowUserData(WindowHandle window);
QMWIN_API bool setWindowUserData(WindowHandle window, std::intptr_t value);

// What a window is, for backends and tests.
struct WindowInfo {
    std::string className;
    ModuleHandle module = nullptr;
    std::string caption;
    unsigned style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    WindowHandle owner = nullptr;
    bool visible = false;
};
// The window's description; a default one for a handle that names no window.
QMWIN_API WindowInfo windowInfo(WindowHandle window);
// The existing top-level windows, oldest first.
QMWIN_API std::vector<WindowHandle> topLevelWindows();

// Told of every window's life, so that a backend can present it.
class QMWIN_API TopLevelWindowObserver {
public:
    virtual ~TopLevelWindowObserver();
    virtual void windowCreated(WindowHandle window) = 0;
    virtual void windowShown(WindowHandle window, bool shown) = 0;
    virtual void windowDestroyed(WindowHandle window) = 0;
};
// Installs the observer for all later windows (null: none) and returns the previous one.
QMWIN_API TopLevelWindowObserver* setTopLevelWindowObserver(TopLevelWindowObserver* observer);

}  // namespace win::ui
