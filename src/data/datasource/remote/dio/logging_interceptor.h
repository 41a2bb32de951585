#pragma once
#include "data/datasource/remote/dio/http_response.h"

struct RequestOptions
{
    QByteArray method;
    QString path;
    HeaderList headers;
    QByteArray body;
};

// Hooks on every request, response and failure of the HTTP transport.
class Interceptor
{
public:
    virtual ~Interceptor() = default;
    virtual void onRequest(RequestOptions &) {}
    virtual void onResponse(HttpResponse &) {}
    virtual void onError(DioFailure &) {}
};

// Passes everything on unchanged and writes nothing: requests carry tokens and
// personal data, so no build of the program logs traffic.
class LoggingInterceptor final : public Interceptor
{
public:
    explicit LoggingInterceptor(int maxWidth = 200) : m_maxWidth(maxWidth) {}
    void onResponse(HttpResponse &response) override;
    int maxWidth() const { return m_maxWidth; }
    int lastPieceCount() const { return m_lastPieceCount; }

private:
    int m_maxWidth;
    int m_lastPieceCount = 0;
};
