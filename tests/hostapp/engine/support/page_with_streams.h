#pragma once

#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace hostapp::engine::testing {

// Makes `pdf` an empty document with one 200 x 200 pt page whose content is the given streams.
QPDFPageObjectHelper pageWithStreams(QPDF& pdf, const std::vector<std::string>& streams);

// `data` deflated as a FlateDecode stream holds it.
std::string deflated(const std::string& data);

}  // namespace hostapp::engine::testing
