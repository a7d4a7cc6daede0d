#include "integration/support/pdf_files.h"

#include <stdexcept>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "support/pdf_fixture.h"

namespace quillmark::testing {

void writePdf(const std::string& path, const std::vector<PageSpec>& pages) {
    testsupport::FixtureSpec layout;
    layout.resources = testsupport::FixtureResources::EachPage;
    for (const PageSpec& page : pages) {
        const double* box = page.mediaBox;
        layout.pages.push_back({page.content, testsupport::Rect{box[0], box[1], box[2], box[3]},
                              page.rotate != 0 ? std::optional<long long>(page.rotate) : std::nullopt});
    }
    testsupport::writeFixture(path, layout);
}

FontMetrics readCompositeFontMetrics(const std::string& pdfPath, int pageIndex) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(pageIndex);
    QPDFObjectHandle fonts = page.getAttribute("/Resources", false).getKey("/Font");
    for (auto [name, font] : fonts.ditems()) {
        if (font.getKey("/Subtype").isNameAndEquals("/Type0")) {
            QPDFObjectHandle descriptor = font.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
            return FontMetrics{descriptor.getKey("/Ascent").getNumericValue() / 1000.0,
                               descriptor.getKey("/Descent").getNumericValue() / 1000.0};
        }
    }
    throw std::runtime_error("no composite font on the page");
}

}  // namespace quillmark::testing
