#pragma once
#include "data/local/cache_store.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <memory>

// The cache's thread and its queue: jobs run one at a time on the thread, in the order
// they were submitted, each against the one CacheStore that the thread makes on its
// first job. Every job is answered, also when the worker stops before it ran.
class CacheWorker final
{
public:
    // A file at `formerFilePath` (when given) is moved to `filePath` on the thread, before
    // the first job opens it.
    CacheWorker(QString filePath, CacheLimits limits, AppDatabase::Clock clock, QString formerFilePath = {});
    // Waits for every job submitted before, then closes the store and ends the thread.
    ~CacheWorker();

    CacheWorker(const CacheWorker &) = delete;
    CacheWorker &operator=(const CacheWorker &) = delete;

    // Runs `job(CacheStore &)` on the thread; its result, or `fallback` when the job never
    // ran, arrives through the future.
    template<typename T, typename Job>
    QFuture<T> submit(T fallback, Job job)
    {
        auto pending = std::make_shared<PendingAnswer<T>>(std::move(fallback));
        QFuture<T> future = pending->future();
        QMetaObject::invokeMethod(
            m_context, [this, pending, job = std::move(job)] { pending->answer(job(store())); },
            Qt::QueuedConnection);
        return future;
    }

private:
    // The answer of one job. If the job never runs (the worker stopped first), the
    // caller still gets the fallback instead of a cancelled future.
    template<typename T>
    class PendingAnswer final
    {
    public:
        explicit PendingAnswer(T fallback) : m_fallback(std::move(fallback)) { m_promise.start(); }
        ~PendingAnswer()
        {
            if (!m_answered)
                answer(std::move(m_fallback));
        }
        PendingAnswer(const PendingAnswer &) = delete;
        PendingAnswer &operator=(const PendingAnswer &) = delete;

        QFuture<T> future() { return m_promise.future(); }

        void answer(T value)
        {
            m_answered = true;
            m_promise.addResult(std::move(value));
            m_promise.finish();
        }

    private:
        QPromise<T> m_promise;
        T m_fallback;
        bool m_answered = false;
    };

    CacheStore &store();

    const QString m_filePath;
    const CacheLimits m_limits;
    const AppDatabase::Clock m_clock;
    const QString m_formerFilePath;
    QThread m_thread;
    QObject *m_context = nullptr;
    std::unique_ptr<CacheStore> m_store; // touched on the worker thread only
};
