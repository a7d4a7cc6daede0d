/*
 * Builds the plug-in's presence in the host and takes it down again, keeping every handle it makes
 * in one module-wide CommandState. buildMenusAndToolbar first wraps the five command procedures in
 * host callbacks and loads three icons, because the toolbar buttons and menu items built next take
 * both from that state. It then fills the toolbar and menus and records the sandbox result, which
 * the commands read through environmentOk. removeMenusAndToolbar walks the same state, nulling
 * each handle before undoing it, so a second call finds nothing left; a host error in one cleanup
 * step does not stop the rest.
 */
#include "app/menus_and_toolbar.h"

#include <memory>

#include "resources/bitmaps.h"
#include "app/commands.h"
#include "host/help_and_environment.h"
#include "host/host_error_report.h"
#include "host/host_tables.h"
#include "hostsdk/host_error.h"

namespace quillmark::app {

using namespace quillmark::resources;
using namespace quillmark::host;

namespace {

using hostsdk::kFalse;
using hostsdk::kTrue;

// The single instance behind commandState(); it starts with every handle null and environmentOk
// true, which is what the commands see before initialisation.
CommandState state;

// Wraps a procedure as a host callback under the plug-in's extension id; needs the Core table,
// which buildMenusAndToolbar checks before anything here runs.
hostsdk::Callback makeCallback(hostsdk::AnyProc proc) {
    const HostTables& host = hostTables();
    return host.core->createCallback(host.extensionId, proc);
}

// A fresh text object holding a caption, converted from the host's own encoding. The object
// goes to the host with the operation it is given to.
hostsdk::Text hostText(const char* caption) {
    const hostsdk::ASExtraTable& extra = *hostTables().asExtra.table;
    hostsdk::Text text = extra.createText();
    // If filling the text fails, the fresh object would be left behind, so it is destroyed before
    // the error goes on.
    try {
        extra.setTextFromBytes(text, caption, extra.hostEncoding());
    } catch (...) {
        extra.destroyText(text);
        throw;
    }
    return text;
}

// A menu acquired for the duration of a step; released also when a host error ends the step.
class AcquiredMenu {
public:
    // A null menu is kept as is and never released, so callers can test get() and return early.
    explicit AcquiredMenu(hostsdk::Menu menu) : menu_(menu) {}
    ~AcquiredMenu() {
        if (menu_ != nullptr) hostTables().acroView->releaseMenu(menu_);
    }
    AcquiredMenu(const AcquiredMenu&) = delete;
    AcquiredMenu& operator=(const AcquiredMenu&) = delete;
    hostsdk::Menu get() const { return menu_; }

private:
    hostsdk::Menu menu_;
};

// Made first because buildToolbar and buildMenus read these handles; if one call throws, those
// made before it stay in state for removeMenusAndToolbar to destroy.
void createCallbacks() {
    state.isDocumentOpenProc = makeCallback(hostsdk::toAnyProc(&isDocumentOpen));
    state.pageNumberingProc = makeCallback(hostsdk::toAnyProc(&runPageNumberingCommand));
    state.pageSizeListProc = makeCallback(hostsdk::toAnyProc(&runPageSizeListCommand));
    state.versionProc = makeCallback(hostsdk::toAnyProc(&runVersionCommand));
    state.helpProc = makeCallback(hostsdk::toAnyProc(&runHelpCommand));
}

// Loads from the module instance stored in the host tables; the icons are shared by the buttons
// and submenu items, and the version icon also by the help and about items.
void loadIcons() {
    const hostsdk::ModuleInstance module = hostTables().moduleInstance;
    state.pageNumberingIcon = loadPluginBitmap(module, kIdbPageNumbering);
    state.pageSizeListIcon = loadPluginBitmap(module, kIdbPageSizeList);
    state.versionIcon = loadPluginBitmap(module, kIdbProductMark);
}

void registerToolbarPosition() {
    // The record is the host's 64-byte layout, made for the call and freed after it.
    auto position = std::make_unique<hostsdk::ToolbarPosition>();
    position->size = sizeof(hostsdk::ToolbarPosition);
    position->inDocWindow = kFalse;
    position->dockPosition = 0;
    position->floatingWindowName = kToolbarWindowName;
    position->stackNumber = 1;
    position->offset = -1;
    position->order = -1;
    position->hidden = kFalse;
    position->windowHidden = kFalse;
    position->layout = 0;
    // Registered before any button is added; the unique_ptr also frees the record when the call
    // raises.
    hostTables().acroView->registerToolbarPosition(kToolbarName, kFalse, position.get());
}

hostsdk::ToolbarButton createButton(const char* name, hostsdk::Bitmap icon, bool separator) {
    const HostTables& host = hostTables();
    return host.acroView->createToolbarButton(host.core->atomFromString(name), icon, kTrue,
                                              hostsdk::toHostBool(separator));
}

// A command button: its procedures and tooltip, added at the beginning or at the end.
void setUpButton(hostsdk::ToolbarButton button, hostsdk::Callback execute, hostsdk::Callback computeEnabled,
                 const char* tooltip, bool atBeginning) {
    const hostsdk::AcroViewTable& view = *hostTables().acroView.table;
    view.setToolbarButtonExecute(button, execute, nullptr);
    // With null, no compute-enabled procedure is set, so the version button is not tied to an open
    // document.
    if (computeEnabled != nullptr) view.setToolbarButtonComputeEnabled(button, computeEnabled, nullptr);
    view.setToolbarButtonTooltip(button, hostText(tooltip));
    // The first button goes in at the beginning and the rest at the end, giving page numbering,
    // page size list, separator, version.
    view.addToolbarButton(state.toolbar, button, hostsdk::toHostBool(atBeginning), nullptr);
}

void buildToolbar() {
    const hostsdk::AcroViewTable& view = *hostTables().acroView.table;
    state.toolbar = view.createToolbar(kToolbarName, kToolbarTitle);
    registerToolbarPosition();

    state.pageNumberingButton = createButton(kButtonPageNumbering, state.pageNumberingIcon, false);
    setUpButton(state.pageNumberingButton, state.pageNumberingProc, state.isDocumentOpenProc, kCaptionPageNumbering,
                true);
    state.pageSizeListButton = createButton(kButtonPageSizeList, state.pageSizeListIcon, false);
    setUpButton(state.pageSizeListButton, state.pageSizeListProc, state.isDocumentOpenProc, kCaptionPageSizeList,
                false);
    // The separator has no icon, procedures or tooltip, so it is added directly rather than
    // through setUpButton.
    state.separatorButton = createButton(kButtonSeparator, nullptr, true);
    view.addToolbarButton(state.toolbar, state.separatorButton, kFalse, nullptr);
    state.versionButton = createButton(kButtonShowVersion, state.versionIcon, false);
    setUpButton(state.versionButton, state.versionProc, nullptr, kCaptionVersion, false);
}

// One item of the plug-in's submenu, titled by a text object, added at its end.
hostsdk::MenuItem addSubmenuItem(hostsdk::Menu submenu, const char* caption, const char* name, hostsdk::Bitmap icon,
                                 hostsdk::Callback execute, hostsdk::Callback computeEnabled) {
    const HostTables& host = hostTables();
    const hostsdk::AcroViewTable& view = *host.acroView.table;
    hostsdk::MenuItem item =
        view.createMenuItemWithText(hostText(caption), name, nullptr, icon, kFalse, 0, 0, host.extensionId);
    view.setMenuItemExecute(item, execute, nullptr);
    if (computeEnabled != nullptr) view.setMenuItemComputeEnabled(item, computeEnabled, nullptr);
    view.addMenuItem(submenu, item, hostsdk::kMenuPositionEnd);
    return item;
}

void buildSubmenu(hostsdk::MenuBar bar) {
    const HostTables& host = hostTables();
    const hostsdk::AcroViewTable& view = *host.acroView.table;
    // Without an Extensions menu no submenu is built and its item fields stay null, which
    // removeItem skips.
    AcquiredMenu extensions(view.acquireMenu(bar, hostsdk::kMenuExtensions));
    if (extensions.get() == nullptr) return;
    state.rootMenu = view.createMenu(kMenuRootTitle, kMenuRoot, host.extensionId);
    if (state.rootMenu == nullptr) return;
    // Releases the new menu when this step ends, also on a host error; the handle stays in state
    // only to be cleared at unload.
    AcquiredMenu submenu(state.rootMenu);
    // This item is given the new menu, whereas every other item made here gets null in that place.
    state.rootItem =
        view.createMenuItem(kMenuRootTitle, kMenuRoot, state.rootMenu, nullptr, kFalse, 0, 0, host.extensionId);
    view.addMenuItem(extensions.get(), state.rootItem, hostsdk::kMenuPositionEnd);
    state.pageNumberingItem = addSubmenuItem(state.rootMenu, kMenuCaptionPageNumbering, kMenuPageNumbering,
                                             state.pageNumberingIcon, state.pageNumberingProc,
                                             state.isDocumentOpenProc);
    state.pageSizeListItem = addSubmenuItem(state.rootMenu, kMenuCaptionPageSizeList, kMenuPageSizeList,
                                            state.pageSizeListIcon, state.pageSizeListProc, state.isDocumentOpenProc);
    state.versionItem = addSubmenuItem(state.rootMenu, kMenuCaptionVersion, kMenuShowVersion, state.versionIcon,
                                       state.versionProc, nullptr);
}

// An item titled "Quillmark ..." at the end of one of the host's menus, when the menu exists.
hostsdk::MenuItem addHostMenuItem(hostsdk::MenuBar bar, const char* menuName, const char* itemName,
                                  hostsdk::Callback execute) {
    const HostTables& host = hostTables();
    const hostsdk::AcroViewTable& view = *host.acroView.table;
    AcquiredMenu menu(view.acquireMenu(bar, menuName));
    // A missing host menu yields a null item, which removeItem later skips.
    if (menu.get() == nullptr) return nullptr;
    hostsdk::MenuItem item =
        view.createMenuItem(kMenuCaptionPlugin, itemName, nullptr, state.versionIcon, kFalse, 0, 0, host.extensionId);
    view.setMenuItemExecute(item, execute, nullptr);
    view.addMenuItem(menu.get(), item, hostsdk::kMenuPositionEnd);
    return item;
}

void buildMenus() {
    hostsdk::MenuBar bar = hostTables().acroView->menuBar();
    buildSubmenu(bar);
    // These items do not depend on the submenu, so they are added even when the Extensions menu is
    // missing.
    state.helpItem = addHostMenuItem(bar, hostsdk::kMenuUsingExtensions, kMenuShowHelp, state.helpProc);
    state.aboutItem = addHostMenuItem(bar, hostsdk::kMenuAboutExtensions, kMenuAboutPlugin, state.versionProc);
}

// Runs one step of the cleanup; a host error in it does not keep the others from running.
template <class Step>
void cleanupStep(Step step) {
    // Only host errors are swallowed; any other exception leaves the cleanup, and unloadPlugin's
    // catch-all stops it there.
    try {
        step();
    } catch (const hostsdk::HostError&) {
    }
}

void destroyCallback(hostsdk::Callback& callback) {
    if (callback != nullptr) {
        // The field is cleared before the host call, so a failed destroy is not retried and a
        // repeated cleanup finds null.
        hostsdk::Callback made = callback;
        callback = nullptr;
        cleanupStep([&] { hostTables().core->destroyCallback(made); });
    }
}

void deleteIcon(hostsdk::Bitmap& icon) {
    if (icon != nullptr) deletePluginBitmap(icon);
    // Cleared even when already null, so the field always ends null.
    icon = nullptr;
}

void removeButton(hostsdk::ToolbarButton& button) {
    if (button == nullptr) return;
    hostsdk::ToolbarButton made = button;
    button = nullptr;
    const hostsdk::AcroViewTable& view = *hostTables().acroView.table;
    // Taken off the toolbar first, then destroyed; each step runs even if the other raised.
    cleanupStep([&] { view.removeToolbarButton(made); });
    cleanupStep([&] { view.destroyToolbarButton(made); });
}

void removeItem(hostsdk::MenuItem& item) {
    if (item == nullptr) return;
    hostsdk::MenuItem made = item;
    item = nullptr;
    const hostsdk::AcroViewTable& view = *hostTables().acroView.table;
    cleanupStep([&] { view.removeMenuItem(made); });
    cleanupStep([&] { view.releaseMenuItem(made); });
}

}  // namespace

const CommandState& commandState() { return state; }

bool environmentOk() { return state.environmentOk; }

// Asked by the host to enable buttons and items; any exception, or a missing AcroView table, reads
// as no document.
hostsdk::HostBool isDocumentOpen(void*) {
    try {
        const HostTables& host = hostTables();
        return hostsdk::toHostBool(host.acroView && host.acroView->activeDocView() != nullptr);
    } catch (...) {
        return kFalse;
    }
}

bool buildMenusAndToolbar() {
    const HostTables& host = hostTables();
    // Core, AcroView and ASExtra are used throughout the build; without any of them nothing is
    // made and the load is refused.
    if (!host.core || !host.acroView || !host.asExtra) return false;
    try {
        createCallbacks();
        loadIcons();
        buildToolbar();
        buildMenus();
        // Set true before the check so that a host error raised inside sandboxAllowsPlugin leaves
        // the commands enabled, while the handler below still fails the load.
        state.environmentOk = true;
        state.environmentOk = sandboxAllowsPlugin();
        return true;
    } catch (const hostsdk::HostError& error) {
        // At load the host's own text is shown alone, in the host's alert.
        const std::string text = hostErrorText(error.code());
        try {
            host.core->alertNote(text.c_str());
        } catch (const hostsdk::HostError&) {
            // The host cannot show its alert either; the load fails all the same.
        }
        // Whatever was built before the error stays in state and is not undone here.
        return false;
    }
}

void removeMenusAndToolbar() {
    // Every cleanup call goes through these two tables; without them nothing is touched, icons
    // included.
    if (!hostTables().core || !hostTables().acroView) return;
    // Each button goes before the icon and callback it uses.
    removeButton(state.pageNumberingButton);
    deleteIcon(state.pageNumberingIcon);
    destroyCallback(state.pageNumberingProc);
    removeButton(state.pageSizeListButton);
    deleteIcon(state.pageSizeListIcon);
    destroyCallback(state.pageSizeListProc);
    removeButton(state.separatorButton);
    removeButton(state.versionButton);
    deleteIcon(state.versionIcon);
    destroyCallback(state.versionProc);

    removeItem(state.pageNumberingItem);
    removeItem(state.pageSizeListItem);
    removeItem(state.versionItem);
    removeItem(state.helpItem);
    destroyCallback(state.helpProc);
    removeItem(state.aboutItem);

    // Destroyed last: both document buttons and both document items used it, and all are removed
    // by now.
    destroyCallback(state.isDocumentOpenProc);
    // The submenu's item in "Extensions" stays with the host.
    state.toolbar = nullptr;
    state.rootMenu = nullptr;
    state.rootItem = nullptr;
}

}  // namespace quillmark::app
