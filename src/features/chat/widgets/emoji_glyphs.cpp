/*
 * Serves emoji pictures from one process-wide cache that a mutex guards. A lookup that misses
 * draws the picture with the lock released, then stores it through keep(), which settles races
 * between threads. Ahead fills the same cache from a worker thread that exists only while there is
 * work: append() and prefer() queue emoji and start it, and drawWaiting() drains the queue and
 * ends.
 */
#include "features/chat/widgets/emoji_glyphs.h"

#include <QFont>
#include <QHash>
#include <QMutex>
#include <QPainter>
#include <QThread>

#include <deque>

namespace {

struct Kept
{
    QMutex mutex;
    // By size and ratio, then by emoji.
    QHash<quint64, QHash<QString, QImage>> pictures;
};

Kept &kept()
{
    static Kept instance;
    return instance;
}

// The size fills the upper 32 bits and the ratio in thousandths the lower: 32 at 1.5 gives 32 and
// 1500. Ratios that round to the same thousandth share their pictures.
quint64 sizeKey(int size, qreal ratio) { return (quint64(quint32(size)) << 32) | quint64(qRound(ratio * 1000)); }

// Any thread: a painter on an image, with its own font.
QImage draw(const QString &emoji, int size, qreal ratio)
{
    // Size 32 at ratio 1.5 makes 48 x 48 real pixels. With the ratio set on the image, the painter
    // still works in 32 x 32 units, and the font gets int(25.6) = 25 of them.
    QImage image(QSize(size, size) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so it is cleared before painting.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(int(size * 0.8));
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, emoji);
    p.end();
    return image;
}

QImage keep(const QString &emoji, int size, qreal ratio, const QImage &image)
{
    Kept &k = kept();
    const QMutexLocker lock(&k.mutex);
    QHash<QString, QImage> &pictures = k.pictures[sizeKey(size, ratio)];
    // Drawn on both sides at once: the first one stays.
    const auto found = pictures.constFind(emoji);
    if (found != pictures.cend())
        return *found;
    pictures.insert(emoji, image);
    return image;
}

} // namespace

namespace EmojiGlyphs {

QImage picture(const QString &emoji, int size, qreal ratio)
{
    {
        Kept &k = kept();
        const QMutexLocker lock(&k.mutex);
        const auto bySize = k.pictures.constFind(sizeKey(size, ratio));
        if (bySize != k.pictures.cend()) {
            const auto found = bySize->constFind(emoji);
            if (found != bySize->cend())
                return *found;
        }
    }
    // The lock is released by now: keep() takes the same non-recursive mutex, and other threads
    // can read the cache during the slow drawing.
    return keep(emoji, size, ratio, draw(emoji, size, ratio));
}

bool isDrawn(const QString &emoji, int size, qreal ratio)
{
    Kept &k = kept();
    const QMutexLocker lock(&k.mutex);
    const auto bySize = k.pictures.constFind(sizeKey(size, ratio));
    return bySize != k.pictures.cend() && bySize->contains(emoji);
}

int drawnCount()
{
    Kept &k = kept();
    const QMutexLocker lock(&k.mutex);
    int count = 0;
    for (const QHash<QString, QImage> &pictures : std::as_const(k.pictures))
        count += int(pictures.size());
    return count;
}

// The mutex guards the queue, both flags and the thread pointer. Size and ratio are set before a
// thread starts and then only read, so they need no lock.
struct Ahead::State
{
    int size = 0;
    qreal ratio = 1;
    mutable QMutex mutex;
    std::deque<QString> waiting;
    bool drawing = false;
    bool stopped = false;
    QThread *thread = nullptr;
};

namespace {

// The thread's work: the waiting emoji one by one, until none waits or the owner goes.
void drawWaiting(const std::shared_ptr<Ahead::State> &state);

} // namespace

Ahead::Ahead(int size, qreal ratio) : m_state(std::make_shared<State>())
{
    m_state->size = size;
    m_state->ratio = ratio;
}

Ahead::~Ahead()
{
    QThread *thread = nullptr;
    {
        const QMutexLocker lock(&m_state->mutex);
        m_state->stopped = true;
        m_state->waiting.clear();
        thread = m_state->thread;
        m_state->thread = nullptr;
    }
    if (thread) {
        // Waits with the mutex released, since the worker must take it to see `stopped`; holding
        // it here would deadlock.
        thread->wait();
        delete thread;
    }
}

void Ahead::append(const QStringList &emoji)
{
    QThread *finished = nullptr;
    {
        const QMutexLocker lock(&m_state->mutex);
        for (const QString &one : emoji)
            m_state->waiting.push_back(one);
        if (m_state->drawing || m_state->waiting.empty())
            return;
        // Set before the thread starts, so that a second append() only queues.
        m_state->drawing = true;
        finished = m_state->thread;
        m_state->thread = QThread::create(drawWaiting, m_state);
        m_state->thread->start(QThread::LowestPriority);
    }
    // The one before has returned from its work: it ends at once.
    if (finished) {
        finished->wait();
        delete finished;
    }
}

void Ahead::prefer(const QStringList &emoji)
{
    {
        const QMutexLocker lock(&m_state->mutex);
        // Walks backwards to keep the order: A, B put before a waiting C gives A, B, C.
        for (auto one = emoji.crbegin(); one != emoji.crend(); ++one)
            m_state->waiting.push_front(*one);
    }
    // Adds nothing, but starts a worker if none is drawing.
    append({});
}

bool Ahead::isIdle() const
{
    const QMutexLocker lock(&m_state->mutex);
    // The emoji being drawn has already left the queue, so an empty queue alone does not mean
    // idle.
    return !m_state->drawing && m_state->waiting.empty();
}

namespace {

void drawWaiting(const std::shared_ptr<Ahead::State> &state)
{
    for (;;) {
        QString next;
        {
            const QMutexLocker lock(&state->mutex);
            if (state->stopped || state->waiting.empty()) {
                // Cleared under the same lock that found the queue empty, so an emoji appended
                // afterwards starts a new thread and is not left waiting.
                state->drawing = false;
                return;
            }
            next = state->waiting.front();
            state->waiting.pop_front();
        }
        if (!isDrawn(next, state->size, state->ratio))
            keep(next, state->size, state->ratio, draw(next, state->size, state->ratio));
    }
}

} // namespace

} // namespace EmojiGlyphs
