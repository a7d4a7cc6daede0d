#pragma once

#include <string>
#include <vector>

#include "hostsdk/types.h"
#include "settings/numbering_settings.h"
#include "settings/validation_context.h"
#include "stamp/numbering_run_view.h"
#include "win/ui/message_box.h"
#include "support/plugin_layers.h"

// The page numbering dialog as a numbering run sees it, played by a test: it supplies settings,
// validates them against the real host's page count, answers the confirmation, and records
// everything the run shows, together with the state of the buttons and the progress line at
// that moment. Message boxes the plug-in shows elsewhere (the host error report) are recorded too.
namespace quillmark::testing {

struct RecordedMessage {
    std::string text;  // code page 932
    unsigned style = 0;
    bool ownedByDialog = false;  // false: the host's main window (or another owner)
    bool buttonsEnabled = true;
    bool progressShown = false;
};

class RecordingRunView : public NumberingRunView {
public:
    RecordingRunView(hostsdk::Document document, settings::NumberingSettings settings);
    ~RecordingRunView() override;
    RecordingRunView(const RecordingRunView&) = delete;
    RecordingRunView& operator=(const RecordingRunView&) = delete;

    hostsdk::Document document() const override { return document_; }
    settings::NumberingSettings readSettings() override;
    bool validate(settings::NumberingSettings& settings) override;
    void saveSettingsToRegistry() override;
    void setRunButtonsEnabled(bool enabled) override;
    void showProgressLine(bool shown) override;
    void setProgressText(const std::string& text) override;
    int messageBox(const std::string& text, unsigned style) override;

    // What readSettings gives; `font` is taken as both the shown name and the font's own name.
    settings::NumberingSettings settings;
    // The answer to a Yes/No box.
    int confirmationAnswer = win::ui::kIdYes;

    // Everything in order: "buttons on", "buttons off", "progress shown", "progress hidden",
    // "progress: <text>", "message: <text>", "registry", "focus <id>".
    std::vector<std::string> events;
    std::vector<RecordedMessage> messages;
    std::vector<std::string> progressTexts;
    bool buttonsEnabled = true;
    bool progressShown = false;
    // Progress texts set while the buttons were enabled (a run must disable them first).
    int progressWithButtonsEnabled = 0;

    // The texts of the recorded messages, in order.
    std::vector<std::string> messageTexts() const;

private:
    void record(const std::string& text, unsigned style, bool ownedByDialog);

    hostsdk::Document document_;
    win::ui::MessageBoxPresenter previousPresenter_;
};

// The text of every page of a PDF as pdftotext extracts it, surrounding white space trimmed.
std::vector<std::string> pageTexts(const std::string& utf8Path);

// Writes a document of `pageCount` empty A4 pages.
void writeBlankPdf(const std::string& utf8Path, int pageCount);

}  // namespace quillmark::testing
