// The help viewer: a help file that exists is handed to the installed viewer (its .html twin
// when one lies beside it); a missing file, an unknown command or a failing viewer answer no window.
#include "win/sys/help_viewer.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"
#include "win/sys/program_launch.h"

namespace win::sys {
namespace {

// Replaces the viewer with one that records each path it is given and answers viewerWorks_;
// TearDown puts back the viewer setHelpViewer returned as previous, so later tests see it.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = setHelpViewer([this](const std::string& path) {
            shown_.push_back(path);
            return viewerWorks_;
        });
    }
    void TearDown() override { setHelpViewer(previous_); }
    // Writes a small file under the UTF-8 name and returns its UTF-8 path.
    std::string write(const std::string& utf8Name) {
        std::string path = folder_ + "/" + utf8Name;
        std::ofstream(path) << "<html><body>help</body></html>";
        return path;
    }

    testsupport::TempDir dir_;
    std::string folder_ = dir_.path();
    std::vector<std::string> shown_;
    bool viewerWorks_ = true;
    HelpViewer previous_;
};

TEST_F(HelpViewerTest, ShowsAnExistingFileByItsCodePagePath) {
    const std::string file = write("ヘルプ.chm");
    // The caller passes the code-page-932 path and the viewer receives the UTF-8 one, so htmlHelp
    // converts before handing it over.
    EXPECT_NE(htmlHelp(nullptr, utf8ToCp932(file), kHhDisplayTopic, 0), nullptr);
    EXPECT_EQ(shown_, std::vector<std::string>{file});
}

TEST_F(HelpViewerTest, PrefersTheHtmlTwinOfACompiledHelpName) {
    const std::string file = write("Quillmark.chm");
    const std::string twin = write("Quillmark.html");
    EXPECT_NE(htmlHelp(nullptr, file, kHhDisplayTopic, 0), nullptr);
    // Only the .html file beside the .chm reaches the viewer, not both.
    EXPECT_EQ(shown_, std::vector<std::string>{twin});
}

TEST_F(HelpViewerTest, FailuresAnswerNoWindow) {
    const std::string file = write("Quillmark.chm");
    EXPECT_EQ(htmlHelp(nullptr, folder_ + "/missing.chm", kHhDisplayTopic, 0), nullptr) << "missing file";
    EXPECT_EQ(htmlHelp(nullptr, folder_, kHhDisplayTopic, 0), nullptr) << "a folder is no help file";
    EXPECT_EQ(htmlHelp(nullptr, "", kHhDisplayTopic, 0), nullptr) << "empty path";
    EXPECT_EQ(htmlHelp(nullptr, file, 0x0012, 0), nullptr) << "unknown command";
    EXPECT_TRUE(shown_.empty()) << "the viewer is not asked for any of these";

    viewerWorks_ = false;
    // The viewer is called once and its failure turns into no window.
    EXPECT_EQ(htmlHelp(nullptr, file, kHhDisplayTopic, 0), nullptr) << "the viewer failed";
    EXPECT_EQ(shown_.size(), 1u);
}

TEST_F(HelpViewerTest, WithoutADesktopViewerTheFileCannotBeShown) {
    const std::string file = write("Quillmark.chm");
    // An empty function goes back to the default lookup, and PATH points at the temporary folder
    // for the inner block only.
    setHelpViewer({});  // the desktop's viewer, looked up on PATH
    HelpWindowHandle window = nullptr;
    {
        const testsupport::ScopedEnvironment path("PATH", folder_);  // holds neither xdg-open nor sensible-browser
        window = htmlHelp(nullptr, file, kHhDisplayTopic, 0);
    }
    EXPECT_EQ(window, nullptr);
}

TEST(ProgramLaunchTest, FindsExecutablesOnAbsoluteSearchFolders) {
    // Candidates are tried in order along the colon-separated folders: the first name is nowhere,
    // and sh is found in /bin after the relative and missing folders are passed over.
    EXPECT_EQ(findProgram({"no-such-program-here", "sh"}, "relative:/nonexistent:/bin"), "/bin/sh");
    EXPECT_EQ(findProgram({"sh"}, "bin:."), "") << "relative folders are not searched";
    EXPECT_EQ(findProgram({"/bin/sh"}, "/bin"), "") << "names only, not paths";
    EXPECT_EQ(findProgram({}, "/bin"), "");
}

TEST(ProgramLaunchTest, ReportsWhetherTheProgramStarted) {
    EXPECT_TRUE(startDetachedProgram("/bin/true", {"ignored"}));
    EXPECT_FALSE(startDetachedProgram("/nonexistent/program", {}));
    EXPECT_FALSE(startDetachedProgram("/etc/hostname", {})) << "not executable";
}

}  // namespace
}  // namespace win::sys
