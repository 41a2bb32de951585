#pragma once
#include "common/basewidget/image_fit.h"

#include <QCache>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <chrono>
#include <functional>

class QNetworkReply;
class QThreadPool;

// The program's network pictures: decoded pictures in memory (bounded by their size
// in bytes), the downloaded files on disk (the user's cache folder), one download per
// address however many views ask for it at once, and decoding and scaling on worker
// threads so a large picture never stalls the window.
//
// A picture is decoded at the size it is drawn at (the box in device pixels and the
// fit rule), so a thumbnail of a large photo holds the memory of a thumbnail.
// Only http and https addresses are fetched; anything else fails at once.
class NetworkImageCache final : public QObject
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QImage &)>;

    // The cache of the run, made on first use.
    static NetworkImageCache *instance();
    // Loads the picture format plugins on a worker thread: the first picture read
    // anywhere asks every plugin whether it reads the format, loading them all, and the
    // first screen's pictures are read on the UI thread.
    static void prepareDecoders();

    static bool isFetchable(const QString &url);

    // A picture already in memory for this box and fit, else a null image.
    QImage cached(const QString &url, QSize box, ImageFit fit) const;
    // Delivers the picture, or a null image when it cannot be had, to `callback` on the
    // UI thread, always after load() has returned. Nothing is delivered once
    // `receiver` is gone. `box` is in device pixels; an empty box keeps the picture's
    // own size (bounded).
    void load(const QString &url, QSize box, ImageFit fit, QObject *receiver, Callback callback);

    // Fetches pictures into the disk cache ahead of their views, waiting at most
    // `limit`. Gives how many of them were on disk when it returned.
    QCoro::Task<int> prefetch(QStringList urls, std::chrono::milliseconds limit);

    bool isOnDisk(const QString &url) const;
    QString diskDirectory() const;
    void clearMemory();
    void clearDisk();
    void setMemoryLimitBytes(qint64 bytes);
    // The disk folder is trimmed to `target` (the oldest files go first) once it holds
    // more than `budget`: at the first picture of a run, and again whenever that much
    // was stored since the last trim.
    void setDiskBudgetBytes(qint64 budget, qint64 target);
    qint64 memoryUsedBytes() const;
    // Requests sent to the network so far, for diagnostics.
    int networkRequestCount() const { return m_networkRequests; }
    int downloadsInFlight() const { return int(m_downloads.size()); }

    // Limits of one download.
    static constexpr qint64 kMaxDownloadBytes = 20 * 1024 * 1024;
    static constexpr int kTransferTimeoutMs = 30000;

Q_SIGNALS:
    // Bytes of a download received so far; `total` is -1 while the size is unknown.
    void downloadProgress(const QString &url, qint64 received, qint64 total);
    // A download ended; `ok` when its bytes are now on disk.
    void downloadFinished(const QString &url, bool ok);

private:
    explicit NetworkImageCache(QObject *parent = nullptr);
    ~NetworkImageCache() override;

    struct Waiter
    {
        QPointer<QObject> receiver;
        // A waiter that named no receiver is always told; one that did, only while it lives.
        bool guarded = false;
        Callback callback;
        bool isAlive() const { return !guarded || receiver; }
    };
    struct Job
    {
        QString url;
        QSize box;
        ImageFit fit = ImageFit::cover;
        bool retriedAfterBadDiskFile = false;
        QList<Waiter> waiters;
    };

    static QString keyFor(const QString &url, QSize box, ImageFit fit);
    QString filePathFor(const QString &url) const;
    void startDownload(const QString &url);
    // A view's download starts on a later turn of the event loop, a few per turn: a
    // page of sixty pictures asked for at once spent a frame sending sixty requests.
    void queueDownload(const QString &url);
    void startQueuedDownloads();
    void onDownloadFinished(const QString &url, QNetworkReply *reply);
    void decodeFromDisk(const QString &key);
    void finishJob(const QString &key, const QImage &image);
    void trimDiskOnce();
    void trimDisk();
    void noteStored(qint64 bytes);

    // Decoding, scaling and disk work run here, not on the application's global pool:
    // the raster painter splits large fills and scaled draws into tasks on the global
    // pool and waits for them, so pictures queued there would stall the next frame.
    QThreadPool *m_workers;
    QCache<QString, QImage> m_memory;
    QHash<QString, Job> m_jobs;                  // by decode key
    QHash<QString, QStringList> m_downloads;     // by address: the decode keys waiting for it
    QString m_directory;
    int m_networkRequests = 0;
    bool m_trimmed = false;
    qint64 m_diskBudget;
    qint64 m_diskTarget;
    // Bytes written to the disk folder since it was last trimmed.
    qint64 m_storedSinceTrim = 0;
    QStringList m_toStart;
    bool m_startScheduled = false;
    static constexpr int kStartsPerTurn = 4;
};
