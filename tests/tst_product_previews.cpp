// A digital product's sample file: its kind, the video link test, the preview dialog's
// sizes and contents, the players behind the video and sound previews, the PDF fetch
// and the preview download.
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/spinner_widget.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/audio_preview.h"
#include "features/product_details/widgets/download_preview.h"
#include "features/product_details/widgets/full_screen_video_player.h"
#include "features/product_details/widgets/image_preview.h"
#include "features/product_details/widgets/pdf_preview.h"
#include "features/product_details/widgets/preview_dialog.h"
#include "features/product_details/widgets/process_preview_player.h"
#include "features/product_details/widgets/product_image_widget.h"
#include "features/product_details/widgets/video_preview.h"
#include "features/product_details/widgets/video_progress_bar.h"
#include "features/product_details/widgets/video_surface.h"
#include "helper/desktop_download_helper.h"
#include "fake_backend.h"
#include "recording_navigation.h"
#include "sample_catalogue.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

// A player that does what it is told at once and records it.
class FakePlayer final : public PreviewMediaPlayer
{
    Q_OBJECT
public:
    // Kept outside the player and shared with the test, so the counts can still be read after a
    // dialog has deleted its player.
    struct Record
    {
        int loads = 0;
        int plays = 0;
        int pauses = 0;
        int releases = 0;
        QList<qint64> seeks;
        bool looping = false;
    };

    // The parent is optional; the factory below passes none, so the player belongs to whoever
    // asked for it.
    FakePlayer(std::shared_ptr<Record> record, QObject *parent = nullptr) : PreviewMediaPlayer(parent), m_record(std::move(record)) {}

    // Only counts the call. The player stays unloaded until a test calls finishLoading, which
    // leaves room to check what is shown in between.
    void load() override { ++m_record->loads; }
    void setLooping(bool looping) override { m_record->looping = looping; }
    // Records the wish but does not move the position, so the position changes only when a test
    // calls reach.
    void seek(std::chrono::milliseconds position) override { m_record->seeks << position.count(); }
    // Works even before loading and emits within the call, so a widget has already reacted when a
    // simulated click returns.
    bool play() override
    {
        ++m_record->plays;
        m_playing = true;
        emit playingChanged();
        return true;
    }
    bool pause() override
    {
        ++m_record->pauses;
        m_playing = false;
        emit playingChanged();
        return true;
    }
    bool isLoaded() const override { return m_loaded; }
    bool isLooping() const override { return m_record->looping; }
    bool isPlaying() const override { return m_playing; }
    std::chrono::milliseconds position() const override { return m_position; }
    std::chrono::milliseconds duration() const override { return m_duration; }
    // Equal to the position, so the fake never has anything buffered ahead.
    std::chrono::milliseconds buffered() const override { return m_position; }
    QImage currentFrame() const override { return m_frame; }
    // A repeated call on the same player is not counted: the record holds how many players were
    // released, not how many calls were made.
    void release() override
    {
        if (!m_released)
            ++m_record->releases;
        m_released = true;
    }
    bool isReleased() const override { return m_released; }

    // What a real player reports.
    void finishLoading()
    {
        m_loaded = true;
        m_frame = QImage(320, 180, QImage::Format_RGB32);
        m_frame.fill(Qt::darkCyan);
        emit loaded();
        emit frameChanged();
    }
    // The duration goes first so that a slider can take its range before its value. A QSlider
    // limits its value to its maximum, so a position of 65 would be cut down while the maximum is
    // still 0.
    void reach(std::chrono::milliseconds position, std::chrono::milliseconds duration)
    {
        m_duration = duration;
        emit durationChanged();
        m_position = position;
        emit positionChanged();
    }
    // Emits completed but not playingChanged, and leaves the position alone, so a listener learns
    // of the end through that one signal.
    void end()
    {
        m_playing = false;
        emit completed();
    }

private:
    std::shared_ptr<Record> m_record;
    bool m_loaded = false;
    bool m_playing = false;
    bool m_released = false;
    std::chrono::milliseconds m_position{0};
    std::chrono::milliseconds m_duration{0};
    QImage m_frame;
};

QByteArray previewFile(const QString &name)
{
    return TestEnv::fileBytes(SampleCatalogue::picturesDir() + QStringLiteral("/product/preview/") + name);
}

// A shown window with a page (or two) under what a test opens.
std::unique_ptr<Navigator> shownNavigator(QSize size, int pages = 1)
{
    auto navigator = std::make_unique<Navigator>();
    navigator->resize(size);
    for (int i = 0; i < pages; ++i)
        navigator->push(new QWidget);
    navigator->show();
    return navigator;
}

// The navigator as a route navigator the controller holds, not owning it.
std::shared_ptr<RouteNavigator> borrowed(Navigator *navigator)
{
    return std::shared_ptr<RouteNavigator>(navigator, [](RouteNavigator *) {});
}

} // namespace

// One backend serves all tests, while the player record, the player list and the handled files
// start afresh before each one. The file handler and the player factory are global and hold this
// object, so they are set once and taken back at the end.
class TestProductPreviews : public QObject
{
    Q_OBJECT

    FakeBackend m_files;
    // The factory reads this member when a player is made, so each player writes to the record of
    // the test that is running.
    std::shared_ptr<FakePlayer::Record> m_record;
    // A QPointer becomes null when its player is deleted, which is how the video test sees that
    // closing the dialog destroyed it.
    QList<QPointer<FakePlayer>> m_players;
    QList<QPair<DesktopDownloadHelper::FileAction, QString>> m_handled;

    QString fileUrl(const QString &path) const { return m_files.baseUrl() + path; }
    QString downloads() const { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

    // Only the routes are set and the rest of the environment keeps its defaults. Messages and
    // routes are handed in so that a test can read the toasts, the errors and the navigation.
    std::unique_ptr<ProductDetailsController> controller(std::shared_ptr<RecordingMessageSink> messages,
                                                         std::shared_ptr<RouteNavigator> routes)
    {
        ProductDetailsEnvironment env;
        env.routes = std::move(routes);
        return std::make_unique<ProductDetailsController>(nullptr, std::move(messages), std::move(env));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_files.start());
        SampleCatalogue::servePictures(m_files);
        // The reply depends on the last part of the path alone. Any name without a rule of its own
        // gets the bytes of the sample archive, so notes.zip needs no file of that name.
        m_files.on("GET", QStringLiteral("/files/*"), [](const RecordedRequest &request) {
            const QString name = request.path.section(QLatin1Char('/'), -1);
            if (name == QLatin1String("missing.zip"))
                return FakeResponse::text("not here", 404);
            if (name.endsWith(QLatin1String(".sh")))
                return FakeResponse::text("#!/bin/sh\necho hello\n", 200, "text/plain");
            FakeResponse response = FakeResponse::text(previewFile(QStringLiteral("sample-notebooks.zip")), 200,
                                                       "application/zip");
            // The delay gives a test time to close the dialog while the download is still on its
            // way.
            if (name.startsWith(QLatin1String("slow")))
                response.delayMs = 200;
            return response;
        });
        // Files are noted here instead of being opened or shown on the desktop of the machine that
        // runs the tests.
        DesktopDownloadHelper::setFileHandler([this](DesktopDownloadHelper::FileAction action, const QString &path) {
            m_handled << qMakePair(action, path);
        });
        // Address and kind are ignored: any video or audio preview gets a fake, and no media is
        // fetched. The list keeps only a watching pointer, not ownership.
        PreviewMediaPlayers::setFactory([this](const QUrl &, PreviewMediaPlayers::Kind) {
            auto *player = new FakePlayer(m_record);
            m_players << player;
            return player;
        });
    }

    void init()
    {
        // A new record is made instead of clearing the old one, because a player left from the
        // previous test could still hold that one and count into it.
        m_record = std::make_shared<FakePlayer::Record>();
        m_players.clear();
        m_handled.clear();
        QDir(downloads()).removeRecursively();
    }

    // Both functions capture this object, so they must not stay set once it is gone.
    void cleanupTestCase()
    {
        PreviewMediaPlayers::setFactory({});
        DesktopDownloadHelper::setFileHandler({});
    }

    // The rows fix the order of precedence as well as the endings: pdf wins over an image ending,
    // and video wins over audio whichever stands first.
    void fileType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        QTest::newRow("pdf") << "https://cdn.example/a/sample.pdf" << "PreviewType.pdf";
        // The ending is compared with its case, so PDF in capitals falls through to the download
        // card.
        QTest::newRow("capital PDF") << "https://cdn.example/a/sample.PDF" << "PreviewType.others";
        QTest::newRow("jpeg") << "https://cdn.example/a/cover.jpeg" << "PreviewType.image";
        // An image ending counts anywhere in the address: the file is a zip, but the .png in the
        // folder name decides.
        QTest::newRow("png in a folder name") << "https://cdn.example/x.png/sample.zip" << "PreviewType.image";
        QTest::newRow("mp4 and mp3") << "https://cdn.example/clip.mp3.mp4" << "PreviewType.video";
        QTest::newRow("mp3 before mp4 in the text") << "https://cdn.example/a.mp3/b.mp4" << "PreviewType.video";
        QTest::newRow("webm") << "https://cdn.example/clip.webm" << "PreviewType.video";
        QTest::newRow("wav") << "https://cdn.example/tone.wav" << "PreviewType.audio";
        QTest::newRow("amr") << "https://cdn.example/tone.amr" << "PreviewType.audio";
        QTest::newRow("zip") << "https://cdn.example/notes.zip" << "PreviewType.others";
        QTest::newRow("pdf beats png") << "https://cdn.example/a.png.pdf" << "PreviewType.pdf";
        // An empty address is no error; it takes the same kind as an unknown ending.
        QTest::newRow("empty") << "" << "PreviewType.others";
    }

    void fileType()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QCOMPARE(previewTypeText(ProductDetailsController::getFileType(path)), kind);
    }

    // An empty id in a row means that the address is not accepted as a video link. An id has
    // exactly eleven characters, and letters, digits, _ and - all occur in these rows.
    void youTubeLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // The v parameter may follow others, and the id may hold _ and -.
        QTest::newRow("watch later parameter") << "https://youtube.com/watch?feature=share&v=a_b-c1234_Z" << "a_b-c1234_Z";
        // The id ends at the question mark, so the start time is not taken into it.
        QTest::newRow("short host") << "http://youtu.be/dQw4w9WgXcQ?t=3" << "dQw4w9WgXcQ";
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("v") << "https://www.youtube.com/v/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        QTest::newRow("e") << "https://youtube.com/e/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // Path segments before the id are skipped.
        QTest::newRow("two segments") << "https://www.youtube.com/user/someone/dQw4w9WgXcQ" << "dQw4w9WgXcQ";
        // One character short of eleven, so there is no id at all instead of a shortened one.
        QTest::newRow("ten characters") << "https://www.youtube.com/watch?v=dQw4w9WgXc" << "";
        QTest::newRow("ftp") << "ftp://www.youtube.com/watch?v=dQw4w9WgXcQ" << "";
        // The scheme is matched with its case, unlike in a browser.
        QTest::newRow("capital scheme") << "HTTPS://www.youtube.com/watch?v=dQw4w9WgXcQ" << "";
        QTest::newRow("another host") << "https://www.example.com/watch?v=dQw4w9WgXcQ" << "";
        // The leading space matters: the address is not trimmed before the match.
        QTest::newRow("not at the start") << " https://youtu.be/dQw4w9WgXcQ" << "";
        QTest::newRow("empty") << "" << "";
    }

    void youTubeLinks()
    {
        QFETCH(QString, url);
        QFETCH(QString, id);
        QCOMPARE(ProductDetailsController::youTubeVideoId(url), id);
        // The yes-or-no test must agree with the id on each row, so a change to one of them has to
        // keep the other in step.
        QCOMPARE(ProductDetailsController::isValidYouTubeUrl(url), !id.isEmpty());
    }

    // The width is the smaller of 90 % of the window's height and the window's width less 20. The
    // height is a share of the window's height set by the kind: 80 % for image and pdf, 30 % for
    // video, 15 % for audio and 40 % for a download.
    void boxSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("box");
        // A phone: 90 % of the height (774) would leave the window; the box stays 10 inside.
        QTest::newRow("phone image") << QSize(400, 860) << "a.png" << QSize(380, 688);
        QTest::newRow("phone pdf") << QSize(400, 860) << "a.pdf" << QSize(380, 688);
        // 30 % of 860 is 258.
        QTest::newRow("phone video") << QSize(400, 860) << "a.mp4" << QSize(380, 258);
        // 15 % of 860 is 129.
        QTest::newRow("phone audio") << QSize(400, 860) << "a.mp3" << QSize(380, 129);
        // 40 % of 860 is 344, the size the dialog test below expects on a real window.
        QTest::newRow("phone download") << QSize(400, 860) << "a.zip" << QSize(380, 344);
        // Here the height decides the width: 90 % of 800 is 720, well under the 1260 the window
        // would allow.
        QTest::newRow("desktop image") << QSize(1280, 800) << "a.jpg" << QSize(720, 640);
        QTest::newRow("desktop video") << QSize(1280, 800) << "a.mkv" << QSize(720, 240);
        QTest::newRow("desktop audio") << QSize(1280, 800) << "a.wav" << QSize(720, 120);
        QTest::newRow("desktop download") << QSize(1280, 800) << "a.exe" << QSize(720, 320);
    }

    void boxSizes()
    {
        QFETCH(QSize, window);
        QFETCH(QString, path);
        QFETCH(QSize, box);
        // The size is worked out from kind and window alone, so no dialog has to be built.
        QCOMPARE(PreviewDialog::boxSize(ProductDetailsController::getFileType(path), window), box);
    }

    void dialogOnTheWindow()
    {
        auto window = shownNavigator(QSize(400, 860));
        Navigator &navigator = *window;
        auto *dialog = new PreviewDialog(fileUrl(QStringLiteral("/files/notes.zip")), QStringLiteral("Notes"),
                                         QStringLiteral("notes.zip"));
        QWidget *frame = navigator.showDialog(dialog);
        // The size is polled for, as the layout may settle only once events are handled.
        QTRY_COMPARE(dialog->size(), QSize(380, 344));
        // Centred in the window: (400 - 380) / 2 = 10 from the left and (860 - 344) / 2 = 258 from
        // the top.
        QCOMPARE(frame->geometry(), QRect(10, 258, 380, 344));
        // The close button is inside the window.
        const QRect close(dialog->closeButton()->mapTo(&navigator, QPoint()), dialog->closeButton()->size());
        QVERIFY(navigator.rect().contains(close));
        // An open dialog must follow its window: 90 % of 800 gives 720 and 40 % of 800 gives 320.
        navigator.resize(1280, 800);
        QTRY_COMPARE(dialog->size(), QSize(720, 320));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!navigator.hasOverlay());
    }

    void contentByKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("content");
        QTest::newRow("image") << "https://cdn.example/cover.png" << "imagePreview";
        QTest::newRow("pdf") << "https://cdn.example/book.pdf" << "pdfPreview";
        QTest::newRow("video") << "https://cdn.example/clip.mp4" << "videoPreview";
        QTest::newRow("audio") << "https://cdn.example/tone.mp3" << "audioPreview";
        QTest::newRow("others") << "https://cdn.example/notes.zip" << "downloadPreview";
    }

    void contentByKind()
    {
        QFETCH(QString, path);
        QFETCH(QString, content);
        // The dialog is built but never shown. The video and audio rows take their player from the
        // fake factory, so they need no media either.
        PreviewDialog dialog(path, QStringLiteral("Name"), QStringLiteral("key"));
        QCOMPARE(dialog.content()->objectName(), content);
        QVERIFY(dialog.closeButton());
        // The four previews have a header with the name; the download card has none.
        QCOMPARE(dialog.findChild<QWidget *>(QStringLiteral("previewHeader")) != nullptr, content != "downloadPreview");
    }

    void previewChip()
    {
        ProductDetailsModel product;
        product.id = 7;
        product.name = QStringLiteral("Sample");
        product.product_type = QStringLiteral("digital");
        // The list of pictures is present but empty, so the chip cannot depend on the product
        // having a picture.
        product.images_full_url = std::vector<ImageFullUrl>{};
        ImageFullUrl file;
        file.key = QStringLiteral("sample.pdf");
        file.path = QStringLiteral("https://cdn.example/sample.pdf");
        file.status = 200;
        product.preview_file_full_url = file;
        // The chip needs three things: a digital product, a preview file, and a path in that file.
        // Each copy below breaks just one of them, so a failure names the condition that was lost.
        QVERIFY(ProductImageWidget::showsPreviewChip(product));
        ProductImageWidget images(product, nullptr);
        QVERIFY(images.previewChip());
        QCOMPARE(images.previewChip()->size(), QSize(81, 35));

        ProductDetailsModel physical = product;
        physical.product_type = QStringLiteral("physical");
        QVERIFY(!ProductImageWidget::showsPreviewChip(physical));
        ProductDetailsModel noPath = product;
        noPath.preview_file_full_url->path = QString();
        QVERIFY(!ProductImageWidget::showsPreviewChip(noPath));
        ProductDetailsModel noFile = product;
        noFile.preview_file_full_url.reset();
        QVERIFY(!ProductImageWidget::showsPreviewChip(noFile));
        // The widget itself is checked too, so the rule and what is built from it cannot drift
        // apart.
        QVERIFY(!ProductImageWidget(noFile, nullptr).previewChip());
    }

    void pdfLoadsWithAPlainRequest()
    {
        // The backend is shared, so requests of earlier tests are dropped before this one counts
        // its own.
        m_files.clearRequests();
        PdfPreview preview(fileUrl(QStringLiteral("/storage/app/public/product/preview/sample-chapter.pdf")));
        // Fetching and reading the document gets ten seconds, twice the usual limit of a polled
        // check.
        QTRY_COMPARE_WITH_TIMEOUT(preview.pageCount(), 3, 10000);
        QVERIFY(preview.isSettled());
        const QList<RecordedRequest> requests =
            m_files.requestsTo(QStringLiteral("/storage/app/public/product/preview/sample-chapter.pdf"));
        QCOMPARE(requests.size(), 1);
        // The file is fetched without the session, language and cookie headers, so these do not
        // travel to whatever host a file's address names.
        QVERIFY(!requests.first().hasHeader("Authorization"));
        QVERIFY(!requests.first().hasHeader("lang"));
        QVERIFY(!requests.first().hasHeader("Cookie"));
    }

    void pdfThatCannotBeHad()
    {
        PdfPreview preview(fileUrl(QStringLiteral("/storage/app/public/product/preview/none.pdf")));
        // A failed fetch settles as well, so isSettled alone does not mean success; the page count
        // tells the two apart.
        QTRY_VERIFY(preview.isSettled());
        QCOMPARE(preview.pageCount(), 0);
    }

    // The sample server's range replies are tested directly, without a network.
    void byteRanges()
    {
        const QByteArray whole = previewFile(QStringLiteral("sample-lesson.mp4"));
        // The ranges below must lie inside the file, or the slices would come out shorter than
        // expected.
        QVERIFY(whole.size() > 1000);
        RecordedRequest request;
        request.headers << qMakePair(QByteArray("Range"), QByteArray("bytes=100-199"));
        FakeResponse part = SampleCatalogue::fileResponse(request, whole, "video/mp4");
        QCOMPARE(part.status, 206);
        // Both ends of a range are included, so 100-199 is 100 bytes, not 99.
        QCOMPARE(part.body, whole.mid(100, 100));
        QVERIFY(part.headers.contains(qMakePair(QByteArray("Content-Range"),
                                                "bytes 100-199/" + QByteArray::number(whole.size()))));
        // A range without a start asks for the last bytes of the file, here ten.
        request.headers = {qMakePair(QByteArray("Range"), QByteArray("bytes=-10"))};
        QCOMPARE(SampleCatalogue::fileResponse(request, whole, "video/mp4").body, whole.right(10));
        // The start equals the size, one past the last byte: a file of 5000 bytes ends at 4999, so
        // 5000- cannot be met.
        request.headers = {qMakePair(QByteArray("Range"), "bytes=" + QByteArray::number(whole.size()) + "-")};
        QCOMPARE(SampleCatalogue::fileResponse(request, whole, "video/mp4").status, 416);
        request.headers.clear();
        QCOMPARE(SampleCatalogue::fileResponse(request, whole, "video/mp4").status, 200);
    }

    void videoPreviewWithItsPlayer()
    {
        auto window = shownNavigator(QSize(1280, 800));
        Navigator &navigator = *window;
        auto *dialog = new PreviewDialog(QStringLiteral("https://cdn.example/clip.mp4"), QStringLiteral("Clip"), {});
        navigator.showDialog(dialog);
        auto *video = qobject_cast<VideoPreview *>(dialog->content());
        QVERIFY(video);
        // One preview makes one player. Full screen below must borrow this one and not ask the
        // factory for another.
        QCOMPARE(m_players.size(), 1);
        auto *player = m_players.first().data();
        QCOMPARE(video->player(), player);
        // Looping, loading, not started; a ring until it has loaded.
        QVERIFY(m_record->looping);
        QCOMPARE(m_record->loads, 1);
        QCOMPARE(m_record->plays, 0);
        // Visibility is tested for real here, which works because the navigator's window is shown.
        QVERIFY(video->spinner()->isVisible());
        QVERIFY(!video->playPauseButton()->isVisible());
        // The fake emits within this call, so the checks that follow need no waiting.
        player->finishLoading();
        QVERIFY(!video->spinner()->isVisible());
        QVERIFY(video->playPauseButton()->isVisible());
        QCOMPARE(video->surface()->player(), player);
        // The picture at its own aspect ratio.
        const QRect picture = video->surface()->pictureRect();
        // The margin allows for rounding to whole pixels: 320 by 179 gives 1.788 against 1.778.
        QVERIFY(qAbs(double(picture.width()) / picture.height() - 16.0 / 9.0) < 0.05);

        // The whole area plays and pauses.
        QTest::mouseClick(video->playPauseButton(), Qt::LeftButton);
        QCOMPARE(m_record->plays, 1);
        // The same button does both, so the second click must pause and not count as another play.
        QTest::mouseClick(video->playPauseButton(), Qt::LeftButton);
        QCOMPARE(m_record->pauses, 1);

        // Full screen borrows the same player and gives its picture back.
        QTest::mouseClick(video->fullScreenButton(), Qt::LeftButton);
        FullScreenVideoPlayer *page = video->fullScreenPage();
        QVERIFY(page);
        QCOMPARE(navigator.topPage(), page);
        QCOMPARE(page->player(), player);
        QCOMPARE(page->surface()->player(), player);
        // One surface shows the player at a time: the preview lets go of it while the full-screen
        // page has it.
        QCOMPARE(video->surface()->player(), nullptr);
        QTest::mouseClick(page->leaveButton(), Qt::LeftButton);
        // The page may leave only after events are handled, so its going is polled for before the
        // preview's surface is checked.
        QTRY_VERIFY(!video->fullScreenPage());
        QCOMPARE(video->surface()->player(), player);
        // Leaving full screen must not release the player, since the preview goes on using it.
        QCOMPARE(m_record->releases, 0);

        // The dialog's closing releases the player, once.
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        // The wait is for the player's deletion, which may come after the click returns. From here
        // on the local player pointer is dangling, and only the record may be read.
        QTRY_VERIFY(m_players.first().isNull());
        QCOMPARE(m_record->releases, 1);
    }

    void progressBarSeeks()
    {
        auto window = shownNavigator(QSize(1280, 800));
        Navigator &navigator = *window;
        auto *dialog = new PreviewDialog(QStringLiteral("https://cdn.example/clip.mp4"), QStringLiteral("Clip"), {});
        navigator.showDialog(dialog);
        auto *video = qobject_cast<VideoPreview *>(dialog->content());
        m_players.first()->finishLoading();
        // The seek is worked out from the duration, so the bar needs one before the click: 6
        // seconds here.
        m_players.first()->reach(1s, 6s);
        VideoProgressBar *bar = video->progressBar();
        // Before the layout has run the bar has no width, and a click at half of it would mean
        // nothing.
        QTRY_VERIFY(bar->width() > 0);
        // 70 % of the window's height wide, unless the area is narrower.
        QCOMPARE(bar->width(), std::min(560, video->width() - 20 - 36 - 20));
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() / 2));
        // A press and its release together must ask for one seek, not two.
        QCOMPARE(m_record->seeks.size(), 1);
        // Half of 6 seconds is 3000 ms. At 560 pixels one pixel is about 11 ms, so the margin
        // allows a few pixels of rounding.
        QVERIFY(qAbs(m_record->seeks.first() - 3000) < 50);
    }

    void audioPreview()
    {
        // Held by a pointer so the test can destroy the dialog at a chosen moment and read the
        // record afterwards.
        auto dialog = std::make_unique<PreviewDialog>(QStringLiteral("https://cdn.example/tone.mp3"),
                                                      QStringLiteral("Tone"), QString());
        auto *audio = qobject_cast<AudioPreview *>(dialog->content());
        QVERIFY(audio);
        FakePlayer *player = m_players.first();
        QCOMPARE(m_record->plays, 0);
        QCOMPARE(audio->positionLabel()->text(), QStringLiteral("00:00"));
        audio->playPause();
        QVERIFY(audio->isPlaying());
        QCOMPARE(m_record->plays, 1);
        // 65.5 seconds of 3900: the half second tests the rounding, the 65 minutes test what
        // happens past an hour.
        player->reach(65500ms, 3900s);
        QCOMPARE(audio->positionLabel()->text(), QStringLiteral("01:05"));
        // An hour and five minutes drops the hour.
        QCOMPARE(audio->durationLabel()->text(), QStringLiteral("05:00"));
        // The slider counts in whole seconds, while the player counts in milliseconds.
        QCOMPARE(audio->slider()->maximum(), 3900);
        // 65.5 seconds is cut down to 65, the same way as in the label.
        QCOMPARE(audio->slider()->value(), 65);
        // The slider seeks in whole seconds.
        audio->slider()->setSliderPosition(120);
        audio->slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        // One step from 120 is 121 seconds, sent as 121000 ms. Only the last seek is looked at, so
        // setting the position first may or may not seek.
        QCOMPARE(m_record->seeks.last(), 121000);
        // The end leaves the flag: one press pauses, the next plays again.
        player->end();
        // The widget keeps a flag of its own: the fake has stopped by now, yet the preview still
        // counts as playing.
        QVERIFY(audio->isPlaying());
        audio->playPause();
        QVERIFY(!audio->isPlaying());
        QCOMPARE(m_record->pauses, 1);
        audio->playPause();
        QCOMPARE(m_record->plays, 2);
        // Destroying the dialog without closing it has to release the player as well.
        dialog.reset();
        QCOMPARE(m_record->releases, 1);
    }

    void durationText_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        // Parts of a second are cut off, not rounded up.
        QTest::newRow("part of a second") << qint64(999) << "00:00";
        QTest::newRow("minute and five") << qint64(65000) << "01:05";
        // 3900 seconds are 65 minutes, and 65 modulo 60 leaves 5; the text has no place for hours.
        QTest::newRow("hour and five minutes") << qint64(3900000) << "05:00";
        // The largest whole second before the minutes start again at 00.
        QTest::newRow("59:59") << qint64(3599000) << "59:59";
    }

    void durationText()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(AudioPreview::formatDuration(std::chrono::milliseconds(ms)), text);
    }

    void downloadClosesItsDialog()
    {
        // Two pages, so that a download closing one thing too many would show as a depth of 1.
        auto window = shownNavigator(QSize(1280, 800), 2);
        Navigator &navigator = *window;
        auto messages = std::make_shared<RecordingMessageSink>();
        auto details = controller(messages, borrowed(&navigator));
        auto *content = new QWidget;
        navigator.showDialog(content);
        // The handle names this one overlay, so the controller can close it later without relying
        // on what is on top by then.
        const OverlayHandle handle = navigator.overlayHandleOf(content);
        QVERIFY(!handle.isNull());
        QList<bool> states;
        // Notes the flag at each notification, so the test sees the changes on the way and not
        // just the final state.
        connect(details.get(), &ChangeNotifier::changed, this, [&] { states << details->isDownloading; });
        QCoro::waitFor(details->previewDownload(QStringLiteral("notes.zip"), fileUrl(QStringLiteral("/files/notes.zip")), handle));
        // Exactly two notifications: one when the download begins, one when it ends.
        QCOMPARE(states, (QList<bool>{true, false}));
        QVERIFY(!details->isDownloading);
        QCOMPARE(messages->toastTexts().size(), 1);
        QVERIFY(messages->errorTexts().isEmpty());
        QTRY_VERIFY(!navigator.hasOverlay());
        // Only the dialog went; both pages are still there.
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(QFile::exists(downloads() + QStringLiteral("/notes.zip")));

        // A second copy takes a number.
        QCoro::waitFor(details->previewDownload(QStringLiteral("notes.zip"), fileUrl(QStringLiteral("/files/notes.zip"))));
        // The first copy is kept, and the number goes before the ending so the file keeps its
        // type. No handle was given this time, so there is no dialog to close.
        QVERIFY(QFile::exists(downloads() + QStringLiteral("/notes (2).zip")));
    }

    void downloadAfterTheDialogClosed()
    {
        auto window = shownNavigator(QSize(1280, 800), 2);
        Navigator &navigator = *window;
        // Remembered so that the end of the test can tell this page from another at the same
        // depth.
        QWidget *page = navigator.topPage();
        auto messages = std::make_shared<RecordingMessageSink>();
        auto details = controller(messages, borrowed(&navigator));
        auto *content = new QWidget;
        navigator.showDialog(content);
        const OverlayHandle handle = navigator.overlayHandleOf(content);
        // The task runs up to its first wait when it is called, so the flag is already set on the
        // next line while the reply is still 200 ms away.
        QCoro::Task<void> download = details->previewDownload(QStringLiteral("slow.zip"),
                                                              fileUrl(QStringLiteral("/files/slow.zip")), handle);
        QVERIFY(details->isDownloading);
        // The handle given to the download is out of date from here on.
        navigator.closeOverlay(content);
        QTRY_VERIFY(!navigator.hasOverlay());
        // A task can be moved but not copied, so it is handed over to be waited for.
        QCoro::waitFor(std::move(download));
        // The toast stays; the product page under the dialog stays too.
        QCOMPARE(messages->toastTexts().size(), 1);
        QVERIFY(messages->errorTexts().isEmpty());
        // A handle whose dialog has gone must close nothing. Falling back to popping the top would
        // take the product page away.
        QCOMPARE(navigator.depth(), 2);
        QCOMPARE(navigator.topPage(), page);
    }

    void failedDownload()
    {
        auto messages = std::make_shared<RecordingMessageSink>();
        auto routes = std::make_shared<RecordingNavigator>();
        auto details = controller(messages, routes);
        // The handle is a made-up one that is not empty, so a call to close it would show up in
        // the recorded navigation.
        QCoro::waitFor(details->previewDownload(QStringLiteral("missing.zip"),
                                                fileUrl(QStringLiteral("/files/missing.zip")), OverlayHandle{5}));
        QVERIFY(!details->isDownloading);
        QCOMPARE(messages->errorTexts().size(), 1);
        // After a failure the dialog stays open, so nothing may be asked of the navigator.
        QVERIFY(routes->calls.isEmpty());
        // The text of the 404 reply must not be left behind under the name of the file.
        QVERIFY(!QFile::exists(downloads() + QStringLiteral("/missing.zip")));
    }

    void scriptIsSavedNotRun()
    {
        auto messages = std::make_shared<RecordingMessageSink>();
        auto details = controller(messages, std::make_shared<RecordingNavigator>());
        QCoro::waitFor(details->previewDownload(QStringLiteral("setup.sh"), fileUrl(QStringLiteral("/files/setup.sh"))));
        QVERIFY(QFile::exists(downloads() + QStringLiteral("/setup.sh")));
        QCOMPARE(m_handled.size(), 1);
        // A script is only shown in its folder. Opening it could run it, so the action is what
        // counts here, not just the saved file.
        QCOMPARE(m_handled.first().first, DesktopDownloadHelper::FileAction::reveal);
    }

    void realDecoderShowsAFrame()
    {
        // The generated clip, decoded by the FFmpeg backend in the decoder program.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../qorvel-video-decoder");
        // The decoder is a separate program that may not have been built, so its absence skips the
        // test and does not fail it.
        if (!QFileInfo(program).isExecutable())
            QSKIP("the decoder program is not built");
        ProcessPreviewPlayer player(program,
                                    QUrl(fileUrl(QStringLiteral("/storage/app/public/product/preview/sample-lesson.mp4"))));
        // The spies are in place before load, so no early signal is missed.
        QSignalSpy loaded(&player, &PreviewMediaPlayer::loaded);
        QSignalSpy failed(&player, &PreviewMediaPlayer::errorOccurred);
        player.setLooping(true);
        player.load();
        // Waiting for either signal ends the test soon after an error, not after the full 30
        // seconds; the next line then tells which one came.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() || !failed.isEmpty(), 30000);
        QVERIFY(failed.isEmpty());
        QVERIFY(player.isLoaded());
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(!player.currentFrame().isNull() || !failed.isEmpty(), 30000);
        QVERIFY(failed.isEmpty());
        QCOMPARE(player.currentFrame().size(), QSize(480, 270));
        // The duration is polled for because it may be reported later than the first frame.
        QTRY_VERIFY_WITH_TIMEOUT(player.duration() > 5s, 30000);
        player.release();
        QVERIFY(player.isReleased());
    }

    void refusesLocalFiles()
    {
        ProcessPreviewPlayer player(QStringLiteral("/bin/true"), QUrl::fromLocalFile(QStringLiteral("/etc/passwd")));
        QSignalSpy failed(&player, &PreviewMediaPlayer::errorOccurred);
        player.load();
        // wait counts only signals that come after it begins, so the error has to arrive through
        // the event loop and not from inside load.
        QVERIFY(failed.wait(5000));
    }

    // The program's side of the decoder, against a stand-in that says fixed lines and
    // writes down the commands it is sent.
    void followsTheDecodersLines_data()
    {
        // Each line the decoder says is one report: a word, with a value after it where one is
        // needed.
        QTest::addColumn<QByteArray>("says");
        QTest::addColumn<bool>("fails");
        QTest::newRow("a preview that plays") << QByteArray("loaded\nduration 1500\nbuffered 700\nposition 300\nplaying 1\n")
                                             << false;
        // A duration that is no number counts as a failure, even though loaded came before it.
        QTest::newRow("a report that makes no sense") << QByteArray("loaded\nduration soon\n") << true;
        // The error comes while the preview is playing, so the playing state must be taken back
        // too.
        QTest::newRow("an error") << QByteArray("loaded\nplaying 1\nerror\n") << true;
    }

    void followsTheDecodersLines()
    {
        QFETCH(QByteArray, says);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString commands = dir.filePath(QStringLiteral("commands"));
        QFile script(dir.filePath(QStringLiteral("decoder.sh")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The quoted marker keeps the shell from expanding anything in the lines, and each row
        // must end in a line break so the closing marker stands alone. The last command then keeps
        // the process alive and copies what it is sent into the file.
        script.write("#!/bin/sh\ncat <<'LINES'\n" + says + "LINES\nexec cat > '" + QFile::encodeName(commands) + "'\n");
        // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
        // that is open for writing.
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        ProcessPreviewPlayer player(script.fileName(), QUrl(QStringLiteral("https://example.com/clip.mp4")));
        QSignalSpy loaded(&player, &PreviewMediaPlayer::loaded);
        QSignalSpy failed(&player, &PreviewMediaPlayer::errorOccurred);
        // Set before load, so the decoder gets this command first.
        player.setLooping(true);
        player.load();
        QVERIFY(loaded.isEmpty() && failed.isEmpty()); // never from inside the call
        if (fails) {
            QVERIFY(failed.wait(10000));
            // Covers the row that reported playing before its error: the player must not go on
            // claiming to play.
            QVERIFY(!player.isPlaying());
            QVERIFY(!player.play());
            // Gives a second error, perhaps caused by the refused play, the chance to arrive
            // before the count is checked.
            QCoreApplication::processEvents();
            QCOMPARE(failed.size(), 1);
            return;
        }
        // Playing is the last line said, so once it is seen the values before it have been read as
        // well.
        QTRY_VERIFY(player.isPlaying());
        QTRY_COMPARE(loaded.size(), 1);
        QVERIFY(player.isLoaded());
        QCOMPARE(player.duration(), 1500ms);
        QCOMPARE(player.buffered(), 700ms);
        QCOMPARE(player.position(), 300ms);
        QVERIFY(player.play());
        QVERIFY(player.pause());
        player.seek(900ms);
        const auto written = [&commands] {
            QFile file(commands);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // The whole text is compared, so the order counts and any extra command fails. Play is
        // sent although the decoder already said that it plays.
        QTRY_COMPARE(written(), QByteArray("loop 1\nload\nplay\npause\nseek 900\n"));
        player.release();
        QVERIFY(player.isReleased());
        QVERIFY(!player.isPlaying());
        // Once released, the player turns down play by its result and not by an error.
        QVERIFY(!player.play());
        QCoreApplication::processEvents();
        // The end of the decoder after a release is expected and must not be reported as a
        // failure.
        QVERIFY(failed.isEmpty());
    }

    void downloadCardFollowsTheController()
    {
        DownloadPreview card(fileUrl(QStringLiteral("/files/notes.zip")), QStringLiteral("notes.zip"));
        // Without the registry's controller the card still shows its button.
        QCOMPARE(card.downloadButton()->width(), DownloadPreview::kButtonWidth);
        // The card is never shown, so isVisible would be false for both widgets. isVisibleTo tells
        // whether each would appear if the card did.
        QVERIFY(!card.spinner()->isVisibleTo(&card));
        QVERIFY(card.downloadButton()->isVisibleTo(&card));
    }
};

// The moc file below covers the fake player as well as the test class, since both carry Q_OBJECT
// in this source file.
QORVEL_TEST_MAIN(TestProductPreviews)
#include "tst_product_previews.moc"
