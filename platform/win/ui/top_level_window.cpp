/*
 * Keeps every registered class and live top-level window in one process-wide manager, reached
 * through manager(). Windows are owned by unique_ptr in creation order, and a handle is simply the
 * address of its Window. So a handle is valid until destroyWindow erases it, and every lookup
 * scans the list by address. Each window copies its class's procedure when created, and classes
 * are matched by name and module together. Creation, visibility changes and destruction are
 * reported to the single observer, and procedure calls go through tell, so a throwing procedure
 * counts as unhandled.
 */
#include "win/ui/top_level_window.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace win::ui {
namespace {

struct Window {
    WindowInfo info;
    WindowProcedure procedure;
    std::intptr_t userData = 0;
    // Set before Destroy is sent, so that a nested destroyWindow or closeWindow on the same handle
    // from inside the procedure returns false instead of recursing.
    bool destroying = false;
};

struct WindowManager {
    std::vector<WindowClass> classes;
    std::vector<std::unique_ptr<Window>> windows;  // oldest first
    TopLevelWindowObserver* observer = nullptr;
};

WindowManager& manager() {
    static WindowManager instance;
    return instance;
}

// The module token of the running program: any distinct non-null address serves.
char processModuleTag;

std::vector<WindowClass>::iterator findClass(std::string_view name, ModuleHandle module) {
    auto& classes = manager().classes;
    return std::find_if(classes.begin(), classes.end(),
                        [&](const WindowClass& c) { return c.name == name && c.module == module; });
}

Window* findWindow(WindowHandle handle) {
    for (const auto& window : manager().windows) {
        if (window.get() == handle) return window.get();
    }
    return nullptr;
}

// Tells a procedure a message; a procedure that throws counts as not having handled it.
bool tell(const WindowProcedure& procedure, WindowHandle window, WindowMessage message) {
    if (!procedure) return false;
    try {
        return procedure(window, message);
    } catch (...) {
        return false;
    }
}

}  // namespace

TopLevelWindowObserver::~TopLevelWindowObserver() = default;

ModuleHandle processModule() { return &processModuleTag; }

bool registerWindowClass(WindowClass windowClass) {
    if (windowClass.name.empty() || !windowClass.procedure) return false;
    // A name may be registered once per module; the same name under another module is a distinct
    // class.
    if (findClass(windowClass.name, windowClass.module) != manager().classes.end()) return false;
    manager().classes.push_back(std::move(windowClass));
    return true;
}

bool isWindowClassRegistered(std::string_view name, ModuleHandle module) {
    return findClass(name, module) != manager().classes.end();
}

bool unregisterWindowClass(std::string_view name, ModuleHandle module) {
    auto found = findClass(name, module);
    if (found == manager().classes.end()) return false;
    for (const auto& window : manager().windows) {
        // A class still used by any listed window, including one that is mid-destroy, cannot be
        // removed.
        if (window->info.className == name && window->info.module == module) return false;
    }
    manager().classes.erase(found);
    return true;
}

std::size_t windowClassCount() { return manager().classes.size(); }

void forgetWindowClassesFrom(std::size_t first) {
    // Works from the newest class back, destroying a class's windows first so that unregistering
    // it can succeed.
    while (manager().classes.size() > first) {
        const WindowClass& last = manager().classes.back();
        // Name and module are copied because destroying windows runs procedures that may register
        // classes, which can reallocate the vector and leave last dangling.
        const std::string name = last.name;
        const ModuleHandle module = last.module;
        // topLevelWindows returns a snapshot, so destroying windows inside this loop does not
        // disturb the iteration.
        for (WindowHandle window : topLevelWindows()) {
            const WindowInfo info = windowInfo(window);
            if (info.className == name && info.module == module) destroyWindow(window);
        }
        // When unregistering is refused because a window of the class survived, the last class is
        // popped directly so the loop still ends.
        if (!unregisterWindowClass(name, module)) manager().classes.pop_back();
    }
}

WindowHandle createWindow(const WindowCreation& creation) {
    auto found = findClass(creation.className, creation.module);
    if (found == manager().classes.end()) return nullptr;
    auto window = std::make_unique<Window>();
    window->info.className = creation.className;
    window->info.module = creation.module;
    window->info.caption = creation.caption;
    window->info.style = creation.style;
    window->info.x = creation.x;
    window->info.y = creation.y;
    window->info.width = creation.width;
    window->info.height = creation.height;
    window->info.owner = creation.owner;
    window->procedure = found->procedure;
    // The handle is the Window's address, taken before ownership moves into the list. The observer
    // hears of the window before its procedure gets Create.
    WindowHandle handle = window.get();
    manager().windows.push_back(std::move(window));
    if (manager().observer) manager().observer->windowCreated(handle);
    tell(static_cast<Window*>(handle)->procedure, handle, WindowMessage::Create);
    if (creation.style & kWsVisible) showWindow(handle, true);
    // The Create handler or the observer may have destroyed the window; the caller then gets null
    // rather than a dangling handle.
    return isWindow(handle) ? handle : nullptr;
}

bool destroyWindow(WindowHandle handle) {
    Window* window = findWindow(handle);
    if (!window || window->destroying) return false;
    window->destroying = true;
    // A copy: the procedure may register or create anything while it is told.
    const WindowProcedure procedure = window->procedure;
    // The window is still listed while Destroy runs, so its user data and info remain readable.
    // The observer is told afterwards, then erase frees the Window.
    tell(procedure, handle, WindowMessage::Destroy);
    if (manager().observer) manager().observer->windowDestroyed(handle);
    auto& windows = manager().windows;
    windows.erase(std::find_if(windows.begin(), windows.end(), [&](const auto& w) { return w.get() == handle; }));
    return true;
}

bool closeWindow(WindowHandle handle) {
    Window* window = findWindow(handle);
    if (!window || window->destroying) return false;
    const WindowProcedure procedure = window->procedure;
    // A procedure answering true for Close keeps the window, and the call still reports success.
    // Otherwise the default handling destroys it.
    if (tell(procedure, handle, WindowMessage::Close)) return true;
    destroyWindow(handle);
    return true;
}

bool isWindow(WindowHandle handle) { return findWindow(handle) != nullptr; }

bool showWindow(WindowHandle handle, bool show) {
    Window* window = findWindow(handle);
    if (!window) return false;
    const bool was = window->info.visible;
    window->info.visible = show;
    if (show) window->info.style |= kWsVisible;
    else window->info.style &= ~static_cast<unsigned>(kWsVisible);
    // The observer hears only of real changes, though the style bit is rewritten either way.
    if (was != show && manager().observer) manager().observer->windowShown(handle, show);
    return true;
}

bool isWindowVisible(WindowHandle handle) {
    const Window* window = findWindow(handle);
    return window && window->info.visible;
}

std::intptr_t windowUserData(WindowHandle handle) {
    const Window* window = findWindow(handle);
    return window ? window->userData : 0;
}

bool setWindowUserData(WindowHandle handle, std::intptr_t value) {
    Window* window = findWindow(handle);
    if (!window) return false;
    window->userData = value;
    return true;
}

WindowInfo windowInfo(WindowHandle handle) {
    const Window* window = findWindow(handle);
    return window ? window->info : WindowInfo{};
}

std::vector<WindowHandle> topLevelWindows() {
    std::vector<WindowHandle> handles;
    for (const auto& window : manager().windows) handles.push_back(window.get());
    return handles;
}

TopLevelWindowObserver* setTopLevelWindowObserver(TopLevelWindowObserver* observer) {
    // Returns the previous observer so a caller can restore it later.
    return std::exchange(manager().observer, observer);
}

}  // namespace win::ui
