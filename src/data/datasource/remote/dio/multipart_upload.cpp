/*
 * Sends form fields and files as one multipart POST through the process-wide network manager and
 * returns the raw answer or a failure. Every file is opened before anything is sent, so an
 * unreadable one ends the upload without network traffic. Once posted, the reply owns the parts,
 * the open files and the watchdog. The coroutine waits for the reply to finish, then sorts out a
 * stall, a transport failure or a short body before it reads the status, headers and body.
 */
#include "data/datasource/remote/dio/multipart_upload.h"
#include "data/datasource/remote/dio/http_transport.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace {

// Quoted-string values in Content-Disposition: a quote or a line break in a file or
// field name would end the value early and let the rest pose as parameters or
// headers. Escaped the way browsers send them.
QByteArray dispositionValue(const QString &text)
{
    QByteArray value = text.toUtf8();
    value.replace('"', "%22");
    value.replace('\r', "%0D");
    value.replace('\n', "%0A");
    return value;
}

QByteArray disposition(const QString &fieldName, const std::optional<QString> &fileName = std::nullopt)
{
    // A field named a"b is written as name="a%22b", so its quote cannot close the value.
    QByteArray header = "form-data; name=\"" + dispositionValue(fieldName) + '"';
    if (fileName)
        header += "; filename=\"" + dispositionValue(*fileName) + '"';
    return header;
}

MultipartResponse failedBeforeSending(const QString &message)
{
    DioFailure failure;
    failure.kind = DioFailureKind::other;
    failure.typeName = QStringLiteral("FileSystemException");
    failure.message = message;
    MultipartResponse response;
    response.failure = std::move(failure);
    return response;
}

} // namespace

QString multipartFileName(const QString &filePath)
{
    // The later of the two separators wins, so "C:\dir/a.png" gives "a.png". With neither present
    // both searches give -1, and mid(0) returns the whole text.
    const qsizetype cut = std::max(filePath.lastIndexOf(QLatin1Char('/')), filePath.lastIndexOf(QLatin1Char('\\')));
    return filePath.mid(cut + 1);
}

QCoro::Task<MultipartResponse> postMultipart(MultipartRequest request)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[name, value] : request.fields) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", disposition(name));
        part.setBody(value.toUtf8());
        multiPart->append(part);
    }
    for (const MultipartFile &file : request.files) {
        // The multipart object is the file's parent: deleting it on a failed open also closes the
        // files opened before. The message is built first because it reads the device.
        auto *device = new QFile(file.filePath, multiPart);
        if (!device->open(QIODevice::ReadOnly)) {
            const QString message = QStringLiteral("Cannot read %1: %2").arg(file.filePath, device->errorString());
            delete multiPart;
            co_return failedBeforeSending(message);
        }
        QHttpPart part;
        part.setRawHeader("Content-Disposition", disposition(file.fieldName, multipartFileName(file.filePath)));
        if (!file.contentType.isEmpty())
            part.setRawHeader("Content-Type", file.contentType);
        // The part only refers to the device and its content is read during the upload, so the
        // file must stay open until then.
        part.setBodyDevice(device);
        multiPart->append(part);
    }

    QNetworkRequest networkRequest(QUrl(request.baseUrl + request.path, QUrl::TolerantMode));
    QByteArray authorization = "Bearer " + request.token.toUtf8();
    authorization.replace('\r', QByteArray());
    authorization.replace('\n', QByteArray());
    networkRequest.setRawHeader("Authorization", authorization);
    // A redirect is the answer: an upload with the token is not sent on anywhere.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply *reply = HttpTransport::networkManager()->post(networkRequest, multiPart);
    // The parts (and the open files) live until the reply is gone.
    multiPart->setParent(reply);

    // Shared between the timer's lambda and this coroutine, which reads it after the wait.
    auto stalled = std::make_shared<bool>(false);
    // A limit of zero or less means no watchdog.
    if (request.inactivityLimit.count() > 0) {
        auto *watchdog = new QTimer(reply);
        watchdog->setSingleShot(true);
        watchdog->setInterval(request.inactivityLimit);
        QObject::connect(watchdog, &QTimer::timeout, reply, [reply, stalled] {
            *stalled = true;
            // Aborting makes the reply emit finished, which resumes the wait below.
            reply->abort();
        });
        // Starting a running timer begins its interval again, so the limit counts time without
        // progress and not the length of the upload.
        auto moved = [watchdog](qint64, qint64) { watchdog->start(); };
        QObject::connect(reply, &QNetworkReply::uploadProgress, watchdog, moved);
        QObject::connect(reply, &QNetworkReply::downloadProgress, watchdog, moved);
        watchdog->start();
    }

    // A reply that has already finished would not emit the signal again, and the wait would never
    // end.
    if (!reply->isFinished())
        co_await qCoro(reply, &QNetworkReply::finished);
    // Deletion waits for the event loop, so the reply stays readable below as long as nothing
    // there suspends.
    reply->deleteLater();

    MultipartResponse response;
    // Checked before the reply's own error, since the abort would otherwise be reported as a
    // cancel.
    if (*stalled) {
        DioFailure timedOut;
        timedOut.kind = DioFailureKind::receiveTimeout;
        timedOut.typeName = QStringLiteral("DioException");
        timedOut.message = QStringLiteral("The upload got no answer in time");
        response.failure = std::move(timedOut);
        co_return response;
    }
    response.failure = transportFailureOf(*reply);
    // Compares the bytes still held by the reply, so it has to run before readAll empties it.
    if (!response.failure && !bodyMatchesAnnouncedLength(*reply)) {
        DioFailure cutShort;
        cutShort.kind = DioFailureKind::unknown;
        cutShort.typeName = QStringLiteral("DioException");
        cutShort.message = QStringLiteral("The response body was cut short");
        response.failure = std::move(cutShort);
    }
    if (response.failure)
        co_return response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    for (const auto &pair : reply->rawHeaderPairs())
        response.headers.append(pair);
    response.body = reply->readAll();
    co_return response;
}
