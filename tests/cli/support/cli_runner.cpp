#include "cli/support/cli_runner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <sys/wait.h>

namespace quillmark::clitest {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-cli-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void writePdf(const std::string& path, const std::vector<std::pair<double, double>>& pageSizes) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle helvetica = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
    QPDFPageDocumentHelper document(pdf);
    int number = 0;
    for (const auto& [width, height] : pageSizes) {
        ++number;
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page >>");
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                                         QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                         QPDFObjectHandle::newReal(width, 2), QPDFObjectHandle::newReal(height, 2)}));
        QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
        fonts.replaceKey("/F1", helvetica);
        QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/Font", fonts);
        page.replaceKey("/Resources", resources);
        const std::string content = "BT /F1 24 Tf 72 " + std::to_string(static_cast<int>(height / 2)) + " Td (Page " +
                                    std::to_string(number) + ") Tj ET";
        page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

void writePdf(const std::string& path, int count) {
    writePdf(path, std::vector<std::pair<double, double>>(count, {595, 842}));
}

std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::pair<int, std::string> runTool(const std::string& commandLine) {
    std::pair<int, std::string> result{-1, {}};
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.second.append(buffer, got);
    const int status = pclose(pipe);
    result.first = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

CliRun runQuillmark(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    TempDir scratch;
    std::string command = "env";
    for (const auto& assignment : environment) command += " " + shellQuote(assignment);
    command += " " + shellQuote(QUILLMARK_CLI_PATH);
    for (const auto& argument : arguments) command += " " + shellQuote(argument);
    command += " 2>" + shellQuote(scratch.file("err")) + " </dev/null";
    CliRun run;
    std::tie(run.exitCode, run.out) = runTool(command);
    run.err = readFile(scratch.file("err"));
    return run;
}

std::string pageText(const std::string& pdfPath, int page) {
    const std::string n = std::to_string(page);
    std::string text = runTool("pdftotext -f " + n + " -l " + n + " " + shellQuote(pdfPath) + " -").second;
    text = std::regex_replace(text, std::regex("[ \t\r\n\f]+"), " ");
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

int pageCount(const std::string& pdfPath) {
    const auto [code, out] = runTool("qpdf --show-npages " + shellQuote(pdfPath) + " 2>/dev/null");
    return code == 0 ? std::atoi(out.c_str()) : -1;
}

bool qpdfCheckPasses(const std::string& pdfPath) {
    return runTool("qpdf --check " + shellQuote(pdfPath) + " >/dev/null 2>&1").first == 0;
}

WordBox findWord(const std::string& pdfPath, int page, const std::string& text) {
    const std::string n = std::to_string(page);
    const std::string html = runTool("pdftotext -bbox -f " + n + " -l " + n + " " + shellQuote(pdfPath) + " -").second;
    static const std::regex word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        if ((*it)[5].str().find(text) != std::string::npos) {
            return {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])};
        }
    }
    return {};
}

}  // namespace quillmark::clitest
