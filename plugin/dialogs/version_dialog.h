#pragma once

#include <map>
#include <optional>
#include <string>

#include "win/ui/color.h"
#include "win/ui/control_colors.h"
#include "win/ui/cursor_shape.h"
#include "win/ui/dialog.h"
#include "win/ui/dialog_template.h"
#include "win/ui/logical_font.h"

// The version dialog "バージョン情報／ヘルプ": the product's logo, title and version, the maker's
// logo, name and web address (a link), and a button that opens the help file.
namespace quillmark::dialogs {

// Template 110.
const win::ui::DialogTemplate& versionDialogTemplate();

class CVersionDialog : public win::ui::Dialog {
public:
    CVersionDialog();
    ~CVersionDialog() override;

    // Message map: colour and cursor requests (as the window system sends them), the link and
    // the help button.
    win::ui::ControlColors OnCtlColor(int controlId, win::ui::ColorRequester requester) const;
    // True (with the hand cursor) over the link; false for default handling elsewhere.
    bool OnSetCursor(int controlId);
    void OnStnClickedLink();
    void OnBnClickedHelp();

    // What the dialog holds while it is open.
    std::optional<win::ui::Rgb> backgroundBrush() const { return backgroundBrush_; }
    win::ui::Rgb linkColor() const { return linkColor_; }
    // The font given to a control, if any.
    std::optional<win::ui::LogicalFont> controlFont(int controlId) const;

protected:
    bool onInitDialog() override;
    void onDestroy() override;
    win::ui::ControlColors onCtlColor(int controlId, win::ui::ColorRequester requester) const override {
        return OnCtlColor(controlId, requester);
    }
    bool onSetCursor(int controlId) override { return OnSetCursor(controlId); }

private:
    void setControlFont(int controlId, const win::ui::LogicalFont& font);

    // Members in the order the dialog keeps them.
    std::optional<win::ui::Rgb> backgroundBrush_;
    std::optional<win::ui::LogicalFont> titleFont_;
    std::optional<win::ui::LogicalFont> makerFont_;
    win::ui::Rgb linkColor_{0, 0, 205};

    std::map<int, win::ui::LogicalFont> controlFonts_;
};

}  // namespace quillmark::dialogs
