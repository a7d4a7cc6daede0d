/*
 * Keeps one non-modal warning box per owner, found by its object name among the owner's direct
 * children, so a later call replaces the text instead of opening another box; the title is set
 * only when the box is first made.
 */
#include "gui/stamp_warnings_message.h"

#include <QMessageBox>

namespace hostapp::gui {

void showStampWarnings(QWidget& owner, const QString& title, const QStringList& warnings) {
    auto* box = owner.findChild<QMessageBox*>(QStringLiteral("StampWarnings"), Qt::FindDirectChildrenOnly);
    if (box == nullptr) {
        box = new QMessageBox(QMessageBox::Warning, title, QString(), QMessageBox::Ok, &owner);
        box->setObjectName(QStringLiteral("StampWarnings"));
        box->setWindowModality(Qt::NonModal);
    }
    box->setText(warnings.join(QStringLiteral("\n")));
    box->show();
}

}  // namespace hostapp::gui
