#pragma once

#include <optional>

#include "hostsdk/types.h"
#include "win/ui/bitmap_resources.h"

// The plug-in's bitmap resources, drawn in code: icons of its menu items and toolbar buttons, and
// the logos of the version dialog. They are registered under the module that holds the plug-in,
// so that the module instance the host hands over at the entry point loads them.
namespace quillmark::resources {

enum BitmapId : int {
    kIdbPageNumbering = 104,  // 20 x 20: a page with a blue number sign
    kIdbProductMark = 105,    // 20 x 20: a red number sign before a blue arc
    kIdbPageSizeList = 108,   // 20 x 20: a page between red guide lines
    kIdbProductLogo = 111,    // 53 x 48: the product logo
    kIdbMakerLogo = 113,      // 25 x 20: the maker's logo
};

// The picture of bitmap `id`, or nothing for an id the plug-in does not carry.
std::optional<win::ui::BitmapImage> drawPluginBitmap(int id);

// Loads bitmap `id` from the resources of the module `instance`, as an icon for the host
// (null when the module or the bitmap is unknown); free it with deletePluginBitmap.
hostsdk::Bitmap loadPluginBitmap(hostsdk::ModuleInstance instance, int id);
void deletePluginBitmap(hostsdk::Bitmap bitmap);

}  // namespace quillmark::resources
