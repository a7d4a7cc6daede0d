#pragma once

#include <cstddef>

#include <qpdf/QPDF.hh>

// The depth of a document's page tree, measured before the library lists the pages: the library
// lists them recursively, one stack frame per level of /Pages nodes, so a hostile tree tens of
// thousands of levels deep exhausts the stack.
namespace hostapp::engine {

// Levels of /Pages nodes from the root down to the deepest one. Real trees are balanced and a
// few levels deep; even a tree that adds one level per page stays far below this.
inline constexpr std::size_t kMaxPageTreeDepth = 1000;

// Walks /Pages /Kids from the node the library starts at, without recursion and without changing
// the document, and gives the number of /Pages levels on the longest path (the root included;
// 0 when there is no page tree). A kid is a /Pages node when it is a dictionary with /Kids, as
// the library decides. Raises std::runtime_error for a tree deeper than kMaxPageTreeDepth and for
// a loop (which the library refuses as well); any other damage is left to the library.
std::size_t requireWalkablePageTree(QPDF& pdf);

}  // namespace hostapp::engine
