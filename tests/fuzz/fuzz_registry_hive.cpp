// The registry's hive text parser on any text: it never fails, and the text it writes for what it
// read reads back as the same hive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "win/sys/registry_hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace win::sys::regstore;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string written = formatHiveText(parseHiveText(text, "HKEY_LOCAL_MACHINE"), "HKEY_LOCAL_MACHINE");
    const std::string again = formatHiveText(parseHiveText(written, "HKEY_LOCAL_MACHINE"), "HKEY_LOCAL_MACHINE");
    quillmark::fuzz::require(again == written);
    return 0;
}
