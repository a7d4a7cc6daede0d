/*
 * Checks HostObjectGuard, which holds a host object with the function that releases it and calls
 * that function once, when the guard goes, is reset or is assigned over. Each test makes paths
 * through the Core table and counts the host's live paths to see when release happens. release()
 * hands the object back unowned and leaves the guard empty and false.
 */
#include "tables/host_object_guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"

namespace hostapp::tables {
namespace {

using testing::PluginView;

// Paths made through the Core table, as the application makes them, released by the guard.
class HostObjectGuardTest : public ::testing::Test {
protected:
    HostObjectGuard<hostsdk::Path> makePath() {
        const hostsdk::FileSystem fileSystem = plugin.core->defaultFileSystem();
        // The releaser captures the file system the path was made in, so releasePath gets it
        // later.
        return HostObjectGuard(plugin.path("/docs/report.pdf"),
                               [this, fileSystem](hostsdk::Path path) { plugin.core->releasePath(fileSystem, path); });
    }
    std::size_t livePaths() { return host.objects().paths.size(); }

    Host host;
    PluginView plugin = PluginView::request();
};

TEST_F(HostObjectGuardTest, ReleasesTheObjectWhenItGoes) {
    {
        HostObjectGuard path = makePath();
        ASSERT_TRUE(path);
        EXPECT_EQ(livePaths(), 1u);
    }
    EXPECT_EQ(livePaths(), 0u);
}

TEST_F(HostObjectGuardTest, ReleasesTheObjectWhenAnExceptionLeavesTheScope) {
    EXPECT_THROW(
        {
            HostObjectGuard path = makePath();
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_EQ(livePaths(), 0u);
}

TEST_F(HostObjectGuardTest, ReleaseHandsTheObjectOver) {
    hostsdk::Path kept;
    {
        HostObjectGuard path = makePath();
        kept = path.release();
        EXPECT_FALSE(path);
    }
    EXPECT_EQ(livePaths(), 1u);
    plugin.core->releasePath(plugin.core->defaultFileSystem(), kept);
    EXPECT_EQ(livePaths(), 0u);
}

TEST_F(HostObjectGuardTest, AMovedObjectIsReleasedOnceByItsNewGuard) {
    HostObjectGuard target = makePath();
    {
        HostObjectGuard source = makePath();
        EXPECT_EQ(livePaths(), 2u);
        // Move assignment releases the target's old path at once and takes the source's; the
        // emptied source releases nothing when its scope ends.
        target = std::move(source);
        EXPECT_EQ(livePaths(), 1u) << "the object the target held before is released";
    }
    EXPECT_EQ(livePaths(), 1u);
    target.reset();
    EXPECT_EQ(livePaths(), 0u);
}

}  // namespace
}  // namespace hostapp::tables
