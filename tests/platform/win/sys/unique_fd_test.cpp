/*
 * Checks that UniqueFd closes the descriptor it owns when it is destroyed, gives ownership away
 * through release() and move assignment, and treats -1 as holding nothing. Descriptors come from
 * /dev/null so each test can tell an open descriptor from a closed one.
 */
#include "win/sys/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>

using win::sys::UniqueFd;

namespace {

// A descriptor counts as open unless fcntl fails with EBADF, since any other error still means the
// descriptor exists.
bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

int openNull() { return ::open("/dev/null", O_RDONLY | O_CLOEXEC); }

TEST(UniqueFd, ClosesItsDescriptorWhenItGoes) {
    int fd;
    {
        UniqueFd held(openNull());
        fd = held.get();
        ASSERT_TRUE(held);
        EXPECT_TRUE(isOpen(fd));
    }
    EXPECT_FALSE(isOpen(fd));
}

TEST(UniqueFd, ReleaseHandsTheDescriptorOver) {
    int fd;
    {
        UniqueFd held(openNull());
        fd = held.release();
        EXPECT_FALSE(held);
    }
    EXPECT_TRUE(isOpen(fd));
    ::close(fd);
}

TEST(UniqueFd, AMovedDescriptorIsClosedByItsNewOwner) {
    UniqueFd target;
    int fd;
    {
        UniqueFd source(openNull());
        fd = source.get();
        target = std::move(source);
        EXPECT_FALSE(source);
    }
    EXPECT_TRUE(isOpen(fd));
    // reset() on the new owner closes the moved descriptor and answers true.
    EXPECT_TRUE(target.reset());
    EXPECT_FALSE(isOpen(fd));
}

TEST(UniqueFd, NoneIsNeitherOpenNorClosed) {
    UniqueFd none;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.get(), -1);
    EXPECT_TRUE(none.reset());
    // open answers -1 on failure, so the holder made from it is empty.
    UniqueFd failed(::open("/no/such/file", O_RDONLY));
    EXPECT_FALSE(failed);
}

}  // namespace
