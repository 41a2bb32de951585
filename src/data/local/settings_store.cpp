/*
 * Keeps settings in an INI file through QSettings and diverts the keys named in attachSecrets to
 * the secret store. For those keys the file answers whether a value is present and the secret
 * store answers what it is. Until attachSecrets has run no key counts as secret, so a text set
 * earlier lies in the file in the clear until that call moves it. String lists go through
 * getString and setString and so follow the same routing, while booleans and doubles go straight
 * to the file.
 */
#include "data/local/settings_store.h"
#include "data/local/secret_store.h"
#include "helper/json_full.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFileInfo>
#include <QStandardPaths>

QString SettingsStore::defaultPath()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return dir + QStringLiteral("/Qorvel/qorvel.ini");
}

SettingsStore::SettingsStore(const QString &iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

std::shared_ptr<SettingsStore> SettingsStore::load(QString *error)
{
    const QString path = defaultPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto store = std::make_shared<SettingsStore>(path);
    // QSettings has already parsed the file by now, so a malformed one shows here; a missing file
    // is no error and starts empty.
    if (store->status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("settings file %1 cannot be read").arg(path);
        return {};
    }
    return store;
}

void SettingsStore::attachSecrets(std::shared_ptr<SecretStore> secrets, const QStringList &keys)
{
    m_secrets = std::move(secrets);
    m_secretKeys = keys;
    bool moved = false;
    for (const QString &key : keys) {
        const QString inFile = m_settings->value(key).toString();
        // An empty text is the mark of an earlier move or no entry at all; passing it on would
        // overwrite the stored secret.
        if (!inFile.isEmpty()) {
            m_secrets->write(key, inFile);
            m_settings->setValue(key, QString());
            moved = true;
        }
    }
    // A secret found in the clear leaves the file now, not at some later write.
    if (moved)
        m_settings->sync();
}

std::optional<QString> SettingsStore::getString(const QString &key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    // A key marked in the file but unknown to the secret store reads as an empty text, not as
    // absent.
    if (isSecret(key))
        return m_secrets->value(key).value_or(QString());
    return m_settings->value(key).toString();
}

std::optional<bool> SettingsStore::getBool(const QString &key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    // Compared as text in lower case, so "TRUE" and "1" both give true, while "yes" gives no
    // value.
    const QString text = m_settings->value(key).toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<double> SettingsStore::getDouble(const QString &key) const
{
    if (!m_settings->contains(key))
        return std::nullopt;
    bool ok = false;
    const double v = m_settings->value(key).toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

bool SettingsStore::containsKey(const QString &key) const { return m_settings->contains(key); }

void SettingsStore::setString(const QString &key, const QString &value)
{
    if (isSecret(key)) {
        m_secrets->write(key, value);
        m_settings->setValue(key, QString());
        return;
    }
    m_settings->setValue(key, value);
}
void SettingsStore::setBool(const QString &key, bool value) { m_settings->setValue(key, value); }
void SettingsStore::setDouble(const QString &key, double value) { m_settings->setValue(key, value); }

bool SettingsStore::remove(const QString &key)
{
    // Asked before the removal, which would make the answer false.
    const bool had = m_settings->contains(key);
    m_settings->remove(key);
    if (isSecret(key))
        m_secrets->remove(key);
    return had;
}

void SettingsStore::sync() { m_settings->sync(); }
QString SettingsStore::fileName() const { return m_settings->fileName(); }
QSettings::Status SettingsStore::status() const { return m_settings->status(); }

std::optional<QStringList> SettingsStore::getStringList(const QString &key) const
{
    const std::optional<QString> text = getString(key);
    if (!text)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue &item : document.array()) {
        // One item of another type rejects the whole list: ["a",1] gives no value, not just "a".
        if (!item.isString())
            return std::nullopt;
        list << item.toString();
    }
    return list;
}

void SettingsStore::setStringList(const QString &key, const QStringList &value)
{
    // An empty list is stored as "[]", so it reads back as an empty list and not as absent.
    setString(key, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(value)).toJson(QJsonDocument::Compact)));
}
