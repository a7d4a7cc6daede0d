/*
 * Tests the top-level window layer: class registration per module, creating and destroying windows
 * with user data, the close path, and dropping every class registered since a recorded count.
 * Every test window uses recordingProcedure, which appends what it is told to Told::messages, so
 * each test compares that list with the expected sequence. SetUp clears the shared record and
 * registers TestWindow. TearDown destroys any windows still open before it unregisters the class,
 * because a class with live windows cannot be unregistered.
 */
#include "win/ui/top_level_window.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace win::ui {
namespace {

// What the procedure of the test class was told, and whether it keeps a window open on Close.
struct Told {
    // Static, so the free procedure and the test bodies share them; SetUp resets both before each
    // test.
    static inline std::vector<std::string> messages;
    static inline bool refuseClose = false;
};

bool recordingProcedure(WindowHandle window, WindowMessage message) {
    switch (message) {
        case WindowMessage::Create: Told::messages.push_back("create"); return false;
        // Returning true keeps the window open, as the close test shows; false lets the close go
        // on to destroy it.
        case WindowMessage::Close: Told::messages.push_back("close"); return Told::refuseClose;
        case WindowMessage::Destroy:
            // User data is read during Destroy, so a value set earlier appears in the message; a
            // window whose user data was never set shows 0.
            Told::messages.push_back("destroy " + std::to_string(windowUserData(window)));
            EXPECT_FALSE(destroyWindow(window)) << "a window being destroyed is not destroyed twice";
            return true;
    }
    return false;
}

class TopLevelWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Told::messages.clear();
        Told::refuseClose = false;
        ASSERT_TRUE(registerWindowClass({"TestWindow", processModule(), kCsDoubleClicks, recordingProcedure}));
    }
    void TearDown() override {
        for (WindowHandle window : topLevelWindows()) destroyWindow(window);
        unregisterWindowClass("TestWindow", processModule());
    }
    static WindowHandle make(unsigned style = kWsOverlappedWindow) {
        return createWindow({"TestWindow", processModule(), "caption", style, 1, 2, 30, 40, nullptr, nullptr});
    }
};

TEST_F(TopLevelWindowTest, AClassIsRegisteredOncePerModule) {
    EXPECT_FALSE(registerWindowClass({"TestWindow", processModule(), 0, recordingProcedure}));
    EXPECT_TRUE(isWindowClassRegistered("TestWindow", processModule()));
    int otherModule = 0;
    // The address of a local int is used as a module that no class was registered under.
    EXPECT_FALSE(isWindowClassRegistered("TestWindow", &otherModule));
    EXPECT_EQ(createWindow({"TestWindow", &otherModule, "", 0, 0, 0, 0, 0, nullptr, nullptr}), nullptr);
    EXPECT_FALSE(registerWindowClass({"", processModule(), 0, recordingProcedure}));
    EXPECT_FALSE(registerWindowClass({"NoProcedure", processModule(), 0, nullptr}));

    WindowHandle window = make();
    EXPECT_FALSE(unregisterWindowClass("TestWindow", processModule())) << "while a window of it exists";
    destroyWindow(window);
    EXPECT_TRUE(unregisterWindowClass("TestWindow", processModule()));
    // Registration works again once the class is unregistered; TearDown's later unregister then
    // removes it.
    EXPECT_TRUE(registerWindowClass({"TestWindow", processModule(), 0, recordingProcedure}));
}

TEST_F(TopLevelWindowTest, AWindowLivesFromCreateToDestroyWithItsUserData) {
    WindowHandle hidden = make();
    WindowHandle shown = make(kWsOverlappedWindow | kWsVisible);
    ASSERT_NE(hidden, nullptr);
    // Windows are listed in creation order; the shown window stays open here and is destroyed by
    // TearDown.
    EXPECT_EQ(topLevelWindows(), (std::vector<WindowHandle>{hidden, shown}));
    EXPECT_FALSE(isWindowVisible(hidden));
    EXPECT_TRUE(isWindowVisible(shown));
    const WindowInfo info = windowInfo(hidden);
    EXPECT_EQ(info.caption, "caption");
    EXPECT_EQ(std::vector<int>({info.x, info.y, info.width, info.height}), std::vector<int>({1, 2, 30, 40}));

    EXPECT_TRUE(setWindowUserData(hidden, 42));
    EXPECT_TRUE(showWindow(hidden, true));
    EXPECT_TRUE(windowInfo(hidden).style & kWsVisible);
    EXPECT_TRUE(destroyWindow(hidden));
    EXPECT_FALSE(isWindow(hidden));
    EXPECT_FALSE(destroyWindow(hidden));
    // A destroyed handle reads user data 0 rather than its old 42.
    EXPECT_EQ(windowUserData(hidden), 0);
    EXPECT_EQ(Told::messages, (std::vector<std::string>{"create", "create", "destroy 42"}));
}

TEST_F(TopLevelWindowTest, TheCloseBoxDestroysUnlessTheProcedureKeepsTheWindow) {
    WindowHandle window = make();
    Told::refuseClose = true;
    // closeWindow reports success even when the procedure keeps the window, so isWindow is what
    // shows the outcome.
    EXPECT_TRUE(closeWindow(window));
    EXPECT_TRUE(isWindow(window));
    Told::refuseClose = false;
    EXPECT_TRUE(closeWindow(window));
    EXPECT_FALSE(isWindow(window));
    EXPECT_EQ(Told::messages, (std::vector<std::string>{"create", "close", "close", "destroy 0"}));
}

// A library about to be unloaded takes its classes with it: their windows are destroyed (their
// procedure is told) and the classes are gone; the classes registered before stay.
TEST_F(TopLevelWindowTest, TheClassesRegisteredSinceACountAreForgottenWithTheirWindows) {
    const std::size_t before = windowClassCount();
    ASSERT_TRUE(registerWindowClass({"LibraryWindow", processModule(), 0, recordingProcedure}));
    WindowHandle ours = make();
    WindowHandle theirs = createWindow({"LibraryWindow", processModule(), "", 0, 0, 0, 10, 10, nullptr, nullptr});
    ASSERT_NE(theirs, nullptr);
    setWindowUserData(theirs, 7);
    // Cleared so that only messages caused by the forget call remain; the TestWindow window was
    // made under a class registered before the count and survives.
    Told::messages.clear();
    forgetWindowClassesFrom(before);
    EXPECT_EQ(Told::messages, std::vector<std::string>{"destroy 7"});
    EXPECT_FALSE(isWindow(theirs));
    EXPECT_FALSE(isWindowClassRegistered("LibraryWindow", processModule()));
    EXPECT_TRUE(isWindow(ours));
    EXPECT_TRUE(isWindowClassRegistered("TestWindow", processModule()));
    EXPECT_EQ(windowClassCount(), before);
}

}  // namespace
}  // namespace win::ui
