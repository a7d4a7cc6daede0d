/*
 * Loads one system font face and turns it into PDF Type0 fonts for the documents that draw with
 * it. The constructor reads metrics and the outline kind through HarfBuzz and FreeType. shape()
 * turns text into codes, advances and the text each glyph extracts as. For each QPDF document a
 * DocumentFont holds the font dictionaries and the codes used: documentFont() creates it on first
 * use, and noteUsed() grows it and rewrites /W and ToUnicode. embedSubset() then subsets the
 * program to those glyphs and gives the font a subset name, while forget() drops the state. Glyphs
 * noted after embedSubset appear in /W but are missing from the program until it is called again.
 */
#include "engine/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CID_H
#include FT_TRUETYPE_TABLES_H

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/engine_error.h"
#include "engine/font_face_check.h"
#include "engine/font_tounicode.h"
#include "win/sys/scope_exit.h"
#include "win/sys/unique_handle.h"

namespace hostapp::engine {
namespace {

constexpr hb_tag_t cffTag = HB_TAG('C', 'F', 'F', ' ');

using win::sys::UniqueHandle;
using HbBuffer = UniqueHandle<hb_buffer_t, hb_buffer_destroy>;
using HbBlob = UniqueHandle<hb_blob_t, hb_blob_destroy>;
using HbFace = UniqueHandle<hb_face_t, hb_face_destroy>;
using HbFont = UniqueHandle<hb_font_t, hb_font_destroy>;
using HbSubsetInput = UniqueHandle<hb_subset_input_t, hb_subset_input_destroy>;
using FtLibrary = UniqueHandle<FT_LibraryRec_, FT_Done_FreeType>;
using FtFace = UniqueHandle<FT_FaceRec_, FT_Done_Face>;

[[noreturn]] void fail(const SystemFont& font, const std::string& reason) {
    throw EngineError(EngineErrorCode::FontFailure,
                      "フォントを読み込めません (" + font.fontName + ", " + font.path + "): " + reason);
}

// An absent table comes back as the empty blob, so a length of zero means the face lacks the
// table.
bool hasTable(hb_face_t* face, hb_tag_t tag) {
    hb_blob_t* table = hb_face_reference_table(face, tag);
    bool present = hb_blob_get_length(table) > 0;
    hb_blob_destroy(table);
    return present;
}

// Widths are kept to three decimals, so that the advance a layout adds up and the width written to
// /W are the same number.
double perThousandEm(double units, unsigned unitsPerEm) {
    // With 2048 units per em, an advance of 1229 units is 600.0977 per thousand em, which is
    // stored as 600.098.
    return std::round(units * 1000.0 / unitsPerEm * 1000.0) / 1000.0;
}

QPDFObjectHandle number(double value) {
    // Whole values below 1e15 are written as integers, so 1000.0 becomes 1000. Anything else
    // becomes a real with three decimals, matching the rounding in perThousandEm.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return QPDFObjectHandle::newInteger(static_cast<long long>(value));
    }
    return QPDFObjectHandle::newReal(value, 3, true);
}

// A subset's tag: six capital letters that depend on the font and the codes, so that two different
// subsets of one font in one file do not share a name.
std::string subsetTag(const std::string& name, const std::vector<std::uint32_t>& codes) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (char c : name) {
        mix(static_cast<std::uint8_t>(c));
    }
    for (std::uint32_t code : codes) {
        for (int shift = 0; shift < 32; shift += 8) {
            mix(static_cast<std::uint8_t>(code >> shift));
        }
    }
    std::string tag;
    for (int i = 0; i < 6; ++i) {
        // Each step takes the hash modulo 26 as a letter and then divides by 26, giving six
        // base-26 digits of the hash. The same name and code list always yield the same tag.
        tag += static_cast<char>('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

}  // namespace

// The HarfBuzz objects of the loaded face; the file is mapped, not copied.
struct Font::Program {
    HbBlob blob;
    HbFace face;
    HbFont font;
    unsigned unitsPerEm = 1000;
};

struct Font::DocumentFont {
    struct Used {
        std::uint32_t glyph;
        double advance;
        std::u32string text;
    };
    QPDFObjectHandle type0;
    QPDFObjectHandle cidFont;
    QPDFObjectHandle descriptor;
    QPDFObjectHandle toUnicode;
    std::map<std::uint32_t, Used> used;  // by code
};

std::shared_ptr<Font> Font::load(const SystemFont& font) {
    return translateErrors(EngineErrorCode::FontFailure, "フォントを読み込めません",
                           [&] { return std::shared_ptr<Font>(new Font(font)); });
}

Font::~Font() = default;

Font::Font(const SystemFont& font) : program_(std::make_unique<Program>()) {
    Program& p = *program_;
    p.blob.reset(hb_blob_create_from_file_or_fail(font.path.c_str()));
    if (p.blob == nullptr) {
        fail(font, "ファイルを読めません");
    }
    // faceIndex selects one face of a collection file. A negative index, or one at or past the
    // face count, is refused here with a FontFailure.
    if (font.faceIndex < 0 || static_cast<unsigned>(font.faceIndex) >= hb_face_count(p.blob.get())) {
        fail(font, "フォントファイルにその書体がありません");
    }
    p.face.reset(hb_face_create(p.blob.get(), static_cast<unsigned>(font.faceIndex)));
    if (std::string reason = unusableFaceReason(p.face.get()); !reason.empty()) {
        fail(font, reason);
    }
    glyphCount_ = hb_face_get_glyph_count(p.face.get());
    p.unitsPerEm = hb_face_get_upem(p.face.get());
    // A glyf table means TrueType outlines. Otherwise the face is treated as CFF, name-keyed
    // unless FreeType reports it as CID-keyed further down.
    bool trueType = hasTable(p.face.get(), HB_TAG('g', 'l', 'y', 'f'));
    p.font.reset(hb_font_create(p.face.get()));

    hb_font_extents_t extents{};
    hb_font_get_h_extents(p.font.get(), &extents);
    ascent_ = perThousandEm(extents.ascender, p.unitsPerEm);
    descent_ = perThousandEm(extents.descender, p.unitsPerEm);
    hb_position_t capHeight = 0;
    // A font without a cap-height metric falls back to its ascent.
    capHeight_ = hb_ot_metrics_get_position(p.font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)
                     ? perThousandEm(capHeight, p.unitsPerEm)
                     : ascent_;

    // FreeType reads what HarfBuzz does not expose: the CFF charset (glyph to CID), the
    // registry-ordering-supplement, the PostScript name and the design box.
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        fail(font, "FreeType を初期化できません");
    }
    FtLibrary library(rawLibrary);
    FT_Face rawFace = nullptr;
    unsigned int length = 0;
    const char* data = hb_blob_get_data(p.blob.get(), &length);
    // FreeType reads the same bytes HarfBuzz loaded, and the blob in program_ outlives this
    // FreeType face. owner is declared after library, so the face is freed before its library when
    // the constructor ends.
    if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(data), length, font.faceIndex, &rawFace) !=
        0) {
        fail(font, "FreeType で開けません");
    }
    FtFace owner(rawFace);
    FT_Face face = rawFace;
    const char* postScriptName = FT_Get_Postscript_Name(face);
    // A missing or empty PostScript name falls back to the system font name, which then becomes
    // the PDF font's name.
    postScriptName_ = postScriptName != nullptr && *postScriptName != '\0' ? postScriptName : font.fontName;
    double scale = 1000.0 / p.unitsPerEm;
    // The design box is scaled to 1000 units per em and rounded outward, floor at the lower left
    // and ceiling at the upper right. The rounded box thus never shrinks inside the unscaled one.
    bbox_ = {std::floor(face->bbox.xMin * scale), std::floor(face->bbox.yMin * scale),
             std::ceil(face->bbox.xMax * scale), std::ceil(face->bbox.yMax * scale)};
    fixedPitch_ = FT_IS_FIXED_WIDTH(face);
    if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        // italicAngle is a 16.16 fixed-point value, so dividing by 65536 gives degrees: -786432
        // becomes -12.
        italicAngle_ = post->italicAngle / 65536.0;
    }

    outlines_ = trueType ? Outlines::TrueType : Outlines::NameKeyedCff;
    FT_Bool cidKeyed = 0;
    if (!trueType && FT_Get_CID_Is_Internally_CID_Keyed(face, &cidKeyed) == 0 && cidKeyed) {
        outlines_ = Outlines::CidKeyedCff;
        const char* registry = nullptr;
        const char* ordering = nullptr;
        FT_Int supplement = 0;
        if (FT_Get_CID_Registry_Ordering_Supplement(face, &registry, &ordering, &supplement) == 0 &&
            registry != nullptr && ordering != nullptr) {
            registry_ = registry;
            ordering_ = ordering;
            supplement_ = supplement;
        }
        // A glyph whose CID FreeType cannot give, or whose CID exceeds 16 bits, keeps CID 0.
        glyphToCid_.assign(glyphCount_, 0);
        for (unsigned glyph = 0; glyph < glyphCount_; ++glyph) {
            FT_UInt cid = 0;
            if (FT_Get_CID_From_Glyph_Index(face, glyph, &cid) == 0 && cid <= 0xFFFF) {
                glyphToCid_[glyph] = static_cast<std::uint16_t>(cid);
            }
        }
        // glyphCount_ is not a valid glyph id, so it marks a CID that no glyph has, and
        // glyphForCode rejects it.
        cidToGlyph_.assign(65536, glyphCount_);
        for (unsigned glyph = glyphCount_; glyph-- > 0;) {
            cidToGlyph_[glyphToCid_[glyph]] = glyph;  // the lowest glyph wins a shared CID
        }
    }
}

// The code written to content streams is the CID for CID-keyed CFF, and the glyph id itself
// otherwise. Out-of-range glyphs become code 0.
std::uint32_t Font::codeForGlyph(std::uint32_t glyph) const {
    if (outlines_ == Outlines::CidKeyedCff) {
        return glyph < glyphToCid_.size() ? glyphToCid_[glyph] : 0;
    }
    return glyph < glyphCount_ ? glyph : 0;
}

std::optional<std::uint32_t> Font::glyphForCode(std::uint32_t code) const {
    if (outlines_ == Outlines::CidKeyedCff) {
        if (code < cidToGlyph_.size() && cidToGlyph_[code] < glyphCount_) {
            return cidToGlyph_[code];
        }
        return std::nullopt;
    }
    if (code < glyphCount_) {
        return code;
    }
    return std::nullopt;
}

double Font::advanceOf(std::uint32_t glyph) const {
    return perThousandEm(hb_font_get_glyph_h_advance(program_->font.get(), glyph), program_->unitsPerEm);
}

std::vector<ShapedGlyph> Font::shape(std::u32string_view text) const {
    std::vector<ShapedGlyph> glyphs;
    if (text.empty()) {
        return glyphs;
    }
    // The length is passed to HarfBuzz as an int, so text this long is refused instead of being
    // cut short by the cast.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
        throw EngineError(EngineErrorCode::InvalidArgument, "文字列が長すぎます");
    }
    HbBuffer owner(hb_buffer_create());
    hb_buffer_t* buffer = owner.get();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                        static_cast<int>(text.size()));
    // One line drawn left to right; vertical and rotated text is the job of the text matrix.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    // Monotone character clusters keep cluster values ascending in left-to-right output, which the
    // search for the next cluster below relies on.
    hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
    hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
    // Kerning would move glyphs away from their advances, which /W cannot express.
    hb_feature_t noKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
    hb_shape(program_->font.get(), buffer, &noKerning, 1);
    if (!hb_buffer_allocation_successful(buffer)) {
        throw EngineError(EngineErrorCode::FontFailure, "文字列を字形に変換できません");
    }

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        std::uint32_t glyph = infos[i].codepoint;
        ShapedGlyph shaped;
        shaped.code = codeForGlyph(glyph);
        shaped.advance = advanceOf(glyph);
        // The characters up to the next cluster belong to the first glyph of this cluster.
        std::uint32_t start = infos[i].cluster;
        // For "ffi" shaped as an "ff" ligature followed by "i", the clusters are 0 and 2. The
        // first glyph gets text.substr(0, 2) and the second gets the rest. Later glyphs of one
        // cluster get no text, so each character is attributed once.
        bool firstOfCluster = i == 0 || infos[i - 1].cluster != start;
        if (firstOfCluster && start < text.size()) {
            std::size_t end = text.size();
            for (unsigned j = i + 1; j < count; ++j) {
                if (infos[j].cluster > start) {
                    end = std::min<std::size_t>(infos[j].cluster, text.size());
                    break;
                }
            }
            shaped.text = std::u32string(text.substr(start, end - start));
        }
        glyphs.push_back(std::move(shaped));
    }
    return glyphs;
}

Font::DocumentFont& Font::documentFont(QPDF& doc) {
    // The key pairs the address with the document's unique id. A new QPDF allocated at a freed
    // one's address therefore does not find the old state.
    DocumentKey key{&doc, doc.getUniqueId()};
    auto found = documents_.find(key);
    if (found != documents_.end()) {
        return *found->second;
    }
    // A document that went away without forget() may have left its state at this address.
    std::erase_if(documents_, [&](const auto& entry) { return entry.first.address == &doc; });
    auto state = std::make_unique<DocumentFont>();
    DocumentFont& created = *state;
    documents_.emplace(key, std::move(state));
    // A state whose dictionaries could not be made is not kept.
    win::sys::ScopeExit forget([&] { documents_.erase(key); });
    translateErrors(EngineErrorCode::FontFailure, "フォント辞書を作れません", [&] {
        created.descriptor = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        created.cidFont = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        created.type0 = doc.makeIndirectObject(QPDFObjectHandle::newDictionary());
        // Each dictionary is an indirect object, so the handles kept in the state and the
        // references fillFontDictionary places in the others name the same objects.
        created.toUnicode = doc.newStream();
        fillFontDictionary(created);
    });
    forget.dismiss();
    return created;
}

void Font::fillFontDictionary(DocumentFont& state) {
    QPDFObjectHandle name = QPDFObjectHandle::newName("/" + postScriptName_);

    QPDFObjectHandle& descriptor = state.descriptor;
    descriptor.replaceKey("/Type", QPDFObjectHandle::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", name);
    // Symbolic: the glyphs are not the standard Latin set; fixed pitch and italic as the font says.
    int flags = 4 | (fixedPitch_ ? 1 : 0) | (italicAngle_ != 0 ? 64 : 0);
    descriptor.replaceKey("/Flags", QPDFObjectHandle::newInteger(flags));
    descriptor.replaceKey("/FontBBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                           number(bbox_[0]), number(bbox_[1]), number(bbox_[2]), number(bbox_[3])}));
    descriptor.replaceKey("/ItalicAngle", number(std::round(italicAngle_ * 1000) / 1000));
    descriptor.replaceKey("/Ascent", number(ascent_));
    descriptor.replaceKey("/Descent", number(descent_));
    descriptor.replaceKey("/CapHeight", number(capHeight_));
    descriptor.replaceKey("/StemV", QPDFObjectHandle::newInteger(80));

    QPDFObjectHandle systemInfo = QPDFObjectHandle::newDictionary();
    systemInfo.replaceKey("/Registry", QPDFObjectHandle::newString(registry_));
    systemInfo.replaceKey("/Ordering", QPDFObjectHandle::newString(ordering_));
    systemInfo.replaceKey("/Supplement", QPDFObjectHandle::newInteger(supplement_));

    QPDFObjectHandle& cidFont = state.cidFont;
    cidFont.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    bool trueType = outlines_ == Outlines::TrueType;
    cidFont.replaceKey("/Subtype", QPDFObjectHandle::newName(trueType ? "/CIDFontType2" : "/CIDFontType0"));
    cidFont.replaceKey("/BaseFont", name);
    cidFont.replaceKey("/CIDSystemInfo", systemInfo);
    cidFont.replaceKey("/FontDescriptor", descriptor);
    cidFont.replaceKey("/DW", QPDFObjectHandle::newInteger(1000));
    // /W starts empty, and /DW gives every unlisted code a width of 1000 until noteUsed writes the
    // widths.
    cidFont.replaceKey("/W", QPDFObjectHandle::newArray());
    if (trueType) {
        // With /Identity each CID is the glyph id, which is why codeForGlyph passes TrueType glyph
        // ids through unchanged.
        cidFont.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));
    }

    QPDFObjectHandle& type0 = state.type0;
    type0.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
    type0.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type0"));
    type0.replaceKey("/BaseFont", name);
    // Identity-H reads each two-byte code in a shown string as the CID of the same value.
    type0.replaceKey("/Encoding", QPDFObjectHandle::newName("/Identity-H"));
    type0.replaceKey("/DescendantFonts", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{cidFont}));
    // The ToUnicode map starts with no entries. updateWidthsAndText replaces it as codes gain
    // text.
    state.toUnicode.replaceStreamData(toUnicodeCMap({}), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
    type0.replaceKey("/ToUnicode", state.toUnicode);
}

QPDFObjectHandle Font::resourceFor(QPDF& doc) { return documentFont(doc).type0; }

void Font::noteUsed(QPDF& doc, const std::vector<ShapedGlyph>& glyphs) {
    DocumentFont& state = documentFont(doc);
    bool changed = false;
    for (const ShapedGlyph& shaped : glyphs) {
        std::optional<std::uint32_t> glyph = glyphForCode(shaped.code);
        if (!glyph) {
            continue;  // not a code of this font: nothing to embed for it
        }
        // The glyph and advance are fixed when a code is first seen. A repeated code can only gain
        // text.
        auto [entry, added] = state.used.try_emplace(shaped.code, DocumentFont::Used{*glyph, advanceOf(*glyph), {}});
        // The first text seen for a code is what it extracts as; the missing glyph extracts as nothing.
        if (shaped.code != 0 && entry->second.text.empty() && !shaped.text.empty()) {
            entry->second.text = shaped.text;
            changed = true;
        }
        // /W and ToUnicode are rebuilt only when a new code or a code's first text arrived, so
        // showing the same text again rewrites nothing.
        changed = changed || added;
    }
    if (changed) {
        translateErrors(EngineErrorCode::FontFailure, "フォントの幅を書けません", [&] { updateWidthsAndText(state); });
    }
}

// /W as one `c [w ...]` group per run of consecutive codes, and the ToUnicode map of every code.
void Font::updateWidthsAndText(DocumentFont& state) {
    QPDFObjectHandle widths = QPDFObjectHandle::newArray();
    QPDFObjectHandle run;
    std::optional<std::uint32_t> previous;
    std::vector<ToUnicodeEntry> entries;
    for (const auto& [code, used] : state.used) {
        // std::map iterates codes in ascending order, so codes 3, 4, 5 and 9 give [3 [w3 w4 w5] 9
        // [w9]], where the gap after 5 starts a new code and run.
        if (!previous || code != *previous + 1) {
            widths.appendItem(QPDFObjectHandle::newInteger(code));
            run = QPDFObjectHandle::newArray();
            widths.appendItem(run);
        }
        // Appending to the handle kept in the array changes the array's item: handles share the object.
        run.appendItem(number(used.advance));
        previous = code;
        if (!used.text.empty()) {
            entries.push_back({code, used.text});
        }
    }
    state.cidFont.replaceKey("/W", widths);
    state.toUnicode.replaceStreamData(toUnicodeCMap(entries), QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
}

std::string Font::subsetProgram(const DocumentFont& state) const {
    HbSubsetInput input(hb_subset_input_create_or_fail());
    if (input.get() == nullptr) {
        throw EngineError(EngineErrorCode::FontFailure, "サブセットを作れません: " + postScriptName_);
    }
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is always kept, because code 0 is where glyphs the font cannot map end up.
    hb_set_add(glyphs, 0);
    for (const auto& [code, used] : state.used) {
        hb_set_add(glyphs, used.glyph);
    }
    // TrueType and name-keyed CFF keep their glyph ids, which are the codes. A CID-keyed CFF is
    // renumbered (much smaller) and keeps the CIDs in its charset, which are the codes.
    unsigned flags = HB_SUBSET_FLAGS_NO_HINTING;
    if (outlines_ != Outlines::CidKeyedCff) {
        flags |= HB_SUBSET_FLAGS_RETAIN_GIDS;
    }
    hb_subset_input_set_flags(input.get(), flags);
    // Layout tables have no use in a PDF; of a CFF font only the CFF table is embedded, so the
    // large tables around it are not worth subsetting.
    hb_set_t* dropped = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
    for (hb_tag_t tag : {HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
                         HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('M', 'A', 'T', 'H'),
                         HB_TAG('k', 'e', 'r', 'n'), HB_TAG('D', 'S', 'I', 'G'), HB_TAG('v', 'h', 'e', 'a'),
                         HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G')}) {
        hb_set_add(dropped, tag);
    }
    if (outlines_ != Outlines::TrueType) {
        for (hb_tag_t tag : {HB_TAG('c', 'm', 'a', 'p'), HB_TAG('n', 'a', 'm', 'e'), HB_TAG('p', 'o', 's', 't'),
                             HB_TAG('O', 'S', '/', '2')}) {
            hb_set_add(dropped, tag);
        }
    }
    HbFace subset(hb_subset_or_fail(program_->face.get(), input.get()));
    if (subset.get() == nullptr) {
        throw EngineError(EngineErrorCode::FontFailure, "サブセットを作れません: " + postScriptName_);
    }
    HbBlob blob(outlines_ == Outlines::TrueType ? hb_face_reference_blob(subset.get())
                                                : hb_face_reference_table(subset.get(), cffTag));
    unsigned int length = 0;
    const char* data = hb_blob_get_data(blob.get(), &length);
    if (data == nullptr || length == 0) {
        throw EngineError(EngineErrorCode::FontFailure, "サブセットが空です: " + postScriptName_);
    }
    return std::string(data, length);
}

void Font::embedSubset(QPDF& doc) {
    DocumentFont& state = documentFont(doc);
    std::string program = subsetProgram(state);
    std::vector<std::uint32_t> codes;
    for (const auto& [code, used] : state.used) {
        codes.push_back(code);
    }
    translateErrors(EngineErrorCode::FontFailure, "フォントを埋め込めません", [&] {
        QPDFObjectHandle stream = doc.newStream(program);
        QPDFObjectHandle& descriptor = state.descriptor;
        // Both keys are removed first, so embedding again after more glyphs were noted leaves
        // exactly one font file of the current kind.
        descriptor.removeKey("/FontFile2");
        descriptor.removeKey("/FontFile3");
        if (outlines_ == Outlines::TrueType) {
            // /Length1 gives the length of the TrueType program before any stream filter.
            stream.getDict().replaceKey("/Length1", QPDFObjectHandle::newInteger(static_cast<long long>(program.size())));
            descriptor.replaceKey("/FontFile2", stream);
        } else {
            stream.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/CIDFontType0C"));
            descriptor.replaceKey("/FontFile3", stream);
        }
        // The tag and "+" mark the font as a subset, and the descriptor and both font dictionaries
        // all receive the same name.
        QPDFObjectHandle name = QPDFObjectHandle::newName("/" + subsetTag(postScriptName_, codes) + "+" + postScriptName_);
        descriptor.replaceKey("/FontName", name);
        state.cidFont.replaceKey("/BaseFont", name);
        state.type0.replaceKey("/BaseFont", name);
    });
}

// Without this call the document's entry stays until documentFont meets a different document at
// the same address.
void Font::forget(QPDF& doc) { documents_.erase(DocumentKey{&doc, doc.getUniqueId()}); }

}  // namespace hostapp::engine
