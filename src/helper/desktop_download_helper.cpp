/*
 * Turns a web address or bytes in memory into a finished file in the Downloads folder. Both ways
 * of saving reserve a name by creating the file exclusively, write through the same writer, close
 * the file, and only then have it opened or shown; on failure the reserved file is removed. A web
 * transfer writes data as it arrives, and its callbacks note why they aborted it in a shared state
 * that the coroutine reads once the reply ends. Fetching into memory uses the same network manager
 * and request settings but touches no file.
 */
#include "helper/desktop_download_helper.h"

#include <QCoro/QCoroNetworkReply>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace {

using FileAction = DesktopDownloadHelper::FileAction;

const QString kUnavailable = QStringLiteral("The Downloads directory is unavailable.");
const QString kFallbackName = QStringLiteral("download");
// Room for " (9999)" within the 255 bytes a file name may have.
constexpr int kMaxNameBytes = 240;
constexpr int kMaxNumber = 9999;

DesktopDownloadHelper::FileHandler &fileHandler()
{
    static DesktopDownloadHelper::FileHandler handler;
    return handler;
}

std::optional<qint64> &fileSystemLimit()
{
    static std::optional<qint64> limit;
    return limit;
}

// Writes the whole chunk or fails, as a full file system would past its limit.
bool writeAll(QFile &file, const QByteArray &chunk)
{
    // With a limit of 10, a position of 8 and a chunk of 5 bytes, room is 2: two bytes are written
    // and the call reports failure, leaving a partial file for the caller to remove. The limit
    // counts for each file from its start.
    if (const std::optional<qint64> limit = fileSystemLimit()) {
        const qint64 room = qMax<qint64>(0, *limit - file.pos());
        if (chunk.size() > room) {
            file.write(chunk.left(room));
            return false;
        }
    }
    return file.write(chunk) == chunk.size();
}

std::chrono::milliseconds &stallLimitValue()
{
    static std::chrono::milliseconds limit = DesktopDownloadHelper::kDefaultStallLimit;
    return limit;
}

DownloadFailure failure(DownloadFailureKind kind, QString message, int status = 0)
{
    return {kind, std::move(message), status};
}

std::optional<QString> downloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        return std::nullopt;
    const QFileInfo info(folder);
    if (info.exists())
        return info.isDir() ? std::optional<QString>(info.absoluteFilePath()) : std::nullopt;
    if (!QDir().mkpath(folder))
        return std::nullopt;
    return QFileInfo(folder).absoluteFilePath();
}

// Where the extension starts: at the last dot, unless that dot starts the name.
qsizetype extensionStart(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? dot : -1;
}

// Cuts the part before the extension until the whole name fits the file system.
QString fitted(const QString &name)
{
    // The limit is in UTF-8 bytes, not characters: 130 two-byte letters plus ".pdf" take 264
    // bytes, so 12 letters are cut to reach 240.
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const qsizetype dot = extensionStart(name);
    QString extension = dot > 0 ? name.mid(dot) : QString();
    // An extension above 120 bytes is dropped whole, so that it cannot take more than half of the
    // room.
    if (extension.toUtf8().size() > kMaxNameBytes / 2)
        extension.clear();
    QString base = dot > 0 ? name.left(dot) : name;
    while (!base.isEmpty() && (base + extension).toUtf8().size() > kMaxNameBytes) {
        // chop removes one UTF-16 unit. When that was the second half of a surrogate pair, the
        // first half goes too, or the name would end in a broken character.
        base.chop(1);
        if (!base.isEmpty() && base.back().isHighSurrogate())
            base.chop(1);
    }
    return base.isEmpty() ? kFallbackName + extension : base + extension;
}

struct Reservation
{
    std::unique_ptr<QFile> file;
    std::optional<DownloadFailure> failure;
};

// Creates the file under the first free name of the numbering `nameFor` gives, from
// `first` on. Creating it exclusively is what makes the name ours: two saves of one
// name never end in one file, and an existing file or link of that name is never
// written through.
Reservation reserve(const QString &folder, const std::function<QString(int)> &nameFor, int first)
{
    const QDir dir(folder);
    for (int n = first; n <= kMaxNumber; ++n) {
        const QString candidate = dir.filePath(nameFor(n));
        auto file = std::make_unique<QFile>(candidate);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return {std::move(file), std::nullopt};
        // Only a taken name moves on to the next number; another error, such as a folder without
        // write permission, would repeat for every number and is returned at once. The link test
        // is needed because exists() is false for a link whose target is gone.
        const QFileInfo taken(candidate);
        if (taken.exists() || taken.isSymLink())
            continue;
        return {nullptr, failure(DownloadFailureKind::fileSystem, file->errorString())};
    }
    return {nullptr, failure(DownloadFailureKind::fileSystem, QStringLiteral("No free file name"))};
}

void openWithSystem(const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void openFolder(const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())); }

// Shows the file selected in the file manager (the freedesktop file-manager call),
// or opens its folder when no file manager answers.
void revealInFolder(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(path);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The call is asynchronous, so saving does not wait for the file manager. The watcher lives
    // until its own handler deletes it, after an answer, an error or the 5-second timeout.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher *w) {
        if (w->isError())
            openFolder(path);
        w->deleteLater();
    });
}

// Needs a file that is already closed, because the choice between opening and showing reads its
// content. A handler that is set receives the choice and replaces the system calls.
void handleSavedFile(const QString &path)
{
    const FileAction action = DesktopDownloadHelper::isSafeToOpen(path) ? FileAction::open : FileAction::reveal;
    if (const auto &handler = fileHandler()) {
        handler(action, path);
        return;
    }
    if (action == FileAction::open)
        openWithSystem(path);
    else
        revealInFolder(path);
}

} // namespace

QString DesktopDownloadHelper::safeFileName(const QString &fileName, const QString &url)
{
    // A blank name falls back to the last part of the address's path, percent-decoded: a path of
    // "/files/report%201.pdf" gives "report 1.pdf". A path that ends in a slash leaves nothing and
    // ends up as the fallback name.
    QString name = fileName.trimmed();
    if (name.isEmpty()) {
        const QUrl parsed(url.trimmed(), QUrl::StrictMode);
        const QString path = parsed.isValid() ? parsed.path(QUrl::FullyDecoded) : QString();
        if (!path.isEmpty())
            name = path.section(QLatin1Char('/'), -1);
    }
    // Each forbidden or control character becomes one underscore, so "a/b:c.pdf" turns into
    // "a_b_c.pdf" and names no subfolder. This runs after the address fallback because a decoded
    // path can bring in such characters too.
    static const QString forbidden = QStringLiteral("<>:\"/\\|?*");
    for (QChar &c : name)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    // "." and ".." name folders, not files.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return kFallbackName;
    return fitted(name);
}

QString DesktopDownloadHelper::numberedName(const QString &safeName, int n)
{
    // Number 1 is the plain name, so downloads start counting there. Only the last extension stays
    // at the end: "a.tar.gz" and 2 give "a.tar (2).gz".
    if (n <= 1)
        return safeName;
    const qsizetype dot = extensionStart(safeName);
    const QString base = dot > 0 ? safeName.left(dot) : safeName;
    const QString extension = dot > 0 ? safeName.mid(dot) : QString();
    return base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
}

bool DesktopDownloadHelper::isSafeToOpen(const QString &path)
{
    static const QSet<QString> allowed{
        QStringLiteral("pdf"), QStringLiteral("txt"),  QStringLiteral("epub"), QStringLiteral("png"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),  QStringLiteral("webp"),
        QStringLiteral("bmp"), QStringLiteral("mp3"),  QStringLiteral("m4a"),  QStringLiteral("ogg"),
        QStringLiteral("wav"), QStringLiteral("flac"), QStringLiteral("mp4"),  QStringLiteral("webm"),
        QStringLiteral("mkv"), QStringLiteral("mov")};
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = extensionStart(name);
    if (dot < 0 || !allowed.contains(name.mid(dot + 1).toLower()))
        return false;
    const QMimeDatabase db;
    // The type is worked out twice, once from the extension and once from the bytes. A default
    // type means that nothing matched, which counts as no agreement.
    const QMimeType byName = db.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QMimeType byContent = db.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    if (!byName.isValid() || !byContent.isValid() || byName.isDefault() || byContent.isDefault())
        return false;
    if (byContent == byName || byName.aliases().contains(byContent.name())
        || byContent.aliases().contains(byName.name()))
        return true;
    // Content recognised only by its container (an Ogg file for a Vorbis name) still
    // agrees; bare text or an empty file stands in for nothing else.
    const QString general = byContent.name();
    if (general == QLatin1String("text/plain") || general == QLatin1String("application/x-zerosize"))
        return false;
    // Only this direction counts: the type of the name may be a special case of the type found in
    // the content. Content of an unrelated or more specific type returns false, and the file is
    // then shown in its folder instead of opened.
    return byName.inherits(general);
}

DesktopDownloadHelper::FileHandler DesktopDownloadHelper::setFileHandler(FileHandler handler)
{
    FileHandler previous = std::move(fileHandler());
    fileHandler() = std::move(handler);
    return previous;
}

QString DesktopDownloadHelper::counterName(const QString &baseName, const QString &extension, int n)
{
    if (n <= 0)
        return baseName + extension;
    return baseName + QLatin1Char('(') + QString::number(n) + QLatin1Char(')') + extension;
}

DownloadResult DesktopDownloadHelper::saveBytes(const QByteArray &bytes, const QString &baseName,
                                                const QString &extension)
{
    // The caller's name is used as it stands, never made safe by changing it: a name
    // that would need it is refused.
    const QString plain = baseName + extension;
    // Anything safeFileName would alter is refused: "57/a" becomes "57_a", and a leading space or
    // a name over 240 bytes changes as well. The empty base needs its own test, because ".pdf"
    // alone passes unchanged.
    if (baseName.isEmpty() || safeFileName(plain, {}) != plain)
        return DownloadResult::failed(failure(DownloadFailureKind::fileSystem, QStringLiteral("Not a file name")));
    const std::optional<QString> folder = downloadsFolder();
    if (!folder)
        return DownloadResult::failed(failure(DownloadFailureKind::fileSystem, kUnavailable));
    Reservation reservation = reserve(
        *folder, [baseName, extension](int n) { return counterName(baseName, extension, n); }, 0);
    if (reservation.failure)
        return DownloadResult::failed(*reservation.failure);
    QFile &file = *reservation.file;
    const QString path = QFileInfo(file).absoluteFilePath();
    // QFile buffers writes, so a full disk may show only at the flush. The error text is copied
    // before close(), which resets it.
    const bool written = writeAll(file, bytes) && file.flush();
    const QString why = file.errorString();
    file.close();
    if (!written) {
        // Half a file is no file.
        file.remove();
        return DownloadResult::failed(
            failure(DownloadFailureKind::fileSystem, why.isEmpty() ? QStringLiteral("The file could not be written") : why));
    }
    handleSavedFile(path);
    return DownloadResult::saved(path);
}

void DesktopDownloadHelper::setFileSystemLimit(std::optional<qint64> bytes) { fileSystemLimit() = bytes; }

// A download reads this once, when it sets up its timer; a later change does not reach transfers
// already running.
void DesktopDownloadHelper::setStallLimit(std::chrono::milliseconds limit) { stallLimitValue() = limit; }

std::chrono::milliseconds DesktopDownloadHelper::stallLimit() { return stallLimitValue(); }

QNetworkAccessManager *DesktopDownloadHelper::networkManager()
{
    // Never destroyed while the program runs: a reply being awaited keeps its manager.
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager();
        m->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return m;
    }();
    return manager;
}

namespace {

bool isWebAddress(const QUrl &address)
{
    const QString scheme = address.scheme().toLower();
    return address.isValid() && !address.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest plainRequest(const QUrl &address)
{
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Cookies neither go out nor come in: this client knows nothing of the shop.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

} // namespace

// The arguments are taken by value because the coroutine can go on after the call has returned to
// its caller. The size is checked while data arrives, so an oversized answer is cut off early.
QCoro::Task<std::optional<QByteArray>> DesktopDownloadHelper::fetch(QString url, qint64 maxBytes)
{
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address))
        co_return std::nullopt;
    QNetworkReply *reply = networkManager()->get(plainRequest(address));
    auto body = std::make_shared<QByteArray>();
    auto tooLarge = std::make_shared<bool>(false);
    QPointer<QNetworkReply> guard(reply);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [guard, body, tooLarge, maxBytes] {
        if (!guard || *tooLarge)
            return;
        body->append(guard->readAll());
        // With a maximum of 10, chunks of 6 and 6 bytes make 12 and end the transfer. abort()
        // makes the reply emit finished, which resumes the awaiting coroutine; the flag tells it
        // why.
        if (body->size() > maxBytes) {
            *tooLarge = true;
            guard->abort();
        }
    });
    co_await reply;
    if (!*tooLarge)
        body->append(reply->readAll());
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool ok = !*tooLarge && reply->error() == QNetworkReply::NoError && status.isValid()
                    && status.toInt() >= 200 && status.toInt() <= 299 && body->size() <= maxBytes;
    reply->deleteLater();
    if (!ok)
        co_return std::nullopt;
    co_return *body;
}

QCoro::Task<DownloadResult> DesktopDownloadHelper::download(QString url, QString fileName)
{
    // The order matters: a missing folder or a refused address returns before a name is reserved,
    // so neither leaves an empty file behind, and the name is reserved before the request starts.
    const std::optional<QString> folder = downloadsFolder();
    if (!folder)
        co_return DownloadResult::failed(failure(DownloadFailureKind::fileSystem, kUnavailable));

    const QUrl address(url.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address))
        co_return DownloadResult::failed(
            failure(DownloadFailureKind::refusedUrl, QStringLiteral("Only web addresses can be downloaded")));

    const QString safeName = safeFileName(fileName, url);
    Reservation reservation = reserve(
        *folder, [safeName](int n) { return numberedName(safeName, n); }, 1);
    if (reservation.failure)
        co_return DownloadResult::failed(*reservation.failure);
    // Shared between this coroutine and the callbacks connected to the reply, so the file object
    // stays alive until the last of them is gone.
    std::shared_ptr<QFile> file = std::move(reservation.file);
    const QString path = QFileInfo(*file).absoluteFilePath();

    QNetworkReply *reply = networkManager()->get(plainRequest(address));

    struct Progress
    {
        bool stalled = false;
        bool writeFailed = false;
        qint64 written = 0;
    };
    auto progress = std::make_shared<Progress>();
    auto *stallTimer = new QTimer(reply);
    stallTimer->setSingleShot(true);
    stallTimer->setInterval(stallLimit());
    QPointer<QNetworkReply> guard(reply);
    QObject::connect(stallTimer, &QTimer::timeout, reply, [guard, progress] {
        // The timer can still fire between the end of the reply and its deletion; a finished
        // transfer must not be marked as stalled.
        if (!guard || guard->isFinished())
            return;
        progress->stalled = true;
        guard->abort();
    });
    // Moves what the reply has buffered into the file. It runs on each readyRead and once more
    // after the reply ends, and does nothing after a failed write, so no later chunk lands behind
    // a gap.
    auto drain = [guard, file, progress] {
        if (!guard || progress->writeFailed || !guard->isOpen())
            return;
        const QByteArray chunk = guard->readAll();
        if (chunk.isEmpty())
            return;
        if (!writeAll(*file, chunk)) {
            progress->writeFailed = true;
            guard->abort();
            return;
        }
        progress->written += chunk.size();
    };
    // Every arriving byte restarts the stall clock; the whole transfer has no limit.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [drain, stallTimer] {
        stallTimer->start();
        drain();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [stallTimer] { stallTimer->start(); });
    // Started before any data arrives, so a host that never answers is given up on too. With a
    // limit of 60 seconds, a chunk every 50 seconds keeps the transfer going for as long as it
    // takes.
    stallTimer->start();

    co_await reply;

    // Picks up bytes still buffered when the reply ended; without this the length test below could
    // report a complete download as cut short.
    drain();
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusAttribute.toInt();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    std::optional<DownloadFailure> failed;
    // The order picks the true cause. A stall or a failed write ends in abort(), which also sets a
    // reply error, and Qt reports statuses such as 404 as errors too, so these are tested before
    // the general error. Last comes the length: 1000 bytes announced and 900 written is a failure,
    // while an answer without a length skips the test.
    if (progress->stalled)
        failed = failure(DownloadFailureKind::stalled, QStringLiteral("The download stalled"));
    else if (progress->writeFailed)
        failed = failure(DownloadFailureKind::fileSystem, file->errorString());
    else if (statusAttribute.isValid() && (status < 200 || status > 299))
        failed = failure(DownloadFailureKind::badStatus,
                         QStringLiteral("The download failed with status %1").arg(status), status);
    else if (reply->error() != QNetworkReply::NoError)
        failed = failure(DownloadFailureKind::transfer, reply->errorString());
    else if (!statusAttribute.isValid())
        failed = failure(DownloadFailureKind::transfer, QStringLiteral("No answer from the host"));
    else if (announced.isValid() && announced.toLongLong() != progress->written)
        failed = failure(DownloadFailureKind::transfer, QStringLiteral("The download was cut short"));
    reply->deleteLater();

    // A transfer that looks complete can still fail here, when the last buffered bytes reach the
    // disk.
    if (!failed && !file->flush())
        failed = failure(DownloadFailureKind::fileSystem, file->errorString());
    file->close();
    if (failed) {
        // Half a file is no file.
        file->remove();
        co_return DownloadResult::failed(*failed);
    }
    handleSavedFile(path);
    co_return DownloadResult::saved(path);
}
