#pragma once
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "utill/app_constants.h"
#include "fake_backend.h"
#include "recording_navigation.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <utility>

// The client side of a controller under test: the HTTP client its repository talks
// through to `baseUrl` (a settings file of the test's own behind it, signed in with
// `token` when one is given), every request it sends recorded, and a sink that records
// what the controller says (a `Sink` of the suite's own where it records more). A
// suite's own "...UnderTest" adds its controller on top.
template <typename Sink>
struct ClientWithSink
{
    std::shared_ptr<Sink> messages = std::make_shared<Sink>();
    std::shared_ptr<SettingsStore> settings;
    std::shared_ptr<DioClient> dio;
    std::shared_ptr<SentRequests> sent;

    ClientWithSink(const QString &baseUrl, const QString &settingsPath, const QString &token = QString())
        : settings(signedIn(std::make_shared<SettingsStore>(settingsPath), token)),
          dio(std::make_shared<DioClient>(baseUrl, std::make_shared<HttpTransport>(),
                                          std::make_shared<LoggingInterceptor>(200), settings)),
          sent(SentRequests::attachTo(dio->transport()))
    {
    }

private:
    // The client reads the token when it is made.
    static std::shared_ptr<SettingsStore> signedIn(std::shared_ptr<SettingsStore> store, const QString &token)
    {
        if (!token.isEmpty())
            store->setString(QString::fromLatin1(AppConstants::userLoginToken), token);
        return store;
    }
};

using ClientUnderTest = ClientWithSink<RecordingMessageSink>;

// What a controller suite stands on, made anew for each test: the user data of the test
// before wiped, a folder for the settings file and a fake backend on 127.0.0.1. A suite
// takes it as a second base; its init() QVERIFYs startBackend() and its cleanup() calls
// stopBackend().
class ControllerFixture
{
protected:
    bool startBackend();
    void stopBackend() { m_backend.reset(); }
    QString settingsPath() const;

    // A `T` on the backend's address and the settings file, then `more`.
    template <typename T, typename... More>
    std::unique_ptr<T> makeUnderTest(More &&...more) const
    {
        return makeUnderTestAt<T>(m_backend->baseUrl(), std::forward<More>(more)...);
    }

    // The same on another address (a closed port, a server that misbehaves).
    template <typename T, typename... More>
    std::unique_ptr<T> makeUnderTestAt(const QString &baseUrl, More &&...more) const
    {
        return std::make_unique<T>(baseUrl, settingsPath(), std::forward<More>(more)...);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<FakeBackend> m_backend;
};
