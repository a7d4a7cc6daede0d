/*
 * Shows plain text aligned top-left. Unless the label wraps, isElided measures the text against
 * the content width, and both painting (cut with a right ellipsis) and the tooltip (the whole
 * text) follow that test. A click reaches the handler only when one is set.
 */
#include "win/ui/qt/static_text.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace win::ui::qt {

StaticText::StaticText(const QString& text, bool multiLine, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(multiLine);
    // Plain text keeps characters that look like markup from being rendered as rich text.
    setTextFormat(Qt::PlainText);
}

bool StaticText::isElided() const {
    return !wordWrap() && fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void StaticText::paintEvent(QPaintEvent* event) {
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

void StaticText::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The button must be released inside the widget, so pressing and then dragging off the label
    // is not a click.
    if (clicked_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        clicked_();
    }
}

bool StaticText::event(QEvent* event) {
    // An explicitly set tooltip is left to QLabel. Returning true consumes the event, so no
    // default tooltip follows.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (isElided()) {
            QToolTip::showText(help->globalPos(), text(), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QLabel::event(event);
}

}  // namespace win::ui::qt
