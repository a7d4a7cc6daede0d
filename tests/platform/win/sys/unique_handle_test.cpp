/*
 * Checks that UniqueHandle calls the destroy function given as its template argument on normal
 * scope exit and during unwinding, skips it for null, and works with a C library type such as FILE
 * with fclose.
 */
#include "win/sys/unique_handle.h"

#include <gtest/gtest.h>
#include <stdio.h>

#include <stdexcept>
#include <vector>

using win::sys::UniqueHandle;

namespace {

struct Thing {
    int id;
};
// Global, so it records destructions across tests in order; SetUp clears it before each test.
std::vector<int> destroyed;
void destroyThing(Thing* thing) { destroyed.push_back(thing->id); }
using ThingHandle = UniqueHandle<Thing, destroyThing>;

class UniqueHandleTest : public ::testing::Test {
protected:
    void SetUp() override { destroyed.clear(); }
};

TEST_F(UniqueHandleTest, DestroysWithTheLibrarysFunctionOnReturnAndOnException) {
    Thing a{1};
    Thing b{2};
    { ThingHandle held(&a); }
    EXPECT_THROW(
        {
            ThingHandle held(&b);
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_EQ(destroyed, (std::vector<int>{1, 2}));
}

TEST_F(UniqueHandleTest, NullIsNeverPassedToTheFunction) {
    { ThingHandle none(nullptr); }
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(UniqueHandleTest, HoldsARealCObject) {
    UniqueHandle<FILE, ::fclose> file(::tmpfile());
    ASSERT_TRUE(file);
    EXPECT_GE(::fputs("x", file.get()), 0);
}

}  // namespace
