/*
 * Builds and tears down the GUI fixture and holds the helpers the GUI tests share. SetUp points
 * Qt's settings into the temporary folder, installs the Qt backend, loads the plug-in, makes the
 * main window and writes the two-page square.pdf; TearDown stops any pending modal watchers, then
 * undoes these steps in reverse. The dialog helpers queue their work on zero-delay or polling
 * timers, because the plug-in's dialogs and message boxes run modal loops that block the call that
 * opened them. The pixel counters and eventually() let tests wait for pages that are rendered in
 * the background.
 */
#include "hostapp/gui/support/gui_rig.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QSettings>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "cli/dialog_controls.h"
#include "win/ui/dialog.h"

namespace hostapp::gui::testing {

using quillmark::testing::FixturePage;
using quillmark::testing::Rect;

void GuiRig::SetUp() {
    QUILLMARK_REQUIRE_QT();
    // The organisation and application names decide which settings file QSettings uses; with the
    // user paths of both formats set under dir_, the test never touches the user's real settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Quillmark"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmark"));
    const QString settings = QString::fromStdString(dir_.file("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    installed_.emplace(ui_);
    ASSERT_EQ(loader_.load(QUILLMARK_PLUGIN_PATH), loader::LoadResult::Loaded) << loader_.openError();
    window_.emplace(host_, ui_);
    path_ = dir_.file("square.pdf");
    // Page 0 holds a blue 200 × 200 square with its corner at (100, 500); page 1 is an empty
    // default FixturePage.
    quillmark::testing::writePdf(path_,
                                 {FixturePage{"0 0 1 rg 100 500 200 200 re f", Rect{0, 0, 612, 792}}, FixturePage{}});
}

// The looks for modal windows still going; a test's end stops them, as their answers refer to it.
static std::vector<QPointer<QTimer>>& pendingLooks() {
    // A function-local static, so every whenModalOpens call shares one list; each QPointer becomes
    // null once its timer has deleted itself after finding a window.
    static std::vector<QPointer<QTimer>> looks;
    return looks;
}

void GuiRig::TearDown() {
    // Deleting through a null QPointer does nothing, so finished looks are skipped; timers still
    // running are deleted before the window goes, so their answers never run against a finished
    // test's locals.
    for (QPointer<QTimer>& look : pendingLooks()) delete look.data();
    pendingLooks().clear();
    window_.reset();
    loader_.unload();
    installed_.reset();
}

void GuiRig::reopenWindow() {
    // Reset before emplace, so the old window is destroyed before the new one is built over the
    // same host_ and ui_.
    window_.reset();
    window_.emplace(host_, ui_);
}

QMenu* GuiRig::pluginMenu() {
    QMenu* extensions = window_->hostMenu(hostsdk::kMenuExtensions);
    if (extensions == nullptr) return nullptr;
    for (QAction* action : extensions->actions()) {
        if (action->menu() != nullptr && action->menu()->objectName() == QStringLiteral("VARN:QMK_MenuRoot")) {
            return action->menu();
        }
    }
    return nullptr;
}

void GuiRig::runPageNumbering(const std::function<void(win::ui::qt::DialogWindow&)>& inDialog) {
    // Queued because the trigger at the end opens the modal dialog and blocks until it closes; the
    // reference captures stay valid because that trigger blocks inside this call.
    QTimer::singleShot(0, [&] {
        win::ui::qt::DialogWindow* dialog = ui_.frontWindow();
        if (dialog == nullptr) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        inDialog(*dialog);
        if (ui_.frontWindow() == dialog) QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // A dialog left open by a failed check ends the test instead of hanging it; the watch ends
    // with this call, so that it never fires into a later test.
    QTimer watch;
    watch.setSingleShot(true);
    // Ends every open dialog with Cancel, the front one first, until none is left.
    QObject::connect(&watch, &QTimer::timeout, [this] {
        while (win::ui::qt::DialogWindow* dialog = ui_.frontWindow()) dialog->dialog().endDialog(win::ui::kIdCancel);
    });
    // The watch fires after 120 s (120000 ms).
    watch.start(120000);
    QMenu* plugin = pluginMenu();
    ASSERT_NE(plugin, nullptr);
    plugin->actions().front()->trigger();
}

std::string GuiRig::writePages(const std::string& name, int pages) {
    std::vector<FixturePage> fixture;
    for (int k = 0; k < pages; ++k) {
        // Page k gets a black rectangle at (100, 100), 50 wide and 50 × (k + 1) tall: page 0 is 50
        // tall, page 2 is 150.
        fixture.push_back(FixturePage{"0 0 0 rg 100 100 50 " + std::to_string(50 * (k + 1)) + " re f", Rect{0, 0, 612, 792}});
    }
    const std::string path = dir_.file(name);
    quillmark::testing::writePdf(path, fixture);
    return path;
}

int inkedPixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu) ++inked;
    return inked;
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
}

bool eventually(const std::function<bool()>& condition) {
    // Runs events while it waits, for up to 20 s.
    return QTest::qWaitFor(condition, 20000);
}

// Looks for the window now and then without waiting in between, so that what runs meanwhile (a
// numbering run that pumps messages before its box opens) is never held up by the look.
void whenModalOpens(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    auto tries = std::make_shared<int>(0);
    poll->setInterval(10);
    // The poll is the context object, so the connection ends when the timer is deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal != nullptr && modal->windowModality() == Qt::ApplicationModal && modal->isVisible();
        // Stops once a visible application-modal widget is found, or after 2000 ticks (about 20 s
        // at 10 ms); deleteLater is used because the timer is inside its own timeout.
        if (found || ++*tries > 2000) {
            poll->stop();
            poll->deleteLater();
        }
        // The answer runs after the stop, so a nested loop opened by the answer, or a new look it
        // starts, cannot fire this timer again.
        if (found) answer(modal);
    });
    // Registered so that TearDown can delete the timer if it is still running when the test ends.
    pendingLooks().push_back(poll);
    poll->start();
}

void typeInto(QWidget* edit, const QString& text) {
    edit->setFocus();
    // An input method commit inserts the whole string in one event, Japanese included, with no key
    // event per character.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QCoreApplication::sendEvent(edit, &typed);
}

std::string screenshotFile(const char* name) {
    const char* chosen = std::getenv("QUILLMARK_SCREENSHOT_DIR");
    const std::string folder =
        chosen != nullptr && *chosen != '\0' ? std::string(chosen) : std::string(QUILLMARK_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    return folder + "/" + name;
}

void pickFontAndExecute(win::ui::qt::DialogWindow& dialog, const QString& font) {
    namespace c = cli::controls;
    auto* fonts = qobject_cast<QComboBox*>(dialog.widgetOf(c::kFontList));
    auto* execute = qobject_cast<QAbstractButton*>(dialog.widgetOf(c::kExecute));
    const int index = fonts != nullptr ? fonts->findText(font) : -1;
    if (index < 0 || execute == nullptr) {
        ADD_FAILURE() << "no font list, " << font.toStdString() << " or execute button";
        return;
    }
    fonts->setCurrentIndex(index);
    emit fonts->activated(index);  // what a pick in the list sends
    // Presses the execute button after the font pick has been signalled.
    QTest::mouseClick(execute, Qt::LeftButton);
}

void clickControl(win::ui::qt::DialogWindow& dialog, int controlId) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.widgetOf(controlId));
    if (button == nullptr) {
        ADD_FAILURE() << "no button " << controlId;
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace hostapp::gui::testing
