/*
 * Provides temporary folders, hand-built PDF fixtures, file reading and writing, and wrappers for
 * the qpdf and poppler command-line tools that parse their output. writeFixture builds a page tree
 * from a FixtureSpec, optionally with an intermediate Pages node carrying inherited MediaBox,
 * Rotate or Resources, and writes it uncompressed. Every tool wrapper goes through runTool, with
 * paths passed through shellQuote, and reads standard output and error together.
 */
#include "hostapp/engine/support/pdf_fixtures.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <sys/wait.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace hostapp::engine::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-engine-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place in the string's buffer and creates the folder with
    // owner-only access.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

// Owner access is added back to the top folder so remove_all can delete its entries after a test
// has restricted it. Errors are ignored because a destructor must not throw.
TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

namespace {

QPDFObjectHandle rectangle(const Rect& r) {
    return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(r.left, r.bottom, r.right, r.top));
}

// Helvetica with WinAnsiEncoding is bound as /F1, the name showTextContent selects.
QPDFObjectHandle helveticaResources(QPDF& pdf) {
    QPDFObjectHandle font = QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                                    "/Encoding /WinAnsiEncoding >>");
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", pdf.makeIndirectObject(font));
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", pdf.makeIndirectObject(fonts));
    return resources;
}

// Sets values only on the given node. With nestedTree that node is the intermediate Pages node, so
// the pages inherit from it and not from the root. Resources, when asked for, are always the
// Helvetica ones.
void setInherited(QPDFObjectHandle node, const FixtureSpec& spec, QPDF& pdf) {
    if (spec.inheritedMediaBox) {
        node.replaceKey("/MediaBox", rectangle(*spec.inheritedMediaBox));
    }
    if (spec.inheritedRotate) {
        node.replaceKey("/Rotate", QPDFObjectHandle::newInteger(*spec.inheritedRotate));
    }
    if (spec.inheritedResources) {
        node.replaceKey("/Resources", helveticaResources(pdf));
    }
}

// A page's own MediaBox or Rotate overrides the inherited one. The page never gets its own
// /Resources, so its /F1 text relies on inheritedResources.
QPDFObjectHandle makePage(QPDF& pdf, const FixturePage& spec, QPDFObjectHandle parent) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/Parent", parent);
    if (spec.mediaBox) {
        page.replaceKey("/MediaBox", rectangle(*spec.mediaBox));
    }
    if (spec.rotate) {
        page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(*spec.rotate));
    }
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, spec.content));
    return pdf.makeIndirectObject(page);
}

QPDFObjectHandle makePagesNode(QPDF& pdf, QPDFObjectHandle parent) {
    QPDFObjectHandle node = QPDFObjectHandle::newDictionary();
    node.replaceKey("/Type", QPDFObjectHandle::newName("/Pages"));
    node.replaceKey("/Kids", QPDFObjectHandle::newArray());
    node.replaceKey("/Count", QPDFObjectHandle::newInteger(0));
    if (!parent.isNull()) {
        node.replaceKey("/Parent", parent);
    }
    return pdf.makeIndirectObject(node);
}

}  // namespace

void writeFixture(const std::string& path, const FixtureSpec& spec, const std::optional<FixtureEncryption>& encryption) {
    QPDF pdf;
    pdf.emptyPDF();
    // The page tree is built by hand: the library's addPage pushes inherited values down to the pages.
    QPDFObjectHandle root = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle parent = root;
    if (spec.nestedTree) {
        parent = makePagesNode(pdf, root);
        root.getKey("/Kids").appendItem(parent);
        root.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(spec.pages.size())));
    }
    setInherited(parent, spec, pdf);
    for (const FixturePage& page : spec.pages) {
        parent.getKey("/Kids").appendItem(makePage(pdf, page, parent));
    }
    parent.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(spec.pages.size())));

    QPDFWriter writer(pdf, path.c_str());
    // Streams stay uncompressed so content bytes appear as written. A static ID makes the same
    // spec produce the same file.
    writer.setCompressStreams(false);
    writer.setStaticID(true);
    if (encryption) {
        // Uses R6 (AES-256). Accessibility, extraction and assembly are allowed; annotation, form
        // filling and other modification follow allowModify; printing is full; metadata is
        // encrypted.
        writer.setR6EncryptionParameters(encryption->userPassword.c_str(), encryption->ownerPassword.c_str(), true,
                                         true, true, encryption->allowModify, encryption->allowModify,
                                         encryption->allowModify, qpdf_r3p_full, true);
        writer.setStaticID(false);
    }
    writer.write();
}

std::string showTextContent(const std::string& text, double x, double y) {
    std::ostringstream out;
    // The text goes between parentheses as is, so any parentheses or backslashes in it are read as
    // PDF string syntax.
    out << "BT /F1 12 Tf " << x << ' ' << y << " Td (" << text << ") Tj ET\n";
    return out.str();
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    // Truncates any existing file. The check after the write catches both a failed open and a
    // failed write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// Example: it's becomes 'it'\''s', which closes the quote, adds an escaped quote, and reopens.
std::string shellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

ToolResult runTool(const std::string& command) {
    ToolResult result;
    // If popen fails, the default-constructed result is returned. A process ended by a signal gets
    // exit code -1.
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), n);
    }
    int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ToolResult qpdfCheck(const std::string& path, const std::string& password) {
    std::string command = "qpdf --check";
    // An empty password means no --password option.
    if (!password.empty()) {
        command += " --password=" + shellQuote(password);
    }
    return runTool(command + " " + shellQuote(path));
}

std::string pdfText(const std::string& path, int page) {
    std::string command = "pdftotext -enc UTF-8";
    // A page number of zero or less extracts every page. The "-" writes the text to standard
    // output.
    if (page > 0) {
        command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
    }
    return runTool(command + " " + shellQuote(path) + " -").output;
}

std::vector<PdfWord> pdfWords(const std::string& path, int page) {
    std::string html = runTool("pdftotext -bbox -enc UTF-8 -f " + std::to_string(page) + " -l " +
                               std::to_string(page) + " " + shellQuote(path) + " -")
                           .output;
    // The regex expects the attributes in this order. Word text is kept as printed, with no entity
    // decoding.
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        words.push_back({m[5].str(), std::stod(m[1].str()), std::stod(m[2].str()), std::stod(m[3].str()),
                         std::stod(m[4].str())});
    }
    return words;
}

// Returns the first match as a pointer into `words`, valid only while that vector is unchanged.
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
    // pageIndex counts from zero; at() throws when it is out of range. getStreamData returns
    // decoded data, and non-stream items are skipped.
    QPDFPageObjectHelper page(pdf.getAllPages().at(static_cast<std::size_t>(pageIndex)));
    QPDFObjectHandle contents = page.getObjectHandle().getKey("/Contents");
    std::vector<QPDFObjectHandle> items = contents.isArray() ? contents.getArrayAsVector()
                                                             : std::vector<QPDFObjectHandle>{contents};
    std::vector<std::string> streams;
    for (QPDFObjectHandle& stream : items) {
        if (stream.isStream()) {
            std::shared_ptr<Buffer> data = stream.getStreamData();
            streams.emplace_back(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        }
    }
    return streams;
}

}  // namespace hostapp::engine::testing
