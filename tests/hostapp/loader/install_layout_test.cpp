// An installed host finds its plug-in and its help beside its program file, under any prefix;
// the environment overrides it, and a program with no installation around it keeps the build's.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "loader/install_layout.h"
#include "support/file_bytes.h"
#include "support/scoped_environment.h"
#include "support/temp_dir.h"

namespace hostapp::loader {
namespace {

namespace fs = std::filesystem;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;

class InstallLayout : public ::testing::Test {
protected:
    // PREFIX/bin, with the plug-in and the help where the install rules put them when asked.
    std::string install(bool plugin, bool help) {
        fs::create_directories(prefix_.file("bin"));
        if (plugin) {
            fs::create_directories(prefix_.file("lib/quillmark"));
            testsupport::writeFileBytes(prefix_.file("lib/quillmark/QuillmarkPI.so"), "");
        }
        if (help) fs::create_directories(prefix_.file("share/quillmark/ProgramData/Varnwell/Quillmark"));
        return prefix_.file("bin");
    }

    TempDir prefix_;
    ScopedEnvironment pluginDir_{"QUILLMARK_PLUGIN_DIR", std::nullopt};
};

TEST_F(InstallLayout, ThePluginIsFoundBesideTheProgramElseInTheBuild) {
    const std::string build = "/build/plugin";
    EXPECT_EQ(pluginFolder(build, install(false, false)), build) << "no plug-in installed";
    const std::string bin = install(true, false);
    EXPECT_EQ(pluginFolder(build, bin), prefix_.file("lib/quillmark"));
    EXPECT_EQ(pluginFolder(build, ""), build) << "the system did not name the program";
    const ScopedEnvironment chosen("QUILLMARK_PLUGIN_DIR", "/chosen");
    EXPECT_EQ(pluginFolder(build, bin), "/chosen");
}

TEST_F(InstallLayout, TheHelpIsFoundBelowTheInstalledDataFolder) {
    EXPECT_EQ(installedDataFolder(install(true, false)), "");
    EXPECT_EQ(installedDataFolder(install(true, true)), prefix_.file("share/quillmark/ProgramData"));
    EXPECT_EQ(installedDataFolder(""), "");
}

}  // namespace
}  // namespace hostapp::loader
