/*
 * Defines the layout and behaviour of the version and help dialog. The constructor wires the link
 * label and the help button to their handlers. onInitDialog then sets the white background, the
 * link colour, the title and maker fonts and the version text, which OnCtlColor and the font map
 * read while the dialog is open. OnSetCursor shows a hand over the link, and onDestroy clears this
 * state and resets the cursor before the base class runs.
 */
#include "dialogs/version_dialog.h"

#include "resources/bitmaps.h"
#include "resources/string_table.h"
#include "resources/version_dialog_ids.h"
#include "host/help_and_environment.h"
#include "win/sys/shell_open.h"

namespace quillmark::dialogs {

using namespace quillmark::resources;
using namespace quillmark::host;

namespace {

using win::ui::ColorRequester;
using win::ui::ControlColors;
using win::ui::ControlKind;
using win::ui::ControlTemplate;
using win::ui::CursorShape;
using win::ui::kAnsiCharSet;
using win::ui::kDraftQuality;
using win::ui::kFontWeightBold;
using win::ui::kNoControlId;
using win::ui::kShiftJisCharSet;
using win::ui::LogicalFont;

// Used for both the maker name and the link text.
constexpr win::ui::Rgb kLinkColor{0, 0, 205};
constexpr char kLinkPrefix[] = "URL: ";

// Picture controls carry no control id; they show the bitmap resource given by imageId.
ControlTemplate picture(int imageId, int x, int y, int width, int height) {
    ControlTemplate control{kNoControlId, ControlKind::Picture, "", x, y, width, height};
    control.imageId = imageId;
    return control;
}

}  // namespace

const win::ui::DialogTemplate& versionDialogTemplate() {
    // Built once on the first call and shared by every dialog made from it.
    static const win::ui::DialogTemplate layout{
        kIddVersion, "バージョン情報／ヘルプ", 283, 139, "MS UI Gothic", 9,
        win::ui::kPopup | win::ui::kCaption | win::ui::kSystemMenu | win::ui::kModalFrame, {
            picture(kIdbProductLogo, 7, 7, 30, 30),
            {kIdcProductTitle, ControlKind::Label, "Quillmark for PDF", 49, 6, 197, 17},
            {kIdcVersionLine, ControlKind::Label, "Version x.x", 132, 29, 110, 8},
            picture(kIdbMakerLogo, 162, 100, 14, 12),
            {kIdcMakerName, ControlKind::Label, kMakerName, 184, 97, 84, 8},
            {kIdcMakerLink, ControlKind::Label, std::string(kLinkPrefix) + kMakerWebAddress, 184, 107, 90, 8,
             win::ui::kNotify},
            {kIdcVersionHelp, ControlKind::PushButton, "ヘルプ", 160, 120, 50, 14},
            {kIdcVersionOk, ControlKind::PushButton, "OK", 226, 120, 50, 14, win::ui::kDefaultButton},
        }};
    return layout;
}

CVersionDialog::CVersionDialog() : Dialog(versionDialogTemplate()) {
    on(kIdcMakerLink, win::ui::ControlEvent::Clicked, [this] { OnStnClickedLink(); });
    on(kIdcVersionHelp, win::ui::ControlEvent::Clicked, [this] { OnBnClickedHelp(); });
}

CVersionDialog::~CVersionDialog() = default;

bool CVersionDialog::onInitDialog() {
    Dialog::onInitDialog();
    backgroundBrush_ = win::ui::kWhite;
    linkColor_ = kLinkColor;

    // The title's font uses the ANSI character set, while the maker name's font below uses Shift
    // JIS.
    titleFont_ = LogicalFont{"Verdana", 24, kFontWeightBold, false, false, kAnsiCharSet, 0, kDraftQuality, 0};
    setControlFont(kIdcProductTitle, *titleFont_);

    // The version number comes from the string table and replaces the template's placeholder text.
    setItemText(kIdcVersionLine, "Version " + loadString(kStrVersionNumber));

    makerFont_ = LogicalFont{"Times New Roman", 14, kFontWeightBold, false, false, kShiftJisCharSet, 0, kDraftQuality, 0};
    setControlFont(kIdcMakerName, *makerFont_);
    return true;
}

void CVersionDialog::onDestroy() {
    // The brush and the fonts go with the window.
    controlFonts_.clear();
    titleFont_.reset();
    makerFont_.reset();
    backgroundBrush_.reset();
    setCursor(CursorShape::Default);
    Dialog::onDestroy();
}

void CVersionDialog::setControlFont(int controlId, const LogicalFont& font) {
    // Keeping the font in the map lets controlFont report it; giving the same id a new font
    // replaces the entry.
    controlFonts_[controlId] = font;
    setItemFont(controlId, font);
    invalidate(controlId);  // redrawn at once in the new font
}

std::optional<LogicalFont> CVersionDialog::controlFont(int controlId) const {
    auto found = controlFonts_.find(controlId);
    if (found == controlFonts_.end()) return std::nullopt;
    return found->second;
}

ControlColors CVersionDialog::OnCtlColor(int controlId, ColorRequester requester) const {
    ControlColors colors;
    // Dialog requests get only the brush. Static controls also get a white text background, and
    // the maker name and the link use the link colour. Other requesters get default colours.
    if (requester == ColorRequester::Dialog) {
        colors.brush = backgroundBrush_;
    } else if (requester == ColorRequester::Static) {
        colors.textBackground = win::ui::kWhite;
        if (controlId == kIdcMakerName || controlId == kIdcMakerLink) colors.textColor = linkColor_;
        colors.brush = backgroundBrush_;
    }
    return colors;
}

bool CVersionDialog::OnSetCursor(int controlId) {
    // Returning false leaves the cursor choice to default handling everywhere outside the link.
    if (controlId != kIdcMakerLink) {
        setCursor(CursorShape::Default);
        return false;
    }
    setCursor(CursorShape::Hand);
    return true;
}

void CVersionDialog::OnStnClickedLink() {
    // Whether a browser took the address is not reported to the user.
    win::sys::shellExecute(handle(), "open", kMakerWebAddress, "", "", win::sys::kSwShowNormal);
}

// openHelpFile reports its own failure in a message box.
void CVersionDialog::OnBnClickedHelp() { openHelpFile(); }

}  // namespace quillmark::dialogs
