#pragma once

#include "hostsdk/types.h"

// The plug-in's commands in the host: a submenu in the host's plug-in menu, an item each in the
// plug-in help and plug-in about menus, and a toolbar of four buttons. Built at initialisation,
// removed at unload.
namespace quillmark::app {

// Host-visible names.
inline constexpr char kToolbarName[] = "VARNS:QuillmarkToolBar";
inline constexpr char kToolbarTitle[] = "Quillmark";
inline constexpr char kButtonPageNumbering[] = "VARN:QMK_PageNumbering";
inline constexpr char kButtonPageSizeList[] = "VARN:QMK_PageSizeList";
inline constexpr char kButtonSeparator[] = "VARN:QMK_Separator0";
inline constexpr char kButtonShowVersion[] = "VARN:QMK_ShowVersion";
inline constexpr char kMenuRoot[] = "VARN:QMK_MenuRoot";
inline constexpr char kMenuRootTitle[] = "Quillmark";
inline constexpr char kMenuPageNumbering[] = "VARN:QMK_MenuPageNumbering";
inline constexpr char kMenuPageSizeList[] = "VARN:QMK_MenuPageSizeList";
inline constexpr char kMenuShowVersion[] = "VARN:QMK_MenuShowVersion";
inline constexpr char kMenuShowHelp[] = "VARN:QMK_MenuShowHelp";
inline constexpr char kMenuAboutPlugin[] = "VARN:QMK_MenuAboutPlugin";

// Captions (code page 932).
inline constexpr char kCaptionPageNumbering[] = "ページナンバリング";
inline constexpr char kCaptionPageSizeList[] = "ページサイズ一覧";
inline constexpr char kCaptionVersion[] = "バージョン情報／ヘルプ";
inline constexpr char kMenuCaptionPageNumbering[] = "ページナンバリング(&P)";
inline constexpr char kMenuCaptionPageSizeList[] = "ページサイズ一覧(&L)";
inline constexpr char kMenuCaptionVersion[] = "バージョン情報／ヘルプ(&V)";
inline constexpr char kMenuCaptionPlugin[] = "Quillmark ...";

// The floating window that holds the toolbar when it is not docked.
inline constexpr char kToolbarWindowName[] = "Quillmark";

// Module-wide command state: what buildMenusAndToolbar made, for removeMenusAndToolbar to undo.
struct CommandState {
    // Callbacks, in the order they are made.
    hostsdk::Callback isDocumentOpenProc = nullptr;
    hostsdk::Callback pageNumberingProc = nullptr;
    hostsdk::Callback pageSizeListProc = nullptr;
    hostsdk::Callback versionProc = nullptr;
    hostsdk::Callback helpProc = nullptr;
    // Icons: 104, 108, 105.
    hostsdk::Bitmap pageNumberingIcon = nullptr;
    hostsdk::Bitmap pageSizeListIcon = nullptr;
    hostsdk::Bitmap versionIcon = nullptr;

    hostsdk::Toolbar toolbar = nullptr;
    hostsdk::ToolbarButton pageNumberingButton = nullptr;
    hostsdk::ToolbarButton pageSizeListButton = nullptr;
    hostsdk::ToolbarButton separatorButton = nullptr;
    hostsdk::ToolbarButton versionButton = nullptr;

    hostsdk::Menu rootMenu = nullptr;  // released once filled; the host keeps it with its item
    hostsdk::MenuItem rootItem = nullptr;
    hostsdk::MenuItem pageNumberingItem = nullptr;
    hostsdk::MenuItem pageSizeListItem = nullptr;
    hostsdk::MenuItem versionItem = nullptr;
    hostsdk::MenuItem helpItem = nullptr;
    hostsdk::MenuItem aboutItem = nullptr;

    // Whether the host's sandbox lets the commands run; fixed at initialisation.
    bool environmentOk = true;
};

const CommandState& commandState();

// Builds the callbacks, icons, toolbar and menu items and takes the sandbox check. False when
// the host raised an error (its text has been shown in the host's alert); what was made
// before the error stays.
bool buildMenusAndToolbar();

// Removes the toolbar buttons and menu items again and frees what was made for them.
void removeMenusAndToolbar();

// The compute-enabled procedure: whether the host shows a document.
hostsdk::HostBool isDocumentOpen(void* clientData = nullptr);

// The result of the sandbox check taken at initialisation.
bool environmentOk();

}  // namespace quillmark::app
