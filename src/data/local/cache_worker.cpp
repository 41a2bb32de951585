/*
 * Starts the cache's thread, makes its store on the first job and shuts both down in order, with
 * m_context as the object whose queued calls run on that thread.
 */
#include "data/local/cache_worker.h"

CacheWorker::CacheWorker(QString filePath, CacheLimits limits, AppDatabase::Clock clock, QString formerFilePath)
    : m_filePath(std::move(filePath)), m_limits(limits), m_clock(std::move(clock)),
      m_formerFilePath(std::move(formerFilePath))
{
    m_thread.setObjectName(QStringLiteral("qorvel-cache"));
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

CacheWorker::~CacheWorker()
{
    // Queued behind every job already submitted, so each of them is still answered.
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            // The store goes here, on the thread that used it, and before quit(), since no further
            // job can run once the event loop has ended.
            m_store.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_thread.wait();
}

CacheStore &CacheWorker::store()
{
    if (!m_store) {
        AppDatabase::moveFormerFile(m_formerFilePath, m_filePath);
        m_store = std::make_unique<CacheStore>(m_filePath, m_limits, m_clock);
    }
    return *m_store;
}
