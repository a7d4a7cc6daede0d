#pragma once

#include <exception>
#include <functional>
#include <map>
#include <string>

#include <QDialog>
#include <QImage>

#include "win/ui/dialog.h"
#include "win/ui/dialog_model.h"
#include "win/ui/dialog_units.h"
#include "win/ui/qt/caption_room.h"
#include "win/ui/qt/export.h"

class QButtonGroup;
class QTreeWidget;
class QTreeWidgetItem;

// One open dialog shown as a window: a widget per control of its template at the template's
// position, kept equal to the dialog's model in both directions. Changes of the model (the
// dialog's own calls) are copied into the widgets; what the user does to a widget is fed back
// through UserInput, so it changes the model and reaches the dialog's message map exactly as
// the scripted user's actions do. Where the model refuses an action, the widget is set back.
namespace win::ui {
class UserInput;
}

namespace win::ui::qt {

class QMWIN_QT_API DialogWindow : public QDialog, private DialogObserver {
public:
    DialogWindow(Dialog& dialog, QWidget* parent);
    ~DialogWindow() override;

    Dialog& dialog() { return dialog_; }
    const DialogUnits& units() const { return units_; }

    // The widget of a control, or null.
    QWidget* widgetOf(int controlId) const;
    // The widget of a control of the dialog (one with or without an id), or null.
    QWidget* widgetOf(const ControlState& control) const;
    // The control of a widget (or of a widget inside it), or 0.
    int controlOf(const QWidget* widget) const;
    // Where the template puts a control, in pixels of this window.
    QRect templateRect(int controlId) const;
    // Where the template puts a control (with or without an id), a combo box as high as its
    // closed field; a caption's control may have grown beyond it (fitCaption).
    QRect templateRectOf(const ControlState& control) const { return placedRect(control, widgetOf(control)); }

    // Called after every user action that ended the dialog (the modal loop ends then).
    void setEndedCallback(std::function<void()> ended) { ended_ = std::move(ended); }
    // An exception a handler raised while Qt was dispatching; the modal loop rethrows it.
    std::exception_ptr takeFailure();

    // An owner-drawn control as it paints itself now.
    QImage ownerDrawnImage(int controlId, bool pressed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void controlChanged(const DialogModel& dialog, int controlId, ControlChange change) override;

    void createControls();
    QWidget* createControl(const ControlState& control);
    QWidget* createEdit(const ControlState& control);
    QWidget* createButton(const ControlState& control);
    QWidget* createCombo(const ControlState& control);
    QWidget* createListView(const ControlState& control);
    QWidget* createDatePicker(const ControlState& control);
    QWidget* createPicture(const ControlState& control);
    // Where the template puts a control, in pixels; a combo box as high as its closed field.
    QRect placedRect(const ControlState& control, const QWidget* widget) const;
    void placeControl(QWidget* widget, const ControlState& control);
    // Lets a one-line caption take the empty room beside and below its control (caption_room.h).
    void fitCaption(const ControlState& control);
    static QString captionOf(const QWidget* widget);
    // The width a check box's or radio button's indicator and spacing take of `size`; else 0.
    static int indicatorChrome(const ControlState& control, QWidget* widget, QSize size);
    // The group boxes around a control and the other controls, where the window shows them.
    CaptionNeighbours neighboursOf(const ControlState& control, const QRect& placed) const;
    // The stretch (90 to 100 per cent) at which `caption` fits `width`; 100 when none does.
    static int stretchToFit(const QFont& font, const QString& caption, int width);

    // Copies the model into the widgets.
    void syncAll();
    void syncControl(int id, ControlChange change);
    void syncText(const ControlState& control, QWidget* widget);
    void syncCheck(const ControlState& control);
    void syncCombo(const ControlState& control, QWidget* widget);
    void syncList(const ControlState& control, QTreeWidget* tree);
    void syncDate(const ControlState& control, QWidget* widget);
    void syncFocus();

    // Asks the dialog for the colours of its background and controls, and for the cursor over a
    // control, and applies the answers.
    void refreshAllColors();
    void refreshColors(const ControlState& control, QWidget* widget);
    void refreshCursor(int id, QWidget* widget);
    // Runs a request to the dialog; an exception it raises ends the modal loop, as in act().
    void ask(const std::function<void()>& request);

    // Runs a user action unless the window is copying the model (then the widget's signal
    // came from that copy, not from the user), then copies the model's answer back.
    void act(int id, const std::function<std::string(UserInput&)>& action);
    void onFocusChanged(QWidget* now);

    Dialog& dialog_;
    DialogUnits units_;
    std::map<int, QWidget*> widgets_;
    std::map<const ControlTemplate*, QWidget*> templateWidgets_;  // every control, by its template entry
    std::map<int, QButtonGroup*> radioGroups_;  // by the first id of the template group
    bool syncing_ = false;
    bool acting_ = false;
    std::function<void()> ended_;
    std::exception_ptr failure_;
};

}  // namespace win::ui::qt
