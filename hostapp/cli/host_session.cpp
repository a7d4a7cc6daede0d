/*
 * HostSession drives one job: loadPlugin, openDocument, runMenuItem, saveActiveDocument, and
 * takeAlerts to collect what the host's alert showed. Members are built in declaration order, so
 * the scripted UI is installed before the host exists and the loader is given the host. Failures
 * come back as text, an empty text meaning success; host errors are turned into their UTF-8
 * message.
 */
#include "cli/host_session.h"

#include <filesystem>
#include <system_error>

#include "hostsdk/host_error.h"
#include "loader/install_layout.h"
#include "tables/dry_run_save.h"
#include "tables/error_texts.h"
#include "tables/stamped_page_labels.h"
#include "win/sys/cp932.h"

#ifndef QUILLMARK_PLUGIN_DIR
// Used when the build defines no plug-in folder.
#define QUILLMARK_PLUGIN_DIR "."
#endif

namespace hostapp::cli {
namespace {

// The error code is looked up as a code page 932 text and converted to UTF-8.
std::string hostErrorText(const hostsdk::HostError& error) {
    return win::sys::cp932ToUtf8(tables::errorText(error.code()));
}

// The document as its own file knows it, to tell whether a copy's path is the file itself.
bool sameFile(const std::string& a, const std::string& b) {
    // The error_code overload answers false instead of throwing, so a copy path that does not
    // exist yet counts as a different file.
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::string pluginFolder() { return loader::pluginFolder(QUILLMARK_PLUGIN_DIR); }

// The host's main window is registered under the name "main window" with the scripted UI.
HostSession::HostSession() { ui_.nameWindow(host_.window().mainWindow(), "main window"); }

// The body runs before members are destroyed, so the plug-in is unloaded while the host it was
// given still exists.
HostSession::~HostSession() { loader_.unload(); }

std::string HostSession::loadPlugin() {
    const std::string folder = pluginFolder();
    const loader::LoadResult result = loader_.loadFromFolder(folder);
    if (result == loader::LoadResult::Loaded) return {};
    // The loader's description, the folder searched and, when present, the library's open error.
    std::string why = std::string(loader::describe(result)) + " (plug-in folder " + folder + ")";
    if (!loader_.openError().empty()) why += ": " + loader_.openError();
    return why;
}

std::string HostSession::openDocument(const std::string& path) {
    try {
        host_.documents().openActiveDocument(path);
        return {};
    } catch (const hostsdk::HostError& error) {
        return hostErrorText(error);
    } catch (const std::exception& error) {
        return error.what();
    }
}

bool HostSession::runMenuItem(const std::string& name) {
    tables::HostMenuItem* item = host_.menus().findMenuItem(name);
    // Also false for an item that has no execute procedure.
    if (item == nullptr || !item->execute) return false;
    tables::MenusAndToolbars::runExecute(item->execute);
    return true;
}

std::string HostSession::saveActiveDocument(const std::optional<std::string>& copyPath) {
    tables::HostDocView* view = host_.documents().activeView();
    if (view == nullptr || view->document == nullptr) return "no document is open";
    tables::HostDocument& document = *view->document;
    try {
        // Stamped pages are labelled before any kind of save, including a rehearsed one.
        tables::labelStampedPages(host_, document);
        const std::string ownPath = win::sys::cp932ToUtf8(document.path);
        // A copy path naming the document's own file saves in place instead.
        const bool copy = copyPath && !sameFile(*copyPath, ownPath);
        // A dry run rehearses the save to the path the real save would use, writing nothing.
        if (host_.config().dryRun) {
            tables::rehearseSave(host_, document, copy ? *copyPath : ownPath, copy);
        } else if (copy) {
            document.engine->saveCopy(*copyPath);
        } else {
            // The run ends with this save: the document is not read back, nor freed object by object.
            document.engine->keepLibraryStateUntilExit();
            document.engine->saveInPlaceAndClose();
        }
        return {};
    } catch (const hostsdk::HostError& error) {
        return hostErrorText(error);
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::vector<std::string> HostSession::takeAlerts() {
    std::vector<std::string> fresh;
    const auto& alerts = host_.window().alerts();
    // alertsSeen_ counts alerts already handed out, so each call returns only new ones: with 3
    // alerts and 1 seen it returns 2 and leaves the count at 3.
    for (; alertsSeen_ < alerts.size(); ++alertsSeen_) {
        fresh.push_back(win::sys::cp932ToUtf8(alerts[alertsSeen_]));
    }
    return fresh;
}

}  // namespace hostapp::cli
