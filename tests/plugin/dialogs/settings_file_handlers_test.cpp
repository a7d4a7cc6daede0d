/*
 * Checks that splitSettingsFilePath cuts a path after its last separator, keeping the separator
 * with the folder. Only the last extension is removed from the name.
 */
#include "dialogs/settings_file_handlers.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(SettingsFilePathTest, SplitsIntoFolderWithSeparatorAndNameWithoutExtension) {
    struct Case {
        std::string path;
        dialogs::SettingsFilePath expected;
    };
    // A dot in a folder name is not an extension. A name that is only an extension, or a path that
    // ends in a separator, gives an empty name. An empty path gives two empty parts.
    const std::vector<Case> cases{
        {"/docs/settings.dat", {"/docs/", "settings"}},
        {"settings.dat", {"", "settings"}},
        {"/docs.old/settings", {"/docs.old/", "settings"}},
        {"/docs/archive.2024.dat", {"/docs/", "archive.2024"}},
        {"/docs/.dat", {"/docs/", ""}},
        {"/表示/ソ能.dat", {"/表示/", "ソ能"}},
        {"/docs/", {"/docs/", ""}},
        {"", {"", ""}},
    };
    // The input path labels a failing case.
    for (const Case& c : cases) EXPECT_EQ(dialogs::splitSettingsFilePath(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace quillmark
