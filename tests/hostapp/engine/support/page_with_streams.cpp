#include "hostapp/engine/support/page_with_streams.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

namespace hostapp::engine::testing {

QPDFPageObjectHelper pageWithStreams(QPDF& pdf, const std::vector<std::string>& streams) {
    pdf.emptyPDF();
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    for (const std::string& stream : streams) {
        contents.appendItem(QPDFObjectHandle::newStream(&pdf, stream));
    }
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>");
    page.replaceKey("/Contents", contents);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    return QPDFPageObjectHelper(pdf.getAllPages().at(0));
}

}  // namespace hostapp::engine::testing
