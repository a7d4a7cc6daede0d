#pragma once

#include <span>
#include <string>
#include <string_view>

// What the page numbering dialog offers for the date format.
namespace quillmark::compose {

// The date formats of the date format list, in list order; the first is the default.
std::span<const std::string_view> datePresets();

// The help text shown beside the date format list: every token with its meaning.
std::string dateFormatHelpText();

}  // namespace quillmark::compose
