#pragma once

#include <string>

// The plug-in's string table: texts addressed by numeric id, as code page 932 bytes.
namespace quillmark::resources {

// String ids used by name elsewhere in the plug-in.
enum StringId : int {
    kStrNumberStyleArabic = 107,
    kStrNumberStyleRomanLower = 108,
    kStrNumberStyleRomanUpper = 109,
    kStrHelpFolder = 150,
    kStrHelpFileName = 151,
    kStrNumberStyleArabic2 = 168,
    kStrNumberStyleArabic3 = 169,
    kStrNumberStyleArabic4 = 170,
    kStrNumberStyleArabic5 = 171,
    kStrNumberStyleArabic6 = 172,
};

// The text of string `id`; empty for an id the table does not hold.
std::string loadString(int id);

}  // namespace quillmark::resources
