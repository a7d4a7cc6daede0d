// Without a display the interactive host says so in one line and ends with status 1, instead
// of Qt's abort.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "gui/display_check.h"
#include "support/tool_run.h"

namespace hostapp::gui {
namespace {

// missingDisplayReason reads variables through the lambda given to it, which returns null for a
// name the case lacks. The second case shows that variables set to empty strings are refused like
// absent ones.
TEST(DisplayCheckTest, ADisplayOrAPlatformIsNeeded) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool refused;
    };
    const Case cases[] = {
        {{}, true},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, true},
        {{{"DISPLAY", ":0"}}, false},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, false},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, false},
    };
    for (const Case& c : cases) {
        const std::string why = missingDisplayReason([&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            // The returned pointer is the c_str of a string in the case's map, which outlives the
            // call.
            return found != c.environment.end() ? found->second.c_str() : nullptr;
        });
        EXPECT_EQ(!why.empty(), c.refused);
    }
}

TEST(DisplayCheckTest, TheProgramsSayItInOneLineAndEndWithStatusOne) {
    const std::string gui = QUILLMARK_GUI_PATH;
    // The command-line program is tried too, with its "gui" argument, only when the build defines
    // its path.
    std::vector<std::string> commands = {gui};
#ifdef QUILLMARK_CLI_PATH
    commands.push_back(std::string(QUILLMARK_CLI_PATH) + " gui");
#endif
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const testsupport::ToolResult result = testsupport::runTool(
            "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + command + " 2>&1 >/dev/null");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output,
                  "quillmark: gui needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, "
                  "for example QT_QPA_PLATFORM=offscreen)\n");
    }
}

}  // namespace
}  // namespace hostapp::gui
