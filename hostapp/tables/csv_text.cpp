/*
 * Quotes a field only when needsQuotes finds a comma, a double quote, CR, LF or a space at either
 * end, doubling each inner quote. csvRecord joins the fields with commas and ends the record with
 * CR LF. Example: a"b becomes "a""b".
 */
#include "tables/csv_text.h"

namespace hostapp::tables {
namespace {

bool needsQuotes(const std::string& text) {
    if (text.find_first_of(",\"\r\n") != std::string::npos) return true;
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

}  // namespace

std::string csvField(const std::string& text) {
    if (!needsQuotes(text)) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::string csvRecord(const std::vector<std::string>& fields) {
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) record += ',';
        record += csvField(fields[i]);
    }
    return record + "\r\n";
}

}  // namespace hostapp::tables
