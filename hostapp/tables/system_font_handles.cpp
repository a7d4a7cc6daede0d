/*
 * On the first call to all, lists the engine's system fonts and wraps each one in a heap object
 * whose address serves as the plug-in handle. require maps a handle back by comparing addresses.
 */
#include "tables/system_font_handles.h"

#include "engine/system_font.h"
#include "hostsdk/host_error.h"

namespace hostapp::tables {

const std::vector<std::unique_ptr<HostSysFont>>& SystemFontHandles::all() {
    if (!listed_) {
        for (const engine::SystemFont& font : engine::systemFonts()) {
            // unique_ptr keeps each object at a fixed address while the vector grows.
            fonts_.push_back(std::make_unique<HostSysFont>(HostSysFont{&font}));
        }
        listed_ = true;
    }
    return fonts_;
}

HostSysFont& SystemFontHandles::require(const void* handle) {
    for (const auto& font : all()) {
        if (font.get() == handle) {
            return *font;
        }
    }
    throw hostsdk::HostError(hostsdk::errors::kBadParameter);
}

}  // namespace hostapp::tables
