#include "data/local/secret_store.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "helper/program_logging.h"

#include <QCoro/QCoroDBusPendingCall>
#include <QCoro/QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

using namespace std::chrono_literals;

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
const QString kSecretService = QStringLiteral("org.freedesktop.secrets");
constexpr std::chrono::milliseconds kNoLimit{-1};

// A finished job's answer; the job goes from the event loop (it is inside its own
// signal's delivery here).
bool succeeded(QKeychain::Job *job, bool notFoundIsSuccess)
{
    const QKeychain::Error error = job->error();
    job->deleteLater();
    return error == QKeychain::NoError || (notFoundIsSuccess && error == QKeychain::EntryNotFound);
}
} // namespace

std::shared_ptr<SecretStore> SecretStore::create(QString service) { return create(std::move(service), Options{}); }

std::shared_ptr<SecretStore> SecretStore::create(QString service, Options options)
{
    return std::make_shared<SecretStore>(std::move(service), options);
}

SecretStore::SecretStore(QString service, Options options) : m_service(std::move(service)), m_options(options) {}

SecretStore::~SecretStore() = default;

QString SecretStore::fallbackPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Qorvel/credentials.json");
}

QCoro::Task<void> SecretStore::load(QStringList keys)
{
    // The store must outlive the reads below, whoever else lets go of it.
    const std::shared_ptr<SecretStore> keepAlive = weak_from_this().lock();
    m_keys = keys;
    const QHash<QString, QString> fileValues = readFallbackFile();
    QHash<QString, QString> stored;
    const char *why = nullptr;
    const bool reached = co_await readAll(keys, &stored, &why);
    if (!reached) {
        m_values = fileValues;
        fallBackToFile(why);
        watchForStore();
        co_return;
    }
    m_values = stored;
    if (fileValues.isEmpty()) {
        m_keychainAvailable = true;
        syncFallbackFile();
        co_return;
    }
    // The file was written while the store was out of reach, so its values are the
    // later ones. Until the store holds them the file stays the place of record; the
    // start does not wait for that (the store may ask the user something).
    for (auto it = fileValues.begin(); it != fileValues.end(); ++it)
        m_values.insert(it.key(), it.value());
    fireAndForget(moveIntoStore(), "Credential store");
}

QCoro::Task<bool> SecretStore::readAll(QStringList keys, QHash<QString, QString> *found, const char **why)
{
    // Credential stores are reached over the session bus here: without one (the bus's
    // own answer, whatever the environment says) there is nothing to ask.
    if (!QDBusConnection::sessionBus().isConnected()) {
        *why = "no session bus";
        co_return false;
    }
    const Lock lock = co_await lockState(m_options.probeLimit);
    const bool locked = lock == Lock::locked;
    // A locked store shows its unlock prompt at the first read; the user takes as long
    // as they take.
    const auto firstLimit = locked ? kNoLimit : m_options.answerLimit;
    m_waitingForUnlock = locked;
    for (const QString &key : keys) {
        const ReadAnswer answer = co_await readFromKeychain(key, firstLimit);
        // A locked store's answer is looked at once the prompt is over.
        if (!answer.answered && !locked) {
            *why = "the credential store did not answer";
            co_return false;
        }
        if (answer.value)
            found->insert(key, *answer.value);
    }
    m_waitingForUnlock = false;
    if (!locked)
        co_return true;
    // The unlock prompt has been answered. Refused, the store stays out of reach for this
    // run; unlocked (maybe elsewhere, while the prompt was open), what a read missed is
    // read again.
    const Lock after = co_await lockState(m_options.probeLimit);
    if (after == Lock::locked) {
        *why = "the credential store stayed locked";
        co_return false;
    }
    for (const QString &key : keys) {
        if (found->contains(key))
            continue;
        // The store has just answered twice: it is there, however long it takes now.
        const ReadAnswer again = co_await readFromKeychain(key, kNoLimit);
        if (!again.answered) {
            *why = "the credential store did not answer";
            co_return false;
        }
        if (again.value)
            found->insert(key, *again.value);
    }
    co_return true;
}

QCoro::Task<SecretStore::Lock> SecretStore::lockState(std::chrono::milliseconds limit)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return Lock::unknown;
    QDBusMessage get = QDBusMessage::createMethodCall(kSecretService, QStringLiteral("/org/freedesktop/secrets/aliases/default"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Locked");
    const QDBusPendingCall call = bus.asyncCall(get, int(limit.count()));
    const QDBusMessage reply = co_await qCoro(call).waitForFinished();
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        co_return Lock::unknown;
    const bool locked = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant().toBool();
    co_return locked ? Lock::locked : Lock::unlocked;
}

QCoro::Task<SecretStore::ReadAnswer> SecretStore::readFromKeychain(QString key, std::chrono::milliseconds limit)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(false);
    job->setKey(key);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, limit);
    ReadAnswer answer;
    if (!finished) {
        // Given up on: it goes whenever it ends.
        job->setAutoDelete(true);
        co_return answer;
    }
    const QKeychain::Error error = job->error();
    if (error == QKeychain::NoError) {
        answer.answered = true;
        answer.value = job->textData();
    } else if (error == QKeychain::EntryNotFound) {
        answer.answered = true;
    }
    job->deleteLater();
    co_return answer;
}

QCoro::Task<bool> SecretStore::writeToKeychain(QString service, QString key, std::optional<QString> value)
{
    QKeychain::Job *job = nullptr;
    if (value) {
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setTextData(*value);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(service);
    }
    job->setAutoDelete(false);
    job->setKey(key);
    job->start();
    // No limit: writing may ask the user to create or unlock a keyring.
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished);
    Q_UNUSED(finished);
    co_return succeeded(job, !value);
}

QCoro::Task<void> SecretStore::moveIntoStore()
{
    const std::shared_ptr<SecretStore> keepAlive = weak_from_this().lock();
    if (m_moving)
        co_return;
    m_moving = true;
    bool moved = true;
    quint64 generation = 0;
    // Writes made meanwhile go to the file; a pass that saw one is run again.
    do {
        generation = m_generation;
        QSet<QString> keys(m_keys.begin(), m_keys.end());
        for (auto it = m_values.begin(); it != m_values.end(); ++it)
            keys.insert(it.key());
        for (const QString &key : keys) {
            const bool written = co_await writeToKeychain(m_service, key, value(key));
            if (!written) {
                moved = false;
                break;
            }
        }
    } while (moved && generation != m_generation);
    m_moving = false;
    if (!moved) {
        fallBackToFile("the credential store refused a write");
        syncFallbackFile();
        co_return;
    }
    m_keychainAvailable = true;
    m_watcher.reset();
    syncFallbackFile();
    qCDebug(qorvelSecrets).noquote() << QStringLiteral("Secrets moved from the file into the credential store");
}

void SecretStore::watchForStore()
{
    if (m_watcher)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_watcher = std::make_unique<QDBusServiceWatcher>(kSecretService, bus, QDBusServiceWatcher::WatchForRegistration);
    std::weak_ptr<SecretStore> weak = weak_from_this();
    QObject::connect(m_watcher.get(), &QDBusServiceWatcher::serviceRegistered, m_watcher.get(), [weak] {
        if (auto self = weak.lock())
            fireAndForget(self->adoptAppearedStore(), "Credential store");
    });
}

QCoro::Task<void> SecretStore::adoptAppearedStore()
{
    const std::shared_ptr<SecretStore> keepAlive = weak_from_this().lock();
    if (m_keychainAvailable || m_moving)
        co_return;
    // Only whether the store answers matters: what this run holds is the newer truth.
    QHash<QString, QString> stored;
    const char *why = nullptr;
    const bool reached = co_await readAll(m_keys, &stored, &why);
    if (!reached || m_keychainAvailable)
        co_return;
    co_await moveIntoStore();
}

void SecretStore::fallBackToFile(const char *reason)
{
    m_keychainAvailable = false;
    qCDebug(qorvelSecrets).noquote() << QStringLiteral("No credential store reachable (%1); secrets are kept in a file "
                                         "readable only by this user")
                              .arg(QLatin1String(reason));
}

std::optional<QString> SecretStore::value(const QString &key) const
{
    auto it = m_values.find(key);
    if (it == m_values.end())
        return std::nullopt;
    return *it;
}

void SecretStore::write(const QString &key, const QString &value)
{
    m_values.insert(key, value);
    ++m_generation;
    if (!m_keychainAvailable) {
        syncFallbackFile();
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    // A refused write must not lose the sign-in at the next start.
    std::weak_ptr<SecretStore> weak = weak_from_this();
    QObject::connect(job, &QKeychain::Job::finished, job, [weak](QKeychain::Job *finished) {
        auto self = weak.lock();
        if (!self)
            return;
        if (finished->error() != QKeychain::NoError && self->m_keychainAvailable)
            self->fallBackToFile("the credential store refused a write");
        self->syncFallbackFile();
    });
    job->start();
}

void SecretStore::remove(const QString &key)
{
    m_values.remove(key);
    ++m_generation;
    if (m_keychainAvailable) {
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        job->setAutoDelete(true);
        job->setKey(key);
        job->start();
    }
    syncFallbackFile();
}

QHash<QString, QString> SecretStore::readFallbackFile() const
{
    QHash<QString, QString> values;
    QFile file(fallbackPath());
    if (!file.open(QIODevice::ReadOnly))
        return values;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            values.insert(it.key(), it.value().toString());
    return values;
}

void SecretStore::syncFallbackFile() const
{
    const QString path = fallbackPath();
    if (m_keychainAvailable) {
        if (QFile::exists(path))
            QFile::remove(path);
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
    }
    QJsonObject object;
    for (auto it = m_values.begin(); it != m_values.end(); ++it)
        object.insert(it.key(), it.value());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Owner-only before the first byte goes in, so the secret is never readable by others.
    file.setPermissions(kOwnerOnly);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (file.commit())
        QFile::setPermissions(path, kOwnerOnly);
}
