/*
 * Tests the plug-in's setup and handshake entry points and its table import against a host built
 * in this file. FakeHost holds what the host offers and reports, and it records each requestTable
 * call. The free functions wired into kCore and kAcroSupport reach it through the global pointer
 * fake, which the fixture points at its own host in SetUp. setUp drives setupHostInterface the way
 * the host calls it, while installCoreAndAcroSupport stores Core and AcroSupport directly so
 * importHostTable can be tested on its own. Host tables are reset before and after each test so no
 * stored table carries over.
 */
#include "app/host_handshake.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_tables.h"
#include "hostsdk/callbacks.h"
#include "hostsdk/host_error.h"
#include "support/plugin_layers.h"

// The handshake against a small host of our own that records every table request, so that the
// versions asked for and the versions stored can be seen (the loader's tests run the real host).
namespace quillmark {
namespace {

using hostsdk::Version;
using Request = std::pair<std::string, Version>;

// A request is granted when the version asked is at most the offered one; tableVersion answers
// from reported first, then from offered, then kUnknownVersion.
struct FakeHost {
    // The highest version at which each table is offered; a table not listed is refused.
    std::map<std::string, Version> offered = {
        {"Core", 0x00050000},     {"Cos", 0x00060000},      {"PDModel", 0x00060000}, {"PDFEditWrite", 0x00060000},
        {"PDFEditRead", 0x00060000}, {"PDSysFont", 0x00040000}, {"PagePDEContent", 0x00060000},
        {"AcroView", 0x00060000}, {"PDSWrite", 0x00060000}, {"PDSRead", 0x00060000}, {"Win", 0x00050000},
        {"ASExtra", 0x00060000},  {"AcroSupport", 0x00080000},
    };
    // What tableVersion answers instead of the version offered.
    std::map<std::string, Version> reported;
    std::string product = "Host";
    std::vector<Request> requests;
    std::vector<std::string> atoms = {""};  // index = atom
    std::map<std::string, int> tableObjects;  // stand-ins for the tables other than Core and AcroSupport
};

// Set only while a test runs; every host function below dereferences it.
FakeHost* fake = nullptr;

// An atom is an index into fake->atoms and the search starts at 1, so slot 0 is never handed out.
// A text seen before gets its old atom back, and a null text throws HostError with kBadParameter.
hostsdk::Atom atomFromString(const char* text) {
    if (text == nullptr) {
        throw hostsdk::HostError(hostsdk::errors::kBadParameter);
    }
    for (std::size_t i = 1; i < fake->atoms.size(); ++i) {
        if (fake->atoms[i] == text) {
            return static_cast<hostsdk::Atom>(i);
        }
    }
    fake->atoms.emplace_back(text);
    return static_cast<hostsdk::Atom>(fake->atoms.size() - 1);
}

const char* atomToString(hostsdk::Atom atom) {
    return atom < fake->atoms.size() ? fake->atoms[atom].c_str() : nullptr;
}

const void* tableNamed(const std::string& name);

const void* requestTable(hostsdk::Atom atom, Version version) {
    std::string name = atomToString(atom);
    fake->requests.emplace_back(name, version);
    auto offered = fake->offered.find(name);
    // The request is logged before the check, so refused requests also appear in requests; for
    // example, PDModel asked at 0x00070000 while offered at 0x00060000 is logged and refused.
    return offered != fake->offered.end() && version <= offered->second ? tableNamed(name) : nullptr;
}

hostsdk::Callback createCallback(hostsdk::ExtensionId, hostsdk::AnyProc proc) {
    // The fake's callback is the procedure itself.
    return reinterpret_cast<hostsdk::Callback>(proc);
}

void destroyCallback(hostsdk::Callback) {}

// Only the product key is answered; every other key gives null.
const void* configValue(hostsdk::Atom key) {
    return std::strcmp(atomToString(key), hostsdk::kConfigProduct) == 0 ? fake->product.c_str() : nullptr;
}

Version tableVersion(const void* table);

const hostsdk::CoreTable kCore = {
    .atomFromString = atomFromString,
    .atomToString = atomToString,
    .requestTable = requestTable,
    .createCallback = createCallback,
    .destroyCallback = destroyCallback,
    .errorText = nullptr,
    .alertNote = nullptr,
    .configValue = configValue,
    .memAlloc = nullptr,
    .memFree = nullptr,
    .defaultFileSystem = nullptr,
    .makePath = nullptr,
    .releasePath = nullptr,
    .fileFileSystem = nullptr,
    .acquireFilePath = nullptr,
};
const hostsdk::AcroSupportTable kAcroSupport = {
    .tableVersion = tableVersion,
    .fixedToFloat = nullptr,
    .floatToFixed = nullptr,
    .matrixConcat = nullptr,
};

const void* tableNamed(const std::string& name) {
    if (name == "Core") {
        return &kCore;
    }
    if (name == "AcroSupport") {
        return &kAcroSupport;
    }
    // Every other table is an entry of tableObjects, so each name gets its own address, and the
    // address stays put as the map grows; nameOfTable relies on this to map an address back to a
    // name.
    return &fake->tableObjects[name];
}

std::string nameOfTable(const void* table) {
    // Only names in offered are searched, so a table erased from offered maps to no name and its
    // version comes back as kUnknownVersion.
    for (const auto& [name, version] : fake->offered) {
        if (tableNamed(name) == table) {
            return name;
        }
    }
    return "";
}

Version tableVersion(const void* table) {
    std::string name = nameOfTable(table);
    // A reported entry overrides the offered version, so a test can make the host claim a version,
    // including kUnknownVersion, that differs from the one it grants.
    if (auto reported = fake->reported.find(name); reported != fake->reported.end()) {
        return reported->second;
    }
    auto offered = fake->offered.find(name);
    return offered == fake->offered.end() ? hostsdk::kUnknownVersion : offered->second;
}

hostsdk::ExtensionId testExtension() { return reinterpret_cast<hostsdk::ExtensionId>(0x5157); }

class HostHandshake : public ::testing::Test {
protected:
    void SetUp() override {
        host::resetHostTables();
        fake = &host;
    }
    void TearDown() override {
        host::resetHostTables();
        fake = nullptr;
    }

    // Runs the setup procedure as the host calls it.
    bool setUp(Version version = app::kPluginHandshakeVersion) {
        // A fresh record on each call, so a handshake left by an earlier call cannot hide a
        // failure.
        record = hostsdk::SetupRecord{};
        record.version = version;
        record.extensionId = testExtension();
        record.core = &kCore;
        return app::setupHostInterface(version, &record) == hostsdk::kTrue;
    }

    // The plug-in's state as it would be with Core and AcroSupport at the given version only.
    void installCoreAndAcroSupport(Version acroSupportVersion) {
        host::HostTables tables;
        // Stored directly with no requests made, so requests later holds only what importHostTable
        // asks for.
        tables.core.store(&kCore, 0x00050000);
        tables.acroSupport.store(&kAcroSupport, acroSupportVersion);
        host::installHostTables(tables);
    }

    FakeHost host;
    hostsdk::SetupRecord record{};
};

TEST_F(HostHandshake, SetupStoresEveryTableAtTheVersionTheHostReports) {
    host.reported["PDSysFont"] = 0x00090000;
    // PDModel is still requested at 0x00060000 but stored at 0x00070000, the version tableVersion
    // reports for the table that was granted.
    host.offered["PDModel"] = 0x00070000;
    ASSERT_TRUE(setUp());

    const host::HostTables& tables = host::hostTables();
    EXPECT_EQ(testExtension(), tables.extensionId);
    EXPECT_EQ(reinterpret_cast<hostsdk::Callback>(hostsdk::toAnyProc(&app::hostHandshake)), record.handshake);
    EXPECT_EQ(&kCore, tables.core.table);
    EXPECT_EQ(0x00050000u, tables.core.version);
    EXPECT_EQ(&kAcroSupport, tables.acroSupport.table);
    EXPECT_EQ(0x00080000u, tables.acroSupport.version);
    EXPECT_EQ(0x00090000u, tables.pdSysFont.version);
    EXPECT_EQ(0x00070000u, tables.pdModel.version);
    // Tables other than Core and AcroSupport are compared by address with the ones tableNamed
    // hands out.
    EXPECT_EQ(tableNamed("Win"), tables.win.table);
    EXPECT_EQ(0x00050000u, tables.win.version);
    EXPECT_EQ(0x00060000u, tables.asExtra.version);

    // AcroSupport at 6.0 and 8.0, then the list in its order, each at the version wanted.
    const std::vector<Request> expected = {
        {"AcroSupport", 0x00060000}, {"AcroSupport", 0x00080000}, {"Core", 0x00050000},
        {"Cos", 0x00060000},         {"PDModel", 0x00060000},     {"PDFEditWrite", 0x00060000},
        {"PDFEditRead", 0x00060000}, {"PDSysFont", 0x00040000},   {"PagePDEContent", 0x00060000},
        {"AcroView", 0x00060000},    {"PDSWrite", 0x00060000},    {"PDSRead", 0x00060000},
        {"Win", 0x00050000},         {"ASExtra", 0x00060000},
    };
    EXPECT_EQ(expected, host.requests);
}

TEST_F(HostHandshake, SetupStopsAtTheFirstTableItCannotObtain) {
    host.offered.erase("PDFEditRead");
    EXPECT_FALSE(setUp());
    // PDFEditRead is the last request: setup stops there, sets no handshake and stores none of the
    // later tables, such as PagePDEContent.
    EXPECT_EQ(Request("PDFEditRead", 0x00060000), host.requests.back());
    EXPECT_EQ(nullptr, record.handshake);
    EXPECT_EQ(nullptr, host::hostTables().pagePDEContent.table);
}

TEST_F(HostHandshake, SetupRefusesOtherVersionsAndMissingRecords) {
    EXPECT_FALSE(setUp(0x00010000));
    EXPECT_FALSE(setUp(0x00030000));
    record = hostsdk::SetupRecord{};
    record.version = 0x00010000;
    record.core = &kCore;
    // The record's own version must match the one passed in, and a record without Core, or no
    // record at all, is refused; none of these cases reaches a table request.
    EXPECT_EQ(hostsdk::kFalse, app::setupHostInterface(app::kPluginHandshakeVersion, &record));
    record.version = app::kPluginHandshakeVersion;
    record.core = nullptr;
    EXPECT_EQ(hostsdk::kFalse, app::setupHostInterface(app::kPluginHandshakeVersion, &record));
    EXPECT_EQ(hostsdk::kFalse, app::setupHostInterface(app::kPluginHandshakeVersion, nullptr));
    EXPECT_TRUE(host.requests.empty());
}

TEST_F(HostHandshake, ImportAsksTheFallbackVersionsOnlyWhenTheHostCannotTellTheVersion) {
    struct Case {
        const char* what;
        const char* table;
        Version wanted;
        Version acroSupportVersion;
        std::map<std::string, Version> offered;
        std::map<std::string, Version> reported;
        bool ok;
        Version version;
        std::vector<Version> asked;
    };
    const Version unknown = hostsdk::kUnknownVersion;
    // Each case restores the default offers before applying its own. The older versions are probed
    // in the order 0x00050001, 0x00050000, 0x00040005, 0x00040000, 0x00020003, 0x00020002,
    // 0x00020001, stopping below the wanted version. For example, PDSysFont wanted at 0x00040000
    // with an unknown version and offered at 0x00040005: the first request is granted, the probe
    // is refused at 0x00050001 and 0x00050000 and granted at 0x00040005, and that becomes the
    // version. With AcroSupport at 0x00050001 only the probe runs, so a table wanted above every
    // older version is never asked for.
    const std::vector<Case> cases = {
        {"reported", "PDSysFont", 0x00040000, 0x00080000, {}, {{"PDSysFont", 0x00090000}}, true, 0x00090000,
         {0x00040000}},
        {"reported as 0", "PDModel", 0x00060000, 0x00080000, {}, {{"PDModel", 0}}, false, 0, {0x00060000}},
        {"refused at 6.0: nothing older is asked", "PDModel", 0x00060000, 0x00080000, {{"PDModel", 0x00050000}}, {},
         false, 0, {0x00060000}},
        {"Core refused at 5.0", "Core", 0x00050000, 0x00080000, {{"Core", 0x00040000}}, {}, false, 0,
         {0x00050000, 0x00050001, 0x00050000}},
        {"PDSysFont refused at 4.0", "PDSysFont", 0x00040000, 0x00080000, {{"PDSysFont", 0x00030000}}, {}, false,
         0, {0x00040000, 0x00050001, 0x00050000, 0x00040005, 0x00040000}},
        {"without a version, found among the older ones", "PDSysFont", 0x00040000, 0x00080000,
         {{"PDSysFont", 0x00040005}}, {{"PDSysFont", unknown}}, true, 0x00040005,
         {0x00040000, 0x00050001, 0x00050000, 0x00040005}},
        {"without a version, wanted above every older one", "Cos", 0x00060000, 0x00080000, {},
         {{"Cos", unknown}}, true, 0x00050001, {0x00060000}},
        {"without a version, not found among the older ones", "PDSysFont", 0x00040001, 0x00080000,
         {{"PDSysFont", 0x00040001}}, {{"PDSysFont", unknown}}, false, 0,
         {0x00040001, 0x00050001, 0x00050000, 0x00040005}},
        {"AcroSupport too old to tell", "Core", 0x00050000, 0x00050001, {}, {}, true, 0x00050000,
         {0x00050001, 0x00050000}},
        {"AcroSupport too old, table wanted at 6.0", "Cos", 0x00060000, 0x00050001, {}, {}, false, 0, {}},
        {"every older version asked", "Core", 0x00020001, 0x00050001, {{"Core", 0x00010000}}, {}, false, 0,
         {0x00050001, 0x00050000, 0x00040005, 0x00040000, 0x00020003, 0x00020002, 0x00020001}},
    };
    for (const Case& c : cases) {
        host.requests.clear();
        // Only offered and reported are reset; tableObjects keeps its entries, so table addresses
        // stay the same across cases.
        host.offered = FakeHost{}.offered;
        host.reported = c.reported;
        for (const auto& [name, version] : c.offered) {
            host.offered[name] = version;
        }
        installCoreAndAcroSupport(c.acroSupportVersion);

        app::ImportedTable imported = app::importHostTable(c.table, c.wanted);
        EXPECT_EQ(c.ok, imported.ok) << c.what;
        EXPECT_EQ(c.version, imported.version) << c.what;
        if (c.ok) {
            EXPECT_EQ(tableNamed(c.table), imported.table) << c.what;
        }
        std::vector<Request> asked;
        for (Version version : c.asked) {
            asked.emplace_back(c.table, version);
        }
        EXPECT_EQ(asked, host.requests) << c.what;
    }
}

TEST_F(HostHandshake, AcroSupportBelowEightRefusesTheLoad) {
    for (Version offered : {0x00050000u, 0x00060000u, 0x00070000u}) {
        host.offered["AcroSupport"] = offered;
        EXPECT_FALSE(setUp()) << std::hex << offered;
    }
    // Without a version AcroSupport is taken as 5.1; the tables wanted at 6.0 are then out of reach.
    host.offered["AcroSupport"] = 0x00080000;
    host.reported["AcroSupport"] = hostsdk::kUnknownVersion;
    host.requests.clear();
    EXPECT_FALSE(setUp());
    // The unknown version is stored as 0x00050001. Core is then probed at 0x00050001 and refused,
    // then granted at 0x00050000, which is the last request, and Cos, wanted at 0x00060000, is
    // never asked for.
    EXPECT_EQ(0x00050001u, host::hostTables().acroSupport.version);
    EXPECT_EQ(Request("Core", 0x00050000), host.requests.back());
    EXPECT_EQ(nullptr, host::hostTables().cos.table);
}

TEST_F(HostHandshake, HandshakeNamesTheExtensionAndRegistersTheFourCallbacksInOrder) {
    ASSERT_TRUE(setUp());
    hostsdk::HandshakeRecord handshake{};
    ASSERT_EQ(hostsdk::kTrue, app::hostHandshake(app::kPluginHandshakeVersion, &handshake));
    EXPECT_STREQ("VARN_Quillmark", atomToString(handshake.extensionName));
    auto callbackOf = [](auto proc) { return reinterpret_cast<hostsdk::Callback>(hostsdk::toAnyProc(proc)); };
    EXPECT_EQ(callbackOf(&app::exportTables), handshake.exportTables);
    EXPECT_EQ(callbackOf(&app::importReplaceRegister), handshake.importReplaceRegister);
    EXPECT_EQ(callbackOf(&app::initPlugin), handshake.init);
    EXPECT_EQ(callbackOf(&app::unloadPlugin), handshake.unload);
    EXPECT_EQ(hostsdk::kTrue, app::exportTables());
    EXPECT_EQ(hostsdk::kTrue, app::importReplaceRegister());
    // initPlugin and unloadPlugin build and remove the menus and the toolbar; the loader's tests
    // run them against the real host.

    hostsdk::HandshakeRecord other{};
    // A handshake at another version fails and leaves the record's callbacks unset.
    EXPECT_EQ(hostsdk::kFalse, app::hostHandshake(0x00030000, &other));
    EXPECT_EQ(nullptr, other.init);
    EXPECT_EQ(hostsdk::kFalse, app::hostHandshake(app::kPluginHandshakeVersion, nullptr));
}

TEST_F(HostHandshake, ReaderProductIsRefusedAtHandshakeAndAtInitialisation) {
    ASSERT_TRUE(setUp());
    struct Case {
        const char* product;
        bool reader;
    };
    for (const Case& c : {Case{"Reader", true}, Case{"ReaderX", false}, Case{"Reade", false},
                          Case{"", false}, Case{"Exchange", false}}) {
        host.product = c.product;
        // Only the exact product text counts: a longer, shorter or empty text, or another product,
        // does not.
        EXPECT_EQ(c.reader, app::isReaderProduct()) << c.product;
        hostsdk::HandshakeRecord handshake{};
        EXPECT_EQ(!c.reader, app::hostHandshake(app::kPluginHandshakeVersion, &handshake) == hostsdk::kTrue) << c.product;
        // A refused handshake also leaves extensionName at kNoAtom.
        EXPECT_EQ(!c.reader, handshake.extensionName != hostsdk::kNoAtom) << c.product;
        // Other products go on to build their menus, which the loader's tests check on the real host.
        if (c.reader) {
            EXPECT_EQ(hostsdk::kFalse, app::initPlugin()) << c.product;
        }
    }
}

}  // namespace
}  // namespace quillmark
