#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

// Secrets (the login token) live in the OS credential store. Where none is
// reachable (a headless machine, CI) they go to a file only the user can read.
// Values are read once at start and then served from memory; writes go behind.
class SecretStore
{
public:
    explicit SecretStore(QString service = QStringLiteral("Qorvel"));

    QCoro::Task<void> load(QStringList keys);

    bool contains(const QString &key) const { return m_values.contains(key); }
    std::optional<QString> value(const QString &key) const;
    void write(const QString &key, const QString &value);
    void remove(const QString &key);

    bool usingFallbackFile() const { return !m_keychainAvailable; }
    static QString fallbackPath();

private:
    QCoro::Task<std::optional<QString>> readFromKeychain(QString key);
    void readFallbackFile();
    void writeFallbackFile() const;

    QString m_service;
    bool m_keychainAvailable = false;
    QHash<QString, QString> m_values;
};
