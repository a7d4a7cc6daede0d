#include "win/ui/qt/date_picker.h"

#include <QKeyEvent>

namespace win::ui::qt {

DatePicker::DatePicker(QWidget* parent) : QDateTimeEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setTimeSpec(Qt::LocalTime);
}

bool DatePicker::focusNextPrevChild(bool next) {
    // The fields are reached with the arrow keys, as in the Windows control; Tab is the dialog's.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        const bool back = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
        QWidget::focusNextPrevChild(!back);
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

}  // namespace win::ui::qt
