// Every caption of the plug-in's dialog templates fits its control when the Qt backend shows it
// with the substitute of the Windows dialog face: static texts, push buttons, check boxes and
// radio buttons, each in the room its style leaves for the text at the dialog's base units.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include "dialogs/file_list_template.h"
#include "dialogs/name_replacement_template.h"
#include "dialogs/page_numbering_template.h"
#include "dialogs/page_size_list_template.h"
#include "dialogs/version_dialog.h"
#include "resources/version_dialog_ids.h"
#include "platform/win/ui/qt/support/qt_application.h"
#include "platform/win/ui/qt/support/shown_dialog.h"
#include "win/ui/backend.h"
#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/qt_backend.h"
#include "win/ui/qt/static_text.h"
#include "support/plugin_layers.h"
#include "win/sys/cp932.h"

namespace quillmark {
namespace {

using win::ui::ControlKind;
using win::ui::qt::DialogWindow;

struct TemplateCase {
    const char* name;
    std::function<std::unique_ptr<win::ui::Dialog>()> make;
    int elidedControl = 0;  // a caption longer than the dialog is wide: shown cut, whole in its tooltip
};

// The five templates; the version dialog as itself, since it gives its title and maker name
// fonts of their own.
const TemplateCase kTemplates[] = {
    {"page numbering", [] { return std::make_unique<win::ui::Dialog>(dialogs::pageNumberingTemplate()); }},
    {"file list", [] { return std::make_unique<win::ui::Dialog>(dialogs::fileListTemplate()); }},
    {"name replacement", [] { return std::make_unique<win::ui::Dialog>(dialogs::nameReplacementTemplate()); }},
    {"page size list", [] { return std::make_unique<win::ui::Dialog>(dialogs::pageSizeListTemplate()); }},
    {"version", [] { return std::make_unique<dialogs::CVersionDialog>(); }, resources::kIdcMakerLink},
};

// The room a control's style leaves for its caption: a static text's whole rectangle, a
// button's contents (inside its frame), a check box's or radio button's beside its indicator.
QRect captionRoom(QWidget& widget, ControlKind kind) {
    if (kind == ControlKind::Label) return widget.contentsRect();
    QStyleOptionButton option;
    option.initFrom(&widget);
    const QStyle::SubElement element = kind == ControlKind::CheckBox      ? QStyle::SE_CheckBoxContents
                                       : kind == ControlKind::RadioButton ? QStyle::SE_RadioButtonContents
                                                                          : QStyle::SE_PushButtonContents;
    return widget.style()->subElementRect(element, &option, &widget);
}

QString captionOf(QWidget& widget) {
    if (auto* label = qobject_cast<QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) return button->text();
    return {};
}

bool hasCaption(const win::ui::ControlState& control) {
    switch (control.kind()) {
        case ControlKind::Label:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: return !control.layout->caption.empty();
        case ControlKind::PushButton: return !control.layout->caption.empty() && !control.hasStyle(win::ui::kOwnerDraw);
        default: return false;
    }
}

class DialogCaptionsTest : public ::testing::TestWithParam<TemplateCase> {
protected:
    void SetUp() override { QUILLMARK_REQUIRE_QT(); }
};

TEST(DialogFontTest, TheWindowsUiFaceBecomesAProportionalJapaneseFace) {
    QUILLMARK_REQUIRE_QT();
    const QString face = win::ui::qt::japaneseUiFace();
    ASSERT_FALSE(face.isEmpty()) << "no Japanese UI face installed (scripts/setup installs IPAPGothic)";
    const QFont font = win::ui::qt::dialogFont(dialogs::pageNumberingTemplate());
    // The Windows face itself where a system has it, else its stand-in.
    const bool windowsFaceInstalled = QFontDatabase::families().contains(QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(QFontInfo(font).family(), windowsFaceInstalled ? QStringLiteral("MS UI Gothic") : face);
    EXPECT_EQ(QFontInfo(font).pointSize(), 9);
    // Its kana are spaced by their shapes, as those of the Windows face.
    const QFontMetricsF metrics(font);
    EXPECT_LT(metrics.horizontalAdvance(QString::fromUtf16(u"ォ")), metrics.horizontalAdvance(QString::fromUtf16(u"オ")));
    if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
        EXPECT_EQ(face, QStringLiteral("IPAPGothic"));
    }
}

TEST_P(DialogCaptionsTest, EveryCaptionFitsItsControlOnOneLine) {
    win::ui::qt::QtBackend ui;
    win::ui::BackendInstallation installed(ui);
    const std::unique_ptr<win::ui::Dialog> dialog = GetParam().make();
    int checked = 0;
    win::ui::qt::testing::showDialog(ui, *dialog, [&](DialogWindow& window) {
        for (const win::ui::ControlState& control : dialog->controls()) {
            if (!hasCaption(control)) continue;
            QWidget* widget = window.widgetOf(control);
            ASSERT_NE(widget, nullptr) << control.layout->caption;
            const QString caption = captionOf(*widget);
            if (control.id() == GetParam().elidedControl) {
                auto* text = dynamic_cast<win::ui::qt::StaticText*>(widget);
                ASSERT_NE(text, nullptr);
                EXPECT_TRUE(text->isElided()) << caption.toStdString();
                EXPECT_FALSE(text->wordWrap());
                continue;
            }
            const QRect room = captionRoom(*widget, control.kind());
            const QFontMetricsF metrics(widget->font());
            const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(caption)));
            const int height = static_cast<int>(std::floor(metrics.height()));
            EXPECT_LE(width, room.width()) << GetParam().name << ": \"" << caption.toStdString() << "\" needs " << width
                                           << " px, has " << room.width();
            EXPECT_LE(height, room.height()) << GetParam().name << ": \"" << caption.toStdString() << "\" is " << height
                                             << " px high, has " << room.height();
            // A caption that may take room (not a push button) lies over no control to its right,
            // even where the template lets its control run under one, nor over one below that it
            // grew into (the group boxes around it aside).
            const QRect placed = window.templateRectOf(control);
            const QRect shown = widget->geometry();
            const QRect grownBelow(QPoint(shown.left(), placed.bottom() + 1), shown.bottomRight());
            for (const win::ui::ControlState& other : dialog->controls()) {
                if (&other == &control || control.kind() == ControlKind::PushButton) continue;
                const QRect at = window.templateRectOf(other);
                if (other.kind() == ControlKind::GroupBox && at.contains(placed.topLeft())) continue;
                const bool overRight = at.left() > placed.left() && shown.intersects(at);
                const bool overBelow = !grownBelow.isEmpty() && grownBelow.intersects(at);
                EXPECT_FALSE(overRight || overBelow)
                    << GetParam().name << ": \"" << caption.toStdString() << "\" lies over \""
                    << win::sys::cp932ToUtf8(other.layout->caption) << "\" (" << other.id() << ")";
            }
            ++checked;
        }
    });
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(PluginTemplates, DialogCaptionsTest, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 if (*c != ' ') name += *c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace quillmark
