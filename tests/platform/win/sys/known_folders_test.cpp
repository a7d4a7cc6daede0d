#include "win/sys/known_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win/sys/cp932.h"

using namespace win::sys;
namespace fs = std::filesystem;

namespace {

// A made-up home folder, with the environment variables the folders depend on saved and cleared.
class KnownFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qm-home-XXXXXX").string();
        home_ = mkdtemp(pattern.data());
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) saved_[name] = value;
            unsetenv(name);
        }
        setenv("HOME", home_.c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            auto it = saved_.find(name);
            if (it != saved_.end()) setenv(name, it->second.c_str(), 1);
            else unsetenv(name);
        }
        fs::remove_all(home_);
    }

    static constexpr const char* kVariables[] = {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CONFIG_HOME",
                                                 "QUILLMARK_COMMON_APPDATA"};
    fs::path home_;
    std::map<std::string, std::string> saved_;
};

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
        fs::remove_all(home_);
        fs::create_directories(home_ / ".config");
        for (const char* folder : c.folders) fs::create_directory(home_ / folder);
        if (c.userDirs) {
            std::string line = c.userDirs;
            if (auto at = line.find("@HOME@"); at != std::string::npos) line.replace(at, 6, home_.string());
            std::ofstream(home_ / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                            << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                            << line << "\n";
        }
        if (c.environment) setenv("XDG_DOCUMENTS_DIR", (home_.string() + c.environment).c_str(), 1);
        else unsetenv("XDG_DOCUMENTS_DIR");
        EXPECT_EQ(documentsFolder(), utf8ToCp932(home_.string() + c.expected)) << c.what;
    }
}

TEST_F(KnownFoldersTest, DocumentsFolderIsEmptyWithoutAHome) {
    setenv("HOME", (home_ / "missing").c_str(), 1);
    EXPECT_EQ(documentsFolder(), "");
    // A home folder with a trailing separator comes back without it.
    setenv("HOME", (home_.string() + "/").c_str(), 1);
    EXPECT_EQ(documentsFolder(), utf8ToCp932(home_.string()));
}

TEST_F(KnownFoldersTest, CommonAppDataFolderComesFromTheEnvironmentOrTheInstallation) {
    EXPECT_EQ(commonAppDataFolder(), "/usr/local/share/quillmark/ProgramData");
    setenv("QUILLMARK_COMMON_APPDATA", "/srv/データ/", 1);
    EXPECT_EQ(commonAppDataFolder(), utf8ToCp932("/srv/データ"));
    setenv("QUILLMARK_COMMON_APPDATA", "", 1);
    EXPECT_EQ(commonAppDataFolder(), "/usr/local/share/quillmark/ProgramData");
}

}  // namespace
