/*
 * Runs the page numbering dialog. Text fields and check boxes move through the bound `values`
 * record, while the four combo boxes are read and written by hand. Every button is wired in the
 * constructor, some of them by handler functions kept with the settings files, the preview, the
 * file list, the name replacement and the page range. At opening the lists are filled, `values` is
 * written out, and then the built-in defaults and the registry's last settings are shown over it
 * in that order. readSettings, validate and the progress and run-button methods serve the
 * numbering run and the validation.
 */
#include "dialogs/page_numbering_dialog.h"

#include <algorithm>
#include <optional>

#include "compose/date_presets.h"
#include "compose/name_replacement_table.h"
#include "compose/render_date.h"
#include "compose/template_presets.h"
#include "dialogs/output_preview.h"
#include "dialogs/combo_text_exchange.h"
#include "dialogs/file_list_handler.h"
#include "dialogs/name_replacement_handler.h"
#include "dialogs/page_range_handler.h"
#include "dialogs/page_numbering_template.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "host/document_names.h"
#include "host/host_main_window.h"
#include "host/host_tables.h"
#include "host/quillmark_pi_app.h"
#include "hostsdk/host_error.h"
#include "hostsdk/pd_model.h"
#include "hostsdk/acro_view.h"
#include "settings/default_settings.h"
#include "settings/number_style.h"
#include "dialogs/registry_exchange.h"
#include "settings/registry_persistence.h"
#include "dialogs/settings_file_handlers.h"
#include "settings/settings_validation.h"
#include "dialogs/stored_controls.h"
#include "settings/stored_fields.h"
#include "dialogs/font_list.h"
#include "stamp/numbering_run.h"
#include "win/sys/local_time.h"
#include "win/ui/choosers.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::settings;
using namespace quillmark::compose;
using namespace quillmark::host;
using namespace quillmark::stamp;

namespace {

using win::ui::ControlEvent;
using win::ui::kChecked;
using win::ui::kUnchecked;

// The title of every message box this dialog and its validation show, including those placed over
// the host's main window.
constexpr char kMessageTitle[] = "Quillmark";
// Captions the file list button takes when the serial or the batch radio is clicked.
constexpr char kSerialCaption[] = "通し番号";
constexpr char kBatchCaption[] = "一括ナンバリング";

// The days the date picker offers.
constexpr win::sys::LocalDateTime kEarliestStampDay{1970, 1, 1, 0, 0, 0};
constexpr win::sys::LocalDateTime kLatestStampDay{3000, 12, 31, 23, 59, 59};

// Clamps to 0..255 before narrowing, so 300 gives 255 and -5 gives 0 instead of wrapping round to
// 44 and 251.
std::uint8_t colorComponent(std::int32_t value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

// Binds the controls and maps the messages at construction, so both are in place before the dialog
// opens.
CPageNumberingDialog::CPageNumberingDialog(hostsdk::Document document)
    : Dialog(pageNumberingTemplate()), document_(document) {
    bindControls();
    mapMessages();
}

CPageNumberingDialog::~CPageNumberingDialog() {
    // The list is emptied when the window goes away; this covers a list filled without it.
    releaseFontList(*this, kIdcFontList);
}

// ---- Data exchange ---------------------------------------------------------------------------

void CPageNumberingDialog::bindControls() {
    // Only text fields and check boxes are bound here; the combo boxes' texts are handled by
    // readControls and writeControls below.
    win::ui::DataExchange& exchange = bindings();
    exchange.bindText(kIdcSize, values.size);
    exchange.bindText(kIdcFromPage, values.from);
    exchange.bindText(kIdcToPage, values.to);
    exchange.bindText(kIdcStart, values.start);
    exchange.bindText(kIdcTotal, values.total);
    exchange.bindText(kIdcTop, values.top);
    exchange.bindText(kIdcLeft, values.left);
    exchange.bindText(kIdcRight, values.right);
    exchange.bindText(kIdcBottom, values.bottom);
    exchange.bindText(kIdcPosLeft, values.posLeft);
    exchange.bindText(kIdcPosTop, values.posTop);
    exchange.bindText(kIdcDateFormatHelp, values.dateFormatHelp);
    exchange.bindText(kIdcDateSample, values.dateSample);
    exchange.bindText(kIdcSettingsFileName, values.settingsFileName);
    exchange.bindCheck(kIdcFreePosition, values.freePosition);
    exchange.bindCheck(kIdcRotate, values.rotate);
    exchange.bindCheck(kIdcBackup, values.backup);
    exchange.bindCheck(kIdcSpread, values.spread);
    exchange.bindCheck(kIdcMultiFile, values.multiFile);
    exchange.bindCheck(kIdcReplaceNames, values.replaceNames);
}

void CPageNumberingDialog::readControls() {
    // The base exchange runs first and the combos follow, so one call brings every control's value
    // into `values`.
    Dialog::readControls();
    // A drop-down list's text is its selected item, an editable combo's the text of its edit part.
    values.font = itemText(kIdcFontList);
    values.pageType = itemText(kIdcPageType);
    values.dateFormat = itemText(kIdcDateFormat);
    values.format = itemText(kIdcFormat);
}

void CPageNumberingDialog::writeControls() {
    Dialog::writeControls();
    writeDropDownListText(*this, kIdcFontList, values.font);
    writeDropDownListText(*this, kIdcPageType, values.pageType);
    writeEditableComboText(*this, kIdcDateFormat, values.dateFormat);
    writeEditableComboText(*this, kIdcFormat, values.format);
}

// ---- Message map -----------------------------------------------------------------------------

void CPageNumberingDialog::mapMessages() {
    // Execute starts the numbering run; Close clears the remembered settings file name and ends
    // the dialog.
    on(kIdcExecute, ControlEvent::Clicked, [this] { OnBnClickedOk(); });
    on(kIdcClose, ControlEvent::Clicked, [this] { OnBnClickedCancel(); });
    // Both vertical radios share one handler, which checks for itself which radio is on.
    for (int radio : {kIdcHeader, kIdcFooter}) {
        on(radio, ControlEvent::Clicked, [this] { OnBnClickedVerticalRadio(); });
    }
    for (int radio : {kIdcAlignLeft, kIdcAlignCenter, kIdcAlignRight}) {
        on(radio, ControlEvent::Clicked, [this] { OnBnClickedHorizontalRadio(); });
    }
    on(kIdcFreePosition, ControlEvent::Clicked, [this] { OnBnClickedFreePosition(); });
    on(kIdcMultiFile, ControlEvent::Clicked, [this] { OnBnClickedMultiFile(); });
    on(kIdcSerial, ControlEvent::Clicked, [this] { OnBnClickedSerialOrBatch(); });
    on(kIdcBatch, ControlEvent::Clicked, [this] { OnBnClickedSerialOrBatch(); });
    on(kIdcReplaceNames, ControlEvent::Clicked, [this] { OnBnClickedReplaceNames(); });
    on(kIdcColorButton, ControlEvent::Clicked, [this] { OnBnClickedColor(); });
    on(kIdcDateSampleButton, ControlEvent::Clicked, [this] { OnBnClickedDateSample(); });
    on(kIdcDatePicker, ControlEvent::DropDown, [this] { OnDtnDropDownDatePicker(); });
    // The color button is drawn from colorButton's own red, green and blue, which OnBnClickedColor
    // changes.
    setOwnerDraw(kIdcColorButton, [this](const win::ui::DrawItemRequest& request) { colorButton.DrawItem(request); });

    // The buttons whose work lives with the settings files, the preview, the file list, the
    // name replacement rules and the page size list.
    addSettingsFileHandlers(*this);
    addOutputPreviewHandler(*this);
    addFileListHandler(*this);
    addNameReplacementHandler(*this);
    addPageRangeHandler(*this);
}

// ---- Opening ---------------------------------------------------------------------------------

bool CPageNumberingDialog::onInitDialog() {
    theApp().currentDocumentPath = GetPDFPathName(document_);

    // All four lists are filled before writeControls below writes their texts.
    SetFontList(*this, kIdcFontList);
    // Index 0 of the subset list reads back as PageSubset::All in readSettings.
    setCurrentSelection(kIdcSubset, 0);
    fillNumberStyleList();
    fillPresetList(kIdcFormat, kTemplatePresets);
    fillPresetList(kIdcDateFormat, datePresets());

    // Both texts reach their fields through `values` when writeControls runs below.
    values.dateFormatHelp = dateFormatHelpText();
    values.settingsFileName = theApp().settingsFileName;

    // The dialog opens with several-files off, so the file list button and both radios start
    // disabled, and serial is the checked radio. OnBnClickedMultiFile enables them when the box is
    // ticked.
    values.multiFile = kUnchecked;
    enableItem(kIdcFileList, false);
    enableItem(kIdcSerial, false);
    enableItem(kIdcBatch, false);
    checkRadioButton(kIdcSerial, kIdcBatch, kIdcSerial);

    // The progress line stays hidden until showProgressLine puts it in place of the settings file
    // name.
    showItem(kIdcProgress, false);

    // The replacement button stays disabled until OnBnClickedReplaceNames sees the box ticked.
    values.replaceNames = kUnchecked;
    enableItem(kIdcNameReplacement, false);

    // Writes `values` out before the stored fields, so the defaults and then the registry override
    // what was just shown.
    writeControls();
    // The built-in defaults, then the last used settings over them.
    const NumberingSettings defaults = defaultSettings(documentPageCount(), win::sys::currentPointInTime());
    showStoredFields(*this, storedFieldsOf(defaults), MissingListEntry::KeepsSelection);
    loadSettingsFromRegistry(*this);
    // The focus goes to the first control in tab order that takes it, the font list.
    return true;
}

int CPageNumberingDialog::documentPageCount() const {
    const HostTables& host = hostTables();
    // Without the host's document table or a document, the count is 0.
    if (!host.pdModel || document_ == nullptr) {
        return 0;
    }
    try {
        // A negative count is clamped, so -1 gives 0. A host error also gives 0, so it does not
        // stop the opening.
        return std::max(host.pdModel->pageCount(document_), 0);
    } catch (const hostsdk::HostError&) {
        return 0;
    }
}

void CPageNumberingDialog::fillNumberStyleList() {
    // One entry per style in kNumberStyles order, each with its text from the string table.
    for (NumberStyle style : kNumberStyles) {
        addString(kIdcPageType, loadString(numberStyleStringId(style)));
    }
}

void CPageNumberingDialog::fillPresetList(int comboId, std::span<const std::string_view> presets) {
    // The presets are appended in the order given, so each one's index is its position in the
    // span.
    for (std::string_view preset : presets) {
        addString(comboId, std::string(preset));
    }
}

void CPageNumberingDialog::onDestroy() {
    // Releases the held font names when the window goes away; the destructor repeats the call.
    releaseFontList(*this, kIdcFontList);
}

// ---- Enabling rules --------------------------------------------------------------------------

void CPageNumberingDialog::applyVerticalRule() {
    // Header enables the top distance and footer the bottom one; with neither checked, both fields
    // keep their state.
    if (isButtonChecked(kIdcHeader) == kChecked) {
        enableItem(kIdcTop, true);
        enableItem(kIdcBottom, false);
    } else if (isButtonChecked(kIdcFooter) == kChecked) {
        enableItem(kIdcTop, false);
        enableItem(kIdcBottom, true);
    }
}

void CPageNumberingDialog::applyHorizontalRule() {
    if (isButtonChecked(kIdcAlignLeft) == kChecked) {
        enableItem(kIdcLeft, true);
        enableItem(kIdcRight, false);
    } else if (isButtonChecked(kIdcAlignCenter) == kChecked) {
        enableItem(kIdcLeft, false);
        enableItem(kIdcRight, false);
    } else if (isButtonChecked(kIdcAlignRight) == kChecked) {
        enableItem(kIdcLeft, false);
        enableItem(kIdcRight, true);
    }
}

void CPageNumberingDialog::applyFreePositionRule() {
    // Reads first so that values.freePosition holds the box's new state.
    readControls();
    const bool freePosition = values.freePosition == kChecked;
    enableItem(kIdcPosLeft, freePosition);
    enableItem(kIdcPosTop, freePosition);
    for (int radio : {kIdcHeader, kIdcFooter, kIdcAlignLeft, kIdcAlignCenter, kIdcAlignRight}) {
        enableItem(radio, !freePosition);
    }
    // Free position disables all four distances. Otherwise the radios decide which come back; for
    // example, header with right alignment enables top and right.
    if (freePosition) {
        for (int distance : {kIdcTop, kIdcBottom, kIdcLeft, kIdcRight}) {
            enableItem(distance, false);
        }
        return;
    }
    applyVerticalRule();
    applyHorizontalRule();
}

void CPageNumberingDialog::refreshDateSample() {
    // Reads first so the sample uses the format as typed; a picker with no date gives an empty
    // sample.
    readControls();
    const std::optional<std::int64_t> picked = dateTime(kIdcDatePicker);
    setItemText(kIdcDateSample, picked ? renderDate(*picked, values.dateFormat) : std::string());
}

// ---- Handlers --------------------------------------------------------------------------------

void CPageNumberingDialog::OnBnClickedOk() { runNumbering(*this); }

void CPageNumberingDialog::OnBnClickedCancel() {
    theApp().settingsFileName.clear();
    endDialog(win::ui::kIdCancel);
}

void CPageNumberingDialog::OnBnClickedVerticalRadio() { applyVerticalRule(); }

void CPageNumberingDialog::OnBnClickedHorizontalRadio() { applyHorizontalRule(); }

void CPageNumberingDialog::OnBnClickedFreePosition() { applyFreePositionRule(); }

void CPageNumberingDialog::OnBnClickedMultiFile() {
    // Reads first so that writeControls at the end does not put back stale texts.
    readControls();
    const bool several = values.multiFile == kChecked;
    enableItem(kIdcFileList, several);
    // With several files, the total and last page are emptied and disabled. Unticking enables them
    // again but leaves them empty; the old values are not restored.
    if (several) {
        values.total.clear();
        values.to.clear();
    }
    enableItem(kIdcTotal, !several);
    enableItem(kIdcToPage, !several);
    enableItem(kIdcSerial, several);
    enableItem(kIdcBatch, several);
    // The names of the replacement dialog depend on the files that take part.
    markForRebuild(theApp().nameReplacementTable);
    writeControls();
}

void CPageNumberingDialog::OnBnClickedSerialOrBatch() {
    // With neither radio checked, the caption stays as it is.
    if (isButtonChecked(kIdcSerial) == kChecked) {
        setItemText(kIdcFileList, kSerialCaption);
    } else if (isButtonChecked(kIdcBatch) == kChecked) {
        setItemText(kIdcFileList, kBatchCaption);
    }
}

void CPageNumberingDialog::OnBnClickedReplaceNames() {
    readControls();
    // Reads first to get the box's new state.
    enableItem(kIdcNameReplacement, values.replaceNames == kChecked);
    writeControls();
}

void CPageNumberingDialog::OnBnClickedColor() {
    // The chooser starts from the current color, clamped to 0..255.
    const win::ui::Rgb current{colorComponent(colorButton.red), colorComponent(colorButton.green),
                               colorComponent(colorButton.blue)};
    const std::optional<win::ui::Rgb> chosen = win::ui::chooseColor({handle(), current});
    // A cancelled chooser leaves the color unchanged.
    if (!chosen) {
        return;
    }
    colorButton.red = chosen->red;
    colorButton.green = chosen->green;
    colorButton.blue = chosen->blue;
    // Repaints so the owner-drawn button shows the new color.
    invalidate();
}

void CPageNumberingDialog::OnBnClickedDateSample() { refreshDateSample(); }

void CPageNumberingDialog::OnDtnDropDownDatePicker() {
    // The range is set each time the picker drops down.
    setDateRange(kIdcDatePicker, win::sys::pointInTimeOf(kEarliestStampDay), win::sys::pointInTimeOf(kLatestStampDay));
}

// ---- What the numbering run and validation need ----------------------------------------------

NumberingSettings CPageNumberingDialog::readSettings() {
    readControls();
    // Builds the settings from the controls just read into `values`.
    NumberingSettings settings = readStoredControls(*this);
    // The run draws with 0..255; a loaded settings file may have set the button outside.
    settings.colorR = colorComponent(settings.colorR);
    settings.colorG = colorComponent(settings.colorG);
    settings.colorB = colorComponent(settings.colorB);

    // Subset index 1 gives even pages and 2 odd pages; any other index, 0 included, gives all
    // pages.
    switch (currentSelection(kIdcSubset)) {
        case 1: settings.subset = PageSubset::Even; break;
        case 2: settings.subset = PageSubset::Odd; break;
        default: settings.subset = PageSubset::All; break;
    }
    settings.multiFile = values.multiFile == kChecked;
    // Serial unless batch is checked, so with neither radio checked the run is serial.
    settings.serial = isButtonChecked(kIdcBatch) != kChecked;
    settings.replaceNames = values.replaceNames == kChecked;
    // A picker without a date stamps the current time.
    settings.stampTime = dateTime(kIdcDatePicker).value_or(win::sys::currentPointInTime());
    return settings;
}

ValidationContext CPageNumberingDialog::validationContext() {
    ValidationContext context;
    // The lambdas capture this, so the context stays valid only while the dialog exists.
    context.documentPageCount = [this] { return documentPageCount(); };
    context.fileList = &theApp().fileList;
    context.fontNameOf = [this](const std::string& shownFont) {
        return fontNameForShownFont(*this, kIdcFontList, shownFont);
    };
    context.showDialogMessage = [this](const std::string& text) {
        Dialog::messageBox(text, kMessageTitle, win::ui::kMbOk | win::ui::kMbIconInformation);
    };
    // These messages go to the host's main window instead of the dialog, under the same title.
    context.showMainWindowMessage = [](const std::string& text) {
        win::ui::showMessageBox(hostMainWindow(), text, kMessageTitle, win::ui::kMbOk | win::ui::kMbIconInformation);
    };
    context.focusControl = [this](int controlId) { setFocus(controlId); };
    return context;
}

bool CPageNumberingDialog::validate(NumberingSettings& settings) {
    // validateSettings takes the settings by reference, so it may adjust them for the caller.
    return validateSettings(settings, validationContext());
}

void CPageNumberingDialog::saveSettingsToRegistry() { dialogs::saveSettingsToRegistry(*this); }

void CPageNumberingDialog::setRunButtonsEnabled(bool enabled) {
    // Execute and Close are disabled and enabled together.
    enableItem(kIdcExecute, enabled);
    enableItem(kIdcClose, enabled);
    // Button 3 belongs to the several-files option: it comes back only while that is ticked.
    enableItem(kIdcFileList, enabled && isButtonChecked(kIdcMultiFile) == kChecked);
}

void CPageNumberingDialog::showProgressLine(bool shown) {
    // The progress line and the settings file name share their place: this shows one and hides the
    // other.
    showItem(kIdcSettingsFileName, !shown);
    showItem(kIdcProgress, shown);
}

void CPageNumberingDialog::setProgressText(const std::string& text) { setItemText(kIdcProgress, text); }

int CPageNumberingDialog::messageBox(const std::string& text, unsigned style) {
    // The dialog's message box, always under the fixed title.
    return Dialog::messageBox(text, kMessageTitle, style);
}

}  // namespace quillmark::dialogs
