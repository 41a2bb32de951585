#include "localization/app_localization.h"

#include <QFile>
#include <mutex>
#include <nlohmann/json.hpp>

namespace {

std::mutex g_currentMutex;
std::shared_ptr<const AppLocalization> g_current;

QString valueText(const nlohmann::ordered_json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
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
    m_localizedValues.clear();
    const auto json = nlohmann::ordered_json::parse(text.constBegin(), text.constEnd(), nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return false;
    for (auto it = json.begin(); it != json.end(); ++it)
        m_localizedValues.insert(QString::fromStdString(it.key()), valueText(it.value()));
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
    std::lock_guard lock(g_currentMutex);
    return g_current;
}

void AppLocalization::setCurrent(std::shared_ptr<const AppLocalization> table)
{
    std::lock_guard lock(g_currentMutex);
    g_current = std::move(table);
}
