/*
 * Writes fixture PDFs whose pages carry their own resources, and reads font metrics back from
 * finished files with qpdf.
 */
#include "integration/support/pdf_files.h"

#include <stdexcept>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace quillmark::testing {

void writePdf(const std::string& path, const std::vector<FixturePage>& pages) {
    testsupport::FixtureDocument document;
    document.resources = testsupport::FixtureResources::EachPage;
    for (FixturePage page : pages) {
        // US Letter: 612 by 792 points.
        if (!page.mediaBox) page.mediaBox = testsupport::Rect{0, 0, 612, 792};
        document.pages.push_back(page);
    }
    testsupport::writeFixture(path, document);
}

FontMetrics readCompositeFontMetrics(const std::string& pdfPath, int pageIndex) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(pageIndex);
    QPDFObjectHandle fonts = page.getAttribute("/Resources", false).getKey("/Font");
    // The dictionary order of ditems decides which Type0 font counts as the first.
    for (auto [name, font] : fonts.ditems()) {
        if (font.getKey("/Subtype").isNameAndEquals("/Type0")) {
            QPDFObjectHandle descriptor = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
            // Descriptor values are in thousandths of the font size, so an Ascent of 880 becomes
            // 0.88.
            return FontMetrics{descriptor.getKey("/Ascent").getNumericValue() / 1000.0,
                               descriptor.getKey("/Descent").getNumericValue() / 1000.0};
        }
    }
    throw std::runtime_error("no composite font on the page");
}

}  // namespace quillmark::testing
