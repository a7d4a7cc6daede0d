#pragma once

#include <QDateTimeEdit>

// A date picker as Windows users know it: one stop in the Tab order (Tab leaves it instead of
// stepping through its year, month and day), with a calendar that drops down.
namespace win::ui::qt {

class DatePicker : public QDateTimeEdit {
public:
    explicit DatePicker(QWidget* parent);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace win::ui::qt
