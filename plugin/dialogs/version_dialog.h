#pragma once

#include <map>
#include <optional>
#include <string>

#include "win/ui/color.h"
#include "win/ui/dialog.h"
#include "win/ui/dialog_template.h"

// The version dialog "バージョン情報／ヘルプ": the product's logo, title and version, the maker's
// logo, name and web address (a link), and a button that opens the help file.
namespace quillmark::dialogs {

// Template 110.
const win::ui::DialogTemplate& versionDialogTemplate();

// A font as the dialog asks the system for it (the fields of a logical font that it sets).
struct LogicalFont {
    std::string face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    int charSet = 0;         // kAnsiCharSet, kShiftJisCharSet
    int precision = 0;       // default
    int quality = 0;         // kDraftQuality
    int pitchAndFamily = 0;  // default pitch

    friend bool operator==(const LogicalFont&, const LogicalFont&) = default;
};
inline constexpr int kFontWeightBold = 700;
inline constexpr int kAnsiCharSet = 0;
inline constexpr int kShiftJisCharSet = 128;
inline constexpr int kDraftQuality = 1;

// Who asks for colours: the dialog's own background, a static control, or another control.
enum class ColorRequester { Dialog, Static, Other };

// The answer to a colour request: the brush to paint the background with, and for static
// controls the colours of the text and of its background. Nothing means the framework's default.
struct ControlColors {
    std::optional<win::ui::Rgb> brush;
    std::optional<win::ui::Rgb> textColor;
    std::optional<win::ui::Rgb> textBackground;
};

enum class Cursor { Default, Hand };

class CVersionDialog : public win::ui::Dialog {
public:
    CVersionDialog();
    ~CVersionDialog() override;

    // Message map: colour and cursor requests (as the window system sends them), the link and
    // the help button.
    ControlColors OnCtlColor(int controlId, ColorRequester requester) const;
    // True (with the hand cursor) over the link; false for default handling elsewhere.
    bool OnSetCursor(int controlId);
    void OnStnClickedLink();
    void OnBnClickedHelp();

    // What the dialog holds while it is open.
    std::optional<win::ui::Rgb> backgroundBrush() const { return backgroundBrush_; }
    win::ui::Rgb linkColor() const { return linkColor_; }
    // The font given to a control, if any.
    std::optional<LogicalFont> controlFont(int controlId) const;
    Cursor cursor() const { return cursor_; }

protected:
    bool onInitDialog() override;
    void onDestroy() override;

private:
    void setControlFont(int controlId, const LogicalFont& font);

    // Members in the order the dialog keeps them.
    std::optional<win::ui::Rgb> backgroundBrush_;
    std::optional<LogicalFont> titleFont_;
    std::optional<LogicalFont> makerFont_;
    win::ui::Rgb linkColor_{0, 0, 205};

    std::map<int, LogicalFont> controlFonts_;
    Cursor cursor_ = Cursor::Default;
};

}  // namespace quillmark::dialogs
