#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;

enum class DownloadFailureKind {
    // No Downloads folder, or the file could not be made or written.
    fileSystem,
    // Not an http or https address.
    refusedUrl,
    // The host answered with a status other than 2xx.
    badStatus,
    // No byte came for the stall limit.
    stalled,
    // The connection failed or broke, or a redirect went from https to http.
    transfer,
};

struct DownloadFailure
{
    DownloadFailureKind kind = DownloadFailureKind::transfer;
    QString message;
    int statusCode = 0;
};

// The path of the saved file, or why there is none.
struct DownloadResult
{
    std::optional<QString> path;
    std::optional<DownloadFailure> failure;

    bool ok() const { return path.has_value(); }
    static DownloadResult saved(QString path) { return {std::move(path), std::nullopt}; }
    static DownloadResult failed(DownloadFailure failure) { return {std::nullopt, std::move(failure)}; }
};

// Saves a file from the web into the user's Downloads folder under a safe name that no
// other file has, then opens it with the system's program when it is a document or
// media file that is what its name says, and otherwise shows it in its folder.
//
// Downloads go through a network manager of their own, made once and kept: the shop's
// address, headers, token and cookies never travel to another host. Only http and
// https are fetched, a redirect from https to http is refused, and a transfer ends
// when no byte has come for a minute (however long the whole takes). A failed
// transfer leaves no file behind.
class DesktopDownloadHelper final
{
public:
    static constexpr std::chrono::milliseconds kDefaultStallLimit{60000};

    static QCoro::Task<DownloadResult> download(QString url, QString fileName);
    // A whole file from the web into memory, through the same client and rules (no
    // backend headers or cookies, http and https only): none when the transfer fails,
    // the answer is not 2xx, or the body is larger than maxBytes.
    static constexpr qint64 kDefaultFetchLimit = 64 * 1024 * 1024;
    static QCoro::Task<std::optional<QByteArray>> fetch(QString url, qint64 maxBytes = kDefaultFetchLimit);

    // Bytes already at hand (an invoice) into the Downloads folder: `baseName` and
    // `extension` ("57" and ".pdf") when free, else "57(1).pdf", "57(2).pdf" and on,
    // reserved as the downloads reserve theirs, then opened or shown in their folder as
    // they are. A name that is not safe as it stands is refused; a failed write (a full
    // disk) leaves no file behind.
    static DownloadResult saveBytes(const QByteArray &bytes, const QString &baseName, const QString &extension);
    // "57", ".pdf" and 2 give "57(2).pdf"; 0 gives "57.pdf".
    static QString counterName(const QString &baseName, const QString &extension, int n);

    // The name a download is saved under, before a number is added to make it free.
    static QString safeFileName(const QString &fileName, const QString &url);
    // "report.pdf" and 3 give "report (3).pdf"; 1 gives the name itself.
    static QString numberedName(const QString &safeName, int n);
    // True for an allowed document or media extension whose content agrees with it.
    static bool isSafeToOpen(const QString &path);

    // What is done with a saved file: open it with the system's program, or show it in
    // its folder. Tests capture this; an empty handler brings the system back.
    enum class FileAction { open, reveal };
    using FileHandler = std::function<void(FileAction action, const QString &path)>;
    static FileHandler setFileHandler(FileHandler handler);

    // How many bytes the file system takes before it is full (none: as many as it has),
    // for tests of a full disk.
    static void setFileSystemLimit(std::optional<qint64> bytes);

    static void setStallLimit(std::chrono::milliseconds limit);
    static std::chrono::milliseconds stallLimit();

    // The downloads' own network manager, for the whole run.
    static QNetworkAccessManager *networkManager();
};
