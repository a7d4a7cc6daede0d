/*
 * Gives a document page labels that show the last text stamped on each page. This happens only
 * when the option is on, the document is open in the engine, and this run recorded stamps under
 * its system path. The current labels are merged with the stamped texts, and they are written only
 * if the result differs.
 */
#include "tables/stamped_page_labels.h"

#include "engine/page_labels.h"
#include "tables/host.h"
#include "tables/host_paths.h"

namespace hostapp::tables {

void labelStampedPages(Host& host, HostDocument& document) {
    if (!host.config().labelStampedPages || !document.engine) {
        return;
    }
    const StampedDocument* record = host.stampedTexts().find(systemPathOf(document.path));
    if (record == nullptr || record->stamps.empty()) {
        return;
    }
    // When a page has several stamps, only its last text counts.
    const std::map<int, std::string> stamped = record->textByPage();
    engine::Document& pdf = *document.engine;
    const std::vector<engine::PageLabel> labels =
        engine::labelsFollowingStamps(engine::currentPageLabels(pdf), stamped);
    // When the labels come out unchanged, nothing is written to the document.
    if (labels != engine::currentPageLabels(pdf)) {
        engine::writePageLabels(pdf, labels);
    }
}

}  // namespace hostapp::tables
