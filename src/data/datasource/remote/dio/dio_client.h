#pragma once
#include "data/datasource/remote/dio/http_transport.h"

class SettingsStore;

// The one client of the shop backend: base URL, time limits and default headers.
class DioClient
{
public:
    DioClient(QString baseUrl, std::shared_ptr<HttpTransport> transport,
              std::shared_ptr<LoggingInterceptor> loggingInterceptor,
              std::shared_ptr<SettingsStore> settingsStore);

    // A read. One under way when the language changes is asked again in the new one
    // (twice at most): its answer would carry the shop's texts in the language left.
    QCoro::Task<DioResult> get(QString path, QueryParams queryParameters = {});
    // A GET the backend acts on (placing or cancelling an order, deleting the account,
    // signing out, a new guest id, replacing a compared product, closing a support
    // ticket): sent once, whatever the language does meanwhile, since asking again would
    // act twice.
    QCoro::Task<DioResult> getOnce(QString path, QueryParams queryParameters = {});
    // A POST with an empty body. (Two functions rather than a default argument: the default
    // would need Json whole in every file that includes this header.)
    QCoro::Task<DioResult> post(QString path);
    QCoro::Task<DioResult> post(QString path, std::optional<Json> data);
    QCoro::Task<DioResult> delete_(QString path);

    // Either argument may be absent: the kept value stays. Drops "Accept". Another
    // token (a sign-in) begins a new era of answers (SessionEra), as clearToken does.
    void updateHeader(std::optional<QString> token, std::optional<QString> languageCode);
    // Sends "Bearer " with no token from now on; the rest of the header map stays.
    void clearToken();

    QString baseUrl() const { return m_baseUrl; }
    std::optional<QString> token() const { return m_token; }
    QString languageCode() const { return m_languageCode; }
    const HeaderList &headers() const { return m_transport->headers(); }
    HttpTransport &transport() { return *m_transport; }
    std::shared_ptr<LoggingInterceptor> loggingInterceptor() const { return m_loggingInterceptor; }

    // The "lang" header requests go out with now (the language answers come in).
    QByteArray requestLanguage() const;

private:
    QByteArray authorizationValue() const;
    QCoro::Task<DioResult> sendGet(QString fullPath, int attempts);

    QString m_baseUrl;
    std::shared_ptr<LoggingInterceptor> m_loggingInterceptor;
    std::shared_ptr<SettingsStore> m_settingsStore;
    std::shared_ptr<HttpTransport> m_transport;
    std::optional<QString> m_token;
    QString m_languageCode;
};
