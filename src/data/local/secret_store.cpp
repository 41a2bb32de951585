#include "data/local/secret_store.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <qt6keychain/keychain.h>

using namespace std::chrono_literals;

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

std::shared_ptr<SecretStore> SecretStore::create(QString service)
{
    return std::make_shared<SecretStore>(std::move(service));
}

SecretStore::SecretStore(QString service) : m_service(std::move(service)) {}

QString SecretStore::fallbackPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Qorvel/credentials.json");
}

QCoro::Task<void> SecretStore::load(QStringList keys)
{
    // Without a session bus there is no secret service to ask, and asking can hang.
    m_keychainAvailable = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
    readFallbackFile();
    if (!m_keychainAvailable) {
        fallBackToFile("no session bus");
        co_return;
    }
    for (const QString &key : keys) {
        std::optional<QString> v = co_await readFromKeychain(key);
        if (!m_keychainAvailable) {
            fallBackToFile("the credential store did not answer");
            co_return;
        }
        if (v)
            m_values.insert(key, *v);
    }
}

QCoro::Task<std::optional<QString>> SecretStore::readFromKeychain(QString key)
{
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    const auto finished = co_await qCoro(job, &QKeychain::Job::finished, 3s);
    if (!finished) {
        m_keychainAvailable = false;
        co_return std::nullopt;
    }
    if (job->error() == QKeychain::NoError)
        co_return job->textData();
    if (job->error() != QKeychain::EntryNotFound)
        m_keychainAvailable = false;
    co_return std::nullopt;
}

void SecretStore::fallBackToFile(const char *reason)
{
    m_keychainAvailable = false;
    qDebug().noquote() << QStringLiteral("No credential store reachable (%1); secrets are kept in a file "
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
    if (m_keychainAvailable) {
        auto *job = new QKeychain::DeletePasswordJob(m_service);
        job->setAutoDelete(true);
        job->setKey(key);
        job->start();
    }
    syncFallbackFile();
}

void SecretStore::readFallbackFile()
{
    QFile file(fallbackPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isString())
            m_values.insert(it.key(), it.value().toString());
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
