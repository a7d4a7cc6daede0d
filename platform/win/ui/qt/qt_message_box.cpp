#include "win/ui/qt/qt_message_box.h"

#include <QMessageBox>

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
    return resultOf(box.exec());
}

}  // namespace win::ui::qt
