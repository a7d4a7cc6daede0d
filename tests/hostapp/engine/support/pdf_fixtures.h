#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

// PDF files made in code for the engine's tests, and the independent tools that check results.
namespace hostapp::engine::testing {

// A temporary folder removed with everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct FixturePage {
    std::string content;                    // the page's content stream, written uncompressed
    std::optional<Rect> mediaBox;           // none: inherited from the page tree
    std::optional<long long> rotate;        // none: inherited (or absent)
};

struct FixtureSpec {
    std::vector<FixturePage> pages;
    std::optional<Rect> inheritedMediaBox;  // on the page tree node above the pages
    std::optional<long long> inheritedRotate;
    bool nestedTree = false;                // pages under an intermediate /Pages node that carries the inherited values
    bool inheritedResources = true;         // /Resources (Helvetica as /F1, indirect /Font) on the tree node, shared by all pages
};

struct FixtureEncryption {
    std::string userPassword;
    std::string ownerPassword;
    bool allowModify = true;
};

// Writes the document described, with uncompressed streams so that its bytes can be searched.
void writeFixture(const std::string& path, const FixtureSpec& spec,
                  const std::optional<FixtureEncryption>& encryption = std::nullopt);

// A page that shows `text` in Helvetica (/F1) at x, y, 12 points.
std::string showTextContent(const std::string& text, double x = 72, double y = 720);

std::string readFileBytes(const std::string& path);
void writeFileBytes(const std::string& path, const std::string& bytes);

struct ToolResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};
// Runs a command line through the shell.
ToolResult runTool(const std::string& command);
// `qpdf --check` on the file (exit code 0 means no errors or warnings).
ToolResult qpdfCheck(const std::string& path, const std::string& password = "");
// The text pdftotext extracts from one page (1-based), or from all pages for 0.
std::string pdfText(const std::string& path, int page = 0);
std::string shellQuote(const std::string& text);

struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;  // pdftotext's page coordinates: from the top left, y downwards
};
// The words `pdftotext -bbox` finds on one page (1-based).
std::vector<PdfWord> pdfWords(const std::string& path, int page);
// The first word with that text, or nullptr.
const PdfWord* findWord(const std::vector<PdfWord>& words, const std::string& text);

// The decoded content of every content stream of a page of a file, in order.
std::vector<std::string> contentStreams(const std::string& path, int pageIndex);

}  // namespace hostapp::engine::testing
