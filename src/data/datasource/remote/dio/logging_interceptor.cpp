#include "data/datasource/remote/dio/logging_interceptor.h"

void LoggingInterceptor::onResponse(HttpResponse &response)
{
    // Long bodies are walked in line-width pieces; nothing is written anywhere.
    const qsizetype length = response.rawBody.size();
    const qsizetype width = m_maxWidth > 0 ? m_maxWidth : 1;
    m_lastPieceCount = length > width ? int((length + width - 1) / width) : 1;
}
