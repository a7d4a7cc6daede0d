#pragma once

#include <QString>
#include <QStringList>

// The files opened last, newest first, kept in the application's settings (QSettings of the
// Quillmark organisation) so that the File menu offers them in the next session too.
namespace hostapp::gui {

class RecentFiles {
public:
    static constexpr int kLimit = 8;

    // The list as stored, newest first.
    static QStringList list();
    // Puts an absolute path first (once), dropping the oldest beyond the limit.
    static void add(const QString& path);
    static void remove(const QString& path);
    static void clear();
};

}  // namespace hostapp::gui
