#pragma once
#include "data/datasource/remote/dio/http_response.h"
#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>

// One file of a multipart upload. Images go as "image/jpg" under the field name the
// feature uses ("image[]", "images[]", "image"...); the part's file name is the
// file's name without its folder (a folder separated by "/" or "\\").
struct MultipartFile
{
    QString fieldName;
    QString filePath;
    // Empty: the part names no type of its own.
    QByteArray contentType = "image/jpg";
};

// The last component of a path, whichever separator it uses.
QString multipartFileName(const QString &filePath);

// An image or file upload. It bypasses DioClient: the only header the program sets
// is "Authorization" (no "lang", no "Accept"), there is no time limit and no
// interceptor.
struct MultipartRequest
{
    QString baseUrl; // the backend origin, as DioClient::baseUrl()
    QString path;    // "/api/v1/..."
    QString token;   // the stored login token, "" for none
    QueryParams fields;
    QList<MultipartFile> files;
    // When set, an upload during which nothing moves (no byte sent or received) for
    // this long is given up as a receive timeout: an answer that never comes must not
    // keep a form waiting for ever. Zero: no limit.
    std::chrono::milliseconds inactivityLimit{0};
};

// The backend's answer whatever its status, or why none came. The feature reads the
// status and body itself.
struct MultipartResponse
{
    int statusCode = 0;
    QString reasonPhrase;
    HeaderList headers;
    QByteArray body;
    // Set when no complete answer arrived (refused, reset, cut short, a file that
    // cannot be read...); statusCode is then 0.
    std::optional<DioFailure> failure;

    bool answered() const { return !failure.has_value(); }
};

// Sends the fields first, then the files, in the order given. A file that cannot be
// opened fails the upload before anything is sent.
QCoro::Task<MultipartResponse> postMultipart(MultipartRequest request);
