#include "common/basewidget/network_image_cache.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "helper/picture_memory.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QStringBuilder>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent>

#include <QCoro/QCoroSignal>
#include <algorithm>

namespace {

// Decoded pictures kept for views that come back (about 170 desktop product cards, a
// few screens of a grid; the rest decode again from the disk). Each picture of 32 KB and
// more is a mapping of its own that goes back to the system once it leaves here and the
// views (PictureMemory), so this bounds what pictures add to the program's resident size
// over a long run, whatever number of pictures the shop shows.
constexpr qint64 kDefaultMemoryBytes = 48ll * 1024 * 1024;
constexpr qint64 kDiskBudgetBytes = 200ll * 1024 * 1024;
constexpr qint64 kDiskTrimTargetBytes = 150ll * 1024 * 1024;
// A picture asked for without a box is still kept to a sensible size.
constexpr int kLargestNaturalEdge = 2048;

QImage decode(QIODevice *device, QSize box, ImageFit fit)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize own = reader.size();
    if (own.isValid()) {
        QSize target = box.isEmpty() ? own : ImageFitting::decodeSize(own, box, fit);
        if (target.width() > kLargestNaturalEdge || target.height() > kLargestNaturalEdge)
            target = target.scaled(kLargestNaturalEdge, kLargestNaturalEdge, Qt::KeepAspectRatio);
        if (target != own)
            reader.setScaledSize(target.expandedTo(QSize(1, 1)));
    }
    // Kept by the cache and the views for a while: its pixels go to a mapping of their
    // own, and the decoder's buffers back to this thread's heap at once.
    return PictureMemory::apart(reader.read());
}

QImage decodeBytes(const QByteArray &bytes, QSize box, ImageFit fit)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decode(&buffer, box, fit);
}

QImage decodeFile(const QString &path, QSize box, ImageFit fit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(&file, box, fit);
}

bool looksLikeImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() && reader.size().isValid();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

void trimDirectory(const QString &directory, qint64 budget, qint64 target)
{
    QFileInfoList files;
    qint64 total = 0;
    QDirIterator it(directory, QDir::Files);
    while (it.hasNext()) {
        it.next();
        files.append(it.fileInfo());
        total += it.fileInfo().size();
    }
    if (total <= budget)
        return;
    std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.lastModified() < b.lastModified();
    });
    for (const QFileInfo &info : files) {
        if (total <= target)
            break;
        if (QFile::remove(info.absoluteFilePath()))
            total -= info.size();
    }
}

// Collects the ends of a prefetch's downloads; `finished` when the last one ends.
class PrefetchBatch : public QObject
{
    Q_OBJECT
public:
    QSet<QString> pending;
    int ready = 0;

    void onDownloadFinished(const QString &url, bool ok)
    {
        if (!pending.remove(url))
            return;
        if (ok)
            ++ready;
        if (pending.isEmpty())
            Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

} // namespace

void NetworkImageCache::prepareDecoders()
{
    QThreadPool::globalInstance()->start([] {
        QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        QBuffer buffer(&signature);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        Q_UNUSED(reader.canRead());
    });
}

NetworkImageCache *NetworkImageCache::instance()
{
    // Lives for the whole run, like the network manager it uses.
    static NetworkImageCache *cache = new NetworkImageCache(qApp);
    return cache;
}

NetworkImageCache::NetworkImageCache(QObject *parent) : QObject(parent), m_workers(new QThreadPool(this))
{
    // Half the cores at most: the other half stays with the window and the painter's
    // own helpers while a screenful of pictures decodes.
    m_workers->setMaxThreadCount(qBound(1, QThread::idealThreadCount() / 2, 4));
    setMemoryLimitBytes(kDefaultMemoryBytes);
    setDiskBudgetBytes(kDiskBudgetBytes, kDiskTrimTargetBytes);
    m_directory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                + QStringLiteral("/network_images");
}

NetworkImageCache::~NetworkImageCache()
{
    // Work not yet started is dropped; running work only touches its own copies.
    m_workers->clear();
    m_workers->waitForDone();
}

bool NetworkImageCache::isFetchable(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString NetworkImageCache::keyFor(const QString &url, QSize box, ImageFit fit)
{
    // Asked on every paint of every picture: one allocation, no format parsing.
    return url % QLatin1Char('|') % QString::number(box.width()) % QLatin1Char('x') % QString::number(box.height())
         % QLatin1Char('|') % QString::number(int(fit));
}

QString NetworkImageCache::filePathFor(const QString &url) const
{
    const QByteArray hash = QCryptographicHash::hash(url.trimmed().toUtf8(), QCryptographicHash::Sha1).toHex();
    return m_directory + QLatin1Char('/') + QString::fromLatin1(hash);
}

QString NetworkImageCache::diskDirectory() const { return m_directory; }

bool NetworkImageCache::isOnDisk(const QString &url) const
{
    return QFileInfo::exists(filePathFor(url));
}

QImage NetworkImageCache::cached(const QString &url, QSize box, ImageFit fit) const
{
    if (const QImage *image = m_memory.object(keyFor(url, box, fit)))
        return *image;
    return {};
}

void NetworkImageCache::setMemoryLimitBytes(qint64 bytes)
{
    // Costs are kept in kilobytes so that the limit fits QCache's int.
    m_memory.setMaxCost(int(qBound<qint64>(1, bytes / 1024, qint64(std::numeric_limits<int>::max()))));
}

qint64 NetworkImageCache::memoryUsedBytes() const { return qint64(m_memory.totalCost()) * 1024; }

void NetworkImageCache::clearMemory() { m_memory.clear(); }

void NetworkImageCache::clearDisk()
{
    QDir(m_directory).removeRecursively();
    m_storedSinceTrim = 0;
}

void NetworkImageCache::setDiskBudgetBytes(qint64 budget, qint64 target)
{
    m_diskBudget = std::max<qint64>(1, budget);
    m_diskTarget = std::clamp<qint64>(target, 0, m_diskBudget);
}

void NetworkImageCache::load(const QString &url, QSize box, ImageFit fit, QObject *receiver, Callback callback)
{
    const QString key = keyFor(url, box, fit);
    Waiter waiter{receiver, receiver != nullptr, std::move(callback)};

    auto deliverLater = [this](Waiter w, QImage image) {
        QTimer::singleShot(0, this, [w = std::move(w), image = std::move(image)] {
            if (w.isAlive() && w.callback)
                w.callback(image);
        });
    };

    if (const QImage *image = m_memory.object(key)) {
        deliverLater(std::move(waiter), *image);
        return;
    }
    if (!isFetchable(url)) {
        deliverLater(std::move(waiter), QImage());
        return;
    }
    trimDiskOnce();

    auto existing = m_jobs.find(key);
    if (existing != m_jobs.end()) {
        existing->waiters.append(std::move(waiter));
        return;
    }
    Job job;
    job.url = url;
    job.box = box;
    job.fit = fit;
    job.waiters.append(std::move(waiter));
    m_jobs.insert(key, std::move(job));

    if (isOnDisk(url)) {
        decodeFromDisk(key);
        return;
    }
    const bool downloading = m_downloads.contains(url);
    m_downloads[url].append(key);
    if (!downloading)
        queueDownload(url);
}

void NetworkImageCache::queueDownload(const QString &url)
{
    m_toStart << url;
    if (m_startScheduled)
        return;
    m_startScheduled = true;
    QTimer::singleShot(0, this, &NetworkImageCache::startQueuedDownloads);
}

void NetworkImageCache::startQueuedDownloads()
{
    m_startScheduled = false;
    // Counted among the downloads in flight while they wait (no other way starts them).
    for (int started = 0; started < kStartsPerTurn && !m_toStart.isEmpty(); ++started)
        startDownload(m_toStart.takeFirst());
    if (!m_toStart.isEmpty()) {
        m_startScheduled = true;
        QTimer::singleShot(0, this, &NetworkImageCache::startQueuedDownloads);
    }
}

void NetworkImageCache::startDownload(const QString &url)
{
    if (!m_downloads.contains(url))
        m_downloads.insert(url, {});
    QNetworkRequest request{QUrl(url.trimmed())};
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setRawHeader("Accept", "image/*,*/*;q=0.8");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = HttpTransport::networkManager()->get(request);
    ++m_networkRequests;
    // A picture larger than any the shop serves is refused before it fills the memory.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, url, reply](qint64 received, qint64 total) {
        if (received > kMaxDownloadBytes || total > kMaxDownloadBytes) {
            reply->abort();
            return;
        }
        Q_EMIT downloadProgress(url, received, total);
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply] { onDownloadFinished(url, reply); });
}

void NetworkImageCache::onDownloadFinished(const QString &url, QNetworkReply *reply)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A body cut short still reports 200: the transport error decides first.
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const QByteArray bytes = ok ? reply->readAll() : QByteArray();
    if (!ok || bytes.isEmpty()) {
        for (const QString &key : m_downloads.take(url))
            finishJob(key, QImage());
        Q_EMIT downloadFinished(url, false);
        return;
    }

    struct Decoded
    {
        QString key;
        QImage image;
    };
    struct Outcome
    {
        bool stored = false;
        QList<Decoded> images;
    };
    // The address stays among the downloads until the picture is on disk, so that a view
    // asking for it meanwhile (at another size) waits for this one instead of fetching
    // it again; such a view is decoded from the disk afterwards.
    const QStringList keys = m_downloads.value(url);
    // Only the sizes travel to the worker; the waiters stay on this thread.
    QList<QPair<QSize, ImageFit>> requests;
    for (const QString &key : keys) {
        const Job job = m_jobs.value(key);
        requests.append({job.box, job.fit});
    }

    const QString path = filePathFor(url);
    auto work = [bytes, path, keys, requests]() {
        Outcome outcome;
        // Only a readable picture goes to disk: a broken body would fail every later run too.
        if (!looksLikeImage(bytes))
            return outcome;
        outcome.stored = writeFile(path, bytes);
        for (int i = 0; i < keys.size(); ++i)
            outcome.images.append(Decoded{keys.at(i), decodeBytes(bytes, requests.at(i).first, requests.at(i).second)});
        return outcome;
    };
    QtConcurrent::run(m_workers, work).then(this, [this, url, keys, bytes = bytes.size()](const Outcome &outcome) {
        const QStringList waiting = m_downloads.take(url);
        QSet<QString> done;
        for (const Decoded &decoded : outcome.images) {
            finishJob(decoded.key, decoded.image);
            done.insert(decoded.key);
        }
        for (const QString &key : keys)
            if (!done.contains(key))
                finishJob(key, QImage());
        // The views that asked while the picture was being stored.
        for (const QString &key : waiting) {
            if (done.contains(key) || keys.contains(key))
                continue;
            if (outcome.stored)
                decodeFromDisk(key);
            else
                finishJob(key, QImage());
        }
        if (outcome.stored)
            noteStored(bytes);
        Q_EMIT downloadFinished(url, outcome.stored);
    });
}

void NetworkImageCache::decodeFromDisk(const QString &key)
{
    const Job job = m_jobs.value(key);
    const QString path = filePathFor(job.url);
    QtConcurrent::run(m_workers, [path, box = job.box, fit = job.fit] { return decodeFile(path, box, fit); })
        .then(this, [this, key, path](const QImage &image) {
            auto it = m_jobs.find(key);
            if (it == m_jobs.end())
                return;
            if (image.isNull() && !it->retriedAfterBadDiskFile) {
                // A damaged cache file: forget it and fetch the picture again, once.
                QFile::remove(path);
                it->retriedAfterBadDiskFile = true;
                const QString url = it->url;
                const bool downloading = m_downloads.contains(url);
                m_downloads[url].append(key);
                if (!downloading)
                    startDownload(url);
                return;
            }
            finishJob(key, image);
        });
}

void NetworkImageCache::finishJob(const QString &key, const QImage &image)
{
    const Job job = m_jobs.take(key);
    if (!image.isNull())
        m_memory.insert(key, new QImage(image), int(qMax<qsizetype>(1, image.sizeInBytes() / 1024)));
    for (const Waiter &waiter : job.waiters) {
        if (waiter.callback && waiter.isAlive())
            waiter.callback(image);
    }
}

void NetworkImageCache::trimDiskOnce()
{
    if (m_trimmed)
        return;
    m_trimmed = true;
    trimDisk();
}

void NetworkImageCache::trimDisk()
{
    m_storedSinceTrim = 0;
    m_workers->start([directory = m_directory, budget = m_diskBudget, target = m_diskTarget] {
        trimDirectory(directory, budget, target);
    });
}

void NetworkImageCache::noteStored(qint64 bytes)
{
    // A run that meets new pictures all along (a shop whose catalogue changes) fills the
    // folder past its budget long before the next start trims it: it is trimmed again
    // whenever what was stored since the last trim could have taken it past the budget.
    m_storedSinceTrim += bytes;
    if (m_storedSinceTrim > m_diskBudget - m_diskTarget)
        trimDisk();
}

QCoro::Task<int> NetworkImageCache::prefetch(QStringList urls, std::chrono::milliseconds limit)
{
    QPointer<NetworkImageCache> self{this};
    auto batch = std::make_unique<PrefetchBatch>();
    urls.removeDuplicates();
    for (const QString &url : std::as_const(urls)) {
        if (!isFetchable(url))
            continue;
        if (isOnDisk(url)) {
            ++batch->ready;
            continue;
        }
        batch->pending.insert(url);
        if (!m_downloads.contains(url))
            startDownload(url);
    }
    if (batch->pending.isEmpty())
        co_return batch->ready;

    connect(this, &NetworkImageCache::downloadFinished, batch.get(), &PrefetchBatch::onDownloadFinished);
    const auto outcome = co_await qCoro(batch.get(), &PrefetchBatch::finished, limit);
    Q_UNUSED(outcome);
    if (!self)
        co_return 0;
    co_return batch->ready;
}

#include "network_image_cache.moc"

#include "moc_network_image_cache.cpp"
