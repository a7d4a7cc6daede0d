// The library's single entry point. Until the handshake is in place the plug-in declines
// to load, so a host that finds it simply skips it.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::uint16_t PlugInMain(std::uint32_t, std::uint32_t*, void**, void*) {
    return 0;
}
