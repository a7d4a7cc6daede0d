// The settings file reader on any bytes: it never reads beyond them, and what it reads, once
// applied and written again, reads back as the same settings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "settings/default_settings.h"
#include "settings/settings_file_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark::settings;
    namespace fuzz = quillmark::fuzz;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<StoredFields> fields = decodeSettingsFile(bytes);
    if (!fields) return 0;
    NumberingSettings settings = defaultSettings(10, 0);
    applyStoredFields(*fields, settings);
    const std::string written = encodeSettingsFile(settings);
    fuzz::require(written.size() == kSettingsFileSize);
    const std::optional<StoredFields> reread = decodeSettingsFile(written);
    fuzz::require(reread.has_value());
    NumberingSettings again = defaultSettings(10, 0);
    applyStoredFields(*reread, again);
    fuzz::require(encodeSettingsFile(again) == written);
    return 0;
}
