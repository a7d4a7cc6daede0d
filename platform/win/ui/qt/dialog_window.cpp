/*
 * Builds a Qt dialog window from a Dialog's template, keeps its widgets in step with the dialog's
 * state, and hands what the user does back to the dialog. The constructor takes the font and
 * dialog units from the template, creates one widget per template control, pushes every part of
 * the state into them, fits captions, and only then registers as the dialog's observer. Model
 * changes arrive through controlChanged and syncControl. Widget signals go through act into a
 * UserInput. While syncing_ is set, act ignores signals raised by the window's own updates. An
 * exception thrown by the dialog is kept in failure_ and the ended_ callback, when set, is called.
 */
#include "win/ui/qt/dialog_window.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QTreeWidget>

#include "win/ui/bitmap_resources.h"
#include "win/ui/qt/bitmap_image.h"
#include "win/ui/qt/caption_room.h"
#include "win/ui/qt/control_font.h"
#include "win/ui/qt/control_palette.h"
#include "win/ui/qt/control_style.h"
#include "win/ui/qt/date_picker.h"
#include "win/ui/qt/dialog_font.h"
#include "win/ui/qt/qimage_canvas.h"
#include "win/ui/qt/qt_text.h"
#include "win/ui/qt/static_text.h"
#include "win/ui/user_input.h"

namespace win::ui::qt {
namespace {

// The face of a button, on which owner-drawn controls start (COLOR_BTNFACE).
constexpr Rgb kButtonFace{240, 240, 240};

// A button the dialog draws itself through the canvas interface.
class OwnerDrawnButton : public QAbstractButton {
public:
    // Takes the focus from both Tab and clicks, as a push button does; the window it draws for is
    // also its parent, so the button never outlives it.
    OwnerDrawnButton(DialogWindow& window, int id, QWidget* parent) : QAbstractButton(parent), window_(window), id_(id) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // A fresh image is asked for on every paint, at the widget's own size, so the drawing can show
    // the pressed state while the mouse holds the button down.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, window_.ownerDrawnImage(id_, isDown()));
    }

private:
    DialogWindow& window_;
    int id_;
};

// Seconds since the Unix epoch, read with Qt's default time spec; syncDate uses this for the range
// and for the date.
QDateTime toQDateTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds);
}

// Any alignment other than Right or Centre, Left included, is drawn left-aligned; every case is
// centred vertically.
Qt::Alignment alignmentOf(ColumnAlignment alignment) {
    switch (alignment) {
        case ColumnAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
        case ColumnAlignment::Centre: return Qt::AlignHCenter | Qt::AlignVCenter;
        default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Always fully opaque: Rgb carries no alpha here.
QColor toQColor(Rgb color) {
    return QColor(color.red, color.green, color.blue);
}

// Only Hand has a Qt shape of its own; every other shape falls back to the arrow.
Qt::CursorShape qtCursorOf(CursorShape shape) {
    return shape == CursorShape::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// Windows shows up to 30 rows of a dropped-down list, whatever height the template gives it.
constexpr int kDropDownRows = 30;

}  // namespace

// The font is set first because the units are measured from font(), and the fixed size comes from
// those units. syncAll runs before the observer is set, so the model cannot call back into a
// half-built window. The focusChanged connection uses this as its context, so it is dropped when
// the window goes.
DialogWindow::DialogWindow(Dialog& dialog, QWidget* parent) : QDialog(parent), dialog_(dialog) {
    const DialogTemplate& layout = dialog.layout();
    setFont(dialogFont(layout));
    units_ = dialogUnitsOf(font());
    setWindowTitle(toQString(dialog.windowText()));
    setWindowModality(Qt::ApplicationModal);
    const PixelRect size = units_.toPixels(0, 0, layout.width, layout.height);
    setFixedSize(size.width(), size.height());
    createControls();
    syncAll();
    for (const ControlState& control : dialog_.controls()) fitCaption(control);
    dialog_.setObserver(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
}

// Detached so the model does not notify a window being destroyed.
DialogWindow::~DialogWindow() {
    dialog_.setObserver(nullptr);
}

// Returns the first widget created under that id, or null for an id with no widget.
QWidget* DialogWindow::widgetOf(int controlId) const {
    const auto found = widgets_.find(controlId);
    return found != widgets_.end() ? found->second : nullptr;
}

// Looks up by template entry rather than id, so controls without an id, or with a repeated one,
// can still be reached.
QWidget* DialogWindow::widgetOf(const ControlState& control) const {
    const auto found = templateWidgets_.find(control.layout);
    return found != templateWidgets_.end() ? found->second : nullptr;
}

// Climbs from the widget towards the dialog, so inner widgets such as a tree's viewport or a
// combo's line edit resolve to their control. Each level scans widgets_ in full. Returns 0 when no
// ancestor below the dialog is a registered control.
int DialogWindow::controlOf(const QWidget* widget) const {
    for (; widget != nullptr && widget != this; widget = widget->parentWidget()) {
        for (const auto& [id, control] : widgets_) {
            if (control == widget) {
                return id;
            }
        }
    }
    return 0;
}

// The control's template rectangle in pixels, before any caption fitting; an unknown id gives an
// empty QRect.
QRect DialogWindow::templateRect(int controlId) const {
    const ControlState* control = dialog_.control(controlId);
    if (control == nullptr) {
        return {};
    }
    const ControlTemplate& at = *control->layout;
    const PixelRect rect = units_.toPixels(at.x, at.y, at.width, at.height);
    return QRect(rect.left, rect.top, rect.width(), rect.height());
}

// Hands over and clears the stored exception, so each failure is reported once and act and ask
// work again afterwards.
std::exception_ptr DialogWindow::takeFailure() {
    return std::exchange(failure_, nullptr);
}

// A widget not yet created still gets an image at its template size. The canvas starts filled with
// the button face, and each call builds a new image.
QImage DialogWindow::ownerDrawnImage(int controlId, bool pressed) {
    const QWidget* widget = widgetOf(controlId);
    const QSize size = widget != nullptr ? widget->size() : templateRect(controlId).size();
    QImageCanvas canvas(size.width(), size.height(), kButtonFace);
    if (!dialog_.drawItem(controlId, canvas, size.width(), size.height(), pressed)) {
        // No drawing registered: a plain raised button face.
        canvas.drawEdge({0, 0, size.width(), size.height()}, kWhite, Rgb{160, 160, 160});
    }
    return canvas.image();
}

// ---- Creating the widgets ---------------------------------------------------------------

void DialogWindow::createControls() {
    // Widgets are created in template order, and later ones are stacked above earlier ones. Group
    // boxes are lowered below all of them. Only the first control with a given id enters widgets_
    // and gets the event filter; a duplicate id is reachable only through templateWidgets_.
    for (const ControlState& control : dialog_.controls()) {
        QWidget* widget = createControl(control);
        placeControl(widget, control);
        templateWidgets_[control.layout] = widget;
        if (control.kind() == ControlKind::GroupBox) {
            widget->lower();  // the frame lies beneath the controls it encloses
        }
        if (control.id() != kNoControlId && widgets_.count(control.id()) == 0) {
            widgets_[control.id()] = widget;
            widget->installEventFilter(this);  // the cursor request when the mouse comes over it
        }
    }
}

// Labels become a StaticText, and so does any kind the switch does not name.
QWidget* DialogWindow::createControl(const ControlState& control) {
    const int id = control.id();
    const QString caption = toQString(control.layout->caption);
    switch (control.kind()) {
        case ControlKind::GroupBox: return new QGroupBox(caption, this);
        case ControlKind::Edit: return createEdit(control);
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton: return createButton(control);
        case ControlKind::DropDownList:
        case ControlKind::DropDownCombo: return createCombo(control);
        case ControlKind::ListView: return createListView(control);
        case ControlKind::DateTimePicker: return createDatePicker(control);
        case ControlKind::Picture: return createPicture(control);
        case ControlKind::Label: break;
    }
    auto* label = new StaticText(caption, control.hasStyle(kMultiLine), this);
    if (control.hasStyle(kNotify)) {
        // Without kNotify a click on static text never reaches the model.
        label->setClickHandler([this, id] { act(id, [id](UserInput& u) { return u.click(id); }); });
    }
    return label;
}

// A multi-line edit reports on textChanged, which also fires when syncText sets the text; act
// drops that echo while syncing_ is set. A single-line edit uses textEdited, which fires only for
// the user's own typing.
QWidget* DialogWindow::createEdit(const ControlState& control) {
    const int id = control.id();
    const bool readOnly = control.hasStyle(kReadOnly);
    if (control.hasStyle(kMultiLine)) {
        auto* edit = new QPlainTextEdit(this);
        edit->setReadOnly(readOnly);
        edit->setVerticalScrollBarPolicy(control.hasStyle(kVerticalScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, id] {
            const std::string text = toCp932(edit->toPlainText(), true);
            act(id, [id, text](UserInput& u) { return u.type(id, text); });
        });
        return edit;
    }
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(readOnly);
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        const std::string typed = toCp932(text);
        act(id, [id, typed](UserInput& u) { return u.type(id, typed); });
    });
    return edit;
}

// Radio buttons are grouped by the first id of their model group, or by their own id when the
// model gives none. For example, ids 101, 102 and 103 all share the QButtonGroup keyed 101, and it
// keeps one of them checked.
QWidget* DialogWindow::createButton(const ControlState& control) {
    const int id = control.id();
    const QString caption = toQString(control.layout->caption);
    QAbstractButton* button = nullptr;
    switch (control.kind()) {
        case ControlKind::CheckBox:
            button = new QCheckBox(caption, this);
            button->setStyle(controlStyle());
            break;
        case ControlKind::RadioButton: {
            button = new QRadioButton(caption, this);
            button->setStyle(controlStyle());
            const std::vector<int> group = dialog_.radioGroupOf(id);
            const int key = group.empty() ? id : group.front();
            QButtonGroup*& buttons = radioGroups_[key];
            if (buttons == nullptr) {
                buttons = new QButtonGroup(this);
                buttons->setExclusive(true);
            }
            buttons->addButton(button, id);
            break;
        }
        default:
            if (control.hasStyle(kOwnerDraw)) {
                button = new OwnerDrawnButton(*this, id, this);
            } else {
                auto* push = new QPushButton(caption, this);
                // Enter is the dialog's to handle (UserInput::pressEnter), never the toolkit's.
                push->setAutoDefault(false);
                // Only the template's default button gets the toolkit's default look.
                push->setDefault(control.hasStyle(kDefaultButton));
                button = push;
            }
            break;
    }
    // clicked fires for user activation but not for setChecked, so syncCheck does not send states
    // back to the model.
    connect(button, &QAbstractButton::clicked, this, [this, id] { act(id, [id](UserInput& u) { return u.click(id); }); });
    return button;
}

// DropDownList stays non-editable and DropDownCombo gets a line edit. NoInsert keeps Enter from
// adding the typed text as a new item. activated fires only for a pick the user makes, with its
// index.
QWidget* DialogWindow::createCombo(const ControlState& control) {
    const int id = control.id();
    auto* combo = new QComboBox(this);
    combo->setStyle(controlStyle());
    combo->setMaxVisibleItems(kDropDownRows);
    if (control.kind() == ControlKind::DropDownCombo) {
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setCompleter(nullptr);  // the dialog decides what the text becomes, not a completion
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& text) {
            const std::string typed = toCp932(text);
            act(id, [id, typed](UserInput& u) { return u.type(id, typed); });
        });
    }
    connect(combo, &QComboBox::activated, this, [this, id](int index) {
        act(id, [id, index](UserInput& u) { return u.pickItem(id, index); });
    });
    return combo;
}

// The list view is a flat tree: no root decoration, rows of one height, whole rows selected.
// Header clicks are allowed unless kNoSortHeader is set.
QWidget* DialogWindow::createListView(const ControlState& control) {
    const int id = control.id();
    auto* tree = new QTreeWidget(this);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->header()->setSectionsClickable(!control.hasStyle(kNoSortHeader));
    tree->header()->setStretchLastSection(false);
    // itemChanged also fires for text and colour changes, so only column 0 of a checkable
    // top-level row counts. A state the model already holds is not sent again.
    connect(tree, &QTreeWidget::itemChanged, this, [this, tree, id](QTreeWidgetItem* item, int column) {
        const int row = tree->indexOfTopLevelItem(item);
        if (column != 0 || row < 0 || !(item->flags() & Qt::ItemIsUserCheckable)) {
            return;
        }
        const bool checked = item->checkState(0) == Qt::Checked;
        if (checked != dialog_.listView(id).checkState(row)) {
            act(id, [id, row, checked](UserInput& u) { return u.tickRow(id, row, checked); });
        }
    });
    // Rows are reported in ascending order whatever the order of selection. withMouse reads the
    // buttons held when the signal fires.
    connect(tree, &QTreeWidget::itemSelectionChanged, this, [this, tree, id] {
        std::vector<int> rows;
        for (QTreeWidgetItem* item : tree->selectedItems()) {
            rows.push_back(tree->indexOfTopLevelItem(item));
        }
        std::sort(rows.begin(), rows.end());
        // A selection made with the mouse reports the click; one made with the keys does not.
        const bool withMouse = QGuiApplication::mouseButtons() != Qt::NoButton;
        act(id, [id, rows, withMouse](UserInput& u) { return u.selectRows(id, rows, withMouse); });
    });
    // In a list of one row, the selection follows the row the keys move to, as on Windows (Qt
    // would move a focus marker alone when the list gets the focus or a key moves it).
    connect(tree, &QTreeWidget::currentItemChanged, this, [tree](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (current != nullptr && tree->selectionMode() == QAbstractItemView::SingleSelection && !current->isSelected()) {
            current->setSelected(true);
        }
    });
    // The row comes from the item, so a double click on any column reports the same row.
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this, tree, id](QTreeWidgetItem* item, int) {
        const int row = tree->indexOfTopLevelItem(item);
        act(id, [id, row](UserInput& u) { return u.doubleClickRow(id, row); });
    });
    return tree;
}

// dateTimeChanged fires on each field the user changes and on each calendar pick, and each one
// reaches the model as seconds since the epoch.
QWidget* DialogWindow::createDatePicker(const ControlState& control) {
    const int id = control.id();
    auto* picker = new DatePicker(this);
    connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, id](const QDateTime& value) {
        const std::int64_t seconds = value.toSecsSinceEpoch();
        act(id, [id, seconds](UserInput& u) { return u.pickDate(id, seconds); });
    });
    return picker;
}

// The module is looked up from the dialog's dynamic type. A bitmap that fails to load leaves an
// empty label. The pixmap is made before the bitmap is deleted and is shown at its own size from
// the top-left, unscaled.
QWidget* DialogWindow::createPicture(const ControlState& control) {
    auto* picture = new QLabel(this);
    // The bitmap is a resource of the module that holds the dialog's class.
    const ModuleInstance module = moduleInstanceOf(&typeid(dialog_));
    if (const BitmapHandle bitmap = loadBitmap(module, control.layout->imageId)) {
        picture->setPixmap(QPixmap::fromImage(toQImage(bitmap)));
        deleteBitmap(bitmap);
    }
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
}

// For example, a combo whose template spans 150 pixels including its list, with a sizeHint height
// of 24, is placed 24 pixels high. Other controls keep their template rectangle.
QRect DialogWindow::placedRect(const ControlState& control, const QWidget* widget) const {
    const ControlTemplate& at = *control.layout;
    const PixelRect pixels = units_.toPixels(at.x, at.y, at.width, at.height);
    QRect rect(pixels.left, pixels.top, pixels.width(), pixels.height());
    if (control.isCombo() && widget != nullptr) {
        // A combo box's template height includes its dropped-down list.
        rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    }
    return rect;
}

void DialogWindow::placeControl(QWidget* widget, const ControlState& control) {
    widget->setGeometry(placedRect(control, widget));
}

// Only single-line labels and check or radio buttons are fitted. The caption is measured with the
// stretch reset, so repeated calls do not narrow it further. roomForCaption picks the rectangle
// from the needed size and the neighbours, and the stretch then fits the caption into that room
// less the indicator.
void DialogWindow::fitCaption(const ControlState& control) {
    const bool oneLine = control.kind() == ControlKind::Label && !control.hasStyle(kMultiLine);
    const bool besideIndicator = control.kind() == ControlKind::CheckBox || control.kind() == ControlKind::RadioButton;
    QWidget* widget = widgetOf(control);
    if ((!oneLine && !besideIndicator) || widget == nullptr) {
        return;
    }
    const QRect placed = placedRect(control, widget);
    const QString caption = captionOf(widget);
    const int chrome = indicatorChrome(control, widget, placed.size());
    QFont font = widget->font();
    font.setStretch(QFont::Unstretched);
    const QFontMetricsF metrics(font);
    const QSize needed(chrome + static_cast<int>(std::ceil(metrics.horizontalAdvance(caption))),
                       static_cast<int>(std::ceil(metrics.height())));
    const QRect room = roomForCaption(placed, needed, neighboursOf(control, placed));
    widget->setGeometry(room);
    font.setStretch(stretchToFit(font, caption, room.width() - chrome));
    widget->setFont(font);
}

// Captions come from QLabel and QAbstractButton widgets; any other widget gives an empty string.
QString DialogWindow::captionOf(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    return {};
}

// The width the style spends on the indicator and its gap: the whole width less the contents
// rectangle. For example, 100 wide with contents 83 gives 17. Controls other than check and radio
// buttons have none.
int DialogWindow::indicatorChrome(const ControlState& control, QWidget* widget, QSize size) {
    if (control.kind() != ControlKind::CheckBox && control.kind() != ControlKind::RadioButton) {
        return 0;
    }
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = QRect(QPoint(0, 0), size);
    const QStyle::SubElement contents =
        control.kind() == ControlKind::CheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    return size.width() - widget->style()->subElementRect(contents, &option, widget).width();
}

// Group boxes holding the control's top-left corner count as enclosing it; every other control,
// other group boxes included, is an obstacle. All are taken at their template places, not their
// fitted ones.
CaptionNeighbours DialogWindow::neighboursOf(const ControlState& control, const QRect& placed) const {
    CaptionNeighbours around{rect(), {}, {}};
    for (const ControlState& other : dialog_.controls()) {
        if (&other == &control) continue;
        const QRect at = placedRect(other, widgetOf(other));
        if (other.kind() == ControlKind::GroupBox && at.contains(placed.topLeft())) {
            around.enclosing.push_back(at);
        } else {
            around.others.push_back(at);
        }
    }
    return around;
}

// For example, a caption 105 pixels wide at 100% in a room of 100 fails at 96% (about 101) and
// fits at 95% (about 100), so 95 is returned.
int DialogWindow::stretchToFit(const QFont& font, const QString& caption, int width) {
    // A caption that the room beside it cannot hold either is set a few per cent narrower, which
    // the eye does not notice; one that needs more stays as it is (a static text then ends in an
    // ellipsis).
    constexpr int kNarrowest = 90;
    QFont narrowed(font);
    for (int stretch = QFont::Unstretched; stretch >= kNarrowest; --stretch) {
        narrowed.setStretch(stretch);
        if (std::ceil(QFontMetricsF(narrowed).horizontalAdvance(caption)) <= width) return stretch;
    }
    return QFont::Unstretched;
}

// ---- Model to widgets -------------------------------------------------------------------

void DialogWindow::controlChanged(const DialogModel&, int controlId, ControlChange change) {
    // Every notification from the model goes through syncControl.
    syncControl(controlId, change);
}

// Controls without an id or a widget are skipped. Selection is not listed because Items already
// runs syncCombo. Focus is synced last, once every widget holds its state.
void DialogWindow::syncAll() {
    for (const ControlState& control : dialog_.controls()) {
        if (control.id() == kNoControlId || widgetOf(control.id()) == nullptr) {
            continue;
        }
        for (ControlChange change : {ControlChange::Text, ControlChange::Enabled, ControlChange::Visible,
                                     ControlChange::Check, ControlChange::Items, ControlChange::List,
                                     ControlChange::Date, ControlChange::Font}) {
            syncControl(control.id(), change);
        }
    }
    syncFocus();
}

// Caption sets the window title whatever the id. Repaint with id 0 repaints the dialog and every
// control. syncing_ is saved and restored rather than cleared, so nested syncs keep suppressing
// echoes until the outermost one ends.
void DialogWindow::syncControl(int id, ControlChange change) {
    if (change == ControlChange::Caption) {
        setWindowTitle(toQString(dialog_.windowText()));
        return;
    }
    if (change == ControlChange::Repaint && id == 0) {
        refreshAllColors();
        update();
        for (const auto& [controlId, widget] : widgets_) widget->update();
        return;
    }
    const ControlState* control = dialog_.control(id);
    QWidget* widget = widgetOf(id);
    if (control == nullptr || widget == nullptr) {
        return;
    }
    const bool wasSyncing = std::exchange(syncing_, true);
    switch (change) {
        case ControlChange::Text: syncText(*control, widget); break;
        case ControlChange::Enabled:
            widget->setEnabled(control->enabled);
            refreshColors(*control, widget);  // a disabled edit field asks as a static control
            break;
        case ControlChange::Visible: widget->setVisible(control->visible); break;
        case ControlChange::Check: syncCheck(*control); break;
        case ControlChange::Items:
        case ControlChange::Selection: syncCombo(*control, widget); break;
        case ControlChange::List:
            if (auto* tree = qobject_cast<QTreeWidget*>(widget)) syncList(*control, tree);
            break;
        case ControlChange::Date: syncDate(*control, widget); break;
        case ControlChange::Focus: syncFocus(); break;
        case ControlChange::Repaint:
            refreshColors(*control, widget);
            widget->update();
            break;
        case ControlChange::Font:
            // A control with its own font has it built on the dialog font; without one it goes
            // back to the dialog font. Either way the caption is fitted again.
            widget->setFont(control->font ? qtFontOf(*control->font, font()) : font());
            fitCaption(*control);
            break;
        default: break;  // UserFocus: the widget has the focus already
    }
    syncing_ = wasSyncing;
}

// Texts are set only when they differ, so an unchanged line edit keeps its cursor position. Only
// Label controls take text into a QLabel, so a picture keeps its pixmap. A group box title is
// always set.
void DialogWindow::syncText(const ControlState& control, QWidget* widget) {
    const QString text = toQString(control.text, true);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) {
        if (edit->toPlainText() != text) edit->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->isEditable() && combo->currentText() != text) combo->setEditText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (control.kind() == ControlKind::Label && label->text() != text) {
            label->setText(text);
            fitCaption(control);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        if (button->text() != text) {
            button->setText(text);
            fitCaption(control);
        }
    }
}

// The check box is tristate only while the model holds the indeterminate state, so a click from
// checked or unchecked never lands on the third state.
void DialogWindow::syncCheck(const ControlState& control) {
    if (control.kind() == ControlKind::CheckBox) {
        auto* box = static_cast<QCheckBox*>(widgetOf(control.id()));
        box->setTristate(control.check == kIndeterminate);
        box->setCheckState(control.check == kChecked         ? Qt::Checked
                           : control.check == kIndeterminate ? Qt::PartiallyChecked
                                                             : Qt::Unchecked);
        return;
    }
    if (control.kind() != ControlKind::RadioButton) {
        return;
    }
    // An exclusive group cannot show no button checked, which the model allows: let go of the
    // exclusion while the states are set.
    const std::vector<int> group = dialog_.radioGroupOf(control.id());
    QButtonGroup* buttons = radioGroups_[group.empty() ? control.id() : group.front()];
    if (buttons != nullptr) buttons->setExclusive(false);
    // Every member is set from the model, so checking one radio also clears the others shown.
    // Members that are not radio buttons are skipped.
    for (int member : group) {
        if (auto* radio = qobject_cast<QRadioButton*>(widgetOf(member))) {
            radio->setChecked(dialog_.isButtonChecked(member) == kChecked);
        }
    }
    if (buttons != nullptr) buttons->setExclusive(true);
}

// Signals are blocked while syncing. The items are rebuilt only when count or texts differ, and a
// selection of -1 clears the current item. The edit text is set after the index because changing
// the index replaces it.
void DialogWindow::syncCombo(const ControlState& control, QWidget* widget) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (combo == nullptr) {
        return;
    }
    const QSignalBlocker blocker(combo);
    bool same = combo->count() == static_cast<int>(control.items.size());
    for (int i = 0; same && i < combo->count(); ++i) {
        same = combo->itemText(i) == toQString(control.items[static_cast<std::size_t>(i)].text);
    }
    if (!same) {
        combo->clear();
        for (const ComboItem& item : control.items) combo->addItem(toQString(item.text));
    }
    combo->setCurrentIndex(control.selection);
    if (combo->isEditable()) {
        combo->setEditText(toQString(control.text));
    }
}

// The header is rebuilt only when the column count or the first heading changes, and only positive
// widths are applied. A list with no columns still shows one column.
void DialogWindow::syncList(const ControlState& control, QTreeWidget* tree) {
    const QSignalBlocker blocker(tree);
    const ListView& list = control.list;
    const int columns = std::max(1, list.columnCount());
    if (tree->columnCount() != columns || tree->headerItem()->text(0) != toQString(list.column(0).heading)) {
        tree->setColumnCount(columns);
        QStringList headings;
        for (int c = 0; c < list.columnCount(); ++c) headings << toQString(list.column(c).heading);
        tree->setHeaderLabels(headings);
        for (int c = 0; c < list.columnCount(); ++c) {
            if (list.column(c).width > 0) tree->setColumnWidth(c, list.column(c).width);
            tree->headerItem()->setTextAlignment(c, alignmentOf(list.column(c).alignment));
        }
    }
    tree->setSelectionMode(list.singleSelection() || control.hasStyle(kSingleSelection)
                               ? QAbstractItemView::SingleSelection
                               : QAbstractItemView::ExtendedSelection);
    const bool checkBoxes = (list.extendedStyle() & kListCheckBoxes) != 0 || control.hasStyle(kCheckBoxes);
    // Rows the list lost go after Qt is done with the signal that may have caused the loss.
    std::vector<QTreeWidgetItem*> removed;
    // For example, a tree with 5 rows and a list of 3 takes rows 4 and then 3 out now; the items
    // are deleted later.
    while (tree->topLevelItemCount() > list.itemCount()) {
        removed.push_back(tree->takeTopLevelItem(tree->topLevelItemCount() - 1));
    }
    if (!removed.empty()) {
        // A zero timer runs on the next pass of the event loop, after the signal handler that
        // caused the removal has returned.
        QTimer::singleShot(0, [removed] { qDeleteAll(removed); });
    }
    while (tree->topLevelItemCount() < list.itemCount()) {
        tree->addTopLevelItem(new QTreeWidgetItem());
    }
    for (int row = 0; row < list.itemCount(); ++row) {
        QTreeWidgetItem* item = tree->topLevelItem(row);
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (checkBoxes) flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        if (checkBoxes) item->setCheckState(0, list.checkState(row) ? Qt::Checked : Qt::Unchecked);
        else item->setData(0, Qt::CheckStateRole, QVariant());
        for (int column = 0; column < columns; ++column) {
            item->setText(column, toQString(list.itemText(row, column)));
            item->setTextAlignment(column, alignmentOf(list.column(column).alignment));
            const CellColors colors = dialog_.cellColors(control.id(), row, column);
            item->setData(column, Qt::BackgroundRole, colors.background ? QVariant(toQColor(*colors.background)) : QVariant());
            item->setData(column, Qt::ForegroundRole, colors.text ? QVariant(toQColor(*colors.text)) : QVariant());
        }
        // The selection is set after the row's flags, texts and colours, each row as the model has
        // it.
        item->setSelected(list.isItemSelected(row));
    }
}

// The range is set before the date, so a date inside the new range is not clamped to the old one.
// Without a date in the model, the picker keeps its value, limited by Qt to the range.
void DialogWindow::syncDate(const ControlState& control, QWidget* widget) {
    auto* picker = qobject_cast<QDateTimeEdit*>(widget);
    if (picker == nullptr) {
        return;
    }
    const QSignalBlocker blocker(picker);
    picker->setDateTimeRange(toQDateTime(control.dateMin), toQDateTime(control.dateMax));
    if (control.date) picker->setDateTime(toQDateTime(*control.date));
}

// Focus is moved only once the window is visible. The focusChanged that follows sees syncing_ and
// does not report the move back to the model.
void DialogWindow::syncFocus() {
    QWidget* widget = widgetOf(dialog_.focusId());
    if (widget != nullptr && isVisible() && !widget->hasFocus()) {
        const bool wasSyncing = std::exchange(syncing_, true);
        widget->setFocus(Qt::OtherFocusReason);
        syncing_ = wasSyncing;
    }
}

// ---- Colours and cursors the dialog answers ----------------------------------------------

void DialogWindow::refreshAllColors() {
    // The dialog's own colours are asked with id 0 first, then those of each control with a
    // widget.
    ask([this] { applyControlColors(*this, dialog_.onCtlColor(0, ColorRequester::Dialog)); });
    for (const ControlState& control : dialog_.controls()) {
        if (QWidget* widget = widgetOf(control.id())) refreshColors(control, widget);
    }
}

void DialogWindow::refreshColors(const ControlState& control, QWidget* widget) {
    ask([&] { applyControlColors(*widget, dialog_.onCtlColor(control.id(), colorRequesterOf(control))); });
}

// The model's cursor is reset to Default before asking, so a handler that sets none leaves
// Default. When onSetCursor returns false, the widget goes back to its own cursor.
void DialogWindow::refreshCursor(int id, QWidget* widget) {
    ask([&] {
        dialog_.setCursor(CursorShape::Default);
        if (dialog_.onSetCursor(id)) {
            widget->setCursor(qtCursorOf(dialog_.cursor()));
        } else {
            widget->unsetCursor();
        }
    });
}

// Once a request has failed, later ones are skipped until takeFailure clears the failure. The
// exception is kept, and ended_, when set, is called so the modal loop can stop.
void DialogWindow::ask(const std::function<void()>& request) {
    if (failure_) {
        return;
    }
    try {
        request();
    } catch (...) {
        failure_ = std::current_exception();
        if (ended_) ended_();
    }
}

// The filter is installed only on widgets with an id, so Enter events from inner widgets do not
// reach it. Every event still goes on to the default handling.
bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (const int id = controlOf(widget); id != 0) refreshCursor(id, widget);
    }
    return QDialog::eventFilter(watched, event);
}

void DialogWindow::showEvent(QShowEvent* event) {
    // The dialog made its brushes while it initialised, after the window was built.
    refreshAllColors();
    QDialog::showEvent(event);
}

// ---- Widgets to the model ---------------------------------------------------------------

void DialogWindow::act(int id, const std::function<std::string(UserInput&)>& action) {
    if (syncing_ || dialog_.isEnded() || failure_) {
        return;
    }
    std::string refused;
    try {
        UserInput user(dialog_);
        refused = action(user);
    } catch (...) {
        // Qt cannot carry an exception through its event loop: the modal loop rethrows it.
        failure_ = std::current_exception();
    }
    if (!refused.empty() && id != 0) {
        // The model kept its state: show it again.
        for (ControlChange change : {ControlChange::Text, ControlChange::Check, ControlChange::Selection,
                                     ControlChange::List, ControlChange::Date}) {
            syncControl(id, change);
        }
    }
    if ((dialog_.isEnded() || failure_) && ended_) {
        ended_();
    }
}

// Focus moving outside the dialog, or to a widget with no control, gives 0, and nothing is
// reported. Moves the model already knows are ignored. syncing_ is set so the focus change the
// model then makes is not sent back.
void DialogWindow::onFocusChanged(QWidget* now) {
    const int id = now != nullptr && isAncestorOf(now) ? controlOf(now) : 0;
    if (id > 0 && id != dialog_.focusId() && !syncing_) {
        const bool wasSyncing = std::exchange(syncing_, true);
        dialog_.moveFocusByUser(id);
        syncing_ = wasSyncing;
    }
}

// These keys reach the dialog only when the focused widget did not accept them. Escape, Return and
// keypad Enter go to the model; every other key gets Qt's handling.
void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape: act(0, [](UserInput& u) { return u.pressEscape(); }); return;
        case Qt::Key_Return:
        case Qt::Key_Enter: act(0, [](UserInput& u) { return u.pressEnter(); }); return;
        default: QDialog::keyPressEvent(event);
    }
}

// The close request always goes to the model, even after an earlier refusal.
void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box asks the dialog; the window goes only when the dialog has ended.
    event->ignore();
    act(0, [](UserInput& u) { return u.closeWindow(); });
}

// QDialog calls reject for Escape and other ways of dismissing the dialog; here it sends
// pressEscape to the model instead of hiding the window.
void DialogWindow::reject() {
    act(0, [](UserInput& u) { return u.pressEscape(); });
}

}  // namespace win::ui::qt
