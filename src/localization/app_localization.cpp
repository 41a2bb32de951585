/*
 * Fills a locale's key-to-text table from JSON and holds the one table the program currently uses.
 * A table is loaded first and then published through setCurrent() as a pointer to const, so
 * readers share it without locking; the mutex guards only the pointer.
 */
#include "localization/app_localization.h"

#include <QFile>
#include <mutex>
#include "helper/json_reader.h"

namespace {

std::mutex g_currentMutex;
std::shared_ptr<const AppLocalization> g_current;

QString valueText(const JsonValue &value)
{
    return value.isString() ? value.toString() : value.textForm();
}

} // namespace

bool AppLocalization::load()
{
    QFile file(QStringLiteral(":/assets/language/%1.json").arg(m_locale.languageCode));
    if (m_locale.languageCode.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        m_localizedValues.clear();
        return false;
    }
    return loadFromJson(file.readAll());
}

bool AppLocalization::loadFromJson(const QByteArray &text)
{
    // Cleared before parsing, so a failed reload leaves an empty table and not the previous texts.
    m_localizedValues.clear();
    const std::optional<JsonDocument> json = JsonDocument::parse(text);
    if (!json || !json->root().isObject())
        return false;
    for (const JsonMember &member : json->root().members())
        m_localizedValues.insert(member.keyText(), valueText(member.value));
    return true;
}

std::optional<QString> AppLocalization::value(const QString &key) const
{
    auto it = m_localizedValues.constFind(key);
    if (it == m_localizedValues.constEnd())
        return std::nullopt;
    return *it;
}

QString AppLocalization::translate(const QString &key) const
{
    auto found = value(key);
    if (!found)
        throw MissingTranslationKey("key [" + key.toStdString() + "] is missing");
    return *found;
}

std::shared_ptr<const AppLocalization> AppLocalization::current()
{
    // The pointer is copied under the lock. A reader that holds the copy keeps its table alive
    // even after setCurrent() puts another in its place.
    std::lock_guard lock(g_currentMutex);
    return g_current;
}

void AppLocalization::setCurrent(std::shared_ptr<const AppLocalization> table)
{
    std::lock_guard lock(g_currentMutex);
    g_current = std::move(table);
}
