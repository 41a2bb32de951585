/*
 * Runs the picture cache and the widget that shows its pictures against a local fake HTTP server,
 * and checks both what is drawn and how many requests were made. Each test registers answers on
 * the server, builds a view or calls the cache directly, then lets the event loop run until the
 * expected state comes. The cache is one shared instance that outlives the tests, so it is emptied
 * before each of them, and the server is replaced only once no download is in flight. Request
 * counts are what tell a picture from memory or disk apart from a downloaded one.
 */
#include "test_env.h"
#include "fake_backend.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/network_image_cache.h"
#include "common/basewidget/shimmer_widget.h"
#include "data/model/image_full_url.h"
#include "helper/json_full.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace std::chrono_literals;

namespace {

// PNG is lossless, so the colour filled in here comes back unchanged after decoding and can be
// checked by pixel.
QByteArray pngBytes(QColor color, QSize size = QSize(40, 30))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The middle is taken from the grabbed image's own size, not the widget's, so it stays the middle
// when the screen's pixel ratio makes the grab larger than the widget.
QColor centreOf(QWidget *widget)
{
    const QImage shot = widget->grab().toImage();
    return shot.pixelColor(shot.width() / 2, shot.height() / 2);
}

// The limits leave room for small colour shifts in scaling and drawing: pure red (255, 0, 0)
// passes, while white or grey fails on green and blue.
bool isReddish(QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }

} // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data for the rows of its
// namesake. The helpers above them stand under plain private, so they are not run as tests.
class TestImageCache : public QObject
{
    Q_OBJECT

private:
    // Replaced for each test and each data row, which also starts the request counts from zero. It
    // is null outside init() to cleanup(), so url() and serve() work only between the two.
    std::unique_ptr<FakeBackend> m_backend;
    NetworkImageCache *cache() { return NetworkImageCache::instance(); }
    QString url(const QString &path) const { return m_backend->baseUrl() + path; }

    // The handler runs later, when the request arrives, so it copies the body, status, type and
    // delay instead of referring to arguments that are gone by then. The type stays image/png
    // unless given, so a broken body is still announced as a picture.
    void serve(const QString &path, const QByteArray &body, int status = 200, int delayMs = 0,
               const QByteArray &type = "image/png")
    {
        m_backend->on("GET", path, [=](const RecordedRequest &) {
            FakeResponse r = FakeResponse::text(body, status, type);
            r.delayMs = delayMs;
            return r;
        });
    }

private Q_SLOTS:
    // Runs before every test and data row. Memory and disk are both emptied, since a picture left
    // in either could answer a view without the request a test counts. The memory limit is set
    // again because memoryStaysWithinItsBound() lowers it on the shared cache.
    void init()
    {
        m_backend = std::make_unique<FakeBackend>();
        QVERIFY(m_backend->start());
        cache()->clearMemory();
        cache()->clearDisk();
        cache()->setMemoryLimitBytes(96ll * 1024 * 1024);
    }

    void cleanup()
    {
        // Let replies still on their way finish before their server goes.
        QTRY_COMPARE(cache()->downloadsInFlight(), 0);
        m_backend.reset();
    }

    void unusableAddressShowsFallbackWithoutRequest_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << QString();
        QTest::newRow("blank") << QStringLiteral("   ");
        QTest::newRow("no scheme") << QStringLiteral("images/a.png");
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd");
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/a.png");
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)");
        // The scheme is fine here, but the third slash leaves the host empty.
        QTest::newRow("no host") << QStringLiteral("http:///a.png");
    }

    // The state is checked twice: straight after construction, and again after show() and one
    // round of events, when a postponed load would have started.
    void unusableAddressShowsFallbackWithoutRequest()
    {
        QFETCH(QString, address);
        const int before = cache()->networkRequestCount();
        CustomImageWidget view(address, {.height = 50, .width = 50});
        // The fallback is there at once, before any event is processed.
        QCOMPARE(view.state(), CustomImageWidget::State::failed);
        view.show();
        // What the view put off until after this event (a load) has run now.
        QCoreApplication::processEvents();
        QCOMPARE(view.state(), CustomImageWidget::State::failed);
        QCOMPARE(m_backend->requests().size(), 0);
        // The server's own count can't show an attempt at a file, ftp or hostless address, as that
        // would never reach it, so the cache's counter is compared too. It is measured against the
        // value from before the view was built, not against zero.
        QCOMPARE(cache()->networkRequestCount(), before);
        // This says something only because the view was shown: a child of a hidden window is never
        // visible.
        QVERIFY(!view.findChild<ShimmerWidget *>()->isVisible());
    }

    void imageReferenceWithoutPathShowsFallback()
    {
        // The backend marks the picture unavailable: the record empties its path.
        const ImageFullUrl reference = ImageFullUrl::fromJson(
            Json{{"key", "a.png"}, {"path", url(QStringLiteral("/images/a.png")).toStdString()}, {"status", 404}});
        // A good picture waits at the address, so a view that ignored the 404 status in the record
        // would load it and be caught by the counts below.
        serve(QStringLiteral("/images/a.png"), pngBytes(Qt::red));
        const int before = cache()->networkRequestCount();
        CustomImageWidget view(reference, {.height = 50, .width = 50});
        QCOMPARE(view.state(), CustomImageWidget::State::failed);
        view.show();
        // What the view put off until after this event (a load) has run now.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/a.png")), 0);
        QCOMPARE(cache()->networkRequestCount(), before);
        // The fallback picture is what is drawn.
        const QImage expected = AssetPicture::render(QString::fromLatin1("assets/images/placeholder_1x1.png"),
                                                     view.size(), std::nullopt, ImageFit::cover)
                                    .toImage();
        const QImage shot = view.grab().toImage();
        // Pixel (25, 25) is the middle of the 50 x 50 view. rgb() leaves out transparency, so only
        // the colour is compared.
        QCOMPARE(shot.pixelColor(25, 25).rgb(), expected.pixelColor(25, 25).rgb());
    }

    // The rounded picture is drawn in bands (corners through a clip, the rest copied):
    // the pixels are those of one rounded clip over the whole picture.
    void roundedPictureAsOneClip_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("view");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<int>("fit");
        QTest::newRow("card, contain") << QSize(120, 90) << QSize(91, 77) << 8.0 << int(ImageFit::contain);
        QTest::newRow("card, cover") << QSize(120, 90) << QSize(91, 77) << 8.0 << int(ImageFit::cover);
        QTest::newRow("smaller picture") << QSize(30, 20) << QSize(64, 51) << 10.0 << int(ImageFit::contain);
        QTest::newRow("fractional radius") << QSize(200, 200) << QSize(70, 90) << 5.5 << int(ImageFit::cover);
        // The radius of 12 is more than half the height of 21, so Qt limits it to 10.5 vertically
        // and the left and right edges keep no straight part.
        QTest::newRow("pill") << QSize(200, 100) << QSize(80, 21) << 12.0 << int(ImageFit::cover);
    }

    // Draws the same picture twice, once by the widget and once here through a single antialiased
    // rounded clip, into two transparent images of equal size and format, then compares them pixel
    // for pixel.
    void roundedPictureAsOneClip()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, view);
        QFETCH(qreal, radius);
        QFETCH(int, fit);
        QImage pattern(picture, QImage::Format_RGB32);
        // Neighbouring pixels differ in all three channels, so a band copied one pixel off would
        // show. Pixel (10, 5), for example, gets red 370 % 256 = 114, green 265 % 256 = 9 and blue
        // 165.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                pattern.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        pattern.save(&buffer, "PNG");
        // Each row has its own path. The row names hold spaces, which are replaced for the
        // address: "card, contain" gives pattern-card,-contain.png.
        const QString path = QStringLiteral("/images/pattern-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-');
        serve(path, bytes);
        CustomImageWidget widget(url(path), {.height = view.height(), .width = view.width(), .fit = ImageFit(fit), .radius = radius});
        widget.show();
        QTRY_COMPARE(widget.state(), CustomImageWidget::State::loaded);

        QImage drawn(view, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // Empty flags leave out the window background and the child widgets. The default flags
        // would paint the background behind the rounded corners, which are transparent in the
        // expected image.
        widget.render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        QImage expected(view, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(view)), radius, radius);
        painter.setClipPath(clip);
        // Uses the widget's own decoded picture and the shared fitting code, so decoding and
        // scaling are the same on both sides and a difference can come only from how the corners
        // are cut.
        ImageFitting::paint(painter, QRectF(QPointF(0, 0), QSizeF(view)), widget.picture(), ImageFit(fit));
        painter.end();
        QCOMPARE(drawn, expected);
    }

    void placeholderThenPicture()
    {
        // The 150 ms delay keeps the answer back long enough for the loading state and the shimmer
        // to be seen first.
        serve(QStringLiteral("/images/red.png"), pngBytes(Qt::red), 200, 150);
        CustomImageWidget view(url(QStringLiteral("/images/red.png")), {.height = 60, .width = 60});
        QSignalSpy states(&view, &CustomImageWidget::stateChanged);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *shimmer = view.findChild<ShimmerWidget *>();
        QCOMPARE(view.state(), CustomImageWidget::State::loading);
        QVERIFY(shimmer->isVisible());
        QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        QVERIFY(!shimmer->isVisible());
        // Checked apart from visibility, because a hidden shimmer could still be animating.
        QVERIFY(!shimmer->isAnimating());
        QVERIFY(!view.picture().isNull());
        QVERIFY2(isReddish(centreOf(&view)), qPrintable(centreOf(&view).name()));
        // The one change counted is from loading to loaded: showing the view must not signal
        // another.
        QCOMPARE(states.size(), 1);
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/red.png")), 1);
    }

    void failureShowsFallback_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("broken body") << QByteArray("this is not a picture at all") << 200;
        QTest::newRow("empty body") << QByteArray() << 200;
        // The body alone would decode to a red picture, so this row proves that the status is
        // enough to refuse it.
        QTest::newRow("404 with a picture") << pngBytes(Qt::red) << 404;
        QTest::newRow("500") << QByteArray("oops") << 500;
    }

    // The rows share one path, which works because init() empties the cache and starts a new
    // server for each. The red check matters for the 404 row, whose body must not be drawn.
    void failureShowsFallback()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        serve(QStringLiteral("/images/bad.png"), body, status);
        const QString address = url(QStringLiteral("/images/bad.png"));
        CustomImageWidget view(address, {.height = 40, .width = 40});
        view.show();
        QTRY_COMPARE(view.state(), CustomImageWidget::State::failed);
        QVERIFY(view.picture().isNull());
        QVERIFY(!isReddish(centreOf(&view)));
        // Nothing unusable is kept for the next run.
        QTRY_COMPARE(cache()->downloadsInFlight(), 0);
        QVERIFY(!cache()->isOnDisk(address));
    }

    void oneDownloadForManyViews()
    {
        serve(QStringLiteral("/images/shared.png"), pngBytes(Qt::red), 200, 100);
        const QString address = url(QStringLiteral("/images/shared.png"));
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        QList<CustomImageWidget *> views;
        // The sides come out as 50, 30, 50, 30, 50, so views of equal size and of different sizes
        // all wait on the same download.
        for (int i = 0; i < 5; ++i) {
            // Two sizes: each is decoded on its own, from the one download.
            const int side = i % 2 ? 30 : 50;
            views << new CustomImageWidget(address, {.height = side, .width = side});
            layout->addWidget(views.last());
        }
        window.show();
        for (CustomImageWidget *view : views)
            QTRY_COMPARE(view->state(), CustomImageWidget::State::loaded);
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/shared.png")), 1);

        // A later view of the same picture comes from memory, at once.
        CustomImageWidget again(address, {.height = 50, .width = 50});
        // Size 50 was already decoded for the views above, so the state is loaded straight from
        // the constructor, with no show() and no events.
        QCOMPARE(again.state(), CustomImageWidget::State::loaded);

        // And after the memory is cleared, from the disk.
        cache()->clearMemory();
        // This one is read from the file, so it needs the event loop, and the request count must
        // still be 1 afterwards.
        CustomImageWidget fromDisk(address, {.height = 44, .width = 44});
        fromDisk.show();
        QTRY_COMPARE(fromDisk.state(), CustomImageWidget::State::loaded);
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/shared.png")), 1);
    }

    void damagedDiskFileIsFetchedAgain()
    {
        serve(QStringLiteral("/images/d.png"), pngBytes(Qt::red));
        const QString address = url(QStringLiteral("/images/d.png"));
        {
            CustomImageWidget view(address, {.height = 40, .width = 40});
            view.show();
            QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        }
        // Polled, so the file may be written after the view has already reached loaded.
        QTRY_VERIFY(cache()->isOnDisk(address));
        const QStringList files = QDir(cache()->diskDirectory()).entryList(QDir::Files);
        // init() emptied the folder and one picture was loaded, so the only file there must be the
        // one to damage.
        QCOMPARE(files.size(), 1);
        QFile damaged(cache()->diskDirectory() + QLatin1Char('/') + files.first());
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("garbage");
        damaged.close();
        // Without this the next view would be answered from memory and the damaged file would not
        // be read.
        cache()->clearMemory();

        CustomImageWidget view(address, {.height = 40, .width = 40});
        view.show();
        QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        // One request for the first view and one to replace the damaged file.
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/d.png")), 2);
    }

    void viewGoneBeforeAnswerIsHarmless()
    {
        serve(QStringLiteral("/images/slow.png"), pngBytes(Qt::red), 200, 100);
        auto *view = new CustomImageWidget(url(QStringLiteral("/images/slow.png")), {.height = 40, .width = 40});
        view->show();
        // The view may be deleted only once its download has begun, or the test would not cover an
        // answer arriving for a view that is gone.
        QTRY_COMPARE(cache()->downloadsInFlight(), 1);
        const int requested = cache()->networkRequestCount();
        delete view;
        QTRY_COMPARE(cache()->downloadsInFlight(), 0);
        // The end of the download started nothing new for the view that is gone.
        QCOMPARE(cache()->networkRequestCount(), requested);
        QTRY_COMPARE(m_backend->countTo(QStringLiteral("/images/slow.png")), 1);
    }

    void decodesAtTheDrawnSize()
    {
        serve(QStringLiteral("/images/big.png"), pngBytes(Qt::red, QSize(800, 600)));
        CustomImageWidget view(url(QStringLiteral("/images/big.png")), {.height = 40, .width = 40});
        view.show();
        QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        // Cover fills 40 x 40: the picture is decoded at 53 x 40, not 800 x 600.
        const QSize decoded = view.picture().size();
        // One pixel of slack in the height allows for rounding. At a pixel ratio of 1, 53 x 40
        // passes both limits and an undecoded 800 x 600 fails both.
        QVERIFY2(decoded.height() <= 41 * view.devicePixelRatioF() && decoded.width() < 100,
                 qPrintable(QStringLiteral("%1x%2").arg(decoded.width()).arg(decoded.height())));
    }

    void memoryStaysWithinItsBound()
    {
        serve(QStringLiteral("/images/m1.png"), pngBytes(Qt::red, QSize(200, 200)));
        serve(QStringLiteral("/images/m2.png"), pngBytes(Qt::blue, QSize(200, 200)));
        // A 200 x 200 picture at 4 bytes a pixel takes 160,000 bytes, so the limit of 161,024
        // holds one but not two: keeping the second means dropping the first.
        cache()->setMemoryLimitBytes(200 * 200 * 4 + 1024);
        for (const char *path : {"/images/m1.png", "/images/m2.png"}) {
            CustomImageWidget view(url(QString::fromLatin1(path)), {.height = 200, .width = 200});
            view.show();
            QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        }
        QVERIFY(cache()->memoryUsedBytes() <= 200 * 200 * 4 + 1024);
    }

    // New pictures all along: the folder is trimmed again as it fills, not only at the
    // next start.
    void diskStaysWithinItsBudget()
    {
        QStringList urls;
        qint64 largest = 0;
        for (int i = 0; i < 16; ++i) {
            const QString path = QStringLiteral("/images/d%1.png").arg(i);
            const QByteArray bytes = pngBytes(QColor::fromHsv(i * 20, 200, 200), QSize(30 + i, 30));
            largest = std::max<qint64>(largest, bytes.size());
            serve(path, bytes);
            urls << url(path);
        }
        // Measured in the largest file, the budget has room for any four of the sixteen pictures,
        // whatever size the encoder gives them.
        const qint64 budget = 4 * largest;
        cache()->setDiskBudgetBytes(budget, 2 * largest);
        // Adds up the files actually in the folder, not a total kept by the cache, so a wrong
        // tally there can't hide an overfull folder.
        const auto folderBytes = [this] {
            qint64 total = 0;
            for (const QFileInfo &file : QDir(cache()->diskDirectory()).entryInfoList(QDir::Files))
                total += file.size();
            return total;
        };
        // Pictures are fetched one at a time, each waited for. The folder may exceed the budget by
        // one file, the newest, until the trim has caught up; after the loop that allowance is
        // gone.
        for (const QString &one : urls) {
            QCOMPARE(QCoro::waitFor(cache()->prefetch({one}, 5s)), 1);
            // Each trim runs on a worker: the folder is within the budget once it ran.
            QTRY_VERIFY2(folderBytes() <= budget + largest, qPrintable(QString::number(folderBytes())));
        }
        QTRY_VERIFY(folderBytes() <= budget);
        // Trimming must not take the picture that was fetched last.
        QVERIFY(cache()->isOnDisk(urls.last()));
        // Put back here because init() resets only the memory limit, and the tests that follow use
        // the same cache.
        cache()->setDiskBudgetBytes(200ll * 1024 * 1024, 150ll * 1024 * 1024);
    }

    void prefetchFillsTheDisk()
    {
        serve(QStringLiteral("/images/p1.png"), pngBytes(Qt::red));
        serve(QStringLiteral("/images/p2.png"), pngBytes(Qt::green));
        serve(QStringLiteral("/images/p3.png"), QByteArray("missing"), 404);
        const QStringList urls{url(QStringLiteral("/images/p1.png")), url(QStringLiteral("/images/p2.png")),
                               url(QStringLiteral("/images/p3.png")), url(QStringLiteral("/images/p1.png")),
                               QString()};
        const int ready = QCoro::waitFor(cache()->prefetch(urls, 5s));
        // Five entries give 2: p1 and p2 count, while the 404, the repeated p1 and the empty
        // address add nothing. The repeat doesn't cause a second request either, as the count for
        // p1 below shows.
        QCOMPARE(ready, 2);
        QVERIFY(cache()->isOnDisk(urls.at(0)));
        QVERIFY(cache()->isOnDisk(urls.at(1)));
        QVERIFY(!cache()->isOnDisk(urls.at(2)));
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/p1.png")), 1);

        // A view of a prefetched picture needs no request.
        CustomImageWidget view(urls.at(0), {.height = 40, .width = 40});
        view.show();
        QTRY_COMPARE(view.state(), CustomImageWidget::State::loaded);
        QCOMPARE(m_backend->countTo(QStringLiteral("/images/p1.png")), 1);
    }

    // The answer takes 1500 ms against a limit of 100 ms, so nothing is ready when prefetch
    // returns. The download goes on afterwards, and cleanup() waits for it before the server is
    // destroyed.
    void prefetchGivesUpAtItsLimit()
    {
        serve(QStringLiteral("/images/late.png"), pngBytes(Qt::red), 200, 1500);
        const int ready = QCoro::waitFor(cache()->prefetch({url(QStringLiteral("/images/late.png"))}, 100ms));
        QCOMPARE(ready, 0);
        // It gave up while the picture was still on its way, not when it came.
        QVERIFY(cache()->downloadsInFlight() > 0);
    }
};

QORVEL_TEST_MAIN(TestImageCache)
#include "tst_image_cache.moc"
