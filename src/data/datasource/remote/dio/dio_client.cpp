#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_keys.h"
#include "data/local/settings_store.h"
#include "helper/json_full.h"
#include "helper/request_generation.h"

DioClient::DioClient(QString baseUrl, std::shared_ptr<HttpTransport> transport,
                     std::shared_ptr<LoggingInterceptor> loggingInterceptor,
                     std::shared_ptr<SettingsStore> settingsStore)
    : m_baseUrl(std::move(baseUrl))
    , m_loggingInterceptor(std::move(loggingInterceptor))
    , m_settingsStore(std::move(settingsStore))
    , m_transport(std::move(transport))
{
    m_token = m_settingsStore->getString(QString::fromLatin1(AppConstants::userLoginToken));
    m_languageCode = m_settingsStore->getString(QString::fromLatin1(AppConstants::languageCode))
                         .value_or(QStringLiteral("ar"));
    m_transport->setBaseUrl(m_baseUrl);
    m_transport->setTimeLimits(TimeLimits{});
    m_transport->setHeaders({
        {"Content-Type", "application/json; charset=UTF-8"},
        {"Authorization", authorizationValue()},
        {"Accept", "application/json"},
        {"lang", m_languageCode.toLower().toUtf8()},
    });
    m_transport->addInterceptor(m_loggingInterceptor);
}

QByteArray DioClient::authorizationValue() const
{
    return "Bearer " + m_token.value_or(QString()).toUtf8();
}

namespace {

QByteArray languageHeader(const HttpTransport &transport)
{
    for (const auto &[name, value] : transport.headers())
        if (name == "lang")
            return value;
    return {};
}

} // namespace

QCoro::Task<DioResult> DioClient::get(QString path, QueryParams queryParameters)
{
    return sendGet(appendQuery(path, queryParameters), 3);
}

QCoro::Task<DioResult> DioClient::getOnce(QString path, QueryParams queryParameters)
{
    return sendGet(appendQuery(path, queryParameters), 1);
}

QCoro::Task<DioResult> DioClient::sendGet(QString fullPath, int attempts)
{
    // Kept by the frame: the client may go while an answer is awaited.
    const std::shared_ptr<HttpTransport> transport = m_transport;
    // An answer that comes after a change of language carries the shop's texts in the
    // language left: a read is asked again, so that a load under way when the language
    // changed still ends in the new one.
    for (int attempt = 1;; ++attempt) {
        const QByteArray language = languageHeader(*transport);
        DioResult result = co_await transport->request("GET", fullPath, std::nullopt);
        if (result.response)
            result.response->requestLanguage = language;
        if (!result.response || languageHeader(*transport) == language || attempt >= attempts)
            co_return result;
    }
}

QCoro::Task<DioResult> DioClient::post(QString path)
{
    return post(std::move(path), std::nullopt);
}

QCoro::Task<DioResult> DioClient::post(QString path, std::optional<Json> data)
{
    std::optional<QByteArray> body;
    if (data)
        // Replacing bad UTF-8 keeps a stray byte in a field from throwing out of the
        // request: the request goes out, with U+FFFD where the byte was.
        body = QByteArray::fromStdString(data->dump(-1, ' ', false, Json::error_handler_t::replace));
    else
        body = QByteArray();
    const QByteArray language = requestLanguage();
    DioResult result = co_await m_transport->request("POST", path, body);
    if (result.response)
        result.response->requestLanguage = language;
    co_return result;
}

QCoro::Task<DioResult> DioClient::delete_(QString path)
{
    const QByteArray language = requestLanguage();
    DioResult result = co_await m_transport->request("DELETE", path, std::nullopt);
    if (result.response)
        result.response->requestLanguage = language;
    co_return result;
}

QByteArray DioClient::requestLanguage() const { return languageHeader(*m_transport); }

void DioClient::updateHeader(std::optional<QString> token, std::optional<QString> languageCode)
{
    // Another token is someone else asking: what the requests of the one before bring
    // back belongs to them.
    if (token && token != m_token)
        SessionEra::advance();
    if (token)
        m_token = token;
    if (languageCode)
        m_languageCode = *languageCode;
    m_languageCode = m_languageCode.isEmpty() ? QStringLiteral("ar") : m_languageCode.toLower();
    m_transport->setHeaders({
        {"Content-Type", "application/json; charset=UTF-8"},
        {"Authorization", authorizationValue()},
        {"lang", m_languageCode.toUtf8()},
    });
}

void DioClient::clearToken()
{
    if (m_token)
        SessionEra::advance();
    m_token.reset();
    HeaderList headers = m_transport->headers();
    for (auto &[name, value] : headers)
        if (name == "Authorization")
            value = authorizationValue();
    m_transport->setHeaders(std::move(headers));
}
