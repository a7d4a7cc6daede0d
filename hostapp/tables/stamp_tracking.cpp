#include "tables/stamp_tracking.h"

#include <exception>
#include <optional>

#include "engine/stamp_removal.h"
#include "tables/host.h"
#include "tables/host_paths.h"
#include "tables/stamped_texts.h"

namespace hostapp::tables {

void prepareStampedPage(Host& host, const HostDocument& document, const engine::Page& page) {
    if (!host.config().replaceOwnStamps) {
        return;
    }
    const StampedDocument* stamped = host.stampedTexts().find(systemPathOf(document.path));
    if (stamped != nullptr && stamped->hasPage(page.index())) {
        return;  // this run stamped the page already
    }
    if (engine::removeOwnStamps(page.object()) > 0) {
        page.document().markModified();
    }
}

void noteStampedElement(Host& host, const HostDocument& document, const engine::Page& page,
                        const HostTextElement& element) {
    std::optional<StampedText> stamp = stampOfElement(element, page.index());
    if (!stamp) {
        return;
    }
    const engine::Rect box = stamp->box;
    host.stampedTexts().record(systemPathOf(document.path), document.engine->pageCount(), std::move(*stamp));
    try {
        host.stampChecks().check(document.path, page, box, host.config().replaceOwnStamps);
    } catch (const std::exception&) {
        // A page whose boxes cannot be read is not checked; the stamp is on it all the same.
    }
}

}  // namespace hostapp::tables
