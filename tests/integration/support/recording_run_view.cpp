/*
 * Plays the numbering dialog over plain fields. validate runs the real validation, with a context
 * whose page count comes from the host and whose messages and focus changes are recorded. Each
 * button, progress and message call appends to events. The constructor installs a presenter so
 * that message boxes shown outside this view are recorded as not owned by the dialog; the
 * destructor restores the previous presenter.
 */
#include "integration/support/recording_run_view.h"

#include <utility>

#include "host/host_tables.h"
#include "host/quillmark_pi_app.h"
#include "integration/support/pdf_files.h"
#include "settings/settings_validation.h"

namespace quillmark::testing {

RecordingRunView::RecordingRunView(hostsdk::Document document, NumberingSettings initial)
    : settings(std::move(initial)), document_(document) {
    previousPresenter_ = win::ui::setMessageBoxPresenter([this](const win::ui::MessageBoxRequest& request) {
        record(request.text, request.style, false);
        return win::ui::kIdOk;  // only OK boxes come this way (the error report)
    });
}

RecordingRunView::~RecordingRunView() { win::ui::setMessageBoxPresenter(previousPresenter_); }

NumberingSettings RecordingRunView::readSettings() { return settings; }

bool RecordingRunView::validate(NumberingSettings& toValidate) {
    ValidationContext context;
    // The page count is read from the host when validation runs, so it reflects the document as it
    // is at that moment.
    context.documentPageCount = [this] { return hostTables().pdModel->pageCount(document_); };
    context.fileList = &theApp().fileList;
    // Any non-empty shown name stands for the font's own name; an empty one means no font.
    context.fontNameOf = [](const std::string& shownFont) -> std::optional<std::string> {
        if (shownFont.empty()) return std::nullopt;
        return shownFont;
    };
    context.showDialogMessage = [this](const std::string& text) { record(text, win::ui::kMbIconInformation, true); };
    context.showMainWindowMessage = [this](const std::string& text) {
        record(text, win::ui::kMbIconInformation, false);
    };
    context.focusControl = [this](int id) { events.push_back("focus " + std::to_string(id)); };
    return validateSettings(toValidate, context);
}

void RecordingRunView::saveSettingsToRegistry() { events.push_back("registry"); }

void RecordingRunView::setRunButtonsEnabled(bool enabled) {
    buttonsEnabled = enabled;
    events.push_back(enabled ? "buttons on" : "buttons off");
}

void RecordingRunView::showProgressLine(bool shown) {
    progressShown = shown;
    events.push_back(shown ? "progress shown" : "progress hidden");
}

void RecordingRunView::setProgressText(const std::string& text) {
    // Counted before the text is stored, so a run that sets progress before disabling the buttons
    // leaves a non-zero count.
    if (buttonsEnabled) ++progressWithButtonsEnabled;
    progressTexts.push_back(text);
    events.push_back("progress: " + text);
}

int RecordingRunView::messageBox(const std::string& text, unsigned style) {
    record(text, style, true);
    // Only the button bits decide: a Yes/No box gets confirmationAnswer, and any other style is
    // answered OK.
    if ((style & win::ui::kMbButtonMask) == win::ui::kMbYesNo) return confirmationAnswer;
    return win::ui::kIdOk;
}

std::vector<std::string> RecordingRunView::messageTexts() const {
    std::vector<std::string> texts;
    for (const RecordedMessage& message : messages) texts.push_back(message.text);
    return texts;
}

void RecordingRunView::record(const std::string& text, unsigned style, bool ownedByDialog) {
    // Each message keeps a snapshot of the buttons and progress state from the moment it was
    // shown.
    messages.push_back({text, style, ownedByDialog, buttonsEnabled, progressShown});
    events.push_back("message: " + text);
}

std::vector<std::string> pageTexts(const std::string& utf8Path) {
    const ToolResult result = runTool("pdftotext -enc UTF-8 " + shellQuote(utf8Path) + " -");
    std::vector<std::string> pages;
    std::string current;
    auto flush = [&] {
        const std::size_t begin = current.find_first_not_of(" \t\r\n");
        const std::size_t end = current.find_last_not_of(" \t\r\n");
        // A page holding only white space becomes empty; otherwise both ends are trimmed, e.g. "
        // 3/10\n" gives "3/10".
        pages.push_back(begin == std::string::npos ? std::string() : current.substr(begin, end - begin + 1));
        current.clear();
    };
    for (char c : result.output) {
        if (c == '\f') {
            flush();
        } else {
            current += c;
        }
    }
    return pages;  // pdftotext ends every page with a form feed
}

void writeBlankPdf(const std::string& utf8Path, int pageCount) {
    const FixturePage a4{"", Rect{0, 0, 595, 842}};
    writePdf(utf8Path, std::vector<FixturePage>(static_cast<std::size_t>(pageCount), a4));
}

}  // namespace quillmark::testing
