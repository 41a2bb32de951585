#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// Secrets (the login token) live in the OS credential store. Where none is reachable
// (no session bus, a locked or missing secret service, a refused write) they go to a
// file that only the user can read (mode 0600 in a 0700 folder). Values are read once
// at start and then served from memory; writes go behind. Secret values never reach
// the debug console.
class SecretStore : public std::enable_shared_from_this<SecretStore>
{
public:
    // Create through this, so that a refused write can still fall back to the file
    // after the call that started it has returned.
    static std::shared_ptr<SecretStore> create(QString service = QStringLiteral("Qorvel"));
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
    void fallBackToFile(const char *reason);
    void readFallbackFile();
    // Writes the file while the credential store is out of reach; removes a left-over
    // copy once the credential store holds the secrets.
    void syncFallbackFile() const;

    QString m_service;
    bool m_keychainAvailable = false;
    QHash<QString, QString> m_values;
};
