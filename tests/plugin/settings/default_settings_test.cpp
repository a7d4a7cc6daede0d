/*
 * Checks what defaultSettings builds from a page count and a stamp time when nothing is stored.
 * The page count fills the to and total texts in decimal, and the time is copied to stampTime.
 * Every other field takes a fixed value that the test spells out.
 */
#include "settings/default_settings.h"

#include <gtest/gtest.h>

#include "settings/number_style.h"
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

TEST(DefaultSettings, TenPageDocumentWithNothingStored) {
    // Ten pages and an arbitrary stamp time; both arguments should come back unchanged in to,
    // total and stampTime.
    const settings::NumberingSettings s = settings::defaultSettings(10, 1700000000);
    EXPECT_EQ(s.font, "");
    EXPECT_EQ(s.size, "12");
    EXPECT_EQ(s.colorR, 0);
    EXPECT_EQ(s.colorG, 0);
    EXPECT_EQ(s.colorB, 0);
    EXPECT_EQ(s.from, "1");
    EXPECT_EQ(s.to, "10");
    EXPECT_EQ(s.posType, settings::PosType::Normal);
    EXPECT_EQ(s.posV, settings::PosV::Header);
    EXPECT_EQ(s.posH, settings::PosH::Left);
    EXPECT_EQ(s.top, "10");
    EXPECT_EQ(s.bottom, "10");
    EXPECT_EQ(s.left, "15");
    EXPECT_EQ(s.right, "15");
    EXPECT_EQ(s.posLeft, "10");
    EXPECT_EQ(s.posTop, "10");
    EXPECT_FALSE(s.rotate);
    EXPECT_FALSE(s.spread);
    EXPECT_EQ(s.start, "1");
    EXPECT_EQ(s.total, "10");
    // The page type is held as the style's display text, not as the enum, so it is compared
    // through numberStyleText.
    EXPECT_EQ(s.pageType, settings::numberStyleText(settings::NumberStyle::Arabic));
    EXPECT_EQ(s.format, "%page%");
    EXPECT_EQ(s.dateFormat, "yyyy/mm/dd");
    EXPECT_TRUE(s.backup);
    EXPECT_EQ(s.subset, settings::PageSubset::All);
    EXPECT_FALSE(s.multiFile);
    EXPECT_TRUE(s.serial);
    EXPECT_FALSE(s.replaceNames);
    EXPECT_EQ(s.stampTime, 1700000000);
}

TEST(DefaultSettings, PageCountIsWrittenInDecimal) {
    // One page and a seven-digit count show that the number is written without padding or
    // separators.
    EXPECT_EQ(settings::defaultSettings(1, 0).to, "1");
    EXPECT_EQ(settings::defaultSettings(1234567, 0).total, "1234567");
}

}  // namespace
}  // namespace quillmark
