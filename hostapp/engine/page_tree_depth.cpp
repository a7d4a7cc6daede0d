#include "engine/page_tree_depth.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace hostapp::engine {

namespace {

bool isPagesNode(QPDFObjectHandle node) {
    return node.isDictionary() && node.hasKey("/Kids");
}

// The node the library starts from: /Root /Pages, or the node its /Parent chain leads to, as
// the library corrects a catalog that points into the tree.
QPDFObjectHandle treeRoot(QPDF& pdf) {
    QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
    std::set<QPDFObjGen> seen;
    while (pages.isDictionary() && pages.hasKey("/Parent")) {
        if (!seen.insert(pages.getObjGen()).second) {
            break;
        }
        pages = pages.getKey("/Parent");
    }
    return pages;
}

// One /Pages node on the path being walked.
struct Frame {
    QPDFObjectHandle node;
    QPDFObjectHandle kids;
    int next = 0;
    int count = 0;
    std::size_t below = 0;  // levels under the node found so far

    explicit Frame(QPDFObjectHandle pagesNode)
        : node(pagesNode), kids(pagesNode.getKey("/Kids")), count(kids.isArray() ? kids.getArrayNItems() : 0) {}
};

// A depth-first walk with an explicit stack. A node reached again along another path adds the
// depth measured the first time, so every node is walked once whatever the tree's shape.
class PageTreeWalk {
public:
    std::size_t run(QPDFObjectHandle root) {
        enter(root);
        while (true) {
            Frame& top = path_.back();
            if (top.next < top.count) {
                visitKid(top, top.kids.getArrayItem(top.next++));
                continue;
            }
            const std::size_t depth = leave(top);
            if (path_.empty()) {
                return depth;
            }
            path_.back().below = std::max(path_.back().below, depth);
        }
    }

private:
    void visitKid(Frame& parent, QPDFObjectHandle kid) {
        if (!isPagesNode(kid)) {
            return;
        }
        if (kid.isIndirect()) {
            auto measured = measured_.find(kid.getObjGen());
            if (measured != measured_.end()) {
                parent.below = std::max(parent.below, measured->second);
                return;
            }
            if (onPath_.count(kid.getObjGen()) != 0) {
                throw std::runtime_error("ページツリーが循環しています");
            }
        }
        enter(kid);
    }

    void enter(QPDFObjectHandle node) {
        if (path_.size() >= kMaxPageTreeDepth) {
            throw std::runtime_error("ページツリーの階層が深すぎます (" + std::to_string(kMaxPageTreeDepth) +
                                     " 段を超えています)");
        }
        if (node.isIndirect()) {
            onPath_.insert(node.getObjGen());
        }
        path_.emplace_back(node);
    }

    // Takes the finished node off the path and gives its depth, its own level included.
    std::size_t leave(const Frame& frame) {
        const std::size_t depth = frame.below + 1;
        if (frame.node.isIndirect()) {
            onPath_.erase(frame.node.getObjGen());
            measured_[frame.node.getObjGen()] = depth;
        }
        path_.pop_back();
        return depth;
    }

    std::vector<Frame> path_;
    std::set<QPDFObjGen> onPath_;
    std::map<QPDFObjGen, std::size_t> measured_;
};

}  // namespace

std::size_t requireWalkablePageTree(QPDF& pdf) {
    QPDFObjectHandle root = treeRoot(pdf);
    if (!isPagesNode(root)) {
        return 0;
    }
    return PageTreeWalk().run(root);
}

}  // namespace hostapp::engine
