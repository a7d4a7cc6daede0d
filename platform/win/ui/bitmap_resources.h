#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "win/export.h"
#include "win/ui/color.h"

// Bitmap resources of a loaded module, as LoadBitmap reaches them on Windows: a module (the
// program or a shared library) registers the bitmaps it carries under its module instance, and
// whoever holds that instance loads one by id. A loaded bitmap is a device-independent picture
// with 24 bits per pixel, owned by the caller until deleteBitmap.
namespace win::ui {

// The handle of a loaded module: what dlopen answered for it (the handle a host hands a plug-in
// as its instance). Null names no module.
using ModuleInstance = void*;

// A picture of width x height pixels, rows from the top, each pixel red, green and blue.
struct BitmapImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // width * height, row by row

    Rgb pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A loaded bitmap; null means none.
struct BitmapObject;
using BitmapHandle = BitmapObject*;

// Draws the bitmap resource `id` of a module, or answers nothing when the module has none of that id.
using BitmapResourceLoader = std::function<std::optional<BitmapImage>(int id)>;

// The instance of the module that holds `address` (code or data of that module), or null.
QMWIN_API ModuleInstance moduleInstanceOf(const void* address);

// Makes `loader` the bitmap resources of `module` (replacing earlier ones); an empty loader, or
// unregisterBitmapResources, takes them away (as a module does before it is unloaded).
QMWIN_API void registerBitmapResources(ModuleInstance module, BitmapResourceLoader loader);
QMWIN_API void unregisterBitmapResources(ModuleInstance module);

// Loads bitmap `id` of `module`: a new bitmap, or null when the module is unknown, has no such
// bitmap, or its picture is malformed (sizes not positive or pixels missing).
QMWIN_API BitmapHandle loadBitmap(ModuleInstance module, int id);

// The picture of a loaded bitmap, or null for a handle that is not (or no longer) one.
QMWIN_API const BitmapImage* bitmapImage(BitmapHandle bitmap);

// Frees a loaded bitmap; answers false (and does nothing) for null or a handle that is not one.
QMWIN_API bool deleteBitmap(BitmapHandle bitmap);

// Bitmaps loaded and not yet deleted, in the whole process.
QMWIN_API std::size_t loadedBitmapCount();

// Registers a module's bitmap resources for as long as this object lives: a module keeps one as
// a static object, made when it is loaded and destroyed when it is unloaded. `anchor` is any
// address inside the module.
class QMWIN_API BitmapResourceRegistration {
public:
    BitmapResourceRegistration(const void* anchor, BitmapResourceLoader loader);
    ~BitmapResourceRegistration();
    BitmapResourceRegistration(const BitmapResourceRegistration&) = delete;
    BitmapResourceRegistration& operator=(const BitmapResourceRegistration&) = delete;

    ModuleInstance module() const { return module_; }

private:
    ModuleInstance module_;
};

}  // namespace win::ui
