// Bitmap resources by module instance: a module's registered bitmaps load by (instance, id) as
// handles the caller deletes; unknown modules, ids and malformed pictures load nothing.
#include "win/ui/bitmap_resources.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace win::ui {
namespace {

// Any object in this program's image will do; its address names the module that contains it.
const int anchor = 0;

// The resource source handed to the registration. Id 7 is a well-formed 2 by 1 picture, and id 8
// declares 4 pixels but carries 1. Id 9 is empty, and any other id is unknown.
std::optional<BitmapImage> twoByOne(int id) {
    if (id == 7) return BitmapImage{2, 1, {Rgb{1, 2, 3}, Rgb{4, 5, 6}}};
    if (id == 8) return BitmapImage{2, 2, {Rgb{}}};  // pixels missing
    if (id == 9) return BitmapImage{0, 0, {}};
    return std::nullopt;
}

TEST(BitmapResourcesTest, TheProgramsInstanceIsWhatDlopenAnswersForIt) {
    void* program = ::dlopen(nullptr, RTLD_NOW);
    // The program's own instance equals the handle dlopen(nullptr) gives, and a null address
    // belongs to no module.
    EXPECT_EQ(moduleInstanceOf(&anchor), program);
    EXPECT_EQ(moduleInstanceOf(nullptr), nullptr);
    ::dlclose(program);
}

TEST(BitmapResourcesTest, LoadsRegisteredBitmapsUntilTheRegistrationEnds) {
    const std::size_t before = loadedBitmapCount();
    ModuleInstance module = nullptr;
    {
        BitmapResourceRegistration registration(&anchor, twoByOne);
        module = registration.module();
        ASSERT_NE(module, nullptr);
        BitmapHandle bitmap = loadBitmap(module, 7);
        ASSERT_NE(bitmap, nullptr);
        const BitmapImage* image = bitmapImage(bitmap);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 2);
        // pixel takes the column first, so (1, 0) is the second pixel of the only row.
        EXPECT_EQ(image->pixel(1, 0), (Rgb{4, 5, 6}));
        // Only a successful load adds to the count; the failed loads that follow leave it
        // unchanged, as the later check against before shows.
        EXPECT_EQ(loadedBitmapCount(), before + 1);

        EXPECT_EQ(loadBitmap(module, 8), nullptr) << "pixels missing";
        EXPECT_EQ(loadBitmap(module, 9), nullptr) << "empty picture";
        EXPECT_EQ(loadBitmap(module, 10), nullptr) << "unknown id";
        EXPECT_EQ(loadBitmap(nullptr, 7), nullptr) << "no module";

        EXPECT_TRUE(deleteBitmap(bitmap));
        // A deleted handle is no longer known, so a second delete fails and bitmapImage answers
        // null for it.
        EXPECT_FALSE(deleteBitmap(bitmap)) << "deleted twice";
        EXPECT_EQ(bitmapImage(bitmap), nullptr);
        EXPECT_FALSE(deleteBitmap(nullptr));
        EXPECT_EQ(loadedBitmapCount(), before);
    }
    // module is kept past the registration's end to show that its ids no longer load.
    EXPECT_EQ(loadBitmap(module, 7), nullptr) << "the module's resources went with it";
}

}  // namespace
}  // namespace win::ui
