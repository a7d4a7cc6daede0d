#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/geometry.h"

// PDF files made in code for the tests: a page tree with inherited or own values, Helvetica as
// /F1 for the pages' text, streams left uncompressed so that a file's bytes can be searched.
namespace testsupport {

using hostapp::engine::Rect;

// One page of a fixture document.
struct FixturePage {
    std::string content = {};                  // the page's content stream
    std::optional<Rect> mediaBox = {};         // none: inherited from the page tree
    std::optional<long long> rotate = {};      // none: inherited (or absent)
};

// Where the Helvetica /F1 resources stand.
enum class FixtureResources {
    PageTree,  // on the page tree node, with an indirect /Font dictionary, shared by all pages
    EachPage,  // a direct /Resources dictionary on every page, all naming the same font object
};

// A whole document: its pages and what their page tree gives them.
struct FixtureDocument {
    std::vector<FixturePage> pages;
    std::optional<Rect> inheritedMediaBox;  // on the page tree node above the pages
    std::optional<long long> inheritedRotate;
    bool nestedTree = false;                // pages under an intermediate /Pages node that carries the inherited values
    FixtureResources resources = FixtureResources::PageTree;
};

struct FixtureEncryption {
    std::string userPassword;
    std::string ownerPassword;
    bool allowModify = true;
};

// Writes the document described (UTF-8 system path).
void writeFixture(const std::string& path, const FixtureDocument& document,
                  const std::optional<FixtureEncryption>& encryption = std::nullopt);

// A page content that shows `text` in Helvetica (/F1) at x, y, 12 points.
std::string showTextContent(const std::string& text, double x = 72, double y = 720);

}  // namespace testsupport
