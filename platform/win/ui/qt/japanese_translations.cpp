/*
 * Installs Qt's Japanese catalogue into the running application at most once, and records the
 * outcome as a dynamic property on the application object, so later calls answer from that
 * property without loading anything again.
 */
#include "win/ui/qt/japanese_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>
#include <QVariant>

namespace win::ui::qt {
namespace {

constexpr char kInstalledProperty[] = "quillmarkJapaneseTranslations";

QStringList catalogueFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral("/usr/share/qt6/translations"),
            QStringLiteral("/usr/share/qt5/translations")};
}

}  // namespace

bool installJapaneseTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return false;
    }
    // An invalid variant means no search has run yet; otherwise its boolean is the earlier answer,
    // so a failed search is not repeated either.
    const QVariant done = application->property(kInstalledProperty);
    if (done.isValid()) {
        return done.toBool();
    }
    bool installed = false;
    // Folders are tried in order and the first whose catalogue loads and installs wins; a
    // translator that fails is deleted rather than left parented to the application.
    for (const QString& folder : catalogueFolders()) {
        auto* translator = new QTranslator(application);
        if (translator->load(QStringLiteral("qtbase_ja"), folder) && QCoreApplication::installTranslator(translator)) {
            installed = true;
            break;
        }
        delete translator;
    }
    application->setProperty(kInstalledProperty, installed);
    return installed;
}

}  // namespace win::ui::qt
