// Page trees deep enough to take the PDF library's recursive page listing past the stack are
// measured without recursion and refused before the library walks them.
#include "engine/page_tree_depth.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/document.h"
#include "engine/engine_error.h"
#include "hostapp/engine/support/pdf_fixtures.h"
#include "support/pdf/raw_pdf.h"

namespace hostapp::engine {
namespace {

using testing::TempDir;
using testsupport::rawDeepPageTreePdf;
using testsupport::rawPdf;

constexpr int kLimit = static_cast<int>(kMaxPageTreeDepth);

std::string ref(int number) { return std::to_string(number) + " 0 R"; }

const char kPage[] = "<< /Type /Page /MediaBox [0 0 200 200] >>";

// `levels` /Pages nodes, each listing the one below twice, the last one listing the page.
std::string sharedNodes(int levels) {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
    for (int node = 2; node < levels + 2; ++node) {
        objects.push_back("<< /Type /Pages /Kids [" + ref(node + 1) + " " + ref(node + 1) + "] >>");
    }
    objects.push_back(kPage);
    return rawPdf(objects);
}

// A three-level tree whose lowest node lists the root again.
std::string loopingTree() {
    return rawPdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] >>",
                   "<< /Type /Pages /Kids [4 0 R] /Parent 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Parent 3 0 R >>",
                   kPage});
}

// A /Pages node written directly inside the root's /Kids, with a direct page in it.
std::string directNode() {
    return rawPdf({"<< /Type /Catalog /Pages 2 0 R >>",
                   "<< /Type /Pages /Kids [<< /Type /Pages /Kids [3 0 R " + std::string(kPage) + "] >>] >>", kPage});
}

TEST(PageTreeDepth, MeasuresTheLevelsTheLibraryWouldRecurseThrough) {
    struct Case {
        const char* name;
        std::string pdf;
        std::size_t depth;
        std::size_t pages;  // as the library lists them afterwards
    };
    const std::vector<Case> cases = {
        {"one level", rawDeepPageTreePdf(1), 1, 1},
        {"the deepest tree taken", rawDeepPageTreePdf(kLimit), kMaxPageTreeDepth, 1},
        {"direct node", directNode(), 2, 2},
        {"catalog naming the page: the library climbs /Parent to the root", rawDeepPageTreePdf(5, true), 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile(c.name, c.pdf.data(), c.pdf.size());
        EXPECT_EQ(c.depth, requireWalkablePageTree(pdf));
        EXPECT_EQ(c.pages, pdf.getAllPages().size());
    }
}

TEST(PageTreeDepth, HostileTreesAreRefusedAsDamagedAndLeftAsTheyWere) {
    struct Hostile {
        const char* name;
        std::string pdf;
    };
    const std::vector<Hostile> cases = {
        {"one level too deep", rawDeepPageTreePdf(kLimit + 1)},
        {"deep enough to exhaust the stack", rawDeepPageTreePdf(40000)},
        {"deep tree above the page the catalog names", rawDeepPageTreePdf(40000, true)},
        {"nodes reached along many paths", sharedNodes(64)},
        {"loop", loopingTree()},
    };
    TempDir dir;
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("hostile.pdf");
        testing::writeFileBytes(path, c.pdf);
        try {
            Document::open(path);
            ADD_FAILURE() << "opened";
        } catch (const EngineError& error) {
            EXPECT_EQ(EngineErrorCode::DamagedFile, error.code()) << error.what();
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_EQ(c.pdf, testing::readFileBytes(path));
    }
}

}  // namespace
}  // namespace hostapp::engine
