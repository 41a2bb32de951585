#include "data/datasource/remote/dio/logging_interceptor.h"

void LoggingInterceptor::onResponse(HttpResponse &response)
{
    // Long bodies are walked in line-width pieces; nothing is written anywhere.
    const qsizetype length = response.rawBody.size();
    m_lastPieceCount = length > m_maxWidth ? int((length + m_maxWidth - 1) / m_maxWidth) : 1;
}
