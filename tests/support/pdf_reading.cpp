/*
 * Reads back PDFs written under test through poppler's command-line tools and qpdf. renderedArea
 * crops one page to a grayscale image with pdftoppm, and pdfWords turns the bounding-box output of
 * pdftotext into words carrying their page numbers. contentStreams opens the file with qpdf and
 * returns a page's decoded content streams. Both tools run through runTool with shellQuote around
 * the path; a failed render gives an empty string, while a failed pdftotext throws.
 */
#include "support/pdf_reading.h"

#include <memory>
#include <regex>
#include <stdexcept>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include "support/tool_run.h"

namespace testsupport {

std::string renderedArea(const std::string& path, int page, const PageArea& area) {
    // Rendering at 36 dpi with points at 72 per inch gives half a pixel per point, so left 100
    // becomes -x 50. The cast to long truncates fractions.
    constexpr double kPixelsPerPoint = 36.0 / 72.0;
    const auto pixels = [](double points) { return std::to_string(static_cast<long>(points * kPixelsPerPoint)); };
    // poppler's complaints about the file go nowhere: standard output carries the image.
    const ToolResult tool = runTool("(pdftoppm -r 36 -gray -singlefile -f " + std::to_string(page) + " -l " +
                                    std::to_string(page) + " -x " + pixels(area.left) + " -y " + pixels(area.top) +
                                    " -W " + pixels(area.width) + " -H " + pixels(area.height) + " " +
                                    shellQuote(path) + " 2>/dev/null)");
    // Callers get an empty image on failure rather than poppler's messages.
    return tool.exitCode == 0 ? tool.output : std::string();
}

std::vector<PdfWord> pdfWords(const std::string& path, int page) {
    std::string command = "pdftotext -bbox -enc UTF-8";
    // A page of 0 or less reads every page.
    if (page > 0) {
        command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
    }
    const ToolResult tool = runTool(command + " " + shellQuote(path) + " -");
    if (tool.exitCode != 0) {
        throw std::runtime_error("pdftotext failed: " + tool.output);
    }
    // A <page> tag leaves group 1 unmatched and only advances the page count. Word text is kept as
    // pdftotext wrote it, with no entity decoding.
    static const std::regex element(
        R"re(<page [^>]*>|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // The counter starts one below the first page read, so its <page> tag raises it to that page's
    // 1-based number: page 3 starts at 2, and all pages start at 0.
    int current = page > 0 ? page - 1 : 0;
    for (std::sregex_iterator it(tool.output.begin(), tool.output.end(), element), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++current;
            continue;
        }
        words.push_back(PdfWord{m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                                std::stod(m[4].str()), current});
    }
    return words;
}

// Returns the first match in vector order; the pointer stays valid only while `words` is
// unchanged.
const PdfWord* findWord(const std::vector<PdfWord>& words, const std::string& text) {
    for (const PdfWord& w : words) {
        if (w.text == text) {
            return &w;
        }
    }
    return nullptr;
}

std::vector<std::string> contentStreams(const std::string& path, int pageIndex) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(path.c_str());
    // pageIndex counts from 0, and at() throws std::out_of_range past the last page.
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(static_cast<std::size_t>(pageIndex));
    std::vector<std::string> streams;
    for (QPDFObjectHandle& stream : page.getPageContents()) {
        std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        streams.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return streams;
}

}  // namespace testsupport
