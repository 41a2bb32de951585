/*
 * Finds the one text for a failed request. The failure's kind picks a fixed text, except for an
 * answer with a bad status: there the backend's own message is looked for first, and the status's
 * fixed text stands in when there is none. An upload's answer is rebuilt as such a failure, so it
 * takes the same path through badResponseMessage and extractMessage.
 */
#include "data/datasource/remote/exception/api_error_handler.h"
#include "data/datasource/remote/exception/failure_texts.h"
#include "data/datasource/remote/dio/multipart_upload.h"
#include "helper/program_logging.h"

#include <QDebug>

namespace {
QString english(const char *text) { return QString::fromLatin1(text); }
} // namespace

QString ApiErrorHandler::getMessage(const DioFailure &failure)
{
    switch (failure.kind) {
    case DioFailureKind::connectionTimeout: return english(FailureTexts::connectionTimeout);
    case DioFailureKind::sendTimeout: return english(FailureTexts::sendTimeout);
    case DioFailureKind::receiveTimeout: return english(FailureTexts::receiveTimeout);
    case DioFailureKind::badCertificate: return english(FailureTexts::badCertificate);
    // The failure may carry no response; the null pointer then ends in "Request failed" without a
    // status.
    case DioFailureKind::badResponse: return badResponseMessage(failure.response ? &*failure.response : nullptr);
    case DioFailureKind::cancel: return english(FailureTexts::cancelled);
    case DioFailureKind::connectionError: return english(FailureTexts::noConnection);
    case DioFailureKind::unknown: return english(FailureTexts::unreachable);
    // Leaves the switch, so that the type name is logged before the general text is returned.
    case DioFailureKind::other: break;
    }
    qCDebug(qorvelApi).noquote() << "API client failure: " + failure.typeName;
    return english(FailureTexts::unexpected);
}

QString ApiErrorHandler::getMessage(const MultipartResponse &response)
{
    if (response.failure)
        return getMessage(*response.failure);
    HttpResponse answer;
    answer.statusCode = response.statusCode;
    answer.headers = response.headers;
    answer.rawBody = response.body;
    // The name is compared without regard to case, and of repeated headers the last one wins.
    for (const auto &header : response.headers) {
        if (header.first.compare("content-type", Qt::CaseInsensitive) == 0)
            answer.contentType = header.second;
    }
    // A body that does not parse as JSON is handed on as text rather than dropped, so it can still
    // supply the message.
    if (std::optional<JsonDocument> body = JsonDocument::parse(response.body)) {
        answer.data = std::move(*body);
        answer.isJsonBody = true;
    } else {
        answer.data = JsonDocument::ofText(std::string_view(response.body.constData(), size_t(response.body.size())));
    }
    DioFailure failure;
    failure.kind = DioFailureKind::badResponse;
    failure.response = std::move(answer);
    return getMessage(failure);
}

QString ApiErrorHandler::badResponseMessage(const HttpResponse *response)
{
    // Stays empty without a response or for an HTML page, which sends each status below to its
    // fixed text.
    std::optional<QString> message;
    // An HTML error page (a proxy's or the web server's) is no message for the user.
    if (response && !response->isHtmlBody())
        message = extractMessage(response->data.root());
    const int status = response ? response->statusCode : 0;
    switch (status) {
    case 401:
        return message.value_or(english(FailureTexts::sessionExpired));
    case 403: return message.value_or(english(FailureTexts::forbidden));
    case 404: return message.value_or(english(FailureTexts::notFound));
    case 422: return message.value_or(english(FailureTexts::invalid));
    case 429: return message.value_or(english(FailureTexts::tooMany));
    case 500:
    case 502:
    case 503: return message.value_or(english(FailureTexts::unavailable));
    default:
        if (message)
            return *message;
        // A 409 without a message gives "Request failed (409)".
        return response ? QStringLiteral("%1 (%2)").arg(english(FailureTexts::requestFailed)).arg(status) : english(FailureTexts::requestFailed);
    }
}

std::optional<QString> ApiErrorHandler::extractMessage(const JsonValue &body)
{
    // Blank text counts as no text, so the caller can go on to the next place.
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
    // A blank message does not end the search: {"message": " ", "errors": {"email": ["Taken"]}}
    // gives "Taken".
    if (auto m = trimmedText(body["message"]))
        return m;
    const JsonValue errors = body["errors"];
    if (errors.isArray() && !errors.empty()) {
        // Only the first entry is asked; when it has no usable message, later entries are not
        // tried.
        const JsonValue first = *errors.begin();
        if (auto m = trimmedText(first["message"]))
            return m;
        return std::nullopt;
    }
    if (errors.isObject() && !errors.empty()) {
        // Only the first field is used, and a list is unwrapped once: {"email": ["Taken", "Too
        // long"]} gives "Taken". An empty list stays a list and ends as no message.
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
