#pragma once

#include <string>
#include <vector>

// PDF files made in code for the integration tests, and the independent tools that read results.
namespace quillmark::testing {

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

struct PageSpec {
    double mediaBox[4] = {0, 0, 612, 792};  // llx lly urx ury, as the file writes it
    int rotate = 0;
    std::string content;  // may use Helvetica as /F1
};

// Writes a document of these pages (UTF-8 system path), streams uncompressed.
void writePdf(const std::string& path, const std::vector<PageSpec>& pages);

struct ToolResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs a shell command line.
ToolResult runTool(const std::string& commandLine);
std::string shellQuote(const std::string& text);

// One word as `pdftotext -bbox` reports it: page space of the displayed page, y downward, in points.
struct BoxWord {
    int page = 0;  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;  // UTF-8
};
std::vector<BoxWord> readWordBoxes(const std::string& pdfPath);

// Ascent and descent (as fractions of the font size) that the font descriptor of the first
// composite font on page `pageIndex` (from 0) declares.
struct FontMetrics {
    double ascent = 0;
    double descent = 0;
};
FontMetrics readCompositeFontMetrics(const std::string& pdfPath, int pageIndex);

// The page's content streams, in drawing order, decoded.
std::vector<std::string> readPageContents(const std::string& pdfPath, int pageIndex);

}  // namespace quillmark::testing
