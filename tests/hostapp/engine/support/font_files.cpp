/*
 * Writes font files for tests with HarfBuzz, starting from installed fonts. InstalledFace loads
 * the face of a system font. Each writer then either subsets that face, replaces or adds raw
 * tables built here in big-endian order, or writes a BDF bitmap font as plain text.
 * writeWithTables copies every table of a face into a builder face except the tags it is given,
 * adds the given tables, and hands the builder to writeFace, which saves the blob the face yields.
 * The cmap, fvar and gvar tables are built byte by byte in their OpenType layouts.
 */
#include "hostapp/engine/support/font_files.h"

#include <hb-subset.h>
#include <hb.h>

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "hostapp/engine/support/font_fixture.h"
#include "hostapp/engine/support/pdf_fixtures.h"

namespace hostapp::engine::testing {
namespace {

// Only the low 16 bits are kept, high byte first, so larger values are cut without warning.
void bigEndian16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void bigEndian32(std::string& out, std::uint32_t value) {
    bigEndian16(out, value >> 16);
    bigEndian16(out, value & 0xFFFF);
}

// The face of an installed font, kept with its file.
class InstalledFace {
public:
    // Throws if the font file cannot be read; face index 0 takes the first face when the file is a
    // collection.
    explicit InstalledFace(const std::string& fontName) {
        const std::string& path = requireSystemFont(fontName).path;
        blob_ = hb_blob_create_from_file_or_fail(path.c_str());
        if (blob_ == nullptr) throw std::runtime_error("cannot read " + path);
        face_ = hb_face_create(blob_, 0);
    }
    ~InstalledFace() {
        hb_face_destroy(face_);
        hb_blob_destroy(blob_);
    }
    // A copy would destroy the same blob and face a second time, so copying is refused.
    InstalledFace(const InstalledFace&) = delete;
    InstalledFace& operator=(const InstalledFace&) = delete;
    hb_face_t* get() const { return face_; }

private:
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
};

void writeFace(hb_face_t* face, const std::string& path) {
    // For a builder face, the referenced blob is the font assembled from the tables added so far.
    hb_blob_t* blob = hb_face_reference_blob(face);
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    writeFileBytes(path, std::string(data, length));
    hb_blob_destroy(blob);
}

// Writes `face` with some tables replaced or added.
void writeWithTables(hb_face_t* face, const std::vector<std::pair<hb_tag_t, std::string>>& tables,
                     const std::string& path) {
    hb_face_t* builder = hb_face_builder_create();
    // The first call, with no buffer, returns the number of tables, which sizes the vector; the
    // second call fills it in.
    std::vector<hb_tag_t> tags(hb_face_get_table_tags(face, 0, nullptr, nullptr));
    unsigned int count = static_cast<unsigned int>(tags.size());
    hb_face_get_table_tags(face, 0, &count, tags.data());
    for (hb_tag_t tag : tags) {
        bool replaced = false;
        // A tag listed in `tables` replaces the face's table of that tag, so the old table is
        // skipped.
        for (const auto& [newTag, bytes] : tables) replaced = replaced || newTag == tag;
        if (replaced) continue;
        hb_blob_t* table = hb_face_reference_table(face, tag);
        hb_face_builder_add_table(builder, tag, table);
        hb_blob_destroy(table);
    }
    for (const auto& [tag, bytes] : tables) {
        // DUPLICATE copies the bytes into the blob, so the table does not point into the caller's
        // strings.
        hb_blob_t* table = hb_blob_create(bytes.data(), static_cast<unsigned int>(bytes.size()),
                                          HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
        hb_face_builder_add_table(builder, tag, table);
        hb_blob_destroy(table);
    }
    writeFace(builder, path);
    hb_face_destroy(builder);
}

// A cmap table of one format 4 subtable for (3, 0), one segment per character.
std::string symbolCmap(const std::vector<std::pair<unsigned, unsigned>>& characterToGlyph) {
    // Example: three characters give 4 segments; the loop doubles searchRange to 2, then 4, and
    // stops before 8. That yields entrySelector 2, a written searchRange of 8 and a rangeShift of
    // 8 - 8 = 0.
    const unsigned segments = static_cast<unsigned>(characterToGlyph.size()) + 1;  // and the closing 0xFFFF
    unsigned searchRange = 1, entrySelector = 0;
    while (searchRange * 2 <= segments) {
        searchRange *= 2;
        ++entrySelector;
    }
    std::string subtable;
    bigEndian16(subtable, 4);
    // Length is 16 bytes of header and reserved word, plus four two-byte arrays with one entry per
    // segment.
    bigEndian16(subtable, 16 + segments * 8);
    bigEndian16(subtable, 0);  // language
    bigEndian16(subtable, segments * 2);
    bigEndian16(subtable, searchRange * 2);
    bigEndian16(subtable, entrySelector);
    bigEndian16(subtable, segments * 2 - searchRange * 2);
    for (const auto& [character, glyph] : characterToGlyph) bigEndian16(subtable, character);  // end codes
    bigEndian16(subtable, 0xFFFF);
    bigEndian16(subtable, 0);  // reserved
    for (const auto& [character, glyph] : characterToGlyph) bigEndian16(subtable, character);  // start codes
    bigEndian16(subtable, 0xFFFF);
    // idDelta is added modulo 65536, so storing glyph minus character with wraparound maps each
    // character to its glyph.
    for (const auto& [character, glyph] : characterToGlyph) bigEndian16(subtable, (glyph - character) & 0xFFFF);
    // The closing 0xFFFF segment with delta 1 wraps to glyph 0.
    bigEndian16(subtable, 1);
    for (unsigned i = 0; i < segments; ++i) bigEndian16(subtable, 0);  // no range offsets

    std::string cmap;
    // cmap header version 0 with one encoding record, platform 3 and encoding 0 (Windows symbol).
    // The subtable starts at offset 12, right after the 4-byte header and the 8-byte record.
    bigEndian16(cmap, 0);
    bigEndian16(cmap, 1);
    bigEndian16(cmap, 3);
    bigEndian16(cmap, 0);
    bigEndian32(cmap, 12);
    return cmap + subtable;
}

}  // namespace

void writeKanjiOnlyFont(const std::string& path) {
    InstalledFace gothic("IPAexGothic");
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_add(hb_subset_input_unicode_set(input), U'第');
    hb_set_add(hb_subset_input_unicode_set(input), U'頁');
    hb_face_t* subset = hb_subset_or_fail(gothic.get(), input);
    // The input is freed before the null check, so it is not leaked when subsetting fails.
    hb_subset_input_destroy(input);
    if (subset == nullptr) throw std::runtime_error("cannot subset IPAexGothic");
    writeFace(subset, path);
    hb_face_destroy(subset);
}

void writeSymbolFont(const std::string& path) {
    InstalledFace dejavu("DejaVuSans");
    hb_font_t* font = hb_font_create(dejavu.get());
    std::vector<std::pair<unsigned, unsigned>> characterToGlyph;
    // Each printable ASCII code that the font maps is moved to 0xF000 plus the code; codes without
    // a glyph are left out.
    for (unsigned c = 0x20; c < 0x7F; ++c) {
        hb_codepoint_t glyph = 0;
        if (hb_font_get_nominal_glyph(font, c, &glyph)) characterToGlyph.emplace_back(0xF000 + c, glyph);
    }
    hb_font_destroy(font);
    writeWithTables(dejavu.get(), {{HB_TAG('c', 'm', 'a', 'p'), symbolCmap(characterToGlyph)}}, path);
}

void writeVariableFont(const std::string& path) {
    InstalledFace dejavu("DejaVuSans");
    // One axis, weight 100 to 900 with 400 as the default, and no named instances.
    std::string fvar;
    // fvar header fields: version 1.0, axis array at offset 16, one axis record of 20 bytes, and
    // zero instances of 8 bytes each.
    for (unsigned field : {1u, 0u, 16u, 2u, 1u, 20u, 0u, 8u}) bigEndian16(fvar, field);
    fvar += "wght";
    // Axis values are 16.16 fixed point: minimum, default, maximum.
    for (std::uint32_t value : {100u << 16, 400u << 16, 900u << 16}) bigEndian32(fvar, value);
    bigEndian16(fvar, 0);  // flags
    bigEndian16(fvar, 2);  // the axis name: the subfamily name of the name table
    // Glyph variations that change nothing: FreeType takes a glyph font as variable only with them.
    const unsigned glyphs = hb_face_get_glyph_count(dejavu.get());
    // Data starts after the 20-byte header and glyphs + 1 short offsets; with 100 glyphs that is
    // 20 + 202 = 222.
    const std::uint32_t dataOffset = 20 + 2 * (glyphs + 1);
    std::string gvar;
    for (unsigned field : {1u, 0u, 1u, 0u}) bigEndian16(gvar, field);
    bigEndian32(gvar, dataOffset);  // shared tuples: none
    bigEndian16(gvar, glyphs);
    bigEndian16(gvar, 0);  // short offsets
    bigEndian32(gvar, dataOffset);
    // With every offset zero, each glyph's variation data is empty.
    for (unsigned i = 0; i <= glyphs; ++i) bigEndian16(gvar, 0);
    writeWithTables(dejavu.get(), {{HB_TAG('f', 'v', 'a', 'r'), fvar}, {HB_TAG('g', 'v', 'a', 'r'), gvar}}, path);
}

void writeBitmapFont(const std::string& path) {
    // The whole font is fixed text, one glyph at code 65, written as given.
    writeFileBytes(path,
                   "STARTFONT 2.1\n"
                   "FONT -Test-Bitmap-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\n"
                   "SIZE 8 75 75\n"
                   "FONTBOUNDINGBOX 8 8 0 0\n"
                   "STARTPROPERTIES 2\nFONT_ASCENT 8\nFONT_DESCENT 0\nENDPROPERTIES\n"
                   "CHARS 1\n"
                   "STARTCHAR A\nENCODING 65\nSWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 0\n"
                   "BITMAP\n18\n24\n42\n42\n7E\n42\n42\n00\nENDCHAR\n"
                   "ENDFONT\n");
}

}  // namespace hostapp::engine::testing
