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
        qDebug() << "No credential store reachable; secrets are kept in a file readable only by this user";
        co_return;
    }
    for (const QString &key : keys) {
        std::optional<QString> v = co_await readFromKeychain(key);
        if (!m_keychainAvailable) {
            qDebug() << "Credential store unavailable; secrets are kept in a file readable only by this user";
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
        writeFallbackFile();
        return;
    }
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    job->start();
}

void SecretStore::remove(const QString &key)
{
    m_values.remove(key);
    if (!m_keychainAvailable) {
        writeFallbackFile();
        return;
    }
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setKey(key);
    job->start();
    if (QFile::exists(fallbackPath()))
        writeFallbackFile();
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

void SecretStore::writeFallbackFile() const
{
    const QString path = fallbackPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QJsonObject object;
    if (!m_keychainAvailable)
        for (auto it = m_values.begin(); it != m_values.end(); ++it)
            object.insert(it.key(), it.value());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (file.commit())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
