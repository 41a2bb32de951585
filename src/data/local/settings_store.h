#pragma once
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <memory>
#include <optional>

class SecretStore;

// The program's key-value settings (an INI file in the standard config location).
// Readers see a written value at once; the file is written behind.
class SettingsStore
{
public:
    // Opens the store at its standard location. Fails (empty) when the file exists
    // but cannot be read or parsed.
    static std::shared_ptr<SettingsStore> load(QString *error = nullptr);
    // A store over an explicit file, for tools and tests.
    explicit SettingsStore(const QString &iniPath);

    std::optional<QString> getString(const QString &key) const;
    std::optional<bool> getBool(const QString &key) const;
    std::optional<double> getDouble(const QString &key) const;
    bool containsKey(const QString &key) const;
    // A list of any texts (commas, quotes, any script), kept as one JSON array text.
    // Absent when the key is missing or its value is no such array.
    std::optional<QStringList> getStringList(const QString &key) const;

    void setString(const QString &key, const QString &value);
    void setBool(const QString &key, bool value);
    void setDouble(const QString &key, double value);
    void setStringList(const QString &key, const QStringList &value);
    bool remove(const QString &key);
    void sync();

    // Keys whose values are secrets: the file keeps only an empty entry (so presence
    // still answers), the value lives in the secret store. A value found in the clear
    // in the file is moved into the secret store.
    void attachSecrets(std::shared_ptr<SecretStore> secrets, const QStringList &keys);
    std::shared_ptr<SecretStore> secrets() const { return m_secrets; }

    QString fileName() const;
    QSettings::Status status() const;

    // Where the settings file lives; the sample backend writes its address there too.
    static QString defaultPath();

private:
    bool isSecret(const QString &key) const { return m_secrets && m_secretKeys.contains(key); }

    std::unique_ptr<QSettings> m_settings;
    std::shared_ptr<SecretStore> m_secrets;
    QStringList m_secretKeys;
};
