#include "engine/system_font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "hostapp/engine/support/font_files.h"
#include "hostapp/engine/support/font_folder_config.h"

namespace hostapp::engine {
namespace {

std::string realPath(const std::string& path) {
    std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? resolved.get() : path;
}

TEST(SystemFonts, NamesTheInstalledFontsAsTheSystemDoes) {
    struct Case {
        std::string fontName;
        std::string platformName;
        std::string pathEnding;
    };
    const Case cases[] = {
        {"IPAexGothic", "IPAexゴシック", ".ttf"},  // the Japanese name wins over the English one
        {"IPAMincho", "IPA明朝", ".ttf"},
        {"NotoSansCJKjp-Regular", "Noto Sans CJK JP", ".ttc"},  // CFF outlines in a collection
        {"NotoSansCJKjp-Bold", "Noto Sans CJK JP Bold", ".ttc"},
        {"DejaVuSans", "DejaVu Sans", ".ttf"},  // its style "Book" is the regular one
        {"DejaVuSans-Bold", "DejaVu Sans Bold", ".ttf"},
        {"DejaVuSansCondensed-Oblique", "DejaVu Sans Condensed Oblique", ".ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontName);
        const SystemFont* font = findSystemFont(c.fontName);
        ASSERT_NE(nullptr, font);
        EXPECT_EQ(c.platformName, font->platformName);
        EXPECT_TRUE(font->path.ends_with(c.pathEnding)) << font->path;
    }
    EXPECT_EQ(nullptr, findSystemFont("ipaexgothic"));  // names match exactly
    EXPECT_EQ(nullptr, findSystemFont(""));
}

// Fonts of the kinds a machine may hold besides the installed ones, seen alone: those the engine
// can use are listed whatever scripts they cover; a bitmap font and every instance of a variable
// font are not (fontconfig lists the default instance of a variable font as a static face).
TEST(SystemFonts, ListsTheFacesTheEngineCanUseAndNoOthers) {
    testsupport::TempDir folder;
    testing::writeKanjiOnlyFont(folder.file("kanji-only.ttf"));
    testing::writeSymbolFont(folder.file("symbol.ttf"));
    testing::writeVariableFont(folder.file("variable.ttf"));
    testing::writeBitmapFont(folder.file("bitmap.bdf"));
    testing::FontFolderConfig onlyThatFolder(folder.path());

    std::map<std::string, std::string> listed;  // file name and font name
    for (const SystemFont& font : listSystemFonts()) {
        listed[std::filesystem::path(font.path).filename().string()] = font.fontName;
    }
    EXPECT_EQ((std::map<std::string, std::string>{{"kanji-only.ttf", "IPAexGothic"}, {"symbol.ttf", "DejaVuSans"}}),
              listed);
}

TEST(SystemFonts, FacesOfACollectionAreListedByIndex) {
    std::set<int> faces;
    for (const SystemFont& font : systemFonts()) {
        if (font.path.ends_with("NotoSansCJK-Regular.ttc")) {
            faces.insert(font.faceIndex);
        }
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), faces);
    EXPECT_EQ(0, findSystemFont("NotoSansCJKjp-Regular")->faceIndex);
    EXPECT_EQ(1, findSystemFont("NotoSansCJKkr-Regular")->faceIndex);
}

TEST(SystemFonts, ListsEachFileFaceOnceInAStableOrder) {
    const std::vector<SystemFont>& fonts = systemFonts();
    ASSERT_FALSE(fonts.empty());
    EXPECT_EQ(&fonts, &systemFonts());  // built once

    std::set<std::pair<std::string, int>> faces;
    for (const SystemFont& font : fonts) {
        SCOPED_TRACE(font.path);
        // IPAexGothic is installed twice here: its own file and an alternatives link to it.
        EXPECT_TRUE(faces.emplace(realPath(font.path), font.faceIndex).second) << "listed twice";
        EXPECT_FALSE(font.fontName.empty());
        EXPECT_FALSE(font.platformName.empty());
    }
    auto key = [](const SystemFont& f) { return std::tie(f.fontName, f.platformName, f.path, f.faceIndex); };
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(),
                               [&](const SystemFont& a, const SystemFont& b) { return key(a) < key(b); }));

    std::vector<SystemFont> again = listSystemFonts();
    ASSERT_EQ(fonts.size(), again.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(fonts[i].fontName, again[i].fontName);
        EXPECT_EQ(fonts[i].path, again[i].path);
    }
}

}  // namespace
}  // namespace hostapp::engine
