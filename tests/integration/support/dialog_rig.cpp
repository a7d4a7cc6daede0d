/*
 * Gives each dialog test a fresh documents folder and a reset plug-in state, and opens documents
 * through the host rig. The destructor closes every document that openDocument opened, then resets
 * the state again.
 */
#include "integration/support/dialog_rig.h"

#include <filesystem>
#include <utility>

#include "host/quillmark_pi_app.h"

namespace quillmark::testing {

DialogRig::DialogRig(hostapp::tables::HostConfig config) : rig(std::move(config)) {
    std::filesystem::create_directory(documentsFolder);
    theApp() = CQuillmarkPIApp();
}

DialogRig::~DialogRig() {
    for (hostsdk::Document document : opened_) rig.close(document);
    // What a test left in the plug-in's state does not reach the next one.
    theApp() = CQuillmarkPIApp();
}

hostsdk::Document DialogRig::openDocument(int pages, const std::string& name) {
    // Default-constructed pages name no media box, so writePdf makes each of them US Letter.
    return openDocument(std::vector<FixturePage>(static_cast<std::size_t>(pages)), name);
}

hostsdk::Document DialogRig::openDocument(const std::vector<FixturePage>& pages, const std::string& name) {
    documentPath = dir.file(name);
    writePdf(documentPath, pages);
    opened_.push_back(rig.open(documentPath));
    return opened_.back();
}

std::vector<win::ui::TranscriptEntry> DialogRig::messageBoxes() const {
    return ui.transcript().entriesOf(win::ui::TranscriptEntry::Kind::MessageBox);
}

}  // namespace quillmark::testing
