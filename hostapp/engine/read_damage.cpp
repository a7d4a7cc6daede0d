#include "engine/read_damage.h"

#include <string_view>

namespace hostapp::engine {

bool isHarmlessRepair(const std::string& messageDetail) {
    static constexpr std::string_view kRepairs[] = {
        "file is damaged",
        "Attempting to reconstruct cross-reference table",
        "expected n n obj",
        "expected endobj",
        "expected endstream",
        "attempting to recover stream length",
        "recovered stream length",
        "reported number of objects",
        "xref stream",
        "can't find startxref",
        "startxref",
        // The header only names a version; without it the library reads the file as version 1.2.
        "can't find PDF header",
        // Every reader keeps one value of a key given twice; the library keeps the last, as most do.
        "dictionary has duplicated key",
        // A table entry that points at the file's first byte: there is no object there to lose,
        // and every reader takes it as null.
        "object has offset 0",
    };
    for (std::string_view repair : kRepairs) {
        if (std::string_view(messageDetail).substr(0, repair.size()) == repair) return true;
    }
    return false;
}

}  // namespace hostapp::engine
