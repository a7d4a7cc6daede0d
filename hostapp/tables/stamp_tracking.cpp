#include "tables/stamp_tracking.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/stamp_removal.h"
#include "tables/host.h"
#include "win/sys/cp932.h"

namespace hostapp::tables {

void prepareStampedPage(Host& host, const HostDocument& document, const engine::Page& page) {
    if (!host.config().replaceOwnStamps || host.stampRecord().hasPage(document.path, page.index())) {
        return;
    }
    if (engine::removeOwnStamps(page.object()) > 0) {
        page.document().markModified();
    }
}

void noteStampedElement(Host& host, const HostDocument& document, const engine::Page& page,
                        const HostTextElement& element) {
    std::string bytes;
    std::optional<engine::Rect> box;
    for (const HostTextRun& run : element.runs) {
        if (!run.engine) {
            continue;
        }
        bytes += run.engine->bytes();
        const engine::Rect runBox = run.engine->boundingBox();
        box = !box ? runBox
                   : engine::Rect{std::min(box->left, runBox.left), std::min(box->bottom, runBox.bottom),
                                  std::max(box->right, runBox.right), std::max(box->top, runBox.top)};
    }
    if (!box) {
        return;
    }
    host.stampRecord().record(document.path, page.index(), win::sys::cp932ToUtf8(bytes), *box);
    try {
        host.stampChecks().check(document.path, page, *box, host.config().replaceOwnStamps);
    } catch (const std::exception&) {
        // A page whose boxes cannot be read is not checked; the stamp is on it all the same.
    }
}

}  // namespace hostapp::tables
