/*
 * Checks that RegKeyGuard closes the registry key it holds when destroyed, refilled, closed or
 * moved from, and not after release; the registry lives in a temporary folder named by
 * QUILLMARK_REGISTRY_DIR. Each test opens one key through the guard's receive() slot and watches
 * it with isOpen.
 */
#include "win/sys/reg_key_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"

using namespace win::sys;

namespace {

constexpr const char* kAppKey = "SOFTWARE\\Varnwell\\Quillmark\\1.0\\App";

// A key that can be read is still open; a closed one is no key.
bool isOpen(RegKey key) {
    // A zero-size query for the unnamed value; any result other than an invalid handle, a missing
    // value included, means the key is still open.
    std::uint32_t size = 0;
    return regQueryValueEx(key, "", nullptr, nullptr, &size) != kRegInvalidHandle;
}

class RegKeyGuardTest : public ::testing::Test {
protected:
    RegKey openAppKey(RegKeyGuard& guard) {
        // EXPECT rather than ASSERT, because gtest's ASSERT needs a function returning void.
        EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, guard.receive()), kRegSuccess);
        EXPECT_TRUE(guard);
        return guard.get();
    }

    testsupport::TempDir folder_;
    testsupport::ScopedEnvironment registry_{"QUILLMARK_REGISTRY_DIR", folder_.path()};
};

TEST_F(RegKeyGuardTest, ClosesItsKeyWhenItGoes) {
    RegKey key;
    {
        RegKeyGuard guard;
        key = openAppKey(guard);
        EXPECT_TRUE(isOpen(key));
    }
    EXPECT_FALSE(isOpen(key));
}

TEST_F(RegKeyGuardTest, ClosesItsKeyWhenAnExceptionLeavesTheScope) {
    RegKey key;
    try {
        RegKeyGuard guard;
        key = openAppKey(guard);
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(isOpen(key));
}

TEST_F(RegKeyGuardTest, AFailedOpenLeavesItEmpty) {
    RegKeyGuard guard;
    EXPECT_EQ(regOpenKeyEx(kHkeyLocalMachine, "SOFTWARE\\Missing", RegAccess::Read, guard.receive()), kRegFileNotFound);
    EXPECT_FALSE(guard);
    // Closing an empty guard does nothing and still reports success.
    EXPECT_EQ(guard.close(), kRegSuccess);
}

TEST_F(RegKeyGuardTest, ReceivingAgainClosesTheKeyHeldBefore) {
    RegKeyGuard guard;
    RegKey first = openAppKey(guard);
    RegKey second = openAppKey(guard);
    EXPECT_FALSE(isOpen(first));
    EXPECT_TRUE(isOpen(second));
}

TEST_F(RegKeyGuardTest, ReleaseHandsTheKeyOver) {
    RegKey key;
    {
        RegKeyGuard guard;
        openAppKey(guard);
        key = guard.release();
        EXPECT_FALSE(guard);
    }
    EXPECT_TRUE(isOpen(key));
    // After release the caller owns the key and must close it.
    EXPECT_EQ(regCloseKey(key), kRegSuccess);
}

TEST_F(RegKeyGuardTest, AMovedKeyIsClosedOnceByItsNewGuard) {
    RegKeyGuard moved;
    RegKey key;
    {
        RegKeyGuard guard;
        key = openAppKey(guard);
        // The source guard leaves scope empty, so the key stays open until moved closes it.
        moved = std::move(guard);
    }
    EXPECT_TRUE(isOpen(key));
    EXPECT_EQ(moved.close(), kRegSuccess);
    EXPECT_FALSE(isOpen(key));
    EXPECT_EQ(moved.close(), kRegSuccess) << "nothing is left to close";
}

TEST_F(RegKeyGuardTest, AHiveRootStaysUsable) {
    { RegKeyGuard root(kHkeyLocalMachine); }
    RegKeyGuard guard;
    EXPECT_EQ(regCreateKeyEx(kHkeyLocalMachine, kAppKey, guard.receive()), kRegSuccess);
}

}  // namespace
