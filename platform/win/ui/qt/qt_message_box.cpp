#include "win/ui/qt/qt_message_box.h"

#include <utility>

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "win/ui/qt/qt_text.h"

namespace win::ui::qt {
namespace {

QMessageBox::Icon iconOf(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Error: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::Warning: return QMessageBox::Warning;
        case MessageIcon::Information: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton buttonOf(int result) {
    switch (result) {
        case kIdCancel: return QMessageBox::Cancel;
        case kIdYes: return QMessageBox::Yes;
        case kIdNo: return QMessageBox::No;
        default: return QMessageBox::Ok;
    }
}

int resultOf(int button) {
    switch (button) {
        case QMessageBox::Cancel: return kIdCancel;
        case QMessageBox::Yes: return kIdYes;
        case QMessageBox::No: return kIdNo;
        default: return kIdOk;
    }
}

// The texts of a Japanese Windows message box's buttons, whatever catalogue Qt has.
void nameButtonsInJapanese(QMessageBox& box) {
    const std::pair<QMessageBox::StandardButton, const char16_t*> names[] = {
        {QMessageBox::Ok, u"OK"}, {QMessageBox::Cancel, u"キャンセル"}, {QMessageBox::Yes, u"はい(&Y)"},
        {QMessageBox::No, u"いいえ(&N)"}};
    for (const auto& [which, text] : names) {
        if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf16(text));
    }
}

// Room in the window's frame for the whole title: the title's width and that of the frame's
// icon and buttons. A message box sizes itself by its text and buttons alone, so a short text
// would leave the title cut down to a few letters.
constexpr int kTitleBarChrome = 120;

void makeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + kTitleBarChrome;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

}  // namespace

int runMessageBox(const MessageBoxRequest& request, QWidget* parent) {
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    int escape = kIdOk;
    switch (request.style & kMbButtonMask) {
        case kMbOkCancel: buttons = QMessageBox::Ok | QMessageBox::Cancel; escape = kIdCancel; break;
        case kMbYesNo: buttons = QMessageBox::Yes | QMessageBox::No; escape = kIdNo; break;
        default: break;
    }
    QMessageBox box(iconOf(request.icon()), toQString(request.title), toQString(request.text, true), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(buttonOf(request.defaultResult()));
    box.setEscapeButton(buttonOf(escape));
    box.setWindowModality(Qt::ApplicationModal);
    nameButtonsInJapanese(box);
    makeRoomForTitle(box);
    return resultOf(box.exec());
}

}  // namespace win::ui::qt
