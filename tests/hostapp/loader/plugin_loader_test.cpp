#include "loader/plugin_loader.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostsdk/host_error.h"
#include "support/temp_dir.h"
#include "tables/host.h"
#include "tables/host_config.h"

// These tests load the plug-in library of this build (QuillmarkPI.so) into a real host and look at
// what the host sees of it: the load's result, the versions agreed, the extension name, the callbacks
// it registered.
namespace hostapp::loader {

void PrintTo(LoadResult result, std::ostream* out) { *out << describe(result); }

namespace {

using tables::Host;
using tables::HostConfig;
namespace fs = std::filesystem;

const std::string kPluginPath = QUILLMARK_PLUGIN_PATH;

const std::vector<std::string> kAllTables = {
    "Core", "Cos",  "PDModel", "PDFEditWrite", "PDFEditRead", "PDSysFont", "PagePDEContent",
    "AcroView", "PDSWrite", "PDSRead", "Win", "ASExtra", "AcroSupport",
};

struct LoadOutcome {
    LoadResult result;
    std::string extensionName;
    hostsdk::Version pluginVersion;
    bool extensionNameAtomMade;
    std::size_t callbacksLeft;  // host callbacks still registered after a refused load
};

// Loads the plug-in into a host configured by `config`, offering `handshakeVersion`.
LoadOutcome loadInto(HostConfig config, hostsdk::Version handshakeVersion = hostsdk::kHandshakeVersion) {
    Host host(std::move(config));
    PluginLoader loader(host, handshakeVersion);
    LoadResult result = loader.load(kPluginPath);
    return {result, loader.extensionName(), loader.pluginHandshakeVersion(),
            host.atoms().find("VARN_Quillmark") != hostsdk::kNoAtom,
            result == LoadResult::Loaded ? 0 : host.objects().callbacks.size()};
}

TEST(PluginLoader, LoadsThePluginFromItsFolderAndRegistersItsCallbacksUnderItsExtension) {
    Host host;
    PluginLoader loader(host);
    ASSERT_EQ(LoadResult::Loaded, loader.loadFromFolder(fs::path(kPluginPath).parent_path().string()));
    EXPECT_TRUE(loader.loaded());
    EXPECT_EQ(0x00020000u, loader.pluginHandshakeVersion());
    EXPECT_EQ("VARN_Quillmark", loader.extensionName());

    // The handshake callback, the four of the handshake record and the five of the commands,
    // all made for this plug-in.
    EXPECT_EQ(10u, host.objects().callbacks.size());
    host.objects().callbacks.forEach(
        [&](const tables::HostCallback& callback) { EXPECT_EQ(loader.extensionId(), callback.extension); });

    loader.unload();
    EXPECT_FALSE(loader.loaded());
    EXPECT_EQ(0u, host.objects().callbacks.size());
    // The library is gone from the process, so a new load starts from its state at load time.
    EXPECT_EQ(nullptr, ::dlopen(kPluginPath.c_str(), RTLD_NOW | RTLD_NOLOAD));

    // The library can be loaded again after it was unloaded, and over a loaded one.
    EXPECT_EQ(LoadResult::Loaded, loader.load(kPluginPath));
    EXPECT_EQ(LoadResult::Loaded, loader.load(kPluginPath));
    EXPECT_EQ(10u, host.objects().callbacks.size());
}

TEST(PluginLoader, PluginSpeaksTheOlderOfTheTwoHandshakeVersionsAndRefusesAnythingButTwo) {
    struct Case {
        hostsdk::Version offered;
        hostsdk::Version answered;
        LoadResult result;
    };
    for (const Case& c : {Case{0x00030000, 0x00020000, LoadResult::Loaded},
                          Case{0x00020000, 0x00020000, LoadResult::Loaded},
                          Case{0x00020001, 0x00020000, LoadResult::Loaded},
                          Case{0x00010000, 0x00010000, LoadResult::SetupRefused},
                          Case{0x0001FFFF, 0x0001FFFF, LoadResult::SetupRefused}}) {
        LoadOutcome outcome = loadInto({}, c.offered);
        EXPECT_EQ(c.answered, outcome.pluginVersion) << std::hex << c.offered;
        EXPECT_EQ(c.result, outcome.result) << std::hex << c.offered;
        EXPECT_EQ(0u, outcome.callbacksLeft) << std::hex << c.offered;
    }
}

TEST(PluginLoader, ReaderProductNeverSeesTheExtensionWhileSimilarNamesAreOtherProducts) {
    HostConfig reader;
    reader.productName = "Reader";
    LoadOutcome refused = loadInto(reader);
    EXPECT_EQ(LoadResult::HandshakeRefused, refused.result);
    EXPECT_FALSE(refused.extensionNameAtomMade);
    EXPECT_EQ("", refused.extensionName);
    EXPECT_EQ(0u, refused.callbacksLeft);

    for (const char* product : {"ReaderX", "Reader ", "Reade", "reader", "", "Quillmark Host"}) {
        HostConfig other;
        other.productName = product;
        LoadOutcome outcome = loadInto(other);
        EXPECT_EQ(LoadResult::Loaded, outcome.result) << '"' << product << '"';
        EXPECT_EQ("VARN_Quillmark", outcome.extensionName) << '"' << product << '"';
    }
}

TEST(PluginLoader, EveryTableIsRequiredEvenThoseWhoseOperationsAreNeverUsed) {
    for (const std::string& table : kAllTables) {
        HostConfig config;
        config.refusedTables = {table};
        LoadOutcome outcome = loadInto(config);
        EXPECT_EQ(LoadResult::SetupRefused, outcome.result) << table;
        EXPECT_FALSE(outcome.extensionNameAtomMade) << table;
        EXPECT_EQ(0u, outcome.callbacksLeft) << table;
    }
}

TEST(PluginLoader, TableVersionsTheHostOffersOrReportsDecideTheLoad) {
    struct Case {
        const char* what;
        std::map<std::string, hostsdk::Version> offered;
        std::map<std::string, hostsdk::Version> reported;
        LoadResult result;
    };
    const std::vector<Case> cases = {
        {"AcroSupport only at 5.0", {{"AcroSupport", 0x00050000}}, {}, LoadResult::SetupRefused},
        {"AcroSupport only at 6.0", {{"AcroSupport", 0x00060000}}, {}, LoadResult::SetupRefused},
        {"AcroSupport only at 7.0", {{"AcroSupport", 0x00070000}}, {}, LoadResult::SetupRefused},
        {"AcroSupport at 9.0", {{"AcroSupport", 0x00090000}}, {}, LoadResult::Loaded},
        {"PDModel only at 5.0", {{"PDModel", 0x00050000}}, {}, LoadResult::SetupRefused},
        {"PDSysFont at 9.0", {{"PDSysFont", 0x00090000}}, {}, LoadResult::Loaded},
        {"PDSysFont reported as 9.0", {}, {{"PDSysFont", 0x00090000}}, LoadResult::Loaded},
        {"PDModel reported as 0", {}, {{"PDModel", 0}}, LoadResult::SetupRefused},
        {"Win reported as 0", {}, {{"Win", 0}}, LoadResult::SetupRefused},
        {"AcroSupport reported as 0", {}, {{"AcroSupport", 0}}, LoadResult::SetupRefused},
        // A table without a version: above every older version it is taken as the newest of them,
        // otherwise the older versions are asked for one by one.
        {"Cos without a version", {}, {{"Cos", hostsdk::kUnknownVersion}}, LoadResult::Loaded},
        {"Core without a version", {}, {{"Core", hostsdk::kUnknownVersion}}, LoadResult::Loaded},
        {"PDSysFont without a version", {}, {{"PDSysFont", hostsdk::kUnknownVersion}}, LoadResult::Loaded},
        // AcroSupport without a version counts as 5.1, too old to tell the 6.0 tables' versions.
        {"AcroSupport without a version", {}, {{"AcroSupport", hostsdk::kUnknownVersion}},
         LoadResult::SetupRefused},
    };
    for (const Case& c : cases) {
        HostConfig config;
        config.offeredVersions = c.offered;
        config.reportedVersions = c.reported;
        LoadOutcome outcome = loadInto(config);
        EXPECT_EQ(c.result, outcome.result) << c.what;
        EXPECT_EQ(0u, outcome.callbacksLeft) << c.what;
    }
}

TEST(PluginLoader, HostErrorsDuringTheHandshakeRefuseTheLoadAndLeaveNoCallbackBehind) {
    struct Case {
        const char* operation;
        int callNumber;
        LoadResult result;
    };
    // Callback 1 is the handshake callback of the setup, callbacks 2 to 5 those of the handshake,
    // callback 6 the first of the commands made by the initialisation.
    for (const Case& c : {Case{"atomFromString", 1, LoadResult::SetupRefused},
                          Case{"createCallback", 1, LoadResult::SetupRefused},
                          Case{"createCallback", 2, LoadResult::HandshakeRefused},
                          Case{"createCallback", 4, LoadResult::HandshakeRefused},
                          Case{"createCallback", 5, LoadResult::HandshakeRefused},
                          Case{"createCallback", 6, LoadResult::InitFailed}}) {
        HostConfig config;
        tables::InjectedError injected;
        injected.operation = c.operation;
        injected.callNumber = c.callNumber;
        injected.code = hostsdk::errors::kOutOfMemory;
        config.injectedErrors.push_back(injected);
        LoadOutcome outcome = loadInto(config);
        EXPECT_EQ(c.result, outcome.result) << c.operation << " call " << c.callNumber;
        EXPECT_EQ(0u, outcome.callbacksLeft) << c.operation << " call " << c.callNumber;
    }
}

TEST(PluginLoader, FolderWithoutAUsablePluginLibraryLoadsNothing) {
    Host host;
    PluginLoader loader(host);
    testsupport::TempDir folder;
    EXPECT_EQ(LoadResult::NotFound, loader.loadFromFolder(folder.path()));
    EXPECT_EQ(LoadResult::NotFound, loader.loadFromFolder(folder.file("missing")));

    fs::create_directory(folder.file(PluginLoader::kLibraryName));
    EXPECT_EQ(LoadResult::NotFound, loader.loadFromFolder(folder.path()));
    fs::remove(folder.file(PluginLoader::kLibraryName));

    std::ofstream(folder.file(PluginLoader::kLibraryName)) << "not a library";
    EXPECT_EQ(LoadResult::NotLoadable, loader.loadFromFolder(folder.path() + "/"));
    EXPECT_FALSE(loader.openError().empty());

    EXPECT_EQ(LoadResult::NoEntryPoint, loader.load("libm.so.6"));
    EXPECT_FALSE(loader.loaded());
}

TEST(PluginLoader, PluginLibraryExportsPlugInMainAsItsOnlyFunction) {
    FILE* pipe = ::popen(("nm -D --defined-only '" + kPluginPath + "' 2>/dev/null").c_str(), "r");
    ASSERT_NE(nullptr, pipe);
    std::string listing;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        listing.append(buffer, n);
    }
    if (::pclose(pipe) != 0) {
        GTEST_SKIP() << "nm is not available";
    }
    // Lines are "address type name"; T, W and i are the kinds of function symbols.
    std::set<std::string> functions;
    std::istringstream lines(listing);
    std::string address, type, name;
    while (lines >> address >> type >> name) {
        if (type == "T" || type == "W" || type == "i") {
            functions.insert(name);
        }
    }
    EXPECT_EQ(std::set<std::string>{"PlugInMain"}, functions) << listing;
}

}  // namespace
}  // namespace hostapp::loader
