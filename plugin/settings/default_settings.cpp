/*
 * Fills a fresh NumberingSettings from the page count and the time; a 12-page document gets "12"
 * as both its last page and its total.
 */
#include "settings/default_settings.h"

#include <string>

#include "settings/number_style.h"

namespace quillmark::settings {

NumberingSettings defaultSettings(int pageCount, std::int64_t now) {
    NumberingSettings settings;
    settings.to = std::to_string(pageCount);
    settings.total = std::to_string(pageCount);
    settings.pageType = numberStyleText(kNumberStyles.front());
    settings.stampTime = now;
    return settings;
}

}  // namespace quillmark::settings
