#pragma once

// Identifiers of the version dialog (template 110), its controls, and the maker's texts.
namespace quillmark::resources {

inline constexpr int kIddVersion = 110;

enum VersionControl : int {
    kIdcVersionOk = 1,         // "OK"
    kIdcVersionHelp = 1034,    // "ヘルプ": the help file
    kIdcProductTitle = 1035,   // "Quillmark for PDF"
    kIdcVersionLine = 1037,    // "Version " and the version number
    kIdcMakerName = 1038,      // the maker's name
    kIdcMakerLink = 1039,      // "URL: " and the maker's web address; a click opens it
};

// String table: the version number shown on the version line.
inline constexpr int kStrVersionNumber = 149;

inline constexpr char kMakerName[] = "Varnwell";
inline constexpr char kMakerWebAddress[] = "https://www.varnwell.example/quillmark/";

}  // namespace quillmark::resources
