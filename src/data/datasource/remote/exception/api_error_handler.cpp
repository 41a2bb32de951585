#include "data/datasource/remote/exception/api_error_handler.h"
#include <QDebug>

QString ApiErrorHandler::getMessage(const DioFailure &failure)
{
    switch (failure.kind) {
    case DioFailureKind::connectionTimeout: return QStringLiteral("Connection timed out");
    case DioFailureKind::sendTimeout: return QStringLiteral("Request timed out while sending data");
    case DioFailureKind::receiveTimeout: return QStringLiteral("The server took too long to respond");
    case DioFailureKind::badCertificate: return QStringLiteral("Secure connection could not be verified");
    case DioFailureKind::badResponse: return badResponseMessage(failure.response ? &*failure.response : nullptr);
    case DioFailureKind::cancel: return QStringLiteral("Request was cancelled");
    case DioFailureKind::connectionError: return QStringLiteral("No internet connection");
    case DioFailureKind::unknown: return QStringLiteral("Unable to connect to the server");
    case DioFailureKind::other: break;
    }
    qDebug().noquote() << "API client failure: " + failure.typeName;
    return QStringLiteral("An unexpected error occurred");
}

QString ApiErrorHandler::badResponseMessage(const HttpResponse *response)
{
    std::optional<QString> message;
    // An HTML error page (a proxy's or the web server's) is no message for the user.
    if (response && !response->isHtmlBody())
        message = extractMessage(response->data.root());
    const int status = response ? response->statusCode : 0;
    switch (status) {
    case 401:
        return message.value_or(QStringLiteral("Your session has expired. Please sign in again"));
    case 403: return message.value_or(QStringLiteral("You are not allowed to perform this action"));
    case 404: return message.value_or(QStringLiteral("The requested resource was not found"));
    case 422: return message.value_or(QStringLiteral("Please check the submitted information"));
    case 429: return message.value_or(QStringLiteral("Too many requests. Please try again shortly"));
    case 500:
    case 502:
    case 503: return message.value_or(QStringLiteral("The service is temporarily unavailable"));
    default:
        if (message)
            return *message;
        return response ? QStringLiteral("Request failed (%1)").arg(status) : QStringLiteral("Request failed");
    }
}

std::optional<QString> ApiErrorHandler::extractMessage(const JsonValue &body)
{
    auto trimmedText = [](const JsonValue &v) -> std::optional<QString> {
        if (!v.isString())
            return std::nullopt;
        const QString t = v.toString().trimmed();
        return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
    };
    if (body.isString())
        return trimmedText(body);
    if (!body.isObject())
        return std::nullopt;
    if (auto m = trimmedText(body["message"]))
        return m;
    const JsonValue errors = body["errors"];
    if (errors.isArray() && !errors.empty()) {
        const JsonValue first = *errors.begin();
        if (auto m = trimmedText(first["message"]))
            return m;
        return std::nullopt;
    }
    if (errors.isObject() && !errors.empty()) {
        JsonValue value = (*errors.members().begin()).value;
        if (value.isArray() && !value.empty())
            value = *value.begin();
        // A field's first text is shown as the backend wrote it; a blank text, null or
        // a nested structure is no message (the status's text is clearer than an empty
        // toast or a JSON dump).
        if (value.isString()) {
            QString text = value.toString();
            if (text.trimmed().isEmpty())
                return std::nullopt;
            return text;
        }
        if (value.isNumber() || value.isBool())
            return value.textForm();
        return std::nullopt;
    }
    return std::nullopt;
}
