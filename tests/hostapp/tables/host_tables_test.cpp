/*
 * Checks the host's table catalogue directly: that every operation slot is filled, how
 * requestTable answers by name and version, and how a HostConfig refuses tables, limits offered
 * versions or reports given ones. It also covers atoms, error texts, fixed-point maths, memory and
 * callbacks. Most tests construct a Host first, because the operations act on the current host;
 * the last test shows what they do when there is none.
 */
#include "tables/host_tables.h"

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "hostapp/tables/support/host_tables.h"
#include "tables/host.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {
namespace {

using testing::cp932;
using testing::hostErrorOf;
using testing::PluginView;
namespace errors = hostsdk::errors;

TEST(HostTables, EveryOperationOfEveryTableIsSetAndOnlyPlaceholdersAreNull) {
    const std::set<std::string> placeholders = {"Cos", "PDSWrite", "PDSRead", "Win"};
    ASSERT_EQ(13u, allTables().size());
    for (const TableEntry& entry : allTables()) {
        // Each table is read as an array of function pointers, so its size must be a whole number
        // of them; memcpy reads each slot from raw bytes.
        ASSERT_EQ(0u, entry.size % sizeof(void (*)())) << entry.name;
        const auto* bytes = static_cast<const unsigned char*>(entry.table);
        for (std::size_t offset = 0; offset < entry.size; offset += sizeof(void (*)())) {
            void (*operation)() = nullptr;
            std::memcpy(&operation, bytes + offset, sizeof operation);
            // The four placeholder tables have every slot null; every slot of the other nine must
            // be set.
            if (placeholders.count(entry.name) != 0) {
                EXPECT_EQ(nullptr, operation) << entry.name;
            } else {
                EXPECT_NE(nullptr, operation) << entry.name << " operation at byte " << offset;
            }
        }
    }
}

TEST(HostTables, RequestTableOffersEachTableAtItsVersionAndBelow) {
    Host host;
    const hostsdk::CoreTable* core = TableCatalogue::coreTable();
    for (const TableEntry& entry : allTables()) {
        hostsdk::Atom name = core->atomFromString(entry.name);
        EXPECT_EQ(entry.table, core->requestTable(name, entry.version)) << entry.name;
        // A table is offered at its own version and at any lower one, but never at one above it.
        EXPECT_EQ(entry.table, core->requestTable(name, 0x00020000)) << entry.name;
        EXPECT_EQ(nullptr, core->requestTable(name, entry.version + 1)) << entry.name;
    }
    EXPECT_EQ(0x00080000u, hostsdk::AcroSupportTable::kVersion);
    EXPECT_EQ(nullptr, core->requestTable(core->atomFromString("NoSuchTable"), 0x00010000));
    // An unknown name or kNoAtom gives null rather than an error.
    EXPECT_EQ(nullptr, core->requestTable(hostsdk::kNoAtom, 0x00010000));
}

TEST(HostTables, ConfigurationRefusesTablesLimitsVersionsAndReportsGivenVersions) {
    HostConfig config;
    config.refusedTables = {"Cos"};
    config.offeredVersions = {{"AcroSupport", 0x00060000}};
    config.reportedVersions = {{"PDModel", 0}, {"Core", hostsdk::kUnknownVersion}, {"ASExtra", 0x00090000}};
    config.productName = "Reader";
    Host host(config);
    PluginView plugin = PluginView::request();
    const hostsdk::CoreTable* core = plugin.core;

    EXPECT_EQ(nullptr, core->requestTable(plugin.atom("Cos"), hostsdk::CosTable::kVersion));
    // Offering AcroSupport only up to 0x00060000 makes the fixture's request fail, while a request
    // at the table's first version still succeeds.
    EXPECT_EQ(nullptr, plugin.support);  // asked at 8.0
    auto* support = static_cast<const hostsdk::AcroSupportTable*>(
        core->requestTable(plugin.atom("AcroSupport"), hostsdk::AcroSupportTable::kFirstRequestVersion));
    ASSERT_NE(nullptr, support);

    // tableVersion gives the configured reported version, the offered version for AcroSupport, or
    // the table's own kVersion; a pointer that is no table, or null, gives kUnknownVersion.
    EXPECT_EQ(0u, support->tableVersion(plugin.model));
    EXPECT_EQ(hostsdk::kUnknownVersion, support->tableVersion(core));
    EXPECT_EQ(0x00090000u, support->tableVersion(plugin.extra));
    EXPECT_EQ(0x00060000u, support->tableVersion(support));
    EXPECT_EQ(hostsdk::PDSysFontTable::kVersion, support->tableVersion(plugin.sysFont));
    EXPECT_EQ(hostsdk::kUnknownVersion, support->tableVersion(&config));
    EXPECT_EQ(hostsdk::kUnknownVersion, support->tableVersion(nullptr));

    EXPECT_STREQ("Reader", static_cast<const char*>(core->configValue(plugin.atom(hostsdk::kConfigProduct))));
    EXPECT_EQ(nullptr, core->configValue(plugin.atom("NoSuchKey")));
}

TEST(HostTables, AtomsAreStableAndNeverZero) {
    Host host;
    const hostsdk::CoreTable* core = TableCatalogue::coreTable();
    std::string japanese = cp932("拡張機能");
    hostsdk::Atom first = core->atomFromString(japanese.c_str());
    EXPECT_NE(hostsdk::kNoAtom, first);
    EXPECT_EQ(first, core->atomFromString(japanese.c_str()));
    EXPECT_NE(first, core->atomFromString("Core"));
    // Even the empty string gets a real atom; only a null string is refused.
    EXPECT_NE(hostsdk::kNoAtom, core->atomFromString(""));
    EXPECT_STREQ(japanese.c_str(), core->atomToString(first));
    EXPECT_EQ(nullptr, core->atomToString(hostsdk::kNoAtom));
    // An atom number never handed out gives null.
    EXPECT_EQ(nullptr, core->atomToString(60000));
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { core->atomFromString(nullptr); }));
}

TEST(HostTables, ErrorTextsAreJapaneseAndCutOnACharacterBoundary) {
    Host host;
    const hostsdk::CoreTable* core = TableCatalogue::coreTable();
    char buffer[hostsdk::kErrorTextBufferSize];
    EXPECT_EQ(cp932("パスワードで保護された文書は開けません。"),
              core->errorText(errors::kPasswordRequired, buffer, sizeof buffer));
    EXPECT_EQ(cp932("PDFファイルが壊れているため開けません。"), core->errorText(errors::kNotPdf, buffer, sizeof buffer));
    std::set<std::string> texts;  // every code has a text of its own
    for (hostsdk::ErrorCode code = errors::kGeneral; code <= errors::kUserInterface; ++code) {
        texts.insert(core->errorText(code, buffer, sizeof buffer));
    }
    // The expected count is the value of kUserInterface, so no two codes in the range may share a
    // text.
    EXPECT_EQ(static_cast<std::size_t>(errors::kUserInterface), texts.size());
    std::string unknown = core->errorText(12345, buffer, sizeof buffer);
    // A code without a text of its own still gets one naming the number.
    EXPECT_NE(std::string::npos, unknown.find("12345"));

    // "パ" is two bytes: a buffer of 2 holds no character, one of 4 holds one.
    char small[4];
    // Filled with 'x' so that an empty answer proves the terminator was written; "パ" plus its
    // terminator needs 3 bytes.
    std::memset(small, 'x', sizeof small);
    EXPECT_STREQ("", core->errorText(errors::kPasswordRequired, small, 2));
    EXPECT_EQ(cp932("パ"), core->errorText(errors::kPasswordRequired, small, 4));
    // A null buffer gives null.
    EXPECT_EQ(nullptr, core->errorText(errors::kGeneral, nullptr, 10));
}

TEST(HostTables, FixedConversionsRoundClampAndConcatenateInPdfOrder) {
    Host host;
    const hostsdk::AcroSupportTable* support = PluginView::request().support;
    // Fixed is 16.16: 0x18000 is 1.5 and -0x4000 is -0.25.
    EXPECT_FLOAT_EQ(1.5f, support->fixedToFloat(0x18000));
    EXPECT_FLOAT_EQ(-0.25f, support->fixedToFloat(-0x4000));
    struct Case {
        double value;
        hostsdk::Fixed fixed;
    };
    // floatToFixed rounds to nearest: 128/255 × 65536 ≈ 32896.502 becomes 0x8081, and half a unit
    // rounds up to 1; out-of-range values clamp to kFixedMax or kFixedMin.
    for (Case c : {Case{1.0, 0x10000}, Case{128.0 / 255.0, 0x8081}, Case{-2.5, -0x28000},
                   Case{1e9, hostsdk::kFixedMax}, Case{-1e9, hostsdk::kFixedMin}, Case{0.5 / 65536, 1}}) {
        EXPECT_EQ(c.fixed, support->floatToFixed(c.value)) << c.value;
    }
    // Scale by 2, then move by (10, 20): (1, 1) -> (12, 22).
    hostsdk::FixedMatrix scale{2 * hostsdk::kFixedOne, 0, 0, 2 * hostsdk::kFixedOne, 0, 0};
    hostsdk::FixedMatrix move{hostsdk::kFixedOne, 0, 0, hostsdk::kFixedOne, 10 * hostsdk::kFixedOne,
                              20 * hostsdk::kFixedOne};
    hostsdk::FixedMatrix result{};
    // The first matrix is applied first: scale then move leaves the move at (10, 20), while move
    // then scale below doubles it to (20, 40).
    support->matrixConcat(&result, &scale, &move);
    EXPECT_EQ(2 * hostsdk::kFixedOne, result.a);
    EXPECT_EQ(10 * hostsdk::kFixedOne, result.h);
    EXPECT_EQ(20 * hostsdk::kFixedOne, result.v);
    support->matrixConcat(&move, &move, &scale);  // the result may be an input
    EXPECT_EQ(20 * hostsdk::kFixedOne, move.h);
    EXPECT_EQ(40 * hostsdk::kFixedOne, move.v);
}

TEST(HostTables, MemoryAndCallbacksAreTrackedAndBadHandlesAreIgnored) {
    Host host;
    const hostsdk::CoreTable* core = TableCatalogue::coreTable();
    // A zero-size allocation still returns a block, and it is counted.
    void* block = core->memAlloc(0);
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(1u, host.memory().allocatedBlocks());
    core->memFree(block);
    core->memFree(nullptr);
    core->memFree(&host);  // not ours: ignored
    EXPECT_EQ(0u, host.memory().allocatedBlocks());

    auto proc = hostsdk::toAnyProc(+[]() -> hostsdk::HostBool { return hostsdk::kTrue; });
    hostsdk::Callback callback = core->createCallback(testing::testExtension(), proc);
    ASSERT_NE(nullptr, callback);
    // A null procedure is refused, while destroying a callback twice or destroying null is
    // tolerated.
    EXPECT_EQ(errors::kBadParameter, hostErrorOf([&] { core->createCallback(testing::testExtension(), nullptr); }));
    core->destroyCallback(callback);
    core->destroyCallback(callback);
    core->destroyCallback(nullptr);
}

TEST(HostTables, WithoutACurrentHostOperationsRaiseOrAnswerNothing) {
    const hostsdk::CoreTable* core = TableCatalogue::coreTable();
    { Host host; }
    // Destroying the host clears the current host.
    EXPECT_EQ(nullptr, Host::current());
    // Without a host, atomFromString raises kGeneral while requestTable answers null.
    EXPECT_EQ(errors::kGeneral, hostErrorOf([&] { core->atomFromString("Core"); }));
    EXPECT_EQ(nullptr, core->requestTable(1, 0x00010000));
}

}  // namespace
}  // namespace hostapp::tables
