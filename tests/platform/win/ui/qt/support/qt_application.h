#pragma once

#include <QApplication>

// The test program's QApplication: made once, on the offscreen platform unless QT_QPA_PLATFORM
// names another, with the scale factor pinned to 1 and the Japanese locale. Qt aborts the
// process when it cannot load its platform, so the platform is looked for first: without it the
// answer is null and the tests skip.
namespace win::ui::qt::testing {

QApplication* qtApplication();

}  // namespace win::ui::qt::testing

// Skips the running test when there is no QApplication.
#define QUILLMARK_REQUIRE_QT()                                                          \
    do {                                                                                \
        if (::win::ui::qt::testing::qtApplication() == nullptr) {                       \
            GTEST_SKIP() << "no Qt platform available (QT_QPA_PLATFORM, DISPLAY)";      \
        }                                                                               \
    } while (false)
