#pragma once

// The mouse cursors a dialog can show over its controls when the window system asks (the
// WM_SETCURSOR request).
namespace win::ui {

enum class CursorShape { Default, Hand };

}  // namespace win::ui
