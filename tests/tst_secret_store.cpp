/*
 * Runs SecretStore against a private D-Bus session bus, with a gnome-keyring daemon that the test
 * starts and stops itself. The cases depend on their order: a token is written to the fallback
 * file while no service is on the bus, moves into the keyring when one appears, is replaced,
 * removed and read from a locked keyring, and a last one lands in the file after the service has
 * gone. The bus and the keyring are shared between them. What was really saved is checked by
 * loading a second store, as a new start would.
 */
#include "test_env.h"

#include "data/local/secret_store.h"
#include "helper/json_full.h"

#include <QCoro/QCoroTask>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace std::chrono_literals;

// A secret as the Secret Service passes it: (session, parameters, value, content type).
struct ServiceSecret
{
    // The fields go over the bus in this order, and the two operators below must write and read
    // them alike.
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};
Q_DECLARE_METATYPE(ServiceSecret)

QDBusArgument &operator<<(QDBusArgument &out, const ServiceSecret &secret)
{
    // Begin and end make the four values one D-Bus struct; without them they would go out as
    // separate values.
    out.beginStructure();
    out << secret.session << secret.parameters << secret.value << secret.contentType;
    out.endStructure();
    return out;
}

// Registering the type with QtDBus takes both operators, though the cases themselves only send a
// secret.
const QDBusArgument &operator>>(const QDBusArgument &in, ServiceSecret &secret)
{
    in.beginStructure();
    in >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    in.endStructure();
    return in;
}

namespace {

const QString kService = QStringLiteral("QorvelSecretStoreTest");
const QString kTokenKey = QStringLiteral("user_login_token");
// Used twice: to make or open the login keyring at the start, and to unlock it in the locked case.
// The two must agree.
const QByteArray kKeyringPassword = "qorvel-test-keyring";
const QString kSecrets = QStringLiteral("org.freedesktop.secrets");
const QString kLogin = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Stands in for the desktop's unlock dialog: it takes the prompt and holds it open
// (as a user who has not answered yet) until the test lets it fail.
class HeldPrompter final : public QDBusVirtualObject
{
public:
    // Takes the BeginPrompting call and leaves it unanswered; false tells QtDBus that a call was
    // not handled here.
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != QLatin1String("BeginPrompting"))
            return false;
        // Marks the call as one to be answered later. The message is kept, as fail() makes the
        // reply from it.
        message.setDelayedReply(true);
        m_pending = message;
        m_connection = connection.name();
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

    // A default-made QDBusMessage has another type, so this turns true when a prompt comes in and
    // false again after fail().
    bool prompted() const { return m_pending.type() == QDBusMessage::MethodCallMessage; }
    void fail()
    {
        QDBusConnection connection(m_connection);
        connection.send(m_pending.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                   QStringLiteral("no dialog here")));
        m_pending = QDBusMessage();
    }

private:
    QDBusMessage m_pending;
    QString m_connection;
};

// Runs a load in the background with a flag to poll. The shared pointer is taken by value, so the
// coroutine keeps the store alive while suspended; `done` must outlive it.
QCoro::Task<void> loadAndMark(std::shared_ptr<SecretStore> store, bool *done)
{
    const QStringList keys{kTokenKey};
    co_await store->load(keys);
    *done = true;
}

using TestEnv::fileBytes;

} // namespace

// Every case runs against a session bus of its own, found the way a desktop session's
// is when DBUS_SESSION_BUS_ADDRESS is not set (the socket in XDG_RUNTIME_DIR), with a
// real Secret Service (gnome-keyring) on it once a case starts one.
class SecretStoreTest : public QObject
{
    Q_OBJECT

private:
    QProcess m_bus;
    QProcess m_keyring;
    // Made in the first case and used by the second, to show that a store already running notices
    // the keyring.
    std::shared_ptr<SecretStore> m_fallingBack;

    QString runtimeDir() const { return qEnvironmentVariable("XDG_RUNTIME_DIR"); }

    bool startKeyring()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The test process has the address unset, so the daemon is told the private bus outright.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + runtimeDir() + QStringLiteral("/bus"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_keyring.setProcessEnvironment(environment);
        m_keyring.setStandardOutputFile(QProcess::nullDevice());
        m_keyring.setStandardErrorFile(QProcess::nullDevice());
        m_keyring.setProgram(QStringLiteral("gnome-keyring-daemon"));
        // --unlock reads the password from its input: the login keyring is made or opened with it.
        m_keyring.setArguments({QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                QStringLiteral("--components=secrets"),
                                QStringLiteral("--control-directory=") + runtimeDir() + QStringLiteral("/keyring")});
        m_keyring.start();
        if (!m_keyring.waitForStarted(10000))
            return false;
        m_keyring.write(kKeyringPassword);
        // The end of input tells the daemon that the password is complete.
        m_keyring.closeWriteChannel();
        QDBusConnectionInterface *names = QDBusConnection::sessionBus().interface();
        // A started process is not yet a service, so its name on the bus is waited for as well, up
        // to 10 seconds.
        return QTest::qWaitFor([names] { return names->isServiceRegistered(kSecrets).value(); }, 10000);
    }

    void stopKeyring()
    {
        if (m_keyring.state() == QProcess::NotRunning)
            return;
        m_keyring.terminate();
        m_keyring.waitForFinished(10000);
    }

    std::shared_ptr<SecretStore> loaded(SecretStore::Options options = {})
    {
        auto store = SecretStore::create(kService, options);
        QCoro::waitFor(store->load({kTokenKey}));
        return store;
    }

    QDBusMessage callSecrets(const QString &path, const QString &interface, const QString &method,
                             const QVariantList &arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kSecrets, path, interface, method);
        call.setArguments(arguments);
        // An error comes back as a message of another type and is not thrown, so the callers check
        // type().
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
    }

    void writeFallbackFile(const QString &token)
    {
        const QString path = SecretStore::fallbackPath();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Set before the token is written. The file is flushed and closed when `file` goes out of
        // scope, before a caller loads.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(QJsonDocument(QJsonObject{{kTokenKey, token}}).toJson(QJsonDocument::Compact));
    }

private Q_SLOTS:
    void initTestCase()
    {
        qDBusRegisterMetaType<ServiceSecret>();
        // No address: the bus is found by its socket, as in a session that lacks the variable.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const QString config = TestEnv::home() + QStringLiteral("/bus.conf");
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // No service folder: nothing starts on demand, so a store is there only when a case starts one.
        file.write(QStringLiteral("<busconfig>\n"
                                  "  <type>session</type>\n"
                                  "  <listen>unix:path=%1/bus</listen>\n"
                                  "  <policy context=\"default\">\n"
                                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                  "    <allow eavesdrop=\"true\"/>\n"
                                  "    <allow own=\"*\"/>\n"
                                  "  </policy>\n"
                                  "</busconfig>\n")
                       .arg(runtimeDir())
                       .toUtf8());
        file.close();
        m_bus.setStandardErrorFile(QProcess::nullDevice());
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        // --nofork keeps the daemon as the child that m_bus can terminate; its printed address,
        // waited for below, is the sign that it listens.
        m_bus.setArguments({QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address")});
        m_bus.start();
        QVERIFY2(m_bus.waitForStarted(10000), "dbus-daemon does not start (scripts/setup.sh installs it)");
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        // sessionBus() is first called here. Qt keeps the connection made on first use, so a call
        // before the bus is up would leave a dead one for the cases.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kSecrets).value());
    }

    void cleanupTestCase()
    {
        m_fallingBack.reset();
        stopKeyring();
        m_bus.terminate();
        m_bus.waitForFinished(10000);
    }

    void aBusWithoutAStoreMeansTheFile()
    {
        m_fallingBack = loaded();
        QVERIFY(m_fallingBack->usingFallbackFile());
        m_fallingBack->write(kTokenKey, QStringLiteral("tok-file-1"));
        QVERIFY(fileBytes(SecretStore::fallbackPath()).contains("tok-file-1"));
        // Masked with the group and other bits, the permissions must come out empty: nobody but
        // the owner may read or write.
        QCOMPARE(QFile::permissions(SecretStore::fallbackPath())
                     & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void aStoreThatAppearsTakesTheFile()
    {
        QVERIFY(m_fallingBack);
        QVERIFY(startKeyring());
        // The running store notices the service and moves the token into it.
        QTRY_VERIFY_WITH_TIMEOUT(!m_fallingBack->usingFallbackFile(), 10000);
        // Moved, not copied: once the keyring has the token, the file must be gone.
        QVERIFY(!QFile::exists(SecretStore::fallbackPath()));
        QCOMPARE(m_fallingBack->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-file-1")));

        // The next start finds it in the store.
        const auto next = loaded();
        QVERIFY(!next->usingFallbackFile());
        QCOMPARE(next->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-file-1")));
    }

    void aFileFromAnEarlierRunMovesInAtStart()
    {
        // Written while the store was out of reach: newer than what the store holds.
        writeFallbackFile(QStringLiteral("tok-newer-2"));
        const auto store = loaded();
        // The keyring still holds tok-file-1 from the case before, so this shows that the file
        // wins.
        QCOMPARE(store->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-newer-2")));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(SecretStore::fallbackPath()), 10000);
        QVERIFY(!store->usingFallbackFile());
        // With the file gone, a further store has to get the value from the keyring.
        QCOMPARE(loaded()->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-newer-2")));
    }

    void writesAndRemovalsReachTheStore()
    {
        const auto store = loaded();
        QVERIFY(!store->usingFallbackFile());
        store->write(kTokenKey, QStringLiteral("tok-written-3"));
        // The macro evaluates the expression again on each try, so a new store is loaded each time
        // until the write has reached the keyring.
        QTRY_COMPARE_WITH_TIMEOUT(loaded()->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-written-3")), 10000);
        store->remove(kTokenKey);
        QTRY_COMPARE_WITH_TIMEOUT(loaded()->value(kTokenKey), std::optional<QString>(), 10000);
        QVERIFY(!QFile::exists(SecretStore::fallbackPath()));
    }

    void aLockedStoreIsWaitedFor()
    {
        const auto writer = loaded();
        writer->write(kTokenKey, QStringLiteral("tok-locked-4"));
        // The token must be in the keyring before it is locked, or there would be nothing to find
        // after the unlock.
        QTRY_COMPARE_WITH_TIMEOUT(loaded()->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-locked-4")), 10000);

        QDBusConnection bus = QDBusConnection::sessionBus();
        HeldPrompter prompter;
        // The object before the name, so that the prompter can answer as soon as its name is seen
        // on the bus.
        QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/gnome/keyring/Prompter"), &prompter));
        QVERIFY(bus.registerService(QStringLiteral("org.gnome.keyring.SystemPrompter")));
        const QDBusMessage locked = callSecrets(QStringLiteral("/org/freedesktop/secrets"),
                                                QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
                                                {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(kLogin)})});
        QCOMPARE(locked.type(), QDBusMessage::ReplyMessage);

        // Far shorter than anyone takes to type a password.
        SecretStore::Options options;
        // A load that counted the user's time against this limit would give up and use the file;
        // waiting for the unlock must stand outside it.
        options.answerLimit = 1ms;
        auto store = SecretStore::create(kService, options);
        bool done = false;
        // Not awaited, as the case has to act as the user while the load hangs on the prompt.
        QCoro::Task<void> loading = loadAndMark(store, &done);
        QTRY_VERIFY_WITH_TIMEOUT(prompter.prompted(), 10000);
        QVERIFY(store->waitingForUnlock());
        QVERIFY(!done);

        // The user unlocks (here through the keyring's own way in), and the dialog ends.
        const QDBusMessage session = callSecrets(QStringLiteral("/org/freedesktop/secrets"),
                                                 QStringLiteral("org.freedesktop.Secret.Service"),
                                                 QStringLiteral("OpenSession"),
                                                 {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        QCOMPARE(session.type(), QDBusMessage::ReplyMessage);
        // OpenSession answers with its output and then the session's path, so the path is argument
        // 1. A plain session needs no parameters.
        ServiceSecret master{qvariant_cast<QDBusObjectPath>(session.arguments().value(1)), QByteArray(),
                             kKeyringPassword, QStringLiteral("text/plain")};
        const QDBusMessage unlocked =
            callSecrets(QStringLiteral("/org/freedesktop/secrets"),
                        QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                        QStringLiteral("UnlockWithMasterPassword"),
                        {QVariant::fromValue(QDBusObjectPath(kLogin)), QVariant::fromValue(master)});
        QVERIFY2(unlocked.type() == QDBusMessage::ReplyMessage, qPrintable(unlocked.errorMessage()));
        // Comes after the unlock: ending the prompt first would leave the load facing a keyring
        // that is still locked.
        prompter.fail();

        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(!store->usingFallbackFile());
        QVERIFY(!store->waitingForUnlock());
        QCOMPARE(store->value(kTokenKey), std::optional<QString>(QStringLiteral("tok-locked-4")));
        // The prompter is a local object, so its name and path are taken off the bus before it
        // goes.
        bus.unregisterService(QStringLiteral("org.gnome.keyring.SystemPrompter"));
        bus.unregisterObject(QStringLiteral("/org/gnome/keyring/Prompter"));
    }

    void aStoreThatGoesMeansTheFileAgain()
    {
        stopKeyring();
        // The name may outlast the stop by a moment, and a store loaded too early could still find
        // the service.
        QTRY_VERIFY_WITH_TIMEOUT(!QDBusConnection::sessionBus().interface()->isServiceRegistered(kSecrets).value(), 10000);
        const auto store = loaded();
        QVERIFY(store->usingFallbackFile());
        store->write(kTokenKey, QStringLiteral("tok-file-5"));
        // Read at once: a write to the file is done when write() returns, whereas one to the
        // keyring has to be polled for.
        QVERIFY(fileBytes(SecretStore::fallbackPath()).contains("tok-file-5"));
    }
};

QORVEL_TEST_MAIN(SecretStoreTest)
#include "tst_secret_store.moc"
