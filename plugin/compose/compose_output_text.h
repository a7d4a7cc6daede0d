#pragma once

#include <string>
#include <string_view>

#include "settings/numbering_settings.h"

// The text stamped on one page: the output template with its tokens replaced.
namespace quillmark::compose {

// Replaces "%page%", "%total%", "%date%", "%fname%" and "%path%" in settings.format, one token
// after the other in this order. Numbers are rendered in the style of settings.pageType.
std::string composeOutputText(const settings::NumberingSettings& settings, int pageNumber, int totalNumber,
                              std::string_view fileName, std::string_view filePath, std::string_view dateText);

}  // namespace quillmark::compose
