#pragma once

#include <string>
#include <vector>

// Comma-separated values as RFC 4180 writes them: a field with a comma, a double quote, a line end
// or a blank at either end is quoted, its double quotes doubled; records end with CR LF.
namespace hostapp::tables {

std::string csvField(const std::string& text);
// The fields joined by commas, with the CR LF that ends a record.
std::string csvRecord(const std::vector<std::string>& fields);

}  // namespace hostapp::tables
