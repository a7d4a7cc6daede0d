/*
 * Keeps the recent files in QSettings under one key and reads them again on every call, so nothing
 * is held in memory; each path is made absolute, so a file reached through different relative
 * paths is listed once.
 */
#include "gui/recent_files.h"

#include <QFileInfo>
#include <QSettings>

namespace hostapp::gui {
namespace {

constexpr char kKey[] = "recentFiles";

void store(const QStringList& files) {
    QSettings settings;
    settings.setValue(QLatin1String(kKey), files);
}

}  // namespace

QStringList RecentFiles::list() {
    QSettings settings;
    // Entries beyond kLimit in the settings are ignored.
    return settings.value(QLatin1String(kKey)).toStringList().mid(0, kLimit);
}

void RecentFiles::add(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList files = list();
    files.removeAll(absolute);
    files.prepend(absolute);
    store(files.mid(0, kLimit));
}

void RecentFiles::remove(const QString& path) {
    QStringList files = list();
    files.removeAll(QFileInfo(path).absoluteFilePath());
    store(files);
}

void RecentFiles::clear() {
    store({});
}

}  // namespace hostapp::gui
