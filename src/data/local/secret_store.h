#pragma once
#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

class QDBusServiceWatcher;

// Secrets (the login token) live in the OS credential store. Whether there is one is
// the store's own answer: an error, or silence past `answerLimit`, means none, and the
// secrets go to a file that only the user can read (mode 0600 in a 0700 folder). A
// store whose collection is locked is asking the user to unlock it: it is waited for,
// however long that takes.
//
// Secrets found in that file move into the credential store as soon as one answers (at
// the next start, or when a secret service appears on the session bus during the run),
// and the file is deleted once the store holds them. Values are read once at start and
// then served from memory; writes go behind. Secret values never reach the debug
// console.
class SecretStore : public std::enable_shared_from_this<SecretStore>
{
public:
    struct Options
    {
        // How long an unlocked (or unknown) store may take to answer a read.
        std::chrono::milliseconds answerLimit{3000};
        // How long the secret service may take to say whether it is locked.
        std::chrono::milliseconds probeLimit{3000};
    };

    // Create through this, so that work that finishes after the call that started it
    // (a refused write, a store that appears later) can still reach the store.
    static std::shared_ptr<SecretStore> create(QString service = QStringLiteral("Qorvel"));
    static std::shared_ptr<SecretStore> create(QString service, Options options);
    SecretStore(QString service, Options options);
    ~SecretStore();

    QCoro::Task<void> load(QStringList keys);

    bool contains(const QString &key) const { return m_values.contains(key); }
    std::optional<QString> value(const QString &key) const;
    void write(const QString &key, const QString &value);
    void remove(const QString &key);

    bool usingFallbackFile() const { return !m_keychainAvailable; }
    // True while a read waits for the user to unlock the store.
    bool waitingForUnlock() const { return m_waitingForUnlock; }
    static QString fallbackPath();

private:
    enum class Lock { unlocked, locked, unknown };
    struct ReadAnswer
    {
        bool answered = false; // false: an error, or no answer in time
        std::optional<QString> value;
    };

    // A limit of -1 ms waits for the answer however long it takes.
    QCoro::Task<ReadAnswer> readFromKeychain(QString key, std::chrono::milliseconds limit);
    // Writes `value`, or deletes the entry when there is none; true when the store did.
    static QCoro::Task<bool> writeToKeychain(QString service, QString key, std::optional<QString> value);
    static QCoro::Task<Lock> lockState(std::chrono::milliseconds limit);
    // Reads `keys`; false when the store is out of reach (the reason in `why`).
    QCoro::Task<bool> readAll(QStringList keys, QHash<QString, QString> *found, const char **why);
    // Makes the store hold what this run holds, then deletes the file; on a refusal the
    // file stays the place of record.
    QCoro::Task<void> moveIntoStore();
    QCoro::Task<void> adoptAppearedStore();
    void watchForStore();
    void fallBackToFile(const char *reason);
    QHash<QString, QString> readFallbackFile() const;
    // Writes the file while the credential store is out of reach; removes a left-over
    // copy once the credential store holds the secrets.
    void syncFallbackFile() const;

    QString m_service;
    Options m_options;
    bool m_keychainAvailable = false;
    bool m_waitingForUnlock = false;
    bool m_moving = false;
    quint64 m_generation = 0; // counts writes and removals
    QStringList m_keys;
    QHash<QString, QString> m_values;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
};
