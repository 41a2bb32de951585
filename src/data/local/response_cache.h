#pragma once
#include "data/datasource/remote/dio/http_response.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class AppDatabase;

// Backend answers kept for a cache-first start, one row per end point, as repositories
// use them: read the stored body, then store the fresh answer once it has been read.
class ResponseCache
{
public:
    // Over the program's cache (database(), looked up at each call).
    ResponseCache() = default;
    // Over another database, for tests and benchmarks; it must outlive this.
    explicit ResponseCache(AppDatabase &database) : m_database(&database) {}

    // The stored body of endPoint. A missing row, one whose body is not JSON, or one
    // answered in another language than `language` (the "lang" requests go out with now;
    // empty: any) is a miss: the caller asks the backend, and the answer repairs the row.
    QCoro::Task<std::optional<JsonDocument>> read(QString endPoint, QByteArray language = {});
    // Stores the answer's header map and body under endPoint (the row of that end point
    // is replaced), without the credentials a body may carry. The header map keeps the
    // language the answer was asked in (under "lang"). False when it failed.
    QCoro::Task<bool> write(QString endPoint, HttpResponse response);
    // Removes the row of endPoint (a row that holds one person's data, when a sign-in
    // ends). False when the removal failed; true also when there was no row.
    QCoro::Task<bool> remove(QString endPoint);

    // The body as it is stored: the bytes as received, unless they name a "password",
    // "remember_token", "auth_token" or "cm_firebase_token" key; then the body written
    // anew without those keys, at any depth.
    static QByteArray storedBody(const HttpResponse &response);
    // The language a stored header map says its answer was asked in; empty when it
    // says none (a row written before rows kept it, or an answer made here).
    static QByteArray storedLanguage(const QByteArray &header);

private:
    AppDatabase &database() const;

    AppDatabase *m_database = nullptr;
};
