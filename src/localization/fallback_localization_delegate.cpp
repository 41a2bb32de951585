/*
 * Keeps one Qt translator for the process, installing the new one before the old is removed and
 * remembering its language only if a file was found.
 */
#include "localization/fallback_localization_delegate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
// The application object owns the translator; the guarded pointer turns null when that object
// deletes it.
QPointer<QTranslator> g_installed;
QString g_language;
} // namespace

bool FallbackLocalizationDelegate::load(const AppLocale &locale)
{
    if (!QCoreApplication::instance())
        return false;
    const QString language = locale.languageCode;
    // A language without a file leaves g_language empty, so asking for it again searches the
    // folder again.
    if (g_installed && g_language == language)
        return false;

    bool changed = false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // No file is fine: the controls keep Qt's built-in English.
    if (!language.isEmpty() && translator->load(QStringLiteral("qtbase_") + language, folder)) {
        QCoreApplication::installTranslator(translator);
        changed = true;
    } else {
        delete translator;
        translator = nullptr;
    }
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        changed = true;
    }
    g_installed = translator;
    g_language = translator ? language : QString();
    return changed;
}

QString FallbackLocalizationDelegate::installedLanguage()
{
    return g_language;
}
