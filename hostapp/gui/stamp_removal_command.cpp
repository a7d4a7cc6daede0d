/*
 * Removes the host's own stamps from the active document's engine and turns the outcome into a
 * message for the user. Exceptions from the engine come back as message text.
 * addStampRemovalCommand puts this behind a menu action, which is enabled only while a view is
 * active.
 */
#include "gui/stamp_removal_command.h"

#include <exception>

#include <QMessageBox>

#include "engine/stamp_removal.h"

namespace hostapp::gui {

QString removeStampsOfActiveDocument(tables::Host& host) {
    tables::HostDocView* active = host.documents().activeView();
    // No active view, a view without a document, or a document without an engine all count as no
    // open document.
    if (active == nullptr || active->document == nullptr || !active->document->engine) {
        return QStringLiteral("文書が開かれていません。");
    }
    try {
        const engine::StampRemoval removal = engine::removeOwnStamps(*active->document->engine);
        if (removal.stamps == 0) {
            return QStringLiteral("この文書には Quillmark が付けたページ番号はありません。");
        }
        // Raising the change count marks the document as changed; this happens only when stamps
        // were removed, so a document with none stays unchanged.
        ++active->document->contentsChangedCount;
        return QStringLiteral("%1 ページから Quillmark が付けたページ番号 %2 個を削除しました。"
                              "保存すると文書に反映されます。")
            .arg(removal.pages)
            .arg(removal.stamps);
    } catch (const std::exception& error) {
        return QStringLiteral("ページ番号を削除できませんでした: ") + QString::fromStdString(error.what());
    }
}

QAction* addStampRemovalCommand(QMenu& menu, tables::Host& host, QWidget& owner, std::function<void()> afterRun) {
    QAction* action = menu.addAction(QStringLiteral("ページ番号を削除(&R)"));
    action->setObjectName(QStringLiteral("RemoveStamps"));
    QObject::connect(&menu, &QMenu::aboutToShow, action,
                     [&host, action] { action->setEnabled(host.documents().activeView() != nullptr); });
    QObject::connect(action, &QAction::triggered, &owner, [&host, &owner, afterRun] {
        const QString outcome = removeStampsOfActiveDocument(host);
        // afterRun runs before the message box, so the window already shows the changed pages
        // while the message is open.
        afterRun();
        QMessageBox::information(&owner, QStringLiteral("Quillmark"), outcome);
    });
    return action;
}

}  // namespace hostapp::gui
