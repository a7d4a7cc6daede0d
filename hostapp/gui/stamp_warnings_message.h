#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace hostapp::gui {

// Shows the host's warnings about where a run's stamps landed as a message over `owner` that
// leaves the document usable (not modal), so the user can look at the pages it names. A later
// run's warnings replace it. Its object name is "StampWarnings".
void showStampWarnings(QWidget& owner, const QString& title, const QStringList& warnings);

}  // namespace hostapp::gui
