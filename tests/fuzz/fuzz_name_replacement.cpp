// Name replacement with any pattern, replacement and names: no hang, no crash, and a result that
// keeps the names before and the unchecked rows. Input: pattern, replacement, then names, each
// ended by a zero byte; a name's first byte says whether its row is checked.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "compose/name_replacement_pattern.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmark::compose;
    namespace fuzz = quillmark::fuzz;
    fuzz::FuzzInput input(data, size);
    const std::string search = input.text();
    const std::string replacement = input.text();
    std::vector<NameRow> rows;
    while (!input.rest().empty() && rows.size() < 8) {
        const bool checked = input.byte() % 2 == 1;
        const std::string name = input.text();
        rows.push_back(NameRow{name, "after", checked});
    }
    const PatternReplacement result = applyPatternToRows(rows, search, replacement);
    if (!result.rows) return 0;
    fuzz::require(result.rows->size() == rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const NameRow& row = (*result.rows)[i];
        fuzz::require(row.nameBefore == rows[i].nameBefore);
        if (!search.empty()) fuzz::require(!row.checked);
        if (!rows[i].checked) fuzz::require(row.nameAfter == "after");
    }
    return 0;
}
