/*
 * Checks the streams StampStreams makes for stamps: one shared stream and two drawings, one short
 * and one at least kDeflatedFrom bytes long. They are written to memory by QPDFWriter and read
 * back. Each must still carry the stamp mark, have /FlateDecode only when it is long, and decode
 * to exactly the operators it was given.
 */
#include "engine/stamp_streams.h"

#include <gtest/gtest.h>

#include <memory>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include "engine/stamp_mark.h"

namespace hostapp::engine {
namespace {

std::string decoded(QPDFObjectHandle stream) {
    // qpdf_dl_generalized undoes Flate, so the comparison is made on the operators whatever filter
    // the stream carries.
    std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

// A stamp of a few hundred bytes is kept as it is, also by the writer; a long one is deflated.
// Either way it carries the stamp mark and decodes to the operators given.
TEST(StampStreams, KeepsShortDrawingsAsTheyAreAndDeflatesLongOnes) {
    const std::string shortDrawing = "BT /F1 12 Tf 10 10 Td <0012> Tj ET\n";
    // The short drawing is repeated until the text reaches kDeflatedFrom bytes, the size from
    // which deflating is expected.
    std::string longDrawing;
    while (longDrawing.size() < StampStreams::kDeflatedFrom) longDrawing += shortDrawing;

    QPDF pdf;
    pdf.emptyPDF();
    StampStreams streams;
    QPDFObjectHandle made[] = {streams.shared(pdf, "q\n"), streams.drawing(pdf, shortDrawing),
                               streams.drawing(pdf, longDrawing)};
    QPDFObjectHandle holder = pdf.makeIndirectObject(QPDFObjectHandle::newArray());
    for (QPDFObjectHandle& stream : made) holder.appendItem(stream);
    // The writer writes only objects reachable from the trailer, so the array holding the streams
    // is hung there.
    pdf.getTrailer().replaceKey("/Held", holder);

    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    QPDF reread;
    reread.processMemoryFile("written", reinterpret_cast<const char*>(written->getBuffer()), written->getSize());
    QPDFObjectHandle held = reread.getTrailer().getKey("/Held");
    const std::string expected[] = {"q\n", shortDrawing, longDrawing};
    // Only the long drawing should come back deflated; the shared "q\n" stream is short, like the
    // first drawing.
    const bool deflated[] = {false, false, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QPDFObjectHandle stream = held.getArrayItem(i);
        EXPECT_TRUE(hasStampMarkKey(stream));
        EXPECT_EQ(deflated[i], stream.getDict().getKey("/Filter").isNameAndEquals("/FlateDecode"));
        EXPECT_EQ(expected[i], decoded(stream));
    }
}

}  // namespace
}  // namespace hostapp::engine
