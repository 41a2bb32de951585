#include "localization/controllers/localization_controller.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/fallback_localization_delegate.h"
#include "utill/app_constants.h"

#include <QApplication>
#include <QEvent>

namespace {
const QString kArabic = QStringLiteral("ar");
}

LocalizationController::LocalizationController(std::shared_ptr<DioClient> dioClient,
                                               std::shared_ptr<SettingsStore> settingsStore, LanguageReport report)
    : m_dioClient(std::move(dioClient)), m_settingsStore(std::move(settingsStore)), m_report(std::move(report))
{
    loadCurrentLanguage();
}

void LocalizationController::loadCurrentLanguage()
{
    const QString language = m_settingsStore
        ? m_settingsStore->getString(QString::fromLatin1(AppConstants::languageCode)).value_or(kArabic)
        : kArabic;
    const QString country = m_settingsStore
        ? m_settingsStore->getString(QString::fromLatin1(AppConstants::countryCode)).value_or(QStringLiteral("IQ"))
        : QStringLiteral("IQ");
    m_locale = AppLocale{language, country};
    m_isLtr = language != kArabic;
    m_selectedIndex = indexOf(language);
    applyToApplication();
    notifyListeners();
}

void LocalizationController::setLanguage(const AppLocale &requested)
{
    AppLocale locale = requested;
    // A locale without a country cannot be stored as the pair the program reads back;
    // take the country of the same language from the list when there is one.
    if (locale.countryCode.isEmpty()) {
        if (auto index = indexOf(locale.languageCode))
            locale.countryCode = AppConstants::languages.at(*index).countryCode;
    }

    m_locale = locale;
    m_isLtr = locale.languageCode != kArabic;
    if (m_dioClient)
        m_dioClient->updateHeader(std::nullopt, locale.languageCode);

    // The backend learns the customer's language on its own; its answer does not matter.
    if (m_report)
        m_report(locale.languageCode);

    if (auto index = indexOf(locale.languageCode))
        m_selectedIndex = index;
    if (m_settingsStore) {
        m_settingsStore->setString(QString::fromLatin1(AppConstants::languageCode), locale.languageCode);
        m_settingsStore->setString(QString::fromLatin1(AppConstants::countryCode), locale.countryCode);
    }
    applyToApplication();
    notifyListeners();
}

QString LocalizationController::getCurrentLanguage() const
{
    if (!m_settingsStore)
        return kArabic;
    return m_settingsStore->getString(QString::fromLatin1(AppConstants::languageCode)).value_or(kArabic);
}

void LocalizationController::applyToApplication() const
{
    m_state->set(m_locale.languageCode, m_locale.countryCode);
    // The table goes in first: views that retranslate on LanguageChange read it.
    AppLocalization::setCurrent(AppLocalizationsDelegate::load(m_locale));
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    QGuiApplication::setLayoutDirection(m_isLtr ? Qt::LeftToRight : Qt::RightToLeft);
    const bool translatorsChanged = FallbackLocalizationDelegate::load(m_locale);
    if (!translatorsChanged) {
        // Qt only announces a language change when its translators change; the
        // program's own table changed regardless.
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &languageChange);
    }
}

std::optional<int> LocalizationController::indexOf(const QString &languageCode)
{
    for (int i = 0; i < AppConstants::languages.size(); ++i)
        if (AppConstants::languages.at(i).languageCode == languageCode)
            return i;
    return std::nullopt;
}

#include "moc_localization_controller.cpp"
