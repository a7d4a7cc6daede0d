// The host interface is a byte-level contract: records are read by a host built separately
// from the plug-in. These checks look at the bytes as the other side sees them.
#include "hostsdk/acro_support.h"
#include "hostsdk/acro_view.h"
#include "hostsdk/as_extra.h"
#include "hostsdk/callbacks.h"
#include "hostsdk/core.h"
#include "hostsdk/cos.h"
#include "hostsdk/host_error.h"
#include "hostsdk/page_pde_content.h"
#include "hostsdk/pd_model.h"
#include "hostsdk/pd_sys_font.h"
#include "hostsdk/pdf_edit_read.h"
#include "hostsdk/pdf_edit_write.h"
#include "hostsdk/pds_read.h"
#include "hostsdk/pds_write.h"
#include "hostsdk/plugin_main.h"
#include "hostsdk/records.h"
#include "hostsdk/tables.h"
#include "hostsdk/types.h"
#include "hostsdk/win.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

using namespace hostsdk;

namespace {

// Handles of different kinds must not convert into each other.
static_assert(!std::is_convertible_v<Page, Document>);
static_assert(!std::is_convertible_v<Document, CosDocument>);
static_assert(!std::is_convertible_v<TextElement, PageContent>);
static_assert(!std::is_convertible_v<Menu, MenuItem>);
static_assert(!std::is_convertible_v<Bitmap, WindowHandle>);
// Two-byte booleans and atoms and four-byte Fixed and Version values are what the byte offsets
// below assume, for example the 16-bit handshake name read at offset 6.
static_assert(sizeof(HostBool) == 2 && sizeof(Atom) == 2 && sizeof(Fixed) == 4 && sizeof(Version) == 4);

// Tables are plain C structs of function pointers the host can fill with aggregate init.
template <class Table>
constexpr bool isPlainTable = std::is_standard_layout_v<Table> && std::is_trivial_v<Table> &&
                              sizeof(Table) % sizeof(void*) == 0;
// Each of the thirteen tables must be standard-layout and trivial, and its size a whole number of
// pointer slots, so host and plug-in agree on the slot where each function pointer sits.
static_assert(isPlainTable<CoreTable> && isPlainTable<CosTable> && isPlainTable<PDModelTable> &&
              isPlainTable<PDFEditWriteTable> && isPlainTable<PDFEditReadTable> &&
              isPlainTable<PDSysFontTable> && isPlainTable<PagePDEContentTable> &&
              isPlainTable<AcroViewTable> && isPlainTable<PDSWriteTable> && isPlainTable<PDSReadTable> &&
              isPlainTable<WinTable> && isPlainTable<ASExtraTable> && isPlainTable<AcroSupportTable>);

// Copies sizeof(T) bytes at `offset` into a T with memcpy, which needs no alignment, in the
// machine's own byte order, then widens to 64 bits; a signed T sign-extends, so an int32 -1 comes
// back as 0xFFFFFFFFFFFFFFFF and callers cast it back to int32 before comparing with -1.
template <class T>
std::uint64_t readLE(const void* record, std::size_t offset) {
    T value{};
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return static_cast<std::uint64_t>(value);
}

// True when every byte outside the listed [offset, offset + width) ranges is zero.
bool zeroOutside(const void* record, std::size_t size,
                 std::initializer_list<std::pair<std::size_t, std::size_t>> used) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    for (std::size_t i = 0; i < size; ++i) {
        bool inField = false;
        // The ranges are half-open: {24, 12} covers bytes 24 to 35, the three 32-bit fields at 24,
        // 28 and 32.
        for (auto [offset, width] : used) inField = inField || (i >= offset && i < offset + width);
        if (!inField && bytes[i] != 0) return false;
    }
    return true;
}

// Only the named members are set, so a non-zero byte outside their offsets means a member has
// moved; the size field is 8 bytes wide and holds 64, the whole record.
TEST(HostsdkRecords, ToolbarPositionHasOnlyTheNamedBytes) {
    const char* name = "Quillmark";
    ToolbarPosition position{};
    position.size = sizeof position;
    position.floatingWindowName = name;
    position.stackNumber = 1;
    position.offset = -1;
    position.order = -1;

    EXPECT_EQ(readLE<std::uint64_t>(&position, 0), 64u);
    EXPECT_EQ(readLE<std::uintptr_t>(&position, 16), reinterpret_cast<std::uintptr_t>(name));
    EXPECT_EQ(readLE<std::int32_t>(&position, 24), 1u);
    EXPECT_EQ(static_cast<std::int32_t>(readLE<std::int32_t>(&position, 28)), -1);
    EXPECT_EQ(static_cast<std::int32_t>(readLE<std::int32_t>(&position, 32)), -1);
    EXPECT_TRUE(zeroOutside(&position, sizeof position, {{0, 8}, {16, 8}, {24, 12}}));
}

// The pointers are made-up addresses that are never dereferenced; only where their bytes land is
// checked.
TEST(HostsdkRecords, HandshakeRecordsSitWhereTheHostReadsThem) {
    auto* core = reinterpret_cast<const CoreTable*>(std::uintptr_t{0x1000});
    auto* extension = reinterpret_cast<ExtensionId>(std::uintptr_t{0x2000});
    SetupRecord setup{};
    setup.version = kHandshakeVersion;
    setup.extensionId = extension;
    setup.core = core;
    // The version is 32 bits at offset 0; by the layout makeVersion uses (makeVersion(5, 1) is
    // 0x00050001) it reads as major 2, minor 0, and the extension id and core table follow at 8
    // and 16.
    EXPECT_EQ(readLE<std::uint32_t>(&setup, 0), 0x00020000u);
    EXPECT_EQ(readLE<std::uintptr_t>(&setup, 8), 0x2000u);
    EXPECT_EQ(readLE<std::uintptr_t>(&setup, 16), 0x1000u);

    HandshakeRecord handshake{};
    handshake.extensionName = 0xBEEF;
    handshake.unload = reinterpret_cast<Callback>(std::uintptr_t{0x3000});
    // The name is a 16-bit value at offset 6 and the unload callback a pointer at 32; the zero
    // check leaves every other byte of the record unset.
    EXPECT_EQ(readLE<std::uint16_t>(&handshake, 6), 0xBEEFu);
    EXPECT_EQ(readLE<std::uintptr_t>(&handshake, 32), 0x3000u);
    EXPECT_TRUE(zeroOutside(&handshake, sizeof handshake, {{6, 2}, {32, 8}}));
}

TEST(HostsdkRecords, GraphicStateCarriesColourAndLineDefaults) {
    auto* space = reinterpret_cast<ColorSpace>(std::uintptr_t{0x4000});
    GraphicState gs{};
    gs.fillColorSpace = gs.strokeColorSpace = space;
    // In the 16.16 fixed point the checks confirm (kFixedOne reads as 0x10000, kFixedTen as
    // 0xA0000), the middle component is 128 / 255 × 65536 = 32896.5, truncated to 32896.
    const Fixed colour[3] = {kFixedOne, static_cast<Fixed>(128.0 / 255.0 * kFixedOne), 0};
    std::memcpy(gs.fillColor, colour, sizeof colour);
    std::memcpy(gs.strokeColor, colour, sizeof colour);
    gs.lineWidth = kFixedOne;
    gs.miterLimit = kFixedTen;
    gs.flatness = kFixedOne;

    EXPECT_EQ(readLE<std::uintptr_t>(&gs, 0), 0x4000u);
    EXPECT_EQ(readLE<std::uintptr_t>(&gs, 8), 0x4000u);
    EXPECT_EQ(readLE<std::int32_t>(&gs, 16), 0x10000u);
    EXPECT_EQ(readLE<std::int32_t>(&gs, 32), static_cast<std::uint64_t>(colour[1]));
    EXPECT_EQ(readLE<std::int32_t>(&gs, 44), 0xA0000u);
    // Every member the test set lies within the first 52 bytes; any byte after that must stay
    // zero.
    EXPECT_TRUE(zeroOutside(&gs, sizeof gs, {{0, 52}}));
}

TEST(HostsdkRecords, PreviewRecordsMatchTheHostsOffsets) {
    auto* window = reinterpret_cast<WindowHandle>(std::uintptr_t{0x5000});
    ViewWindowRecord windowRecord{};
    windowRecord.size = sizeof windowRecord;
    windowRecord.viewWindow = windowRecord.ownerWindow = window;
    EXPECT_EQ(readLE<std::uint64_t>(&windowRecord, 0), 128u);
    // The record is 128 bytes; the size and one window handle fill bytes 0 to 15 and the other
    // handle sits at 72.
    EXPECT_TRUE(zeroOutside(&windowRecord, sizeof windowRecord, {{0, 16}, {72, 8}}));

    OpenInWindowParams params{};
    params.size = sizeof params;
    params.useVisible = params.visible = kTrue;
    params.useServerType = kTrue;
    params.serverType = kServerTypeExternal;
    params.serverInfo = &windowRecord;
    params.useReadOnly = params.readOnly = kTrue;
    params.useViewType = kTrue;
    params.viewType = kViewTypeDocView;
    EXPECT_EQ(readLE<std::uint64_t>(&params, 0), 152u);
    EXPECT_EQ(readLE<std::uint16_t>(&params, 30), 1u);
    EXPECT_EQ(readLE<std::uintptr_t>(&params, 48), reinterpret_cast<std::uintptr_t>(&windowRecord));
    EXPECT_EQ(readLE<std::uint16_t>(&params, 74), 1u);
    // The view type is stored as a pointer to a C string, so the eight bytes at 80 are turned back
    // into a pointer and its text compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(readLE<std::uintptr_t>(&params, 80))), "AVDocView");
    // The six flags set lie in bytes 28 to 33 and 72 to 77, the server fields in 40 to 55 with the
    // info pointer at 48; the rest of the 152 bytes stays zero.
    EXPECT_TRUE(zeroOutside(&params, sizeof params, {{0, 8}, {28, 6}, {40, 16}, {72, 6}, {80, 8}}));
}

TEST(HostsdkRecords, BackupSaveParamsAndFontAttributes) {
    SaveParams save{};
    save.size = sizeof save;
    save.copyOnly = kTrue;
    // Here the size field is only 4 bytes wide, unlike the 8-byte size of the other records, and
    // copyOnly is a 16-bit flag at 56.
    EXPECT_EQ(readLE<std::uint32_t>(&save, 0), 64u);
    EXPECT_TRUE(zeroOutside(&save, sizeof save, {{0, 4}, {56, 2}}));

    SysFontAttributes attributes{};
    attributes.fontName = 7;
    attributes.platformName = 9;
    // No zero check follows, so only the two 16-bit names at 0 and 56 are pinned down.
    EXPECT_EQ(readLE<std::uint16_t>(&attributes, 0), 7u);
    EXPECT_EQ(readLE<std::uint16_t>(&attributes, 56), 9u);
}

TEST(HostsdkValues, VersionsAndFixedConstants) {
    // A version keeps the major number in the high 16 bits and the minor in the low 16;
    // fixedFromInt gives 16.16 values, so -1 maps to -kFixedOne.
    EXPECT_EQ(makeVersion(5, 1), 0x00050001u);
    EXPECT_EQ(versionMajor(0x00080000), 8);
    EXPECT_EQ(fixedFromInt(10), kFixedTen);
    EXPECT_EQ(fixedFromInt(-1), -kFixedOne);
    EXPECT_EQ(kInsertAfterLast, 0x7FFFFFFE);
    EXPECT_EQ(kFontCreateEmbedded | kFontCreateSubset, 3u);
}

// Each row keeps a table's name and requested version beside the expected pair, so a failed check
// names the table; Core and Win ask for major 5, PDSysFont 4, AcroSupport 8 and the rest 6.
TEST(HostsdkValues, TableNamesAndRequestedVersions) {
    struct Row {
        const char* name;
        Version version;
        const char* expectedName;
        Version expectedVersion;
    };
    const Row rows[] = {
        {CoreTable::kName, CoreTable::kVersion, "Core", 0x00050000},
        {CosTable::kName, CosTable::kVersion, "Cos", 0x00060000},
        {PDModelTable::kName, PDModelTable::kVersion, "PDModel", 0x00060000},
        {PDFEditWriteTable::kName, PDFEditWriteTable::kVersion, "PDFEditWrite", 0x00060000},
        {PDFEditReadTable::kName, PDFEditReadTable::kVersion, "PDFEditRead", 0x00060000},
        {PDSysFontTable::kName, PDSysFontTable::kVersion, "PDSysFont", 0x00040000},
        {PagePDEContentTable::kName, PagePDEContentTable::kVersion, "PagePDEContent", 0x00060000},
        {AcroViewTable::kName, AcroViewTable::kVersion, "AcroView", 0x00060000},
        {PDSWriteTable::kName, PDSWriteTable::kVersion, "PDSWrite", 0x00060000},
        {PDSReadTable::kName, PDSReadTable::kVersion, "PDSRead", 0x00060000},
        {WinTable::kName, WinTable::kVersion, "Win", 0x00050000},
        {ASExtraTable::kName, ASExtraTable::kVersion, "ASExtra", 0x00060000},
        {AcroSupportTable::kName, AcroSupportTable::kVersion, "AcroSupport", 0x00080000},
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(row.name, row.expectedName);
        EXPECT_EQ(row.version, row.expectedVersion) << row.expectedName;
    }
}

// A table operation that fails, as the host implements it.
std::int32_t failingPageCount(Document) { throw HostError(errors::kNotPdf); }

// A HostError thrown inside a function reached through a table pointer reaches the caller's
// handler with its code intact; the last check passes only because HostError derives from
// std::exception.
TEST(HostsdkErrors, AGuardedBlockCatchesTheHostsErrorThroughATable) {
    PDModelTable table{};
    table.pageCount = &failingPageCount;
    ErrorCode caught = errors::kNone;
    try {
        table.pageCount(nullptr);
    } catch (const HostError& error) {
        caught = error.code();
    }
    EXPECT_EQ(caught, errors::kNotPdf);
    EXPECT_THROW(table.pageCount(nullptr), std::exception);
}

HostBool countFont(SysFont, void* clientData) {
    // The client data is a pointer to an int counter; each call adds one.
    ++*static_cast<int*>(clientData);
    return kTrue;
}

// toAnyProc stores the typed pointer as a generic one and fromAnyProc casts it back; the counter
// going from 0 to 1 shows the restored pointer reached countFont.
TEST(HostsdkCallbacks, AProcedureSurvivesTheRoundTripThroughAnyProc) {
    AnyProc stored = toAnyProc(&countFont);
    int count = 0;
    EXPECT_EQ(fromAnyProc<SysFontEnumProc>(stored)(nullptr, &count), kTrue);
    EXPECT_EQ(count, 1);
}

}  // namespace
