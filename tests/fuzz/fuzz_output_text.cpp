// The stamped text: any output template, number style, numbers, names and date format. The date
// text stays within its bound. Input: a byte for the number style, two numbers, the point in time,
// then date format, output template, file name and path, each ended by a zero byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "compose/compose_output_text.h"
#include "compose/render_date.h"
#include "fuzz_input.h"
#include "settings/default_settings.h"
#include "settings/number_style.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark::settings;
    using namespace quillmark::compose;
    namespace fuzz = quillmark::fuzz;
    fuzz::FuzzInput input(data, size);
    NumberingSettings settings = defaultSettings(10, 0);
    const std::uint8_t style = input.byte();
    const auto pageNumber = static_cast<int>(input.number());
    const auto totalNumber = static_cast<int>(input.number());
    const std::int64_t time = input.number();
    const std::string dateText = renderDate(time, input.text());
    fuzz::require(dateText.size() <= kMaxDateTextBytes);
    // Eight styles, and a text that names none.
    settings.pageType = style % 9 < 8 ? numberStyleText(static_cast<NumberStyle>(style % 9)) : std::string("?");
    settings.format = input.text();
    const std::string fileName = input.text();
    const std::string filePath = input.text();
    composeOutputText(settings, pageNumber, totalNumber, fileName, filePath, dateText);
    return 0;
}
