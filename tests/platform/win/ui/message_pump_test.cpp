#include "win/ui/message_pump.h"

#include <gtest/gtest.h>

namespace win::ui {
namespace {

TEST(MessagePump, DoesNothingWithoutAPumpAndRunsTheInstalledOneOncePerCall) {
    MessagePump previous = setMessagePump(nullptr);
    pumpOnePendingMessage();  // nothing installed: no effect, no crash

    int runs = 0;
    setMessagePump([&] { ++runs; });
    pumpOnePendingMessage();
    pumpOnePendingMessage();
    EXPECT_EQ(runs, 2);

    // A pump that uninstalls itself while it runs.
    setMessagePump([&] {
        ++runs;
        setMessagePump(nullptr);
    });
    pumpOnePendingMessage();
    pumpOnePendingMessage();
    EXPECT_EQ(runs, 3);

    setMessagePump(previous);
}

}  // namespace
}  // namespace win::ui
