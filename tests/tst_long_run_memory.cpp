// What a long run must give back: large blocks freed after the start-up return to the
// system, kept pictures go back with their last copy, and the toasts of a backend that
// fails on every refresh do not pile up.
#include "fake_backend.h"
#include "test_env.h"

#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/toast_host.h"
#include "helper/picture_memory.h"
#include "helper/startup_memory.h"

#include <QBuffer>
#include <QColorSpace>
#include <QPainter>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <thread>

#if defined(__linux__)
#include <sys/mman.h>
#define QORVEL_OWN_MAPPINGS 1
#endif

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#define QORVEL_GLIBC_MALLOC 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QORVEL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORVEL_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#ifdef QORVEL_GLIBC_MALLOC
// Bytes in mappings of their own (blocks glibc did not take from a heap).
qint64 mappedBytes() { return qint64(mallinfo2().hblkhd); }
// Called through these, the blocks are really taken and freed (a compiler may drop a
// malloc and free pair whose block nobody reads).
void *(*volatile allocate)(std::size_t) = &std::malloc;
void (*volatile release)(void *) = &std::free;
#endif

#ifdef QORVEL_OWN_MAPPINGS
// Whether the page at `address` is still mapped in this process.
bool isMapped(const void *address)
{
    void *page = reinterpret_cast<void *>(reinterpret_cast<quintptr>(address) & ~quintptr(4095));
    return msync(page, 4096, MS_ASYNC) == 0 || errno != ENOMEM;
}
#endif

// A picture with something in every pixel, so that a copy that lost any shows it.
QImage drawnPicture(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    for (int x = 0; x < size.width(); x += 7) {
        painter.setBrush(QColor::fromHsv((x * 3) % 360, 200, 90 + x % 160, 40 + x % 200));
        painter.drawRect(x, x % size.height(), 7, size.height());
    }
    painter.end();
    if (format == QImage::Format_Indexed8)
        return image.convertToFormat(format, Qt::ThresholdDither);
    return image.convertToFormat(format);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestLongRunMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the program does: the start-up's heap, then back to the usual allocator.
        StartupMemory::prepare(8 * 1024 * 1024);
        StartupMemory::release();
    }

    void largeBlockGoesBackWhenFreed_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("product card picture, window thread") << 300 * 1024 << false;
        QTest::newRow("banner picture, window thread") << 1700 * 1024 << false;
        QTest::newRow("banner picture, decoding thread") << 1700 * 1024 << true;
        QTest::newRow("large picture, decoding thread") << 6 * 1024 * 1024 << true;
    }

    // A picture's block is a mapping of its own, gone from the process once freed, even
    // right after a larger one was freed (glibc would otherwise raise its threshold and
    // take the next ones from a heap, where freed blocks stay with the process).
    void largeBlockGoesBackWhenFreed()
    {
#if !defined(QORVEL_GLIBC_MALLOC) || defined(QORVEL_OWN_ALLOCATOR)
        QSKIP("glibc's own allocator only");
#else
        QFETCH(int, bytes);
        QFETCH(bool, onWorker);
        qint64 before = 0;
        qint64 held = 0;
        qint64 after = 0;
        const auto run = [&] {
            // A larger block freed first, as a picture that left the cache.
            release(allocate(std::size_t(bytes) * 2));
            before = mappedBytes();
            void *block = allocate(std::size_t(bytes));
            held = mappedBytes();
            release(block);
            after = mappedBytes();
        };
        if (onWorker)
            std::thread(run).join();
        else
            run();
        QVERIFY2(held - before >= bytes, qPrintable(QStringLiteral("mapped %1 -> %2").arg(before).arg(held)));
        QCOMPARE(after, before);
#endif
    }

    void keptPictureGoesBackWithItsLastCopy_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("apart");
        QTest::newRow("product card") << QSize(200, 200) << int(QImage::Format_ARGB32_Premultiplied) << true;
        QTest::newRow("banner") << QSize(1200, 400) << int(QImage::Format_RGB32) << true;
        QTest::newRow("indexed picture") << QSize(300, 200) << int(QImage::Format_Indexed8) << true;
        QTest::newRow("grey picture, odd width") << QSize(333, 111) << int(QImage::Format_Grayscale8) << true;
        QTest::newRow("logo, just under the bound") << QSize(90, 90) << int(QImage::Format_ARGB32) << false;
        QTest::newRow("icon") << QSize(24, 24) << int(QImage::Format_ARGB32) << false;
    }

    // A kept picture is the same picture, in a mapping of its own that lives as long as
    // any copy of it does and no longer.
    void keptPictureGoesBackWithItsLastCopy()
    {
        QFETCH(QSize, size);
        QFETCH(int, format);
        QFETCH(bool, apart);
        QImage decoded = drawnPicture(size, QImage::Format(format));
        decoded.setDevicePixelRatio(2);
        decoded.setColorSpace(QColorSpace::SRgb);
        decoded.setText(QStringLiteral("Title"), QStringLiteral("card"));

        QImage kept = PictureMemory::apart(decoded);
        QCOMPARE(kept, decoded);
        QCOMPARE(kept.format(), decoded.format());
        QCOMPARE(kept.colorTable(), decoded.colorTable());
        QCOMPARE(kept.devicePixelRatio(), 2.0);
        QCOMPARE(kept.colorSpace(), QColorSpace(QColorSpace::SRgb));
        QCOMPARE(kept.text(QStringLiteral("Title")), QStringLiteral("card"));
#ifndef QORVEL_OWN_MAPPINGS
        QSKIP("no mappings of their own here");
#else
        QCOMPARE(PictureMemory::isApart(kept), apart);
        if (!apart) {
            QCOMPARE(kept.constBits(), decoded.constBits());
            return;
        }
        const uchar *pixels = kept.constBits();
        decoded = QImage(); // the decoder's own block went at once
        QImage shown = kept; // a view's copy
        kept = QImage();     // the cache let it go
        QVERIFY(isMapped(pixels));
        QCOMPARE(shown.constBits(), pixels);
        shown = QImage(); // the view too
        QVERIFY(!isMapped(pixels));
#endif
    }

    // Pictures a worker decodes, from a download or from the disk, reach the cache and
    // the views in mappings of their own; small ones stay in the heap.
    void decodedPicturesAreApart()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        const QByteArray card = pngOf(drawnPicture(QSize(200, 200), QImage::Format_ARGB32));
        const QByteArray logo = pngOf(drawnPicture(QSize(40, 30), QImage::Format_ARGB32));
        backend.on("GET", QStringLiteral("/storage/card.png"),
                   [card](const RecordedRequest &) { return FakeResponse::text(card, 200, "image/png"); });
        backend.on("GET", QStringLiteral("/storage/logo.png"),
                   [logo](const RecordedRequest &) { return FakeResponse::text(logo, 200, "image/png"); });
        NetworkImageCache *cache = NetworkImageCache::instance();
        cache->clearMemory();
        cache->clearDisk();
        const auto load = [&](const QString &path, QSize box) {
            QObject receiver;
            auto got = std::make_shared<std::optional<QImage>>();
            cache->load(backend.baseUrl() + path, box, ImageFit::cover, &receiver,
                        [got](const QImage &image) { *got = image; });
            // Turns the event loop until the picture is delivered (a null one when it fails).
            const bool delivered = QTest::qWaitFor([got] { return got->has_value(); }, 10000);
            return delivered ? got->value_or(QImage()) : QImage();
        };
        const QImage downloaded = load(QStringLiteral("/storage/card.png"), QSize(200, 200));
        QCOMPARE(downloaded.size(), QSize(200, 200));
        QVERIFY(PictureMemory::isApart(downloaded));
        QVERIFY(PictureMemory::isApart(cache->cached(backend.baseUrl() + QStringLiteral("/storage/card.png"),
                                                      QSize(200, 200), ImageFit::cover)));
        // Another size of the same picture decodes from the disk.
        const QImage fromDisk = load(QStringLiteral("/storage/card.png"), QSize(150, 150));
        QCOMPARE(fromDisk.size(), QSize(150, 150));
        QVERIFY(PictureMemory::isApart(fromDisk));
        const QImage small = load(QStringLiteral("/storage/logo.png"), QSize(40, 30));
        QCOMPARE(small.size(), QSize(40, 30));
        QVERIFY(!PictureMemory::isApart(small));
        QTRY_COMPARE(cache->downloadsInFlight(), 0);
        cache->clearMemory();
    }

    void toastsDoNotPileUp_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("showing");
        QTest::addColumn<int>("waiting");
        QStringList same;
        for (int i = 0; i < 40; ++i)
            same << QStringLiteral("Internal server error");
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("Error %1").arg(i);
        QStringList alternating;
        for (int i = 0; i < 40; ++i)
            alternating << (i % 2 ? QStringLiteral("Timed out") : QStringLiteral("Not found"));
        QTest::newRow("one failure again and again") << same << QStringLiteral("Internal server error") << 0;
        QTest::newRow("many failures") << many << QStringLiteral("Error 0") << int(ToastHost::maxWaiting);
        QTest::newRow("two failures by turns") << alternating << QStringLiteral("Not found") << 1;
    }

    void toastsDoNotPileUp()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, showing);
        QFETCH(int, waiting);
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window);
        window.show();
        for (const QString &message : messages)
            host.enqueue(message, true);
        QCOMPARE(host.currentMessage(), showing);
        QCOMPARE(host.pendingCount(), waiting);
    }

    // The newest failures are the ones that wait.
    void newestToastsWait()
    {
        QWidget window;
        ToastHost host(&window);
        for (int i = 0; i < 10; ++i)
            host.enqueue(QStringLiteral("Error %1").arg(i), true);
        QStringList shown;
        while (host.isShowing()) {
            shown << host.currentMessage();
            host.dismissCurrent();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("Error 0"), QStringLiteral("Error 6"), QStringLiteral("Error 7"),
                                     QStringLiteral("Error 8"), QStringLiteral("Error 9")}));
    }
};

// Its own HOME: the picture cache writes to the disk.
QORVEL_TEST_MAIN(TestLongRunMemory)
#include "tst_long_run_memory.moc"
