#pragma once
#include "core/language/app_locale.h"
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

class MissingTranslationKey : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The translation table of one locale, read from ":/assets/language/<code>.json".
class AppLocalization final
{
public:
    explicit AppLocalization(AppLocale locale) : m_locale(std::move(locale)) {}

    const AppLocale &locale() const { return m_locale; }

    // Fills the table from the language file of the locale; false (and an empty
    // table) when the file is missing or is not a JSON object.
    bool load();
    // Same, from JSON text; values that are numbers or true/false become their text.
    bool loadFromJson(const QByteArray &text);

    bool contains(const QString &key) const { return m_localizedValues.contains(key); }
    std::optional<QString> value(const QString &key) const;
    // Throws MissingTranslationKey ("key [<key>] is missing") when absent.
    QString translate(const QString &key) const;
    qsizetype size() const { return m_localizedValues.size(); }

    // The table in use for the current language, or none (then texts show their keys).
    static std::shared_ptr<const AppLocalization> current();
    static void setCurrent(std::shared_ptr<const AppLocalization> table);
    // The same as current(); kept for symmetry with view code that asks "of(context)".
    static std::shared_ptr<const AppLocalization> of() { return current(); }

private:
    AppLocale m_locale;
    QHash<QString, QString> m_localizedValues;
};
