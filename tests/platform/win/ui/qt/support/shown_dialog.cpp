/*
 * Runs a dialog modally with two single-shot timers living on this call's stack. The zero-delay
 * timer fires once doModal's loop runs, hands look the dialog's window and cancels the dialog
 * unless look ended it; the one-minute guard cancels a dialog still open and records a failure.
 * doModal's result is returned.
 */
#include "platform/win/ui/qt/support/shown_dialog.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace win::ui::qt::testing {

int showDialog(QtBackend& ui, Dialog& dialog, const std::function<void(DialogWindow&)>& look, WindowHandle owner) {
    // Timers of this call only: none of them outlives the dialog.
    QTimer shown;
    shown.setSingleShot(true);
    QObject::connect(&shown, &QTimer::timeout, [&] {
        if (DialogWindow* window = ui.windowOf(dialog)) {
            look(*window);
        } else {
            ADD_FAILURE() << "no window for dialog " << dialog.templateId();
        }
        // Ending the dialog here is what makes doModal return; if look already ended it, its
        // result is kept.
        if (!dialog.isEnded()) dialog.endDialog(kIdCancel);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (dialog.isOpen() && !dialog.isEnded()) {
            ADD_FAILURE() << "dialog " << dialog.templateId() << " did not end";
            dialog.endDialog(kIdCancel);
        }
    });
    shown.start(0);
    guard.start(60000);
    return dialog.doModal(owner);
}

}  // namespace win::ui::qt::testing
