/*
 * Exercises the AcroView table that the host gives plug-ins: menus, menu items and their command
 * callbacks, toolbars and their saved positions, and document views opened in a window the plug-in
 * supplies. Each test builds a fresh Host, requests the tables through PluginView, then checks the
 * host's own records through menus() and objects() to see what the table calls left behind.
 * Objects are made, handed over and released in the order a plug-in uses them. The tests check
 * both the visible result and that released or refused objects leave nothing live.
 */
#include <string>

#include <gtest/gtest.h>

#include "hostapp/engine/support/pdf_fixtures.h"
#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"

namespace hostapp::tables {
namespace {

using testing::cp932;
using testing::hostErrorOf;
using testing::PluginView;
namespace errors = hostsdk::errors;

class AcroViewTable : public ::testing::Test {
protected:
    // Wraps a procedure in a callback owned by the test extension, the form a menu item takes its
    // execute and enabled procedures in.
    hostsdk::Callback callback(hostsdk::AnyProc proc) {
        return plugin.core->createCallback(testing::testExtension(), proc);
    }

    // Declared before plugin because members are built in order, and the tables are requested
    // while this host is current.
    Host host;
    PluginView plugin = PluginView::request();
};

// Execute procedure: counts runs in the int its client data points to.
void countExecution(void* clientData) {
    ++*static_cast<int*>(clientData);
}

// Reports enabled only once the count is above zero, so a check before any run differs from one
// after.
hostsdk::HostBool enabledWhenPositive(void* clientData) {
    return hostsdk::toHostBool(*static_cast<int*>(clientData) > 0);
}

TEST_F(AcroViewTable, MenuItemsJoinTheHostsMenusAndRunTheirCommands) {
    hostsdk::MenuBar bar = plugin.view->menuBar();
    hostsdk::Menu extensions = plugin.view->acquireMenu(bar, hostsdk::kMenuExtensions);
    ASSERT_NE(nullptr, extensions);
    EXPECT_NE(nullptr, plugin.view->acquireMenu(bar, hostsdk::kMenuAboutExtensions));
    // An unknown menu name answers null rather than raising.
    EXPECT_EQ(nullptr, plugin.view->acquireMenu(bar, "NoSuchMenu"));

    std::string title = cp932("ページ番号");
    hostsdk::Menu submenu = plugin.view->createMenu(title.c_str(), "VARN:QMK_Menu", testing::testExtension());
    hostsdk::MenuItem holder = plugin.view->createMenuItem(title.c_str(), "VARN:QMK_Holder", submenu, nullptr,
                                                           hostsdk::kFalse, 0, 0, testing::testExtension());
    hostsdk::Text text = plugin.extra->createText();
    // The command's title comes from a Text set as UTF-8; the item keeps it in code page 932, as
    // the check on item->title shows.
    plugin.extra->setTextFromBytes(text, "ページ番号を付ける...", 65001);
    hostsdk::MenuItem command = plugin.view->createMenuItemWithText(text, "VARN:QMK_Number", nullptr, nullptr,
                                                                    hostsdk::kFalse, 0, 0, testing::testExtension());
    // createMenuItemWithText took ownership of the Text, so no text object is left for the test to
    // destroy.
    EXPECT_EQ(0u, host.objects().texts.size());  // taken over
    int runs = 0;
    hostsdk::Callback execute = callback(hostsdk::toAnyProc(countExecution));
    hostsdk::Callback enabled = callback(hostsdk::toAnyProc(enabledWhenPositive));
    // Both procedures get &runs as client data, so the enabled check sees the count that the
    // execute procedure changes.
    plugin.view->setMenuItemExecute(command, execute, &runs);
    plugin.view->setMenuItemComputeEnabled(command, enabled, &runs);
    plugin.view->addMenuItem(submenu, command, hostsdk::kMenuPositionEnd);
    // The holder goes first in the extensions menu; it is what carries the submenu into the menu
    // bar.
    plugin.view->addMenuItem(extensions, holder, 0);
    plugin.core->destroyCallback(execute);  // the item keeps the procedure
    plugin.core->destroyCallback(enabled);
    // The test's references to both menus are dropped; the submenu stays alive through the holder.
    plugin.view->releaseMenu(submenu);
    plugin.view->releaseMenu(extensions);

    EXPECT_NE(nullptr, host.menus().findMenu("VARN:QMK_Menu"));
    HostMenuItem* item = host.menus().findMenuItem("VARN:QMK_Number");
    ASSERT_NE(nullptr, item);
    EXPECT_EQ(cp932("ページ番号を付ける..."), item->title);
    // Before any run the count is 0, so the item reads as disabled; one run makes it 1 and
    // enabled.
    EXPECT_FALSE(MenusAndToolbars::runComputeEnabled(item->computeEnabled));
    MenusAndToolbars::runExecute(item->execute);
    EXPECT_EQ(1, runs);
    EXPECT_TRUE(MenusAndToolbars::runComputeEnabled(item->computeEnabled));

    // Removing and releasing the holder lets the submenu and its item go.
    plugin.view->releaseMenuItem(command);
    plugin.view->removeMenuItem(holder);
    // With the holder out of the menu and released, nothing holds the submenu, so it and its
    // command go too.
    plugin.view->releaseMenuItem(holder);
    EXPECT_EQ(nullptr, host.menus().findMenu("VARN:QMK_Menu"));
    EXPECT_EQ(nullptr, host.menus().findMenuItem("VARN:QMK_Number"));
    EXPECT_EQ(nullptr, host.menus().findMenuItem("VARN:QMK_Holder"));
    // The command is already gone, so removing it again is refused.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { plugin.view->removeMenuItem(command); }));
}

TEST_F(AcroViewTable, AMenuWithoutATitleOrANameIsRefusedAndLeavesNothingBehind) {
    const std::size_t menusBefore = host.objects().menus.size();
    struct Case {
        const char* title;
        const char* name;
    };
    // Each of a null title, a null name or both is refused, and no half-made menu stays in the
    // host's objects.
    for (const Case& c : {Case{nullptr, "VARN:QMK_Menu"}, Case{"title", nullptr}, Case{nullptr, nullptr}}) {
        EXPECT_EQ(errors::kBadParameter,
                  hostErrorOf([&] { plugin.view->createMenu(c.title, c.name, testing::testExtension()); }));
        EXPECT_EQ(menusBefore, host.objects().menus.size());
    }
}

TEST_F(AcroViewTable, ToolbarButtonsAreOrderedAndThePositionRecordIsChecked) {
    hostsdk::Toolbar toolbar = plugin.view->createToolbar("VARNS:QuillmarkToolBar", "Quillmark");
    auto button = [&](const char* name) {
        return plugin.view->createToolbarButton(plugin.atom(name), nullptr, hostsdk::kFalse, hostsdk::kFalse);
    };
    hostsdk::ToolbarButton a = button("A"), b = button("B"), c = button("C");
    plugin.view->addToolbarButton(toolbar, b, hostsdk::kFalse, nullptr);
    // With kTrue and b as reference, a goes before b; c, added with no reference, goes to the end,
    // giving A, B, C.
    plugin.view->addToolbarButton(toolbar, a, hostsdk::kTrue, b);
    plugin.view->addToolbarButton(toolbar, c, hostsdk::kFalse, nullptr);
    hostsdk::Text tip = plugin.extra->createText();
    plugin.extra->setTextFromBytes(tip, "番号", 65001);
    // The tooltip is set from UTF-8 text and kept as UTF-16.
    plugin.view->setToolbarButtonTooltip(a, tip);

    HostToolbar* held = host.menus().findToolbar("VARNS:QuillmarkToolBar");
    ASSERT_NE(nullptr, held);
    std::string order;
    for (HostToolbarButton* each : held->buttons) {
        order += plugin.core->atomToString(each->name);
    }
    EXPECT_EQ("ABC", order);
    EXPECT_EQ(u"番号", held->buttons.front()->tooltip);
    // Destroying a button also takes it off its toolbar.
    plugin.view->destroyToolbarButton(b);
    EXPECT_EQ(2u, held->buttons.size());

    hostsdk::ToolbarPosition position{};
    // The size field must equal the record's size; the placement is then stored under the
    // toolbar's name.
    position.size = sizeof position;
    position.floatingWindowName = "Quillmark";
    position.offset = -1;
    plugin.view->registerToolbarPosition("VARNS:QuillmarkToolBar", hostsdk::kFalse, &position);
    EXPECT_EQ("Quillmark", host.menus().toolbarPlacements().at("VARNS:QuillmarkToolBar").floatingWindowName);
    position.size = 32;
    EXPECT_EQ(errors::kBadRecordSize, hostErrorOf([&] {
                  plugin.view->registerToolbarPosition("VARNS:QuillmarkToolBar", hostsdk::kFalse, &position);
              }));
}

TEST_F(AcroViewTable, AViewInAPluginWindowOpensAndClosesItsDocument) {
    engine::testing::TempDir dir;
    std::string file = dir.file("preview.pdf");
    testing::writeOnePagePdf(file);
    hostsdk::ViewWindowRecord window{};
    window.size = sizeof window;
    // The handle is just the record's own address, a distinct non-null value to check the view
    // keeps it.
    window.viewWindow = reinterpret_cast<hostsdk::WindowHandle>(&window);
    hostsdk::OpenInWindowParams params{};
    params.size = sizeof params;
    params.useServerType = hostsdk::kTrue;
    // An external server type makes openInWindow read the window record through serverInfo.
    params.serverType = hostsdk::kServerTypeExternal;
    params.serverInfo = &window;
    params.useReadOnly = hostsdk::kTrue;
    params.readOnly = hostsdk::kTrue;
    hostsdk::Path path = plugin.path(file);
    hostsdk::Text title = plugin.extra->createText();
    plugin.extra->setTextFromBytes(title, "プレビュー", 65001);

    hostsdk::DocView view = plugin.view->openInWindow(nullptr, path, title, &params);
    // The title can be destroyed straight after opening because the view keeps its own copy, as
    // held.title shows.
    plugin.extra->destroyText(title);
    ASSERT_NE(nullptr, view);
    HostDocView& held = host.objects().views.require(view);
    EXPECT_EQ(u"プレビュー", held.title);
    EXPECT_TRUE(held.readOnly);
    EXPECT_EQ(window.viewWindow, held.viewWindow);
    EXPECT_EQ(1, plugin.model->pageCount(plugin.view->docViewDocument(view)));
    // Closing the view with kTrue also closes its document, leaving none open.
    plugin.view->closeDocView(view, hostsdk::kTrue);
    EXPECT_EQ(0u, host.objects().documents.size());

    // The window record's size is checked as well: a size that does not match refuses the open.
    window.size = 120;
    EXPECT_EQ(errors::kBadRecordSize, hostErrorOf([&] { plugin.view->openInWindow(nullptr, path, nullptr, &params); }));
    plugin.core->releasePath(nullptr, path);
    EXPECT_NE(nullptr, plugin.view->mainWindow());
}

}  // namespace
}  // namespace hostapp::tables
