/*
 * Keeps a process-wide map from module instance to its bitmap loader, and a set of every bitmap
 * object handed out. loadBitmap copies the loader under the lock, calls it without the lock,
 * checks the picture and records the new object. bitmapImage and deleteBitmap act only on handles
 * found in that set, so a handle already deleted, or never loaded, is answered with null or false.
 */
#include "win/ui/bitmap_resources.h"

#include <dlfcn.h>
#include <link.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

namespace win::ui {

// The object a BitmapHandle points to; it holds the picture by value.
struct BitmapObject {
    BitmapImage image;
};

namespace {

// Process-wide tables. Modules register from their static initialisers, which may run on any
// thread that loads a library, so the tables are guarded.
struct Resources {
    std::mutex mutex;
    std::map<ModuleInstance, BitmapResourceLoader> loaders;
    std::set<BitmapObject*> loaded;
};

Resources& resources() {
    static Resources* shared = new Resources;  // never destroyed: modules unregister during exit
    return *shared;
}

bool wellFormed(const BitmapImage& image) {
    // Multiplying as size_t keeps large sizes from overflowing int: a 3 x 2 picture needs exactly
    // 6 pixels.
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

}  // namespace

ModuleInstance moduleInstanceOf(const void* address) {
    Dl_info info{};
    struct link_map* map = nullptr;
    // The link map of a module is what dlopen hands out as its handle.
    if (address == nullptr || ::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) {
        return nullptr;
    }
    return map;
}

void registerBitmapResources(ModuleInstance module, BitmapResourceLoader loader) {
    if (module == nullptr) return;
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    // An empty std::function is the signal to unregister.
    if (loader) {
        r.loaders[module] = std::move(loader);
    } else {
        r.loaders.erase(module);
    }
}

void unregisterBitmapResources(ModuleInstance module) { registerBitmapResources(module, {}); }

BitmapHandle loadBitmap(ModuleInstance module, int id) {
    if (module == nullptr) return nullptr;
    Resources& r = resources();
    BitmapResourceLoader loader;
    {
        std::lock_guard lock(r.mutex);
        auto found = r.loaders.find(module);
        if (found == r.loaders.end()) return nullptr;
        // Copying the loader lets it run without the lock, so a loader may itself register or
        // load. It also keeps working if its module unregisters meanwhile.
        loader = found->second;
    }
    std::optional<BitmapImage> image = loader(id);
    if (!image || !wellFormed(*image)) return nullptr;
    // unique_ptr frees the object if inserting into the set throws.
    auto bitmap = std::make_unique<BitmapObject>(BitmapObject{std::move(*image)});
    std::lock_guard lock(r.mutex);
    r.loaded.insert(bitmap.get());
    return bitmap.release();
}

const BitmapImage* bitmapImage(BitmapHandle bitmap) {
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    return r.loaded.contains(bitmap) ? &bitmap->image : nullptr;
}

bool deleteBitmap(BitmapHandle bitmap) {
    Resources& r = resources();
    {
        std::lock_guard lock(r.mutex);
        // erase answers 0 for null or an unknown handle; the delete happens after the lock is
        // released.
        if (r.loaded.erase(bitmap) == 0) return false;
    }
    delete bitmap;
    return true;
}

std::size_t loadedBitmapCount() {
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    return r.loaded.size();
}

// An anchor outside any module gives a null instance, which registration ignores.
BitmapResourceRegistration::BitmapResourceRegistration(const void* anchor, BitmapResourceLoader loader)
    : module_(moduleInstanceOf(anchor)) {
    registerBitmapResources(module_, std::move(loader));
}

BitmapResourceRegistration::~BitmapResourceRegistration() { unregisterBitmapResources(module_); }

}  // namespace win::ui
