/*
 * Builds the text stamped on one page: the page and total numbers are rendered in the same
 * configured style, then they and the date, file name and path are put into the output template by
 * CP932-aware replacement.
 */
#include "compose/compose_output_text.h"

#include "compose/format_page_number.h"
#include "win/sys/cp932.h"

namespace quillmark::compose {

std::string composeOutputText(const settings::NumberingSettings& settings, int pageNumber, int totalNumber,
                              std::string_view fileName, std::string_view filePath, std::string_view dateText) {
    // Both numbers share one style, so with a two-digit style page 3 of 12 gives "03" and "12".
    const std::string pageText = formatPageNumber(pageNumber, settings.pageType);
    const std::string totalText = formatPageNumber(totalNumber, settings.pageType);

    // Each step sees what the earlier steps inserted, but not what it inserts itself.
    std::string text = settings.format;
    // For example, a date text that holds "%fname%" is expanded again by the later file name step.
    text = win::sys::cp932ReplaceAll(text, "%page%", pageText);
    text = win::sys::cp932ReplaceAll(text, "%total%", totalText);
    text = win::sys::cp932ReplaceAll(text, "%date%", dateText);
    text = win::sys::cp932ReplaceAll(text, "%fname%", fileName);
    text = win::sys::cp932ReplaceAll(text, "%path%", filePath);
    return text;
}

}  // namespace quillmark::compose
