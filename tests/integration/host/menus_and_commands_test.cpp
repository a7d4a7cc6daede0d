// The plug-in's menus, toolbar and commands in the real host, driven as a user would: every
// element with its name, caption, icon and procedures; the enabling rule; the sandbox, document
// and security checks of each command in their order; the removal order; a host error at
// initialisation.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resources/bitmaps.h"
#include "resources/page_size_list_ids.h"
#include "resources/resource_ids.h"
#include "resources/version_dialog_ids.h"
#include "app/commands.h"
#include "host/help_and_environment.h"
#include "host/host_error_report.h"
#include "app/menus_and_toolbar.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/host_rig.h"
#include "integration/support/pdf_files.h"
#include "support/scoped_environment.h"
#include "win/sys/cp932.h"
#include "win/sys/help_viewer.h"
#include "win/sys/registry.h"
#include "win/sys/shell_open.h"
#include "win/ui/backend.h"
#include "win/ui/bitmap_resources.h"
#include "win/ui/scripted/scripted_backend.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

namespace fs = std::filesystem;
using hostapp::tables::Host;
using hostapp::tables::HostMenuItem;
using hostapp::tables::HostToolbarButton;
using hostapp::tables::MenusAndToolbars;
using testing::HostRig;
using testing::TempDir;
using testsupport::ScopedEnvironment;
using Kind = win::ui::TranscriptEntry::Kind;

// Only the address of this constant matters: it finds the module this program was loaded from,
// whose resources hold the plug-in's bitmaps and dialogs.
const int kThisModule = 0;

// ---- A recording AcroView and Core: the calls of the removal, with the names of their objects.

std::vector<std::string>* recorded = nullptr;
// The spy entries below are captureless lambdas, so they reach the real tables, the log and the
// names only through these globals.
const hostsdk::AcroViewTable* realView = nullptr;
const hostsdk::CoreTable* realCore = nullptr;
// Filled by the removal test from commandState(); operator[] gives an empty name for a callback
// not listed here.
std::map<hostsdk::Callback, std::string> callbackNames;

// Button names are host atoms, so the held button's atom is turned back into text; "?" means the
// host no longer holds that button.
std::string buttonName(hostsdk::ToolbarButton button) {
    Host& host = *Host::current();
    HostToolbarButton* held = host.objects().buttons.find(button);
    return held ? host.atoms().text(held->name) : "?";
}
std::string itemName(hostsdk::MenuItem item) {
    HostMenuItem* held = Host::current()->objects().menuItems.find(item);
    return held ? held->name : "?";
}

// The copy keeps every real entry and replaces only the four removal calls. Each spy logs before
// forwarding, so the name is read while the host still holds the object.
hostsdk::AcroViewTable recordingView(const hostsdk::AcroViewTable& real) {
    realView = &real;
    hostsdk::AcroViewTable spy = real;
    spy.removeToolbarButton = [](hostsdk::ToolbarButton b) {
        recorded->push_back("remove button " + buttonName(b));
        realView->removeToolbarButton(b);
    };
    spy.destroyToolbarButton = [](hostsdk::ToolbarButton b) {
        recorded->push_back("destroy button " + buttonName(b));
        realView->destroyToolbarButton(b);
    };
    spy.removeMenuItem = [](hostsdk::MenuItem i) {
        recorded->push_back("remove item " + itemName(i));
        realView->removeMenuItem(i);
    };
    spy.releaseMenuItem = [](hostsdk::MenuItem i) {
        recorded->push_back("release item " + itemName(i));
        realView->releaseMenuItem(i);
    };
    return spy;
}

// destroyCallback is the only core call replaced; the name comes from callbackNames.
hostsdk::CoreTable recordingCore(const hostsdk::CoreTable& real) {
    realCore = &real;
    hostsdk::CoreTable spy = real;
    spy.destroyCallback = [](hostsdk::Callback c) {
        recorded->push_back("destroy callback " + callbackNames[c]);
        realCore->destroyCallback(c);
    };
    return spy;
}

// ---- The rig: the real host, the plug-in's tables, a scripted user, a temporary registry and
// application data folder, and a help viewer and shell that only record.

class MenusAndCommandsTest : public ::testing::Test {
protected:
    // Members are built in declaration order, not in the order of this list. dir_ and the two
    // environment overrides therefore exist before rig_, so the host starts with the temporary
    // registry and application data folder. FailingHostTest passes a config that injects an error.
    explicit MenusAndCommandsTest(hostapp::tables::HostConfig config = {}) : rig_(std::move(config)) {
        // The plug-in is linked into this program: its resources are the program's.
        host::mutableHostTables().moduleInstance =
            reinterpret_cast<hostsdk::ModuleInstance>(win::ui::moduleInstanceOf(&kThisModule));
        // Dialog and message owners are recorded under this name; the expected lines in the tests
        // use it.
        ui_.nameWindow(rig_.tables().mainWindow, "main window");
        // Help requests are only recorded and always succeed, so no viewer starts.
        previousViewer_ = win::sys::setHelpViewer([this](const std::string& path) {
            helpShown_.push_back(path);
            return true;
        });
        previousOpener_ = win::sys::setShellOpener([](const std::string&) { return true; });
        // theApp() is shared by all tests, so the settings file name and file list from an earlier
        // test are cleared.
        host::theApp().settingsFileName.clear();
        host::theApp().fileList.fileCount = 0;
        // A baseline for the bitmap leak checks after removal.
        bitmapsBefore_ = win::ui::loadedBitmapCount();
    }
    ~MenusAndCommandsTest() override {
        // Runs even when a test fails part way, so the next test starts with no plug-in elements
        // in the host.
        app::removeMenusAndToolbar();
        win::sys::setHelpViewer(previousViewer_);
        win::sys::setShellOpener(previousOpener_);
        rig_.host().documents().closeActiveDocument();
    }

    Host& host() { return rig_.host(); }

    // Switches the host's protected mode and its AppContainer on, as the registry of a DC host says.
    void switchSandboxOn() {
        // After these three writes app::environmentOk() returns false, as the sandbox test checks.
        setValue(win::sys::kHkeyLocalMachine, host::kHostInstallKey, "Path", "C:\\Program Files\\Adobe\\Acrobat DC\\Acrobat");
        setDword(win::sys::kHkeyCurrentUser, "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged", "bProtectedMode", 1);
        setDword(win::sys::kHkeyCurrentUser, "SOFTWARE\\Adobe\\Adobe Acrobat\\DC\\Privileged",
                 "bEnableProtectedModeAppContainer", 1);
    }
    // An ASSERT in a void helper returns only from the helper; the test itself goes on.
    static void setValue(win::sys::RegKey root, const std::string& key, const std::string& name, const std::string& text) {
        win::sys::RegKey opened;
        ASSERT_EQ(win::sys::regCreateKeyEx(root, key, &opened), 0);
        // The size counts the terminating null, as a string value in the registry needs.
        win::sys::regSetValueEx(opened, name, win::sys::kRegSz, text.c_str(), static_cast<std::uint32_t>(text.size() + 1));
        win::sys::regCloseKey(opened);
    }
    static void setDword(win::sys::RegKey root, const std::string& key, const std::string& name, std::uint32_t value) {
        win::sys::RegKey opened;
        ASSERT_EQ(win::sys::regCreateKeyEx(root, key, &opened), 0);
        win::sys::regSetValueEx(opened, name, win::sys::kRegDword, &value, sizeof value);
        win::sys::regCloseKey(opened);
    }

    // Installs the shipped help document where the plug-in looks for it.
    void installHelp() {
        // This lies under the folder that QUILLMARK_COMMON_APPDATA points to, so the help is found
        // only in this test's temporary tree.
        const std::string folder = dir_.file("ProgramData/Varnwell/Quillmark");
        fs::create_directories(folder);
        fs::copy_file(std::string(QUILLMARK_SOURCE_DIR) + "/docs/help/Quillmark.html", folder + "/Quillmark.chm");
    }

    // A document of three pages shown in the host; `secured` forbids changing it.
    void showDocument(bool secured = false) {
        std::string path = dir_.file("doc.pdf");
        // Three default pages; only the presence of a document matters to these commands.
        testing::writePdf(path, std::vector<testing::FixturePage>(3));
        if (secured) {
            std::string locked = dir_.file("locked.pdf");
            // qpdf encrypts with an empty user password, owner password "owner" and a 256-bit key,
            // and forbids every modification. The file still opens without a password but counts
            // as secured.
            testing::ToolResult r = testing::runTool("qpdf --encrypt '' owner 256 --modify=none -- " +
                                                     testing::shellQuote(path) + " " + testing::shellQuote(locked));
            ASSERT_EQ(r.exitCode, 0) << r.output;
            path = locked;
        }
        host().documents().openActiveDocument(path);
    }

    HostMenuItem& item(const char* name) {
        HostMenuItem* found = host().menus().findMenuItem(name);
        // A missing name is reported with the name itself, so the failing row is easy to find.
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Returns null when the toolbar was never built or holds no button of that name; names are
    // compared as atom text.
    HostToolbarButton* button(const char* name) {
        hostapp::tables::HostToolbar* toolbar = host().menus().findToolbar(kToolbarName);
        if (toolbar == nullptr) return nullptr;
        for (HostToolbarButton* b : toolbar->buttons) {
            if (host().atoms().text(b->name) == std::string(name)) return b;
        }
        return nullptr;
    }
    // Picks a menu item or presses a button as the user does, then returns what the user saw.
    std::vector<std::string> pick(const char* itemOrButton) {
        // The transcript is cleared first, so the result shows only what this one pick caused.
        ui_.transcript().clear();
        // A toolbar button wins over a menu item. The names never overlap, so either lookup
        // reaches the intended element.
        if (HostToolbarButton* b = button(itemOrButton)) {
            MenusAndToolbars::runExecute(b->execute);
        } else {
            MenusAndToolbars::runExecute(item(itemOrButton).execute);
        }
        return seen();
    }
    // Message boxes ("message icon owner: text") and dialogs opened ("open id").
    std::vector<std::string> seen() const {
        std::vector<std::string> lines;
        for (const auto& e : ui_.transcript().entries()) {
            if (e.kind == Kind::MessageBox) lines.push_back("message " + e.icon + " " + e.owner + ": " + e.text);
            if (e.kind == Kind::DialogOpened) lines.push_back("open " + std::to_string(e.dialogId));
        }
        return lines;
    }
    static std::string message(const char* icon, const char* owner, const char* cp932Text) {
        // The transcript holds UTF-8 text, so the code page 932 text of the expected message is
        // turned into UTF-8 first.
        return std::string("message ") + icon + " " + owner + ": " + win::sys::cp932ToUtf8(cp932Text);
    }

    TempDir dir_;
    // Both overrides must be set before rig_ and the plug-in read them; their place above rig_
    // ensures this.
    ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", dir_.file("registry")};
    ScopedEnvironment appData_{"QUILLMARK_COMMON_APPDATA", dir_.file("ProgramData")};
    HostRig rig_;
    win::ui::ScriptedBackend ui_;
    // Declared after ui_, so the backend it installs exists first and is destroyed last.
    win::ui::BackendInstallation installed_{ui_};
    std::vector<std::string> helpShown_;
    win::sys::HelpViewer previousViewer_;
    win::sys::ShellOpener previousOpener_;
    std::size_t bitmapsBefore_ = 0;
};

// Turned into UTF-8 once, to compare with transcript lines in the sandbox test.
const std::string kAppContainer = win::sys::cp932ToUtf8(app::kAppContainerMessage);

// Returns nullopt when the handle is not a bitmap that is still loaded. Otherwise it copies the
// image, so its pixels can be compared.
std::optional<win::ui::BitmapImage> iconImage(hostsdk::Bitmap icon) {
    const win::ui::BitmapImage* image = win::ui::bitmapImage(reinterpret_cast<win::ui::BitmapHandle>(icon));
    if (image == nullptr) return std::nullopt;
    return *image;
}

TEST_F(MenusAndCommandsTest, EveryElementWithItsNameCaptionIconAndProcedures) {
    ASSERT_TRUE(app::buildMenusAndToolbar());
    const host::HostTables& tables = rig_.tables();
    // The enable rule that the four document commands must share; the other commands have none.
    const auto isOpen = hostsdk::toAnyProc(&app::isDocumentOpen);

    // Toolbar and its default position.
    hostapp::tables::HostToolbar* toolbar = host().menus().findToolbar("VARNS:QuillmarkToolBar");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->title, "Quillmark");
    const auto& placement = host().menus().toolbarPlacements().at("VARNS:QuillmarkToolBar");
    EXPECT_FALSE(placement.external);
    EXPECT_EQ(placement.position.size, 64u);
    EXPECT_EQ(placement.floatingWindowName, "Quillmark");
    EXPECT_EQ(placement.position.inDocWindow, 0);
    EXPECT_EQ(placement.position.dockPosition, 0);
    EXPECT_EQ(placement.position.stackNumber, 1);
    EXPECT_EQ(placement.position.offset, -1);
    EXPECT_EQ(placement.position.order, -1);
    // OR-ing the four edges gives zero only when every edge is zero.
    EXPECT_EQ(placement.position.windowFrame.left | placement.position.windowFrame.top |
                  placement.position.windowFrame.right | placement.position.windowFrame.bottom, 0);
    EXPECT_EQ(placement.position.hidden | placement.position.windowHidden, 0);
    EXPECT_EQ(placement.position.layout, 0);

    // An icon of 0 marks the separator, which has no tooltip, no icon and no procedures.
    struct ButtonRow { const char* name; const char* tooltip; int icon; hostsdk::AnyProc execute; hostsdk::AnyProc enabled; };
    const std::vector<ButtonRow> buttons = {
        {"VARN:QMK_PageNumbering", "ページナンバリング", 104, hostsdk::toAnyProc(&app::runPageNumberingCommand), isOpen},
        {"VARN:QMK_PageSizeList", "ページサイズ一覧", 108, hostsdk::toAnyProc(&app::runPageSizeListCommand), isOpen},
        {"VARN:QMK_Separator0", nullptr, 0, nullptr, nullptr},
        {"VARN:QMK_ShowVersion", "バージョン情報／ヘルプ", 105, hostsdk::toAnyProc(&app::runVersionCommand), nullptr},
    };
    ASSERT_EQ(toolbar->buttons.size(), buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const HostToolbarButton& b = *toolbar->buttons[i];
        const ButtonRow& e = buttons[i];
        EXPECT_EQ(host().atoms().text(b.name), std::string(e.name)) << i;
        // A null tooltip in the table means the button's tooltip must be empty.
        EXPECT_EQ(b.tooltip, e.tooltip ? win::sys::cp932ToUtf16(e.tooltip) : u"") << e.name;
        EXPECT_EQ(b.separator, e.icon == 0) << e.name;
        EXPECT_TRUE(b.longMenusOnly) << e.name;
        EXPECT_EQ(b.execute.proc, e.execute) << e.name;
        EXPECT_EQ(b.computeEnabled.proc, e.enabled) << e.name;
        if (e.icon == 0) {
            EXPECT_EQ(b.icon, nullptr);
        } else {
            ASSERT_TRUE(iconImage(b.icon)) << e.name;
            // Each icon must match, pixel for pixel, the plug-in bitmap drawn for the same
            // resource id.
            EXPECT_EQ(iconImage(b.icon)->pixels, resources::drawPluginBitmap(e.icon)->pixels) << e.name;
        }
    }

    // The submenu at the end of "Extensions", its items, and the items in the help and about menus.
    hostapp::tables::HostMenu* extensions = host().menus().findMenu("Extensions");
    ASSERT_NE(extensions, nullptr);
    ASSERT_FALSE(extensions->items.empty());
    // The submenu is added last, so it is the final item of Extensions.
    HostMenuItem& root = *extensions->items.back();
    EXPECT_EQ(root.name, "VARN:QMK_MenuRoot");
    EXPECT_EQ(root.title, "Quillmark");
    EXPECT_EQ(root.icon, nullptr);
    EXPECT_FALSE(root.longMenusOnly);
    EXPECT_EQ(root.owner, tables.extensionId);
    ASSERT_NE(root.submenu, nullptr);
    EXPECT_EQ(root.submenu->name, "VARN:QMK_MenuRoot");
    EXPECT_EQ(root.submenu->title, "Quillmark");
    EXPECT_EQ(root.submenu->owner, tables.extensionId);
    // Every acquisition of the host's Extensions menu during the build has been released.
    EXPECT_EQ(extensions->acquisitions, 0) << "the host's menu is released again";

    struct ItemRow { const char* menu; const char* name; const char* title; int icon; hostsdk::AnyProc execute; hostsdk::AnyProc enabled; };
    const std::vector<ItemRow> items = {
        {"VARN:QMK_MenuRoot", "VARN:QMK_MenuPageNumbering", "ページナンバリング(&P)", 104,
         hostsdk::toAnyProc(&app::runPageNumberingCommand), isOpen},
        {"VARN:QMK_MenuRoot", "VARN:QMK_MenuPageSizeList", "ページサイズ一覧(&L)", 108,
         hostsdk::toAnyProc(&app::runPageSizeListCommand), isOpen},
        {"VARN:QMK_MenuRoot", "VARN:QMK_MenuShowVersion", "バージョン情報／ヘルプ(&V)", 105,
         hostsdk::toAnyProc(&app::runVersionCommand), nullptr},
        {"UsingExtensions", "VARN:QMK_MenuShowHelp", "Quillmark ...", 105, hostsdk::toAnyProc(&app::runHelpCommand), nullptr},
        {"AboutExtensions", "VARN:QMK_MenuAboutPlugin", "Quillmark ...", 105, hostsdk::toAnyProc(&app::runVersionCommand),
         nullptr},
    };
    for (const ItemRow& e : items) {
        HostMenuItem& i = item(e.name);
        ASSERT_NE(i.menu, nullptr) << e.name;
        EXPECT_EQ(i.menu->name, e.menu) << e.name;
        // Items in the host's own menus must be appended at the end; order inside the plug-in's
        // submenu is checked below instead.
        if (std::string(e.menu) != "VARN:QMK_MenuRoot") {
            EXPECT_EQ(i.menu->items.back(), &i) << e.name << " at the end of the host's menu";
        }
        EXPECT_EQ(i.title, e.title) << e.name;
        EXPECT_EQ(i.submenu, nullptr) << e.name;
        EXPECT_FALSE(i.longMenusOnly) << e.name;
        EXPECT_EQ(i.shortcut, 0) << e.name;
        EXPECT_EQ(i.owner, tables.extensionId) << e.name;
        EXPECT_EQ(i.execute.proc, e.execute) << e.name;
        EXPECT_EQ(i.computeEnabled.proc, e.enabled) << e.name;
        ASSERT_TRUE(iconImage(i.icon)) << e.name;
        EXPECT_EQ(iconImage(i.icon)->pixels, resources::drawPluginBitmap(e.icon)->pixels) << e.name;
    }
    // Only the first three rows live in the submenu, in this order.
    ASSERT_EQ(root.submenu->items.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(root.submenu->items[k]->name, items[k].name) << "submenu order";
    // The temporary registry is empty, so no sandbox is detected.
    EXPECT_TRUE(app::environmentOk()) << "no sandbox in the registry";
}

TEST_F(MenusAndCommandsTest, DocumentCommandsAreEnabledOnlyWithADocumentShown) {
    ASSERT_TRUE(app::buildMenusAndToolbar());
    // Uses the button's enable procedure when a button has the name, else the menu item's.
    auto enabled = [&](const char* name) {
        HostToolbarButton* b = button(name);
        return MenusAndToolbars::runComputeEnabled(b ? b->computeEnabled : item(name).computeEnabled);
    };
    const std::vector<const char*> documentCommands = {"VARN:QMK_PageNumbering", "VARN:QMK_PageSizeList",
                                                       "VARN:QMK_MenuPageNumbering", "VARN:QMK_MenuPageSizeList"};
    const std::vector<const char*> always = {"VARN:QMK_ShowVersion", "VARN:QMK_MenuShowVersion",
                                             "VARN:QMK_MenuShowHelp", "VARN:QMK_MenuAboutPlugin"};
    for (const char* name : documentCommands) EXPECT_FALSE(enabled(name)) << name;
    // These elements have no enable procedure, so they are enabled even with no document shown.
    for (const char* name : always) EXPECT_TRUE(enabled(name)) << name;
    showDocument();
    for (const char* name : documentCommands) EXPECT_TRUE(enabled(name)) << name;
    for (const char* name : always) EXPECT_TRUE(enabled(name)) << name;
}

TEST_F(MenusAndCommandsTest, CommandsOpenTheirDialogsForTheShownDocument) {
    ASSERT_TRUE(app::buildMenusAndToolbar());
    showDocument();
    // Nothing scripted: each dialog is closed with Escape as soon as it shows.
    EXPECT_EQ(pick("VARN:QMK_MenuPageNumbering"), std::vector<std::string>{"open 106"});
    EXPECT_EQ(pick("VARN:QMK_PageNumbering"), std::vector<std::string>{"open 106"});
    EXPECT_EQ(pick("VARN:QMK_MenuPageSizeList"), std::vector<std::string>{"open " + std::to_string(resources::kIddPageSizeList)});
    EXPECT_EQ(pick("VARN:QMK_PageSizeList"), std::vector<std::string>{"open " + std::to_string(resources::kIddPageSizeList)});
    // The about item opens the same version dialog as the submenu item and the button.
    for (const char* name : {"VARN:QMK_ShowVersion", "VARN:QMK_MenuShowVersion", "VARN:QMK_MenuAboutPlugin"}) {
        EXPECT_EQ(pick(name), std::vector<std::string>{"open 110"}) << name;
    }
    // The last dialog is the version dialog from the about item; like the others, it must be owned
    // by the host's main window.
    auto opened = ui_.transcript().entriesOf(Kind::DialogOpened);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back().owner, "main window");
    // The scripted backend reports any unexpected request as a failure; there must be none.
    EXPECT_TRUE(ui_.failures().empty()) << ui_.transcript().text();
}

TEST_F(MenusAndCommandsTest, WithoutADocumentTheDocumentCommandsWarn) {
    ASSERT_TRUE(app::buildMenusAndToolbar());
    const std::string warning = message("warning", "main window", app::kNoDocumentMessage);
    for (const char* name : {"VARN:QMK_MenuPageNumbering", "VARN:QMK_PageNumbering", "VARN:QMK_MenuPageSizeList",
                             "VARN:QMK_PageSizeList"}) {
        // Each of the four document commands shows the same warning, owned by the main window, and
        // opens no dialog.
        EXPECT_EQ(pick(name), std::vector<std::string>{warning}) << name;
    }
    // The title is not part of the seen() lines, so it is checked on the transcript entry itself.
    EXPECT_EQ(ui_.transcript().entriesOf(Kind::MessageBox).back().title, "Quillmark");
}

TEST_F(MenusAndCommandsTest, ASecuredDocumentBlocksPageNumberingAndThePageSizeList) {
    ASSERT_TRUE(app::buildMenusAndToolbar());
    showDocument(true);
    const std::string refusal = message("information", "main window", app::kSecuredDocumentMessage);
    // One menu item and one button are tried; both refuse with the same information message and
    // open no dialog.
    for (const char* name : {"VARN:QMK_MenuPageNumbering", "VARN:QMK_PageSizeList"}) {
        EXPECT_EQ(pick(name), std::vector<std::string>{refusal}) << name;
    }
    // The version command skips the secured check and still opens its dialog.
    EXPECT_EQ(pick("VARN:QMK_ShowVersion"), std::vector<std::string>{"open 110"}) << "no document check";
}

TEST_F(MenusAndCommandsTest, TheSandboxStopsEveryCommandButHelpBeforeAnyDocumentCheck) {
    switchSandboxOn();
    ASSERT_TRUE(app::buildMenusAndToolbar());
    EXPECT_FALSE(app::environmentOk());
    const std::string refusal = "message error none: " + kAppContainer;
    // No document is shown: the sandbox message comes first and alone.
    for (const char* name : {"VARN:QMK_MenuPageNumbering", "VARN:QMK_PageNumbering", "VARN:QMK_MenuPageSizeList",
                             "VARN:QMK_PageSizeList", "VARN:QMK_ShowVersion", "VARN:QMK_MenuShowVersion",
                             "VARN:QMK_MenuAboutPlugin"}) {
        // No document is shown, yet the only line is the sandbox refusal, so the sandbox check
        // runs before the document check. The refusal has no owner window.
        EXPECT_EQ(pick(name), std::vector<std::string>{refusal}) << name;
    }
    // Help still tries to open its file: missing, then installed.
    EXPECT_EQ(pick("VARN:QMK_MenuShowHelp"),
              std::vector<std::string>{message("error", "none", host::kHelpOpenFailedMessage)});
    installHelp();
    // Once the file is in place nothing is shown, and the recording viewer received the full path
    // below.
    EXPECT_EQ(pick("VARN:QMK_MenuShowHelp"), std::vector<std::string>{});
    EXPECT_EQ(helpShown_, std::vector<std::string>{dir_.file("ProgramData/Varnwell/Quillmark/Quillmark.chm")});
}

TEST_F(MenusAndCommandsTest, TheShippedHelpIsAnHtmlDocumentAboutTheDialogs) {
    installHelp();
    // The shipped file is read through the shell so the test sees the bytes as installed.
    const std::string help = testing::runTool("cat " + testing::shellQuote(std::string(QUILLMARK_SOURCE_DIR) +
                                                                              "/docs/help/Quillmark.html")).output;
    EXPECT_NE(help.find("<html lang=\"ja\">"), std::string::npos);
    for (const char* title : {"ページナンバリング", "ページサイズ一覧", "バージョン情報／ヘルプ"}) {
        // Each dialog title must appear in the document as UTF-8 text.
        EXPECT_NE(help.find(win::sys::cp932ToUtf8(title)), std::string::npos) << win::sys::cp932ToUtf8(title);
    }
}

TEST_F(MenusAndCommandsTest, RemovalUndoesEverythingInOrder) {
    // The host may hold callbacks before the build; removal must return to exactly this count.
    const std::size_t callbacksBefore = host().objects().callbacks.size();
    ASSERT_TRUE(app::buildMenusAndToolbar());
    const app::CommandState& s = app::commandState();
    // The callbacks made by the build, named so the log shows which one is destroyed.
    callbackNames = {{s.isDocumentOpenProc, "isDocumentOpen"}, {s.pageNumberingProc, "pageNumbering"},
                     {s.pageSizeListProc, "pageSizeList"},     {s.versionProc, "version"},
                     {s.helpProc, "help"}};
    std::vector<std::string> calls;
    // recorded must point at the log before any spy runs; it is reset once removal ends.
    recorded = &calls;
    hostsdk::AcroViewTable view = recordingView(*rig_.tables().acroView.table);
    hostsdk::CoreTable core = recordingCore(*rig_.tables().core.table);
    // The spied tables are installed only after the build, so only the removal goes through the
    // spies.
    host::HostTables spied = rig_.tables();
    spied.acroView.table = &view;
    spied.core.table = &core;
    host::installHostTables(spied);
    app::removeMenusAndToolbar();
    recorded = nullptr;

    // Each button is removed, then destroyed. Each command callback is destroyed once, right after
    // the toolbar button that uses it. The separator has no callback. Menu items are removed, then
    // released. Help, which has no button, loses its callback after its item. The shared enable
    // callback goes last, after every element using it.
    const std::vector<std::string> expected = {
        "remove button VARN:QMK_PageNumbering", "destroy button VARN:QMK_PageNumbering",
        "destroy callback pageNumbering",
        "remove button VARN:QMK_PageSizeList", "destroy button VARN:QMK_PageSizeList",
        "destroy callback pageSizeList",
        "remove button VARN:QMK_Separator0", "destroy button VARN:QMK_Separator0",
        "remove button VARN:QMK_ShowVersion", "destroy button VARN:QMK_ShowVersion",
        "destroy callback version",
        "remove item VARN:QMK_MenuPageNumbering", "release item VARN:QMK_MenuPageNumbering",
        "remove item VARN:QMK_MenuPageSizeList", "release item VARN:QMK_MenuPageSizeList",
        "remove item VARN:QMK_MenuShowVersion", "release item VARN:QMK_MenuShowVersion",
        "remove item VARN:QMK_MenuShowHelp", "release item VARN:QMK_MenuShowHelp",
        "destroy callback help",
        "remove item VARN:QMK_MenuAboutPlugin", "release item VARN:QMK_MenuAboutPlugin",
        "destroy callback isDocumentOpen",
    };
    EXPECT_EQ(calls, expected);
    // The toolbar itself stays with the host, only emptied.
    EXPECT_TRUE(host().menus().findToolbar(kToolbarName)->buttons.empty());
    for (const char* name : {"VARN:QMK_MenuPageNumbering", "VARN:QMK_MenuPageSizeList", "VARN:QMK_MenuShowVersion",
                             "VARN:QMK_MenuShowHelp", "VARN:QMK_MenuAboutPlugin"}) {
        EXPECT_EQ(host().menus().findMenuItem(name), nullptr) << name;
    }
    // The submenu's item is not removed by the plug-in.
    EXPECT_NE(host().menus().findMenuItem("VARN:QMK_MenuRoot"), nullptr) << "the submenu's item stays with the host";
    EXPECT_EQ(host().objects().callbacks.size(), callbacksBefore);
    // Every icon loaded during the build has been deleted.
    EXPECT_EQ(win::ui::loadedBitmapCount(), bitmapsBefore_) << "icons deleted";
}

// A host that fails one chosen operation during the build.
class FailingHostTest : public MenusAndCommandsTest {
protected:
    // Each injected error names the host operation, the number of the call that fails, and the
    // error code to return.
    static hostapp::tables::HostConfig failing(const char* operation, int callNumber) {
        hostapp::tables::HostConfig config;
        config.injectedErrors.push_back({operation, callNumber, std::nullopt, hostsdk::errors::kUserInterface});
        return config;
    }
    // The very first createToolbar call fails, so the build stops at the toolbar.
    FailingHostTest() : MenusAndCommandsTest(failing("createToolbar", 1)) {}
};

TEST_F(FailingHostTest, AHostErrorShowsTheHostsTextAloneAndFailsTheLoad) {
    EXPECT_FALSE(buildMenusAndToolbar());
    // The only alert is the host's own text for the code, with nothing added.
    EXPECT_EQ(host().window().alerts(), std::vector<std::string>{hostErrorText(hostsdk::errors::kUserInterface)});
    EXPECT_FALSE(host().window().alerts().front().empty());
    EXPECT_EQ(host().menus().findToolbar(kToolbarName), nullptr);
    // Callbacks made before the error stay in commandState, so the removal below still frees them.
    EXPECT_NE(commandState().helpProc, nullptr) << "what was made before the error stays";
    removeMenusAndToolbar();
    // After removal no callback remains in the host.
    EXPECT_EQ(host().objects().callbacks.size(), 0u) << "and is freed at unload";
    EXPECT_EQ(win::ui::loadedBitmapCount(), bitmapsBefore_);
}

class FailingMenuTest : public MenusAndCommandsTest {
protected:
    FailingMenuTest() : MenusAndCommandsTest(failingAddMenuItem()) {}
    static hostapp::tables::HostConfig failingAddMenuItem() {
        hostapp::tables::HostConfig config;
        // The second addMenuItem call fails, so one item was already added when the error comes.
        config.injectedErrors.push_back({"addMenuItem", 2, std::nullopt, hostsdk::errors::kUserInterface});
        return config;
    }
};

TEST_F(FailingMenuTest, MenusAcquiredBeforeTheErrorAreReleased) {
    EXPECT_FALSE(buildMenusAndToolbar());
    EXPECT_EQ(host().window().alerts().size(), 1u);
    // The Extensions menu acquired before the error has been released again.
    EXPECT_EQ(host().menus().findMenu("Extensions")->acquisitions, 0);
    // The toolbar is built before the menus, so it exists even though the menu step failed.
    EXPECT_NE(host().menus().findToolbar(kToolbarName), nullptr) << "the toolbar was built before the menus";
}

}  // namespace
}  // namespace quillmark
