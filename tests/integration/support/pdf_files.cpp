#include "integration/support/pdf_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <sys/wait.h>

namespace quillmark::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-integration-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writePdf(const std::string& path, const std::vector<PageSpec>& pages) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle helvetica = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper document(pdf);
    for (const PageSpec& spec : pages) {
        QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
        page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                         QPDFObjectHandle::newReal(spec.mediaBox[0], 4),
                                         QPDFObjectHandle::newReal(spec.mediaBox[1], 4),
                                         QPDFObjectHandle::newReal(spec.mediaBox[2], 4),
                                         QPDFObjectHandle::newReal(spec.mediaBox[3], 4)}));
        if (spec.rotate != 0) {
            page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(spec.rotate));
        }
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", helvetica);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, spec.content));
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFWriter writer(pdf, path.c_str());
    writer.setStreamDataMode(qpdf_s_uncompress);
    writer.write();
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

ToolResult runTool(const std::string& commandLine) {
    ToolResult result;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    std::size_t read;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, read);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<BoxWord> readWordBoxes(const std::string& pdfPath) {
    const ToolResult tool = runTool("pdftotext -bbox " + shellQuote(pdfPath) + " -");
    if (tool.exitCode != 0) {
        throw std::runtime_error("pdftotext failed: " + tool.output);
    }
    static const std::regex element(
        R"re(<page [^>]*>|<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<BoxWord> words;
    int page = 0;
    for (std::sregex_iterator it(tool.output.begin(), tool.output.end(), element), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (!m[1].matched) {
            ++page;
            continue;
        }
        words.push_back(BoxWord{page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
    }
    return words;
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

std::vector<std::string> readPageContents(const std::string& pdfPath, int pageIndex) {
    QPDF pdf;
    pdf.processFile(pdfPath.c_str());
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(pageIndex);
    std::vector<std::string> contents;
    for (QPDFObjectHandle& stream : page.getPageContents()) {
        std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_generalized);
        contents.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    return contents;
}

}  // namespace quillmark::testing
