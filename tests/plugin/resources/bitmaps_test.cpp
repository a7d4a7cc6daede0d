// The plug-in's bitmaps: sizes, 24-bit pictures with what each shows, and loading through the
// module instance of the module that holds the plug-in.
#include "resources/bitmaps.h"

#include <gtest/gtest.h>
#include "support/plugin_layers.h"

namespace quillmark {
namespace {

using win::ui::BitmapImage;
using win::ui::Rgb;

// Counts pixels that match the colour exactly.
int count(const BitmapImage& image, Rgb color) {
    int n = 0;
    for (Rgb pixel : image.pixels) n += pixel == color;
    return n;
}

// The thresholds accept any strongly blue or red shade, not only one exact colour.
bool isBlue(Rgb p) { return p.blue >= 150 && p.red < 60 && p.green < 60; }
bool isRed(Rgb p) { return p.red >= 150 && p.green < 60 && p.blue < 60; }
int countWhere(const BitmapImage& image, bool (*test)(Rgb)) {
    int n = 0;
    for (Rgb pixel : image.pixels) n += test(pixel);
    return n;
}

TEST(BitmapsTest, SizesOfTheFiveBitmaps) {
    struct Size { int id, width, height; };
    // Each entry gives a bitmap's id, width and height; id 106 is not one of the plug-in's
    // bitmaps, so it yields nothing.
    for (Size s : {Size{104, 20, 20}, Size{105, 20, 20}, Size{108, 20, 20}, Size{111, 53, 48}, Size{113, 25, 20}}) {
        std::optional<BitmapImage> image = resources::drawPluginBitmap(s.id);
        ASSERT_TRUE(image) << s.id;
        EXPECT_EQ(image->width, s.width) << s.id;
        EXPECT_EQ(image->height, s.height) << s.id;
        // Pixels are stored one per position, for example 53 × 48 = 2544 for bitmap 111.
        EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(s.width * s.height)) << s.id;
    }
    EXPECT_FALSE(resources::drawPluginBitmap(106));
}

TEST(BitmapsTest, EachIconShowsItsMotif) {
    BitmapImage numbering = *resources::drawPluginBitmap(resources::kIdbPageNumbering);
    EXPECT_GT(count(numbering, Rgb{255, 255, 255}), 60) << "a white page";
    EXPECT_GT(countWhere(numbering, isBlue), 10) << "a blue number sign";
    // Any of three neighbouring pixels on row 9 may be blue, so a one-pixel shift of the sign
    // still passes.
    EXPECT_TRUE(isBlue(numbering.pixel(9, 9)) || isBlue(numbering.pixel(8, 9)) || isBlue(numbering.pixel(10, 9)));

    BitmapImage sizes = *drawPluginBitmap(resources::kIdbPageSizeList);
    EXPECT_GT(count(sizes, Rgb{255, 255, 255}), 40) << "a white page";
    // Columns 2 and 17 must be red on each of the 20 rows.
    for (int y = 0; y < 20; ++y) {
        EXPECT_TRUE(isRed(sizes.pixel(2, y)) && isRed(sizes.pixel(17, y))) << "guide lines beside the page, row " << y;
    }
    EXPECT_EQ(sizes.pixel(10, 11), (Rgb{255, 255, 255})) << "the page lies between the lines";

    BitmapImage mark = *drawPluginBitmap(resources::kIdbProductMark);
    EXPECT_GT(countWhere(mark, isRed), 15);
    EXPECT_GT(countWhere(mark, isBlue), 15);
    EXPECT_TRUE(isBlue(mark.pixel(19, 10))) << "the arc is behind, to the right";
    EXPECT_TRUE(isRed(mark.pixel(2, 8)) || isRed(mark.pixel(3, 8))) << "the number sign in front, to the left";

    BitmapImage logo = *drawPluginBitmap(resources::kIdbProductLogo);
    EXPECT_GT(countWhere(logo, isRed), 100);
    EXPECT_GT(countWhere(logo, isBlue), 100);
    EXPECT_EQ(logo.pixel(0, 0), (Rgb{255, 255, 255})) << "on the dialog's white";

    BitmapImage maker = *drawPluginBitmap(resources::kIdbMakerLogo);
    EXPECT_GT(countWhere(maker, isRed), 10);
    EXPECT_EQ(maker.pixel(0, 0), (Rgb{255, 255, 255}));
}

TEST(BitmapsTest, LoadThroughTheModuleInstanceOfThePlugin) {
    // The plug-in is linked into this test program, so the program's instance holds its resources.
    static const int here = 0;
    // The module that contains this static variable is this test program, which links in the
    // plug-in.
    auto module = reinterpret_cast<hostsdk::ModuleInstance>(win::ui::moduleInstanceOf(&here));
    // The bitmap count is taken before loading, so that after deleting the bitmap the count can be
    // checked to be back where it started.
    const std::size_t before = win::ui::loadedBitmapCount();
    hostsdk::Bitmap icon = resources::loadPluginBitmap(module, resources::kIdbProductMark);
    ASSERT_NE(icon, nullptr);
    const BitmapImage* image = win::ui::bitmapImage(reinterpret_cast<win::ui::BitmapHandle>(icon));
    ASSERT_NE(image, nullptr);
    // The loaded bitmap carries the same pixels the drawing function produces.
    EXPECT_EQ(image->pixels, resources::drawPluginBitmap(resources::kIdbProductMark)->pixels);
    resources::deletePluginBitmap(icon);
    EXPECT_EQ(win::ui::loadedBitmapCount(), before);

    EXPECT_EQ(resources::loadPluginBitmap(nullptr, resources::kIdbProductMark), nullptr) << "no module, no bitmap";
    // An id that names no bitmap also yields a null bitmap.
    EXPECT_EQ(resources::loadPluginBitmap(module, 999), nullptr);
}

}  // namespace
}  // namespace quillmark
