#include "win/ui/message_pump.h"

#include <utility>

namespace win::ui {
namespace {

MessagePump& currentPump() {
    static MessagePump pump;
    return pump;
}

}  // namespace

MessagePump setMessagePump(MessagePump pump) {
    return std::exchange(currentPump(), std::move(pump));
}

void pumpOnePendingMessage() {
    // A copy, so that a pump may replace itself while it runs.
    if (MessagePump pump = currentPump()) {
        pump();
    }
}

}  // namespace win::ui
