#pragma once

// The AcroView table: the host's user interface as plug-ins extend it — document views,
// menus, toolbars and the main window. Procedures are given as callbacks made with
// CoreTable::createCallback and called with the clientData given with them.
#include <cstdint>

#include "hostsdk/records.h"
#include "hostsdk/types.h"

namespace hostsdk {

// addMenuItem position at or beyond the end of the menu: append.
inline constexpr std::int32_t kMenuPositionEnd = 9999;
// Menus of the host that plug-ins add to.
inline constexpr char kMenuExtensions[] = "Extensions";            // the plug-ins' menu
inline constexpr char kMenuUsingExtensions[] = "UsingExtensions";  // plug-in help
inline constexpr char kMenuAboutExtensions[] = "AboutExtensions";  // about plug-ins

struct AcroViewTable {
    static constexpr char kName[] = "AcroView";
    static constexpr Version kVersion = 0x00060000;

    // ---- Document views
    // The active document view, or null when no document is shown.
    DocView (*activeDocView)();
    // The PDF document shown in a view (host-owned).
    Document (*docViewDocument)(DocView view);
    // Opens a file in a view inside a window of the caller (params: OpenInWindowParams with a
    // ViewWindowRecord); tempTitle (copied; may be null) is shown as the document's title.
    // Raises kFileNotFound, kFileOpen, kNotPdf, kPasswordRequired, kBadRecordSize.
    DocView (*openInWindow)(FileSystem fileSystem, Path path, Text tempTitle, const OpenInWindowParams* params);
    // Closes a view opened by openInWindow and its document; noSave kFalse lets the host ask
    // about unsaved changes, kTrue drops them. The handle is invalid after.
    void (*closeDocView)(DocView view, HostBool noSave);
    // The host's main window (owner of the plug-in's message boxes).
    WindowHandle (*mainWindow)();

    // ---- Menus
    // The host's menu bar.
    MenuBar (*menuBar)();
    // The menu of that name anywhere in the menu bar, acquired (release it), or null when missing.
    Menu (*acquireMenu)(MenuBar bar, const char* name);
    // A new menu with a title (host encoding) and a name, owned by the extension; acquired. Raises kUserInterface.
    Menu (*createMenu)(const char* title, const char* name, ExtensionId owner);
    // Releases one acquisition of a menu; null is ignored.
    void (*releaseMenu)(Menu menu);
    // A new menu item with a plain title (host encoding), a name, an optional submenu and icon
    // (both may be null; the submenu is acquired by the item, the icon stays the caller's), the
    // long-menus-only flag, a shortcut key (0: none) with modifier flags, owned by the extension.
    MenuItem (*createMenuItem)(const char* title, const char* name, Menu submenu, Bitmap icon,
                               HostBool longMenusOnly, char shortcut, std::uint32_t flags, ExtensionId owner);
    // The same with a title held in a text object, which the item takes over (do not destroy it).
    MenuItem (*createMenuItemWithText)(Text title, const char* name, Menu submenu, Bitmap icon,
                                       HostBool longMenusOnly, char shortcut, std::uint32_t flags,
                                       ExtensionId owner);
    // Adds an item to a menu at a position from 0 (kMenuPositionEnd: at the end). Raises kUserInterface.
    void (*addMenuItem)(Menu menu, MenuItem item, std::int32_t position);
    // Sets the ExecuteProc callback of an item (null: none).
    void (*setMenuItemExecute)(MenuItem item, Callback executeProc, void* clientData);
    // Sets the ComputeEnabledProc callback of an item (null: always enabled).
    void (*setMenuItemComputeEnabled)(MenuItem item, Callback computeEnabledProc, void* clientData);
    // Removes an item from the menu it is in (nothing when it is in none).
    void (*removeMenuItem)(MenuItem item);
    // Releases the creator's reference to an item; null is ignored.
    void (*releaseMenuItem)(MenuItem item);

    // ---- Toolbars
    // A new toolbar with a name and a title (host encoding), owned by the host from then on.
    Toolbar (*createToolbar)(const char* name, const char* title);
    // Registers the default position of the named toolbar (external: kTrue for a toolbar of
    // another application); the record is copied. Raises kBadRecordSize.
    void (*registerToolbarPosition)(const char* toolbarName, HostBool external, const ToolbarPosition* position);
    // A new button named by an atom, with an icon (stays the caller's; null for a separator),
    // the long-menus-only flag and the separator flag.
    ToolbarButton (*createToolbarButton)(Atom name, Bitmap icon, HostBool longMenusOnly, HostBool separator);
    // Sets the ExecuteProc callback of a button (null: none).
    void (*setToolbarButtonExecute)(ToolbarButton button, Callback executeProc, void* clientData);
    // Sets the ComputeEnabledProc callback of a button (null: always enabled).
    void (*setToolbarButtonComputeEnabled)(ToolbarButton button, Callback computeEnabledProc, void* clientData);
    // Sets a button's tooltip from a text object, which the button takes over (do not destroy it).
    void (*setToolbarButtonTooltip)(ToolbarButton button, Text tooltip);
    // Adds a button before (before kTrue) or after the reference button; with no reference,
    // at the beginning (before) or at the end (after). Raises kUserInterface.
    void (*addToolbarButton)(Toolbar toolbar, ToolbarButton button, HostBool before, ToolbarButton reference);
    // Removes a button from its toolbar (nothing when it is in none).
    void (*removeToolbarButton)(ToolbarButton button);
    // Destroys a button (removing it first when needed); null is ignored.
    void (*destroyToolbarButton)(ToolbarButton button);
};

}  // namespace hostsdk
