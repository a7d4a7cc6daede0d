#pragma once

#include <functional>

#include <QLabel>

#include "win/ui/qt/export.h"

// A static text control. Without the multi-line style it stays on one line, as a Windows static
// text one line high shows it: a text wider than the control is cut with an ellipsis and shown
// whole in its tooltip. A multi-line one wraps at word boundaries. When given a click handler
// (the notify style) it reports clicks.
namespace win::ui::qt {

class QMWIN_QT_API StaticText : public QLabel {
public:
    StaticText(const QString& text, bool multiLine, QWidget* parent);

    void setClickHandler(std::function<void()> clicked) { clicked_ = std::move(clicked); }
    // Whether the text is cut because it does not fit on the control's one line.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::function<void()> clicked_;
};

}  // namespace win::ui::qt
