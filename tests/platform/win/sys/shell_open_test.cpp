// The shell's "open" verb: a target goes to the installed opener; unknown verbs and empty
// targets are errors, as are targets that no program takes.
#include "win/sys/shell_open.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win/sys/cp932.h"

namespace win::sys {
namespace {

// Swaps in a recording opener for each test and puts the earlier one back afterwards, so no test
// reaches a real shell or leaves the global opener changed.
class ShellOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setShellOpener answers the opener it replaces; keeping it is what lets TearDown restore
        // it.
        previous_ = setShellOpener([this](const std::string& target) {
            opened_.push_back(target);
            // opens_ decides the opener's answer, so a test can model a target that no program
            // takes.
            return opens_;
        });
    }
    void TearDown() override { setShellOpener(previous_); }

    std::vector<std::string> opened_;
    bool opens_ = true;
    ShellOpener previous_;
};

TEST_F(ShellOpenTest, OpenVerbHandsTheTargetToTheOpener) {
    // Success is any result above kShellErrorLimit, not one exact value.
    EXPECT_GT(shellExecute(nullptr, "open", "https://www.varnwell.example/", "", "", kSwShowNormal), kShellErrorLimit);
    EXPECT_GT(shellExecute(nullptr, "", utf8ToCp932("/文書/a.pdf"), "", "", kSwShowNormal), kShellErrorLimit)
        << "no verb is the open verb; code page 932 paths arrive as UTF-8";
    EXPECT_EQ(opened_, (std::vector<std::string>{"https://www.varnwell.example/", "/文書/a.pdf"}));
}

TEST_F(ShellOpenTest, FailuresAreErrorCodes) {
    EXPECT_EQ(shellExecute(nullptr, "print", "/a.pdf", "", "", kSwShowNormal), kShellNoAssociation);
    EXPECT_EQ(shellExecute(nullptr, "open", "", "", "", kSwShowNormal), kShellFileNotFound);
    // Both refused calls were rejected before the opener was called, since it recorded nothing.
    EXPECT_TRUE(opened_.empty());
    opens_ = false;
    // When the opener refuses, an accepted verb and target still give kShellNoAssociation.
    EXPECT_EQ(shellExecute(nullptr, "open", "https://x.example/", "", "", kSwShowNormal), kShellNoAssociation);
}

}  // namespace
}  // namespace win::sys
