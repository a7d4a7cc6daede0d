/*
 * Checks where documentsFolder and commonAppDataFolder point, given a temporary home folder and
 * the environment. The fixture sets HOME to that folder and unsets the three variables the lookups
 * read; each ScopedEnvironment restores its variable when the fixture is destroyed. Results come
 * back in code page 932, so every expectation goes through utf8ToCp932.
 */
#include "win/sys/known_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/scoped_environment.h"
#include "support/temp_dir.h"
#include "win/sys/cp932.h"

using namespace win::sys;
namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;

namespace {

// A made-up home folder, with the environment variables the folders depend on cleared.
class KnownFoldersTest : public ::testing::Test {
protected:
    testsupport::TempDir homeFolder_;
    fs::path home_ = homeFolder_.path();
    ScopedEnvironment homeVariable_{"HOME", homeFolder_.path()};
    ScopedEnvironment documentsVariable_{"XDG_DOCUMENTS_DIR", std::nullopt};
    ScopedEnvironment configVariable_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnvironment appDataVariable_{"QUILLMARK_COMMON_APPDATA", std::nullopt};
};

// Read down the table: the variable wins over the file, the last file entry over earlier ones, a
// missing, relative or unconvertible entry falls through to Documents, and with nothing left the
// home folder itself is the answer.
struct DocumentsCase {
    const char* what;
    std::vector<const char*> folders;  // made below the home folder
    const char* userDirs;              // the line in ~/.config/user-dirs.dirs, or null
    const char* environment;           // XDG_DOCUMENTS_DIR below the home folder, or null
    const char* expected;              // below the home folder ("" is the home folder itself)
};

const DocumentsCase kDocumentsCases[] = {
    {"the XDG entry", {"書類", "Documents"}, "XDG_DOCUMENTS_DIR=\"$HOME/書類\"", nullptr, "/書類"},
    {"the last XDG entry", {"a", "b"}, "XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"", nullptr, "/b"},
    {"the XDG entry, absolute and escaped", {"a\"b"}, "XDG_DOCUMENTS_DIR=\"@HOME@/a\\\"b/\"", nullptr, "/a\"b"},
    {"the environment before the file", {"env", "書類"}, "XDG_DOCUMENTS_DIR=\"$HOME/書類\"", "/env", "/env"},
    {"an XDG folder that is missing", {"Documents"}, "XDG_DOCUMENTS_DIR=\"$HOME/gone\"", nullptr, "/Documents"},
    {"an XDG entry set to home", {"Documents"}, "XDG_DOCUMENTS_DIR=\"$HOME/\"", nullptr, ""},
    {"a relative entry is no entry", {"rel", "Documents"}, "XDG_DOCUMENTS_DIR=\"rel\"", nullptr, "/Documents"},
    {"a name code page 932 lacks", {"Dok\xF0\x9F\x98\x80", "Documents"},
     "XDG_DOCUMENTS_DIR=\"$HOME/Dok\xF0\x9F\x98\x80\"", nullptr, "/Documents"},
    {"no documents folder at all", {}, nullptr, nullptr, ""},
};

TEST_F(KnownFoldersTest, DocumentsFolderTakesTheFirstExistingCandidate) {
    for (const auto& c : kDocumentsCases) {
        // Each case starts from an empty home: the whole folder is removed and recreated with only
        // .config.
        fs::remove_all(home_);
        fs::create_directories(home_ / ".config");
        for (const char* folder : c.folders) fs::create_directory(home_ / folder);
        if (c.userDirs) {
            std::string line = c.userDirs;
            // $HOME stays literal for the code under test to expand, while @HOME@ is swapped for
            // the real path to test an absolute entry.
            if (auto at = line.find("@HOME@"); at != std::string::npos) line.replace(at, 6, home_.string());
            // The case's line follows a comment and another entry, so the reader must skip both.
            std::ofstream(home_ / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                            << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                            << line << "\n";
        }
        std::optional<std::string> environment;
        if (c.environment) environment = home_.string() + c.environment;
        // Unset when the case gives no variable; the scope ends with each loop pass.
        const ScopedEnvironment documents("XDG_DOCUMENTS_DIR", environment);
        EXPECT_EQ(documentsFolder(), utf8ToCp932(home_.string() + c.expected)) << c.what;
    }
}

TEST_F(KnownFoldersTest, DocumentsFolderIsEmptyWithoutAHome) {
    {
        // A HOME that names no folder gives an empty result rather than a path.
        const ScopedEnvironment home("HOME", (home_ / "missing").string());
        EXPECT_EQ(documentsFolder(), "");
    }
    // A home folder with a trailing separator comes back without it.
    const ScopedEnvironment home("HOME", home_.string() + "/");
    EXPECT_EQ(documentsFolder(), utf8ToCp932(home_.string()));
}

TEST_F(KnownFoldersTest, CommonAppDataFolderComesFromTheEnvironmentOrTheInstallation) {
    // Unset or empty, the variable gives way to the installation's folder; when set, its trailing
    // separator is dropped.
    EXPECT_EQ(commonAppDataFolder(), "/usr/local/share/quillmark/ProgramData");
    {
        const ScopedEnvironment appData("QUILLMARK_COMMON_APPDATA", "/srv/データ/");
        EXPECT_EQ(commonAppDataFolder(), utf8ToCp932("/srv/データ"));
    }
    const ScopedEnvironment emptyAppData("QUILLMARK_COMMON_APPDATA", "");
    EXPECT_EQ(commonAppDataFolder(), "/usr/local/share/quillmark/ProgramData");
}

}  // namespace
