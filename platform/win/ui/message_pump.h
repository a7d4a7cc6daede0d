#pragma once

#include <functional>

#include "win/export.h"

// Single-message pumping: lets the user interface handle one pending message in the middle
// of a long operation (a progress line repaints, a click is queued). What "one message" is
// belongs to the backend that installs the pump (a toolkit processes its pending events, a
// script acting as the user runs at most one queued action); without a pump nothing happens.
namespace win::ui {

using MessagePump = std::function<void()>;

// Installs the pump for all later calls and returns the previous one.
QMWIN_API MessagePump setMessagePump(MessagePump pump);

// Removes one pending message from the queue, translates and dispatches it; does nothing
// when no pump is installed or nothing is pending.
QMWIN_API void pumpOnePendingMessage();

}  // namespace win::ui
