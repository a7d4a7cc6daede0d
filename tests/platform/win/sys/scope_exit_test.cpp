/*
 * Checks that a ScopeExit guard runs its action once when its scope ends, whether the scope is
 * left normally or by an exception. It also checks that dismiss() cancels the action and that
 * guards in one scope run last-made first.
 */
#include "win/sys/scope_exit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using win::sys::ScopeExit;

namespace {

TEST(ScopeExit, RunsWhenTheScopeEnds) {
    int runs = 0;
    {
        ScopeExit count([&] { ++runs; });
        // Constructing the guard must not run the action; only leaving the scope does.
        EXPECT_EQ(runs, 0);
    }
    EXPECT_EQ(runs, 1);
}

TEST(ScopeExit, RunsWhenAnExceptionLeavesTheScope) {
    int runs = 0;
    EXPECT_THROW(
        {
            ScopeExit count([&] { ++runs; });
            throw std::runtime_error("leaving");
        },
        std::runtime_error);
    EXPECT_EQ(runs, 1);
}

TEST(ScopeExit, ADismissedActionDoesNotRun) {
    int runs = 0;
    {
        ScopeExit count([&] { ++runs; });
        count.dismiss();
    }
    EXPECT_EQ(runs, 0);
}

TEST(ScopeExit, ActionsRunInReverseOrder) {
    std::string order;
    {
        ScopeExit first([&] { order += "1"; });
        ScopeExit second([&] { order += "2"; });
    }
    EXPECT_EQ(order, "21");
}

}  // namespace
