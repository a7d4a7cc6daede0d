#pragma once

#include <cstdint>

#include "settings/numbering_settings.h"

// The settings the page numbering dialog starts from before stored settings are applied.
namespace quillmark::settings {

// Built-in defaults for a document of `pageCount` pages, stamped at `now`: the last page and the
// total are the page count, the number style is the first one (Arabic), everything else keeps
// the record's own defaults.
NumberingSettings defaultSettings(int pageCount, std::int64_t now);

}  // namespace quillmark::settings
