#include "dialogs/preview_window.h"

#include <cstdint>
#include <utility>

#include "host/host_tables.h"
#include "hostsdk/host_error.h"
#include "hostsdk/records.h"
#include "win/ui/top_level_window.h"

namespace quillmark::dialogs {

using namespace quillmark::host;

namespace {

using win::ui::WindowHandle;

constexpr char kViewTitle[] = "PDF Viewer";
constexpr int kWindowX = 50, kWindowY = 50, kWindowWidth = 1000, kWindowHeight = 1000;

hostsdk::DocView viewOf(WindowHandle window) {
    return reinterpret_cast<hostsdk::DocView>(win::ui::windowUserData(window));
}

// The window forgets its view and asks the host to close it (letting the host ask about changes).
void closeOwnView(WindowHandle window) {
    hostsdk::DocView view = viewOf(window);
    if (!view) return;
    win::ui::setWindowUserData(window, 0);
    const HostTables& host = hostTables();
    if (!host.acroView) return;
    try {
        host.acroView->closeDocView(view, hostsdk::kFalse);
    } catch (const hostsdk::HostError&) {
        // The host closed the view itself already; there is nothing left to close.
    }
}

bool previewWindowProcedure(WindowHandle window, win::ui::WindowMessage message) {
    if (message == win::ui::WindowMessage::Destroy) {
        closeOwnView(window);
        return true;
    }
    return false;
}

bool registerPreviewWindowClass() {
    if (win::ui::isWindowClassRegistered(kPreviewWindowClass, win::ui::processModule())) return true;
    win::ui::WindowClass windowClass;
    windowClass.name = kPreviewWindowClass;
    windowClass.module = win::ui::processModule();
    windowClass.style = win::ui::kCsDoubleClicks;
    windowClass.procedure = previewWindowProcedure;
    return win::ui::registerWindowClass(std::move(windowClass));
}

WindowHandle createPreviewWindow() {
    win::ui::WindowCreation creation;
    creation.className = kPreviewWindowClass;
    creation.module = win::ui::processModule();
    creation.caption = kPreviewWindowCaption;
    creation.style = win::ui::kWsOverlappedWindow;
    creation.x = kWindowX;
    creation.y = kWindowY;
    creation.width = kWindowWidth;
    creation.height = kWindowHeight;
    return win::ui::createWindow(creation);
}

// Asks the host to open the file read-only in a view inside the window; null when it cannot.
hostsdk::DocView openViewInWindow(WindowHandle window, const std::string& path) {
    const HostTables& host = hostTables();
    if (!host.core || !host.acroView || !host.asExtra) return nullptr;
    hostsdk::FileSystem fileSystem = nullptr;
    hostsdk::Path pathObject = nullptr;
    hostsdk::Text title = nullptr;
    hostsdk::DocView view = nullptr;
    try {
        fileSystem = host.core->defaultFileSystem();
        pathObject = host.core->makePath(fileSystem, host.core->atomFromString(hostsdk::kPathKindCString),
                                         path.c_str(), nullptr);
        title = host.asExtra->createText();
        host.asExtra->setTextFromBytes(title, kViewTitle, host.asExtra->hostEncoding());

        auto* hostWindow = static_cast<hostsdk::WindowHandle>(window);
        hostsdk::ViewWindowRecord windowRecord{};
        windowRecord.size = sizeof windowRecord;
        windowRecord.viewWindow = hostWindow;
        windowRecord.ownerWindow = hostWindow;

        hostsdk::OpenInWindowParams params{};
        params.size = sizeof params;
        params.useFrame = hostsdk::kFalse;
        params.useVisible = hostsdk::kTrue;
        params.visible = hostsdk::kTrue;
        params.useServerType = hostsdk::kTrue;
        params.serverType = hostsdk::kServerTypeExternal;
        params.serverInfo = &windowRecord;
        params.useSourceDoc = hostsdk::kFalse;
        params.useReadOnly = hostsdk::kTrue;
        params.readOnly = hostsdk::kTrue;
        params.useViewType = hostsdk::kTrue;
        params.viewType = hostsdk::kViewTypeDocView;
        params.useViewDef = hostsdk::kFalse;
        view = host.acroView->openInWindow(fileSystem, pathObject, title, &params);
    } catch (const hostsdk::HostError&) {
        // A file the host cannot show gives no preview; nothing is reported.
        view = nullptr;
    }
    host.asExtra->destroyText(title);
    host.core->releasePath(fileSystem, pathObject);
    return view;
}

}  // namespace

void previewFile(const std::string& path) {
    if (!registerPreviewWindowClass()) return;
    WindowHandle window = createPreviewWindow();
    if (!window) return;
    hostsdk::DocView view = openViewInWindow(window, path);
    if (!view) {
        // A window without a view would stay hidden for good: nobody could ever close it.
        win::ui::destroyWindow(window);
        return;
    }
    win::ui::setWindowUserData(window, reinterpret_cast<std::intptr_t>(view));
    // The host makes the view but does not show the window it lies in.
    win::ui::showWindow(window, true);
}

}  // namespace quillmark::dialogs
