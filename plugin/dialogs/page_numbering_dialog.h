#pragma once

#include <span>
#include <string>
#include <string_view>

#include "dialogs/color_button.h"
#include "hostsdk/types.h"
#include "settings/numbering_settings.h"
#include "settings/validation_context.h"
#include "stamp/numbering_run_view.h"
#include "win/ui/dialog.h"

// The plug-in's main dialog: one control for every numbering setting, built-in defaults and
// then the last used settings, the enabling rules between the controls, and the buttons that
// lead to the numbering run and the other dialogs. It stays open after a run.
namespace quillmark {

class CPageNumberingDialog : public win::ui::Dialog, public NumberingRunView {
public:
    // The values exchanged with the controls all at once (readControls / writeControls). Radio
    // buttons, the subset list, the date picker and the colour are read and set directly.
    struct ControlValues {
        std::string font;        // 1000, the shown font name
        std::string size;        // 1001
        std::string from;        // 1006
        std::string to;          // 1008
        std::string start;       // 1004
        std::string total;       // 1005
        std::string top;         // 1022
        std::string left;        // 1024
        std::string right;       // 1025
        std::string bottom;      // 1023
        std::string posLeft;     // 1002
        std::string posTop;      // 1003
        std::string dateFormatHelp;    // 1029
        std::string dateSample;        // 1030
        std::string settingsFileName;  // 1053
        std::string pageType;    // 1012
        std::string dateFormat;  // 1028, the text of its edit part
        std::string format;      // 1032, the text of its edit part
        int freePosition = 0;    // 1021: 0 cleared, 1 ticked
        int rotate = 0;          // 1026
        int backup = 0;          // 1033
        int spread = 0;          // 1040
        int multiFile = 0;       // 1057
        int replaceNames = 0;    // 1080
    };

    // `document` is the host's open document the dialog works on; the host owns it.
    explicit CPageNumberingDialog(hostsdk::Document document);
    ~CPageNumberingDialog() override;

    ControlValues values;
    CColorButton colorButton;

    // Data exchange: every bound control into `values`, and back. Drop-down lists select the
    // first item that begins with the value; the editable combos keep their text as it is.
    void readControls();
    void writeControls();

    // The page count of the dialog's document, asked of the host (0 when it cannot tell).
    int documentPageCount() const;

    // Enabling rules.
    void applyVerticalRule();
    void applyHorizontalRule();
    void applyFreePositionRule();
    // The date sample field 1030 shows the picker's date in the date format.
    void refreshDateSample();
    // What settings validation needs of this dialog.
    ValidationContext validationContext();

    // Handlers of the message map.
    void OnBnClickedOk();
    void OnBnClickedCancel();
    void OnBnClickedVerticalRadio();
    void OnBnClickedHorizontalRadio();
    void OnBnClickedFreePosition();
    void OnBnClickedMultiFile();
    void OnBnClickedSerialOrBatch();
    void OnBnClickedReplaceNames();
    void OnBnClickedColor();
    void OnBnClickedDateSample();
    void OnDtnDropDownDatePicker();

    // NumberingRunView.
    hostsdk::Document document() const override { return document_; }
    NumberingSettings readSettings() override;
    bool validate(NumberingSettings& settings) override;
    void saveSettingsToRegistry() override;
    void setRunButtonsEnabled(bool enabled) override;
    void showProgressLine(bool shown) override;
    void setProgressText(const std::string& text) override;
    using Dialog::messageBox;
    int messageBox(const std::string& text, unsigned style) override;

protected:
    bool onInitDialog() override;
    void onDestroy() override;

private:
    void bindControls();
    void mapMessages();
    void fillNumberStyleList();
    void fillPresetList(int comboId, std::span<const std::string_view> presets);

    hostsdk::Document document_;
};

}  // namespace quillmark
