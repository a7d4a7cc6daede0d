/*
 * Decides whether a HarfBuzz face can be used, returning the reason text of the first rule it
 * breaks, or an empty text when it passes; the path overload opens the file and face and then
 * applies the same checks.
 */
#include "engine/font_face_check.h"

#include "win/sys/unique_handle.h"

namespace hostapp::engine {
namespace {

bool hasTable(hb_face_t* face, hb_tag_t tag) {
    // An absent table comes back as an empty blob, so a length above zero means the table is
    // present.
    hb_blob_t* table = hb_face_reference_table(face, tag);
    bool present = hb_blob_get_length(table) > 0;
    hb_blob_destroy(table);
    return present;
}

}  // namespace

std::string unusableFaceReason(hb_face_t* face) {
    unsigned glyphs = hb_face_get_glyph_count(face);
    // Two-byte codes address at most glyph ids 0 to 65535, so a face with more glyphs is refused
    // like one with none.
    if (glyphs == 0 || glyphs > 65536 || hb_face_get_upem(face) == 0) {
        return "グリフがありません";
    }
    if (hasTable(face, HB_TAG('f', 'v', 'a', 'r')) || hasTable(face, HB_TAG('C', 'F', 'F', '2'))) {
        return "可変フォントは使えません";
    }
    if (!hasTable(face, HB_TAG('g', 'l', 'y', 'f')) && !hasTable(face, HB_TAG('C', 'F', 'F', ' '))) {
        return "TrueType でも CFF でもありません";
    }
    return {};
}

std::string unusableFaceReason(const std::string& path, int faceIndex) {
    win::sys::UniqueHandle<hb_blob_t, hb_blob_destroy> blob(hb_blob_create_from_file_or_fail(path.c_str()));
    if (blob == nullptr) {
        return "ファイルを読めません";
    }
    // Face indexes past the file's face count are refused before a face is made.
    if (faceIndex < 0 || static_cast<unsigned>(faceIndex) >= hb_face_count(blob.get())) {
        return "フォントファイルにその書体がありません";
    }
    const unsigned index = static_cast<unsigned>(faceIndex);
    win::sys::UniqueHandle<hb_face_t, hb_face_destroy> face(hb_face_create(blob.get(), index));
    return unusableFaceReason(face.get());
}

}  // namespace hostapp::engine
