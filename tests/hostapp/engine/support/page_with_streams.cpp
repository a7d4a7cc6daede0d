/*
 * Gives tests a page whose content is split across raw, unfiltered streams, and a way to produce
 * Flate-compressed bytes for streams that tests mark as FlateDecode.
 */
#include "hostapp/engine/support/page_with_streams.h"

#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace hostapp::engine::testing {

QPDFPageObjectHelper pageWithStreams(QPDF& pdf, const std::vector<std::string>& streams) {
    pdf.emptyPDF();
    // /Contents is always an array, even for one stream; an empty vector gives an empty array. The
    // page has no /Resources.
    QPDFObjectHandle contents = QPDFObjectHandle::newArray();
    for (const std::string& stream : streams) {
        contents.appendItem(QPDFObjectHandle::newStream(&pdf, stream));
    }
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>");
    page.replaceKey("/Contents", contents);
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    return QPDFPageObjectHelper(pdf.getAllPages().at(0));
}

std::string deflated(const std::string& data) {
    Pl_Buffer buffer("deflated");
    Pl_Flate deflate("deflate", &buffer, Pl_Flate::a_deflate);
    deflate.writeString(data);
    // finish flushes the compressor into the buffer. Pl_Buffer::getBuffer hands over a newly
    // allocated Buffer, which the unique_ptr frees.
    deflate.finish();
    std::unique_ptr<Buffer> bytes(buffer.getBuffer());
    return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
}

}  // namespace hostapp::engine::testing
