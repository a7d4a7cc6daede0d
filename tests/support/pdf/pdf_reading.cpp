/*
 * Reads back what a written PDF holds, using the qpdf and pdftotext command-line tools through
 * runTool and the qpdf library directly. It returns check results, page counts, extracted text,
 * word boxes and decoded content streams. Paths and passwords pass through shellQuote before being
 * joined into a command line. Tool-based functions number pages from 1, with 0 meaning all pages,
 * while contentStreams takes a page index from 0.
 */
#include "support/pdf/pdf_reading.h"

#include <cstdlib>
#include <memory>
#include <regex>
#include <stdexcept>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

namespace testsupport {
namespace {

// pdftotext's options for one page (from 1), or for all pages for 0.
std::string pageRange(int page) {
    // For example, page 3 gives " -f 3 -l 3", making the first and last page the same. Zero or a
    // negative number adds no option, so the tool reads the whole document.
    if (page <= 0) {
        return "";
    }
    return " -f " + std::to_string(page) + " -l " + std::to_string(page);
}

}  // namespace

ToolResult qpdfCheck(const std::string& path, const std::string& password) {
    std::string command = "qpdf --check";
    if (!password.empty()) {
        command += " --password=" + shellQuote(password);
    }
    return runTool(command + " " + shellQuote(path));
}

int pdfPageCount(const std::string& path) {
    // Standard error is discarded so the output holds only the number for atoi. A non-zero exit,
    // which qpdf gives on errors, returns -1.
    const ToolResult tool = runTool("qpdf --show-npages " + shellQuote(path) + " 2>/dev/null");
    return tool.exitCode == 0 ? std::atoi(tool.output.c_str()) : -1;
}

std::string pdfText(const std::string& path, int page) {
    return runTool("pdftotext -enc UTF-8" + pageRange(page) + " " + shellQuote(path) + " -").output;
}

std::string pageText(const std::string& path, int page) {
    // Standard error is discarded here, unlike in pdfText, so the tool's messages stay out of the
    // returned line.
    const std::string text =
        runTool("pdftotext" + pageRange(page) + " " + shellQuote(path) + " - 2>/dev/null").output;
    // Any run of white space, including the form feed pdftotext writes after a page, becomes a
    // single space. Collapsing first means at most one space can remain at each end, so each end
    // is trimmed once.
    static const std::regex space("[ \t\r\n\f]+");
    std::string line = std::regex_replace(text, space, " ");
    if (!line.empty() && line.front() == ' ') {
        line.erase(0, 1);
    }
    if (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::vector<PdfWord> pdfWords(const std::string& path, int page) {
    const ToolResult tool = runTool("pdftotext -bbox -enc UTF-8" + pageRange(page) + " " + shellQuote(path) + " -");
    if (tool.exitCode != 0) {
        throw std::runtime_error("pdftotext failed: " + tool.output);
    }
    static const std::regex element(
        R"re(<page [^>]*>|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    // The counter starts one below the first page reported, because each <page> element increments
    // it before that page's words. For page 2 it starts at 1, and the first <page> makes it 2. For
    // 0 it starts at 0, so the first page is 1.
    int current = page > 0 ? page - 1 : 0;
    for (std::sregex_iterator it(tool.output.begin(), tool.output.end(), element), end; it != end; ++it) {
        const std::smatch& m = *it;
        // When group 1 did not match, the <page> alternative matched instead, so it marks the
        // start of the next page.
        if (!m[1].matched) {
            ++current;
            continue;
        }
        // The word text is taken as captured between the tags, so XML entities in it stay as
        // written. The four coordinates are read with std::stod.
        words.push_back(PdfWord{m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                                std::stod(m[4].str()), current});
    }
    return words;
}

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
    // at() throws std::out_of_range when the index is past the last page.
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(static_cast<std::size_t>(pageIndex));
    std::vector<std::string> streams;
    for (QPDFObjectHandle& stream : page.getPageContents()) {
        // Generalized decoding removes the standard filters, so the bytes are the content
        // operators as drawn.
        std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        streams.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return streams;
}

}  // namespace testsupport
