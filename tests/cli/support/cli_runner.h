#pragma once

#include <string>
#include <utility>
#include <vector>

// Running the built `quillmark` as a user would, on PDF files made by the tests, and reading
// the results back with the independent tools (qpdf, pdftotext, pdffonts).
namespace quillmark::clitest {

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

// Writes a document with one page per entry (media box width and height in points); page k
// (from 1) shows "Page k" in Helvetica.
void writePdf(const std::string& path, const std::vector<std::pair<double, double>>& pageSizes);
// `count` A4 pages.
void writePdf(const std::string& path, int count);

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    std::string all() const { return out + err; }
};

// Runs the built quillmark with these arguments (and extra environment assignments such as
// "TZ=UTC"), standard error not a terminal.
CliRun runQuillmark(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});

// Runs a shell command line; answers its exit code and standard output.
std::pair<int, std::string> runTool(const std::string& commandLine);
std::string shellQuote(const std::string& text);

std::string readFile(const std::string& path);
// The text of one page (from 1) as pdftotext extracts it, white space runs made single spaces.
std::string pageText(const std::string& pdfPath, int page);
int pageCount(const std::string& pdfPath);
bool qpdfCheckPasses(const std::string& pdfPath);

// Where the word containing `text` lies on its page, as pdftotext -bbox reports it (points, y
// downward from the top of the displayed page); all -1 when there is none.
struct WordBox {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
};
WordBox findWord(const std::string& pdfPath, int page, const std::string& text);

}  // namespace quillmark::clitest
