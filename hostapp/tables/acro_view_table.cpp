// The AcroView table: document views, the main window, menus and toolbars. Menus and toolbars are
// kept as data for the application to show; their commands run through MenusAndToolbars::runExecute.
#include <algorithm>
#include <cstring>

#include "tables/host.h"
#include "tables/host_call.h"
#include "tables/host_tables.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

namespace {

using hostsdk::HostError;
namespace errors = hostsdk::errors;

// Turns a null name into kBadParameter before a std::string is built from it, which the language
// does not allow with a null pointer. Every name and title in this table passes through here.
std::string requireName(const char* text) {
    if (text == nullptr) {
        throw HostError(errors::kBadParameter);
    }
    return text;
}

// A text object handed over to the host: its text, the object itself destroyed.
std::u16string takeOverText(Host& host, hostsdk::Text text) {
    // The object leaves the host's text table here, so the handle is dead from this point on, even
    // if the caller's request is refused later.
    std::unique_ptr<HostText> taken = host.objects().texts.take(host.objects().texts.find(text));
    if (!taken) {
        throw HostError(errors::kBadParameter);
    }
    return std::move(taken->text);
}

// Pairs the procedure the host holds for the callback with the client data. A null callback gives
// an empty BoundProc, so passing null to a setter clears an execute or enable procedure set
// earlier.
BoundProc boundProc(Host& host, hostsdk::Callback callback, void* clientData) {
    if (callback == nullptr) {
        return {};
    }
    return {host.objects().callbacks.require(callback).proc, clientData};
}

// ---- Document views

hostsdk::DocView activeDocView() {
    // Falls back to nullptr when there is no active view or no current host, instead of raising an
    // error.
    return quietly<hostsdk::DocView>(nullptr, [] {
        return toHandle<hostsdk::DocView>(Host::requireCurrent().documents().activeView());
    });
}

hostsdk::Document docViewDocument(hostsdk::DocView view) {
    return raising([&] {
        // Only views the host made through its view table are accepted; the result is the document
        // that view was opened on.
        Host& host = enter("docViewDocument");
        return toHandle<hostsdk::Document>(host.objects().views.require(view).document);
    });
}

// Answers nullptr, meaning the host picks the window, unless the caller asked for a server type
// and that type is kServerTypeExternal. Only then is serverInfo read, as a ViewWindowRecord whose
// size field must match this build's record.
const hostsdk::ViewWindowRecord* externalWindow(const hostsdk::OpenInWindowParams& params) {
    if (!params.useServerType || params.serverType == nullptr ||
        std::strcmp(params.serverType, hostsdk::kServerTypeExternal) != 0) {
        return nullptr;
    }
    auto* window = static_cast<const hostsdk::ViewWindowRecord*>(params.serverInfo);
    if (window == nullptr) {
        throw HostError(errors::kBadParameter);
    }
    if (window->size != sizeof(hostsdk::ViewWindowRecord)) {
        throw HostError(errors::kBadRecordSize);
    }
    return window;
}

// Every check comes before openDocument: the file system, the params record and its size, the
// external window record and the path. A refused call therefore opens nothing and makes no view.
hostsdk::DocView openInWindow(hostsdk::FileSystem fileSystem, hostsdk::Path path, hostsdk::Text tempTitle,
                              const hostsdk::OpenInWindowParams* params) {
    return raising([&] {
        Host& host = enter("openInWindow");
        host.objects().requireFileSystem(fileSystem);
        if (params == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        // The size is checked before any other field is read, so a record from a different layout
        // is refused rather than misread.
        if (params->size != sizeof(hostsdk::OpenInWindowParams)) {
            throw HostError(errors::kBadRecordSize);
        }
        const hostsdk::ViewWindowRecord* window = externalWindow(*params);
        std::u16string title;
        if (tempTitle != nullptr) {
            // The title is copied, so the text object stays with the caller. This differs from the
            // tooltip and the item-title calls, which take the object over.
            title = host.objects().texts.require(tempTitle).text;
        }
        HostPath* held = host.objects().paths.find(path);
        if (held == nullptr) {
            throw HostError(errors::kBadPath);
        }
        HostDocument& document = host.documents().openDocument(held->text, true);
        HostDocView* view = host.objects().views.make();
        view->document = &document;
        view->inPluginWindow = true;
        if (window != nullptr) {
            view->viewWindow = window->viewWindow;
            view->ownerWindow = window->ownerWindow;
        }
        if (params->useFrame) {
            view->frame = params->frame;
        }
        // Each "use" flag decides whether its value counts. With useVisible false the view is
        // visible; with useReadOnly false it is writable. For example, useVisible=1 and visible=0
        // gives a hidden view.
        view->visible = !params->useVisible || params->visible != hostsdk::kFalse;
        view->readOnly = params->useReadOnly && params->readOnly != hostsdk::kFalse;
        view->title = std::move(title);
        host.documents().viewOpened(*view);
        return toHandle<hostsdk::DocView>(view);
    });
}

// The HostBool argument is not read. Only views opened through openInWindow may be closed here,
// and the close goes through the document the view shows.
void closeDocView(hostsdk::DocView view, hostsdk::HostBool) {
    raising([&] {
        Host& host = enter("closeDocView");
        HostDocView& held = host.objects().views.require(view);
        if (!held.inPluginWindow) {
            throw HostError(errors::kBadParameter);  // the host's own view is closed by the host
        }
        host.documents().closeDocument(*held.document);
    });
}

// Falls back to nullptr, like activeDocView, when there is no current host.
hostsdk::WindowHandle mainWindow() {
    return quietly<hostsdk::WindowHandle>(nullptr, [] { return Host::requireCurrent().window().mainWindow(); });
}

// ---- Menus

hostsdk::MenuBar menuBar() {
    // The handle is the address of the host's single menu bar, and acquireMenu compares against
    // that same address.
    return quietly<hostsdk::MenuBar>(nullptr, [] {
        return toHandle<hostsdk::MenuBar>(&Host::requireCurrent().menus().menuBar());
    });
}

// An unknown menu name is not an error: it gives nullptr. Each menu found gains one acquisition,
// which a later releaseMenu is expected to give back.
hostsdk::Menu acquireMenu(hostsdk::MenuBar bar, const char* name) {
    return raising([&]() -> hostsdk::Menu {
        Host& host = enter("acquireMenu");
        if (static_cast<const void*>(bar) != &host.menus().menuBar()) {
            throw HostError(errors::kBadParameter);
        }
        HostMenu* menu = host.menus().findMenu(requireName(name));
        if (menu == nullptr) {
            return nullptr;
        }
        ++menu->acquisitions;
        return toHandle<hostsdk::Menu>(menu);
    });
}

// A new menu starts with one acquisition, the creator's, so it counts the same as a menu found by
// acquireMenu.
hostsdk::Menu createMenu(const char* title, const char* name, hostsdk::ExtensionId owner) {
    return raising([&] {
        Host& host = enter("createMenu");
        // The names are checked before the menu is made, so that a refused call leaves no menu behind.
        std::string menuTitle = requireName(title);
        std::string menuName = requireName(name);
        HostMenu* menu = host.objects().menus.make();
        menu->title = std::move(menuTitle);
        menu->name = std::move(menuName);
        menu->owner = owner;
        menu->acquisitions = 1;
        return toHandle<hostsdk::Menu>(menu);
    }, errors::kUserInterface);
}

// An unknown handle is ignored, and any failure is swallowed, so releasing never raises.
void releaseMenu(hostsdk::Menu menu) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        if (HostMenu* held = host.objects().menus.find(menu)) {
            host.menus().releaseMenu(*held);
        }
    });
}

// The name and the submenu are checked before the item is made, so a refused call leaves no item
// behind. The item holds an acquisition on its submenu, like any other holder.
HostMenuItem& newMenuItem(Host& host, std::string title, const char* name, hostsdk::Menu submenu, hostsdk::Bitmap icon,
                          hostsdk::HostBool longMenusOnly, char shortcut, std::uint32_t flags,
                          hostsdk::ExtensionId owner) {
    std::string itemName = requireName(name);
    HostMenu* sub = nullptr;
    if (submenu != nullptr) {
        sub = &host.objects().menus.require(submenu);
    }
    HostMenuItem* item = host.objects().menuItems.make();
    item->title = std::move(title);
    item->name = std::move(itemName);
    item->submenu = sub;
    if (sub != nullptr) {
        ++sub->acquisitions;
    }
    item->icon = icon;
    item->longMenusOnly = longMenusOnly != hostsdk::kFalse;
    item->shortcut = shortcut;
    item->shortcutFlags = flags;
    item->owner = owner;
    return *item;
}

// The title is checked as an argument, before newMenuItem checks the name.
hostsdk::MenuItem createMenuItem(const char* title, const char* name, hostsdk::Menu submenu, hostsdk::Bitmap icon,
                                 hostsdk::HostBool longMenusOnly, char shortcut, std::uint32_t flags,
                                 hostsdk::ExtensionId owner) {
    return raising([&] {
        Host& host = enter("createMenuItem");
        return toHandle<hostsdk::MenuItem>(
            &newMenuItem(host, requireName(title), name, submenu, icon, longMenusOnly, shortcut, flags, owner));
    }, errors::kUserInterface);
}

// The title text object is taken over and converted to CP932 before newMenuItem checks the name.
// It is therefore gone even when the call is refused.
hostsdk::MenuItem createMenuItemWithText(hostsdk::Text title, const char* name, hostsdk::Menu submenu,
                                         hostsdk::Bitmap icon, hostsdk::HostBool longMenusOnly, char shortcut,
                                         std::uint32_t flags, hostsdk::ExtensionId owner) {
    return raising([&] {
        Host& host = enter("createMenuItemWithText");
        std::string text = win::sys::utf16ToCp932(takeOverText(host, title));
        return toHandle<hostsdk::MenuItem>(
            &newMenuItem(host, std::move(text), name, submenu, icon, longMenusOnly, shortcut, flags, owner));
    }, errors::kUserInterface);
}

// A position past the end appends. For example, with three items, position 7 appends and position
// 1 inserts before the second item. The item first leaves any menu it was in, so moving it within
// one menu counts the position in the shortened list.
void addMenuItem(hostsdk::Menu menu, hostsdk::MenuItem item, std::int32_t position) {
    raising([&] {
        Host& host = enter("addMenuItem");
        HostMenu& into = host.objects().menus.require(menu);
        HostMenuItem& added = host.objects().menuItems.require(item);
        // Negative positions are refused before the item is detached, so a refused call leaves the
        // item where it was.
        if (position < 0) {
            throw HostError(errors::kUserInterface);
        }
        if (added.menu != nullptr) {
            std::erase(added.menu->items, &added);
        }
        auto at = static_cast<std::size_t>(position) >= into.items.size() ? into.items.end()
                                                                            : into.items.begin() + position;
        into.items.insert(at, &added);
        added.menu = &into;
    }, errors::kUserInterface);
}

// Passing a null callback clears the execute procedure (see boundProc).
void setMenuItemExecute(hostsdk::MenuItem item, hostsdk::Callback executeProc, void* clientData) {
    raising([&] {
        Host& host = enter("setMenuItemExecute");
        HostMenuItem& held = host.objects().menuItems.require(item);
        held.execute = boundProc(host, executeProc, clientData);
    });
}

void setMenuItemComputeEnabled(hostsdk::MenuItem item, hostsdk::Callback computeEnabledProc, void* clientData) {
    raising([&] {
        Host& host = enter("setMenuItemComputeEnabled");
        HostMenuItem& held = host.objects().menuItems.require(item);
        held.computeEnabled = boundProc(host, computeEnabledProc, clientData);
    });
}

// The menu table decides how the item leaves its menu; only the handle check happens here.
void removeMenuItem(hostsdk::MenuItem item) {
    raising([&] {
        Host& host = enter("removeMenuItem");
        host.menus().removeMenuItem(host.objects().menuItems.require(item));
    });
}

// The creatorReleased flag makes a second release do nothing. The menu table frees the item only
// when nothing else still uses it.
void releaseMenuItem(hostsdk::MenuItem item) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        HostMenuItem* held = host.objects().menuItems.find(item);
        if (held != nullptr && !held->creatorReleased) {
            held->creatorReleased = true;
            host.menus().freeMenuItemIfUnused(*held);
        }
    });
}

// ---- Toolbars

hostsdk::Toolbar createToolbar(const char* name, const char* title) {
    // Both names are checked before the toolbar is added.
    return raising([&] {
        Host& host = enter("createToolbar");
        return toHandle<hostsdk::Toolbar>(&host.menus().addToolbar(requireName(name), requireName(title)));
    }, errors::kUserInterface);
}

// The record's size is checked before it is copied. The copy keeps no pointer to the caller's
// floating-window name; that name is stored separately in the placement instead.
void registerToolbarPosition(const char* toolbarName, hostsdk::HostBool external,
                             const hostsdk::ToolbarPosition* position) {
    raising([&] {
        Host& host = enter("registerToolbarPosition");
        std::string name = requireName(toolbarName);
        if (position == nullptr) {
            throw HostError(errors::kBadParameter);
        }
        if (position->size != sizeof(hostsdk::ToolbarPosition)) {
            throw HostError(errors::kBadRecordSize);
        }
        ToolbarPlacement placement;
        placement.external = external != hostsdk::kFalse;
        placement.position = *position;
        placement.position.floatingWindowName = nullptr;
        if (position->floatingWindowName != nullptr) {
            placement.floatingWindowName = position->floatingWindowName;
        }
        host.menus().setPlacement(name, std::move(placement));
    }, errors::kUserInterface);
}

// The atom and the bitmap are stored as given, without checks. The button belongs to no toolbar
// until addToolbarButton places it.
hostsdk::ToolbarButton createToolbarButton(hostsdk::Atom name, hostsdk::Bitmap icon, hostsdk::HostBool longMenusOnly,
                                           hostsdk::HostBool separator) {
    return raising([&] {
        Host& host = enter("createToolbarButton");
        HostToolbarButton* button = host.objects().buttons.make();
        button->name = name;
        button->icon = icon;
        button->longMenusOnly = longMenusOnly != hostsdk::kFalse;
        button->separator = separator != hostsdk::kFalse;
        return toHandle<hostsdk::ToolbarButton>(button);
    }, errors::kUserInterface);
}

// Passing a null callback clears the execute procedure (see boundProc).
void setToolbarButtonExecute(hostsdk::ToolbarButton button, hostsdk::Callback executeProc, void* clientData) {
    raising([&] {
        Host& host = enter("setToolbarButtonExecute");
        HostToolbarButton& held = host.objects().buttons.require(button);
        held.execute = boundProc(host, executeProc, clientData);
    });
}

void setToolbarButtonComputeEnabled(hostsdk::ToolbarButton button, hostsdk::Callback computeEnabledProc,
                                    void* clientData) {
    raising([&] {
        Host& host = enter("setToolbarButtonComputeEnabled");
        HostToolbarButton& held = host.objects().buttons.require(button);
        held.computeEnabled = boundProc(host, computeEnabledProc, clientData);
    });
}

void setToolbarButtonTooltip(hostsdk::ToolbarButton button, hostsdk::Text tooltip) {
    raising([&] {
        Host& host = enter("setToolbarButtonTooltip");
        // The text object is the host's from now on, whatever happens next.
        std::u16string text = takeOverText(host, tooltip);
        host.objects().buttons.require(button).tooltip = std::move(text);
    });
}

// Does nothing for a button on no toolbar, so it can be called before any move or free.
void detachButton(HostToolbarButton& button) {
    if (button.toolbar != nullptr) {
        std::erase(button.toolbar->buttons, &button);
        button.toolbar = nullptr;
    }
}

// Without a reference, before places the button first and otherwise last. With a reference, the
// button goes just before or just after it. The reference must already be on this toolbar and must
// not be the button itself.
void addToolbarButton(hostsdk::Toolbar toolbar, hostsdk::ToolbarButton button, hostsdk::HostBool before,
                      hostsdk::ToolbarButton reference) {
    raising([&] {
        Host& host = enter("addToolbarButton");
        HostToolbar& into = host.objects().toolbars.require(toolbar);
        HostToolbarButton& added = host.objects().buttons.require(button);
        HostToolbarButton* beside = nullptr;
        if (reference != nullptr) {
            beside = &host.objects().buttons.require(reference);
            if (beside->toolbar != &into || beside == &added) {
                throw HostError(errors::kUserInterface);
            }
        }
        // The button is detached before the insert position is found, because erasing from the
        // vector would invalidate an iterator taken earlier. Since the reference is not the
        // button, detaching does not remove the reference.
        detachButton(added);
        auto at = before ? into.buttons.begin() : into.buttons.end();
        if (beside != nullptr) {
            // The reference's toolbar is this toolbar, so find lands on the reference and the ++
            // moves at most to end.
            at = std::find(into.buttons.begin(), into.buttons.end(), beside);
            if (!before) {
                ++at;
            }
        }
        into.buttons.insert(at, &added);
        added.toolbar = &into;
    }, errors::kUserInterface);
}

// The button survives and can be added again; only destroyToolbarButton frees it.
void removeToolbarButton(hostsdk::ToolbarButton button) {
    raising([&] {
        Host& host = enter("removeToolbarButton");
        detachButton(host.objects().buttons.require(button));
    });
}

// The button is detached before it is freed, so no toolbar keeps a pointer to freed memory. An
// unknown handle is ignored.
void destroyToolbarButton(hostsdk::ToolbarButton button) {
    quietly([&] {
        Host& host = Host::requireCurrent();
        if (HostToolbarButton* held = host.objects().buttons.find(button)) {
            detachButton(*held);
            host.objects().buttons.erase(held);
        }
    });
}

// Each slot is bound by designated initialiser, so the entries cannot slip out of order against
// the table's fields.
const hostsdk::AcroViewTable kAcroView = {
    .activeDocView = activeDocView,
    .docViewDocument = docViewDocument,
    .openInWindow = openInWindow,
    .closeDocView = closeDocView,
    .mainWindow = mainWindow,
    .menuBar = menuBar,
    .acquireMenu = acquireMenu,
    .createMenu = createMenu,
    .releaseMenu = releaseMenu,
    .createMenuItem = createMenuItem,
    .createMenuItemWithText = createMenuItemWithText,
    .addMenuItem = addMenuItem,
    .setMenuItemExecute = setMenuItemExecute,
    .setMenuItemComputeEnabled = setMenuItemComputeEnabled,
    .removeMenuItem = removeMenuItem,
    .releaseMenuItem = releaseMenuItem,
    .createToolbar = createToolbar,
    .registerToolbarPosition = registerToolbarPosition,
    .createToolbarButton = createToolbarButton,
    .setToolbarButtonExecute = setToolbarButtonExecute,
    .setToolbarButtonComputeEnabled = setToolbarButtonComputeEnabled,
    .setToolbarButtonTooltip = setToolbarButtonTooltip,
    .addToolbarButton = addToolbarButton,
    .removeToolbarButton = removeToolbarButton,
    .destroyToolbarButton = destroyToolbarButton,
};

}  // namespace

// Always the same static table, so every caller gets the same address; the catalogue's
// tableVersion looks tables up by their address.
const hostsdk::AcroViewTable& acroViewTable() {
    return kAcroView;
}

}  // namespace hostapp::tables
