// The least any stamper built on the PDF library must do to a file before it writes anything:
// read every page and the dictionaries of its content streams and, with --decode, decode the
// content to learn how it nests its graphics states. bench/run times it beside `qpdf in out`.
#include <cstdio>
#include <cstring>
#include <exception>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: read_floor_bench FILE [--decode]\n");
        return 2;
    }
    const bool decode = argc > 2 && std::strcmp(argv[2], "--decode") == 0;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(argv[1]);
        std::size_t streams = 0;
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            for (QPDFObjectHandle& stream : page.getPageContents()) {
                ++streams;
                if (decode) {
                    Pl_Discard discard;
                    stream.pipeStreamData(&discard, 0, qpdf_dl_generalized);
                }
            }
        }
        std::printf("%zu content streams\n", streams);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "read_floor_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
