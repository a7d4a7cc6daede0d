#pragma once

#include <string>

namespace hostapp::engine {

// Whether a warning of the PDF library while reading tells of a repair that kept every object
// (a rebuilt cross-reference table, a recovered stream length, junk after an object) rather than
// of a part of the document that was dropped or replaced (an object that could not be parsed and
// became null, a stream that could not be read). Unknown warnings count as losses.
bool isHarmlessRepair(const std::string& messageDetail);

}  // namespace hostapp::engine
