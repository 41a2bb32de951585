// The notification screen offscreen, its controller fed through the fake backend: the
// three states of its body, the first page only, the unseen dot and the seen call, the
// sheet, the opening from a notification, the ways back and a sign-out between two
// customers.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/notification_routes.h"
#include "features/notification/screens/notification_screen.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "features/notification/widgets/notification_item_widget.h"
#include "features/notification/widgets/notification_shimmer_widget.h"
#include "helper/fire_and_forget.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "theme/controllers/theme_controller.h"
#include "push_notification/notification_destination.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

const QString kList = QStringLiteral("/api/v1/notifications");
const QString kSeen = QStringLiteral("/api/v1/notifications/seen");
const QString kConfig = QStringLiteral("/api/v1/config");

enum class Image { banner, textNull, absent, absentNoPath };

Json item(int id, bool seen = false, Image image = Image::banner)
{
    Json n = {{"id", id}, {"sent_by", "admin"}, {"sent_to", "customer"}, {"title", "Title " + std::to_string(id)},
              {"description", "Body of " + std::to_string(id)}, {"notification_count", 1}};
    if (image == Image::banner)
        n["image"] = "n.png";
    else if (image == Image::textNull)
        n["image"] = "null";
    n["image_full_url"] = image == Image::absentNoPath || image == Image::textNull
                              ? Json{{"key", "null"}, {"path", nullptr}, {"status", 404}}
                              : Json{{"key", "n.png"}, {"path", "https://sample.qorvel.invalid/images/n.png"}, {"status", 200}};
    n["status"] = 1;
    n["created_at"] = "2026-12-01T22:30:00.000000Z";
    n["updated_at"] = "2026-12-01T22:30:00.000000Z";
    if (seen)
        n["notification_seen_by"] = Json{{"id", 1}, {"user_id", 1}, {"notification_id", id}, {"created_at", "2026-12-02"}};
    return n;
}

Json page(Json items, int total, int fresh)
{
    return {{"total_size", total}, {"limit", 10}, {"offset", 1}, {"new_notification", fresh}, {"notification", items}};
}

// `count` notifications, ids count..1, the first `fresh` unseen.
Json pageOf(int count, int total, int fresh)
{
    Json items = Json::array();
    for (int id = count; id >= 1; --id)
        items.push_back(item(id, count - id >= fresh));
    return page(items, total, fresh);
}

NotificationItem readItem(const Json &json)
{
    const std::optional<JsonDocument> document = JsonDocument::parse(json.dump());
    return *readRecord<NotificationItem>(document->root());
}

NotificationItemWidget *rowWithId(NotificationScreen *screen, qint64 id)
{
    for (NotificationItemWidget *row : screen->rows())
        if (row->item().id == id)
            return row;
    return nullptr;
}

} // namespace

class TestNotificationScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    Navigator *m_nav = nullptr;

    NotificationController *notifications() const { return runController<NotificationController>(); }
    AuthController *auth() const { return runController<AuthController>(); }
    // As a sign-in leaves it: the token stored and carried by the client's requests.
    void signIn(const QString &token)
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), token);
        sl.get<DioClient>()->updateHeader(token, std::nullopt);
    }
    NotificationScreen *openScreen(NotificationArgs args = {})
    {
        m_nav->pushNamed(NotificationRoutes::notification, args);
        m_nav->show();
        // Laid out, so that a click lands where a row is drawn.
        if (!QTest::qWaitForWindowExposed(m_nav))
            return nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        return qobject_cast<NotificationScreen *>(m_nav->topPage());
    }
    void loadPage()
    {
        // What a home load or refresh starts.
        QCoro::waitFor(notifications()->getNotificationList());
    }

private Q_SLOTS:
    void initTestCase()
    {
        WidgetStyle::setAnimationsEnabledForTesting(true);
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void cleanupTestCase() { WidgetStyle::setAnimationsEnabledForTesting(std::nullopt); }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        signIn(QStringLiteral("tok-a"));
        notifications()->forget();
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
        // The program's style sheet, which takes a label's own palette and font back
        // when it is moved under another parent.
        ThemeController::applyToApplication(runController<ThemeController>()->theme());
    }

    void cleanup()
    {
        delete m_nav;
        navigatorKey.reset();
    }

    // From the More menu before any load: the placeholder, and nothing asked; a home
    // refresh then fills the body: the empty state or the rows.
    void bodyStates_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::newRow("empty list") << QByteArray::fromStdString(page(Json::array(), 0, 0).dump())
                                    << int(NotificationScreen::State::empty) << 0;
        QTest::newRow("no list") << QByteArray(R"({"total_size":0,"limit":10,"offset":1,"new_notification":0})")
                                 << int(NotificationScreen::State::empty) << 0;
        QTest::newRow("three") << QByteArray::fromStdString(pageOf(3, 3, 1).dump())
                               << int(NotificationScreen::State::list) << 3;
    }

    void bodyStates()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, state);
        QFETCH(int, rows);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        NotificationScreen *screen = openScreen();
        QVERIFY(screen);
        QCOMPARE(screen->state(), NotificationScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisible());
        QCOMPARE(NotificationShimmerWidget::kRows, 10);
        QCOMPARE(screen->shimmer()->rowRect(0).height(), 80.0);
        // One band sweeps across all of it.
        QCOMPARE(screen->shimmer()->findChildren<ShimmerBand *>().size(), 1);
        QVERIFY(screen->shimmer()->band()->isAnimating());
        QVERIFY(screen->refreshButton()->isHidden());
        QCoreApplication::processEvents();
        QCOMPARE(sent->paths(), QStringList());

        m_backend.on("GET", kList, [answer](const RecordedRequest &) { return FakeResponse::text(answer, 200, "application/json"); });
        loadPage();
        QCOMPARE(int(screen->state()), state);
        QCOMPARE(screen->rows().size(), rows);
        // Hidden, the placeholder's band stands still.
        QVERIFY(!screen->shimmer()->band()->isAnimating());
        if (screen->state() == NotificationScreen::State::empty) {
            QVERIFY(screen->emptyView()->isVisible());
            QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_notification"));
            QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/no_notification.png"));
            QVERIFY(!screen->emptyView()->button());
        } else {
            QVERIFY(screen->scrollArea()->isVisible());
            QVERIFY(screen->refreshButton()->isVisible());
        }
    }

    // A page of 10 of 25: the rows of the page alone; at the end of the list the paging
    // list turns its indicator and asks nothing, and no retry row stands under it.
    void firstPageOnly()
    {
        m_backend.onJson("GET", kList, pageOf(10, 25, 3));
        loadPage();
        NotificationScreen *screen = openScreen();
        QCOMPARE(screen->rows().size(), 10);
        QCOMPARE(screen->pager()->totalItems(), std::optional<int>(25));
        QTRY_VERIFY(screen->scrollArea()->verticalScrollBar()->maximum() > 0);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QSignalSpy asked(screen->pager(), &PaginatedListView::pageRequested);
        QSignalSpy loading(screen->pager(), &PaginatedListView::loadingChanged);
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), 2);
        QTRY_COMPARE(loading.size(), 2);
        QCOMPARE(loading.at(0).at(0).toBool(), true);
        QCOMPARE(loading.at(1).at(0).toBool(), false);
        QCOMPARE(screen->rows().size(), 10);
        QVERIFY(!screen->pager()->isRetryShown());
        QCOMPARE(sent->paths(), QStringList());
    }

    // The dot until the backend has the mark: a tap sends the seen call, then the list
    // comes again with the mark and one new notification fewer (the More badge's number).
    void aTapMarksSeen()
    {
        bool marked = false;
        m_backend.on("GET", kList, [&marked](const RecordedRequest &) {
            Json items = Json::array({item(8, true), item(7, marked), item(6, true)});
            return FakeResponse::json(page(items, 3, marked ? 0 : 1));
        });
        m_backend.on("GET", kSeen, [&marked](const RecordedRequest &) {
            marked = true;
            return FakeResponse::json(Json{{"message", "seen"}});
        });
        loadPage();
        QCOMPARE(notifications()->newNotificationCount(), 1);
        NotificationScreen *screen = openScreen();
        QVERIFY(rowWithId(screen, 7)->showsUnseenDot());
        QVERIFY(!rowWithId(screen, 8)->showsUnseenDot());
        m_backend.clearRequests();

        QTest::mouseClick(rowWithId(screen, 7), Qt::LeftButton);
        auto *sheet = qobject_cast<NotificationDialogWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->item().id, std::optional<qint64>(7));
        QTRY_COMPARE(notifications()->newNotificationCount(), 0);
        QTRY_VERIFY(rowWithId(screen, 7) && !rowWithId(screen, 7)->showsUnseenDot());
        QList<RecordedRequest> asked;
        for (const RecordedRequest &request : m_backend.requests())
            if (request.path.startsWith(kList))
                asked << request;
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).path, kSeen);
        QCOMPARE(asked.at(0).rawQuery, QStringLiteral("id=7&guest_id=1"));
        QCOMPARE(asked.at(1).path, kList);
        // The sheet keeps its own copy while the list under it is drawn anew.
        QCOMPARE(m_nav->topOverlay(), sheet);
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Title 7"));

        // Seen ones are marked again too.
        m_nav->closeOverlay(sheet);
        QTRY_VERIFY(!m_nav->hasOverlay());
        m_backend.clearRequests();
        QTest::mouseClick(rowWithId(screen, 8), Qt::LeftButton);
        QTRY_COMPARE(m_backend.countTo(kList), 1);
        QCOMPARE(m_backend.requestsTo(kSeen).value(0).rawQuery, QStringLiteral("id=8&guest_id=1"));
    }

    // The reload a tap starts draws the list anew under the sheet: the list stays where
    // the customer had scrolled it.
    void theReloadKeepsTheListsPlace()
    {
        bool marked = false;
        m_backend.on("GET", kList, [&marked](const RecordedRequest &) {
            Json items = Json::array();
            for (int id = 10; id >= 1; --id)
                items.push_back(item(id, id != 1 || marked));
            return FakeResponse::json(page(items, 10, marked ? 0 : 1));
        });
        m_backend.on("GET", kSeen, [&marked](const RecordedRequest &) {
            marked = true;
            return FakeResponse::json(Json{{"message", "seen"}});
        });
        loadPage();
        m_nav->resize(400, 500);
        NotificationScreen *screen = openScreen();
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        const int scrolled = bar->value();
        QTRY_VERIFY(rowWithId(screen, 1)->visibleRegion().boundingRect().height() >= 50);

        QTest::mouseClick(rowWithId(screen, 1), Qt::LeftButton);
        QVERIFY(qobject_cast<NotificationDialogWidget *>(m_nav->topOverlay()));
        QTRY_VERIFY(rowWithId(screen, 1) && !rowWithId(screen, 1)->showsUnseenDot());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(screen->rows().size(), 10);
    }

    // A seen call the backend refuses changes nothing visible: the sheet opens all the
    // same, and nothing reloads or is said.
    void aRefusedSeenCallStillOpensTheSheet()
    {
        m_backend.onJson("GET", kList, page(Json::array({item(7)}), 1, 1));
        m_backend.onJson("GET", kSeen, Json{{"message", "Not found"}}, 404);
        loadPage();
        NotificationScreen *screen = openScreen();
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QSignalSpy changed(notifications(), &ChangeNotifier::changed);
        QTest::keyClick(rowWithId(screen, 7), Qt::Key_Return);
        QVERIFY(qobject_cast<NotificationDialogWidget *>(m_nav->topOverlay()));
        QTRY_COMPARE(sent->inFlight(), 0);
        QCOMPARE(sent->paths(), QStringList{kSeen});
        QCOMPARE(changed.size(), 1);
        QVERIFY(!m_nav->toastHost()->isShowing());
        QVERIFY(rowWithId(screen, 7)->showsUnseenDot());
    }

    // The sheet: the picture box unless "image" is the text "null" (an absent "image"
    // keeps it, with the placeholder when no path comes); no title or description, no
    // line in its place.
    void sheetPicture_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("path");
        QTest::newRow("picture") << int(Image::banner) << true << true;
        QTest::newRow("text null") << int(Image::textNull) << false << false;
        QTest::newRow("absent with a path") << int(Image::absent) << true << true;
        QTest::newRow("absent without a path") << int(Image::absentNoPath) << true << false;
    }

    void sheetPicture()
    {
        QFETCH(int, image);
        QFETCH(bool, box);
        QFETCH(bool, path);
        NotificationItem notification = readItem(item(3, true, Image(image)));
        auto *sheet = new NotificationDialogWidget(notification);
        m_nav->show();
        m_nav->showBottomSheet(sheet);
        QCOMPARE(sheet->pictureBox() != nullptr, box);
        if (box) {
            QCOMPARE(sheet->picture()->image().startsWith(QLatin1String("http")), path);
            // 400 wide: the box is the sheet less its margins, and 130 less than the sheet high.
            QTRY_COMPARE(sheet->pictureBox()->size(), QSize(360, 270));
        }
        QCOMPARE(sheet->titleLabel()->text(), QStringLiteral("Title 3"));
        // Large, semi-bold, in the primary colour, also under the program's style sheet.
        QCOMPARE(sheet->titleLabel()->font().weight(), QFont::DemiBold);
        QCOMPARE(sheet->titleLabel()->font().pixelSize(), WidgetStyle::fontSizeLarge());
        QCOMPARE(sheet->titleLabel()->palette().color(QPalette::WindowText), WidgetStyle::schemePrimary(sheet));
        QCOMPARE(sheet->descriptionLabel()->font().pixelSize(), 12);
        QCOMPARE(sheet->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(sheet->descriptionLabel()->textFormat(), Qt::PlainText);
        // The handle closes the sheet.
        QTest::mouseClick(sheet->handle(), Qt::LeftButton);
        QTRY_VERIFY(!m_nav->hasOverlay());
    }

    void sheetOnAWideWindow()
    {
        m_nav->resize(1280, 700);
        NotificationItem notification = readItem(item(3));
        auto *sheet = new NotificationDialogWidget(notification);
        m_nav->show();
        m_nav->showBottomSheet(sheet);
        // The sheet's width stops at 600; the box stays within the window's height.
        QTRY_COMPARE(sheet->pictureBox()->width(), 560);
        QCOMPARE(sheet->pictureBox()->height(), int(700 * NotificationDialogWidget::kMaxPictureShare));
        QVERIFY(sheet->titleLabel()->isVisible());
    }

    void sheetWithoutTexts()
    {
        Json bare = item(4, true);
        bare.erase("title");
        bare.erase("description");
        bare["created_at"] = "yesterday";
        NotificationItem notification = readItem(bare);
        auto *sheet = new NotificationDialogWidget(notification);
        m_nav->show();
        m_nav->showBottomSheet(sheet);
        QVERIFY(sheet->titleLabel()->isHidden());
        QVERIFY(sheet->descriptionLabel()->isHidden());
        // A row whose date does not read has no date line.
        NotificationItemWidget row(notification);
        QVERIFY(row.dateLabel()->isHidden());
        QCOMPARE(row.titleLabel()->text(), QString());
    }

    void rowShowsTheLocalDate()
    {
        NotificationItem notification = readItem(item(4));
        NotificationItemWidget row(notification);
        const QDateTime local = QDateTime(QDate(2026, 12, 1), QTime(22, 30), Qt::UTC).toLocalTime();
        QCOMPARE(row.dateLabel()->text(), local.toString(QStringLiteral("dd/MM/yyyy")));
        QVERIFY(!row.dateLabel()->isHidden());
        QCOMPARE(row.titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(row.picture()->size(), QSize(50, 50));
    }

    // Opened by a notification: the configuration, then the list, whatever the
    // configuration's answer; from the More menu nothing is asked.
    void openingFromANotification_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("configStatus");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("flag") << true << 200 << QStringList{kConfig, kList};
        QTest::newRow("flag, configuration fails") << true << 500 << QStringList{kConfig, kList};
        QTest::newRow("no flag") << false << 200 << QStringList{};
    }

    void openingFromANotification()
    {
        QFETCH(bool, flag);
        QFETCH(int, configStatus);
        QFETCH(QStringList, asked);
        if (configStatus != 200)
            m_backend.onJson("GET", kConfig, Json{{"message", "down"}}, configStatus);
        m_backend.onJson("GET", kList, pageOf(2, 2, 1));
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        NotificationScreen *screen = openScreen(NotificationArgs{flag});
        QVERIFY(screen);
        if (flag)
            QTRY_COMPARE(screen->rows().size(), 2);
        QTRY_COMPARE(sent->inFlight(), 0);
        QCOMPARE(sent->paths(), asked);
    }

    // The start-up's routing hands the screen its flag.
    void theRoutingOpensTheScreen_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("flag");
        QTest::newRow("notification") << "notification" << false;
        QTest::newRow("unknown kind") << "promotion" << true;
    }

    void theRoutingOpensTheScreen()
    {
        QFETCH(QString, type);
        QFETCH(bool, flag);
        NotificationBody body;
        body.type = type;
        const std::optional<NotificationDestination> destination = NotificationDestination::of(body);
        QVERIFY(destination);
        std::unique_ptr<QWidget> page(destination->createPage());
        auto *screen = qobject_cast<NotificationScreen *>(page.get());
        QVERIFY(screen);
        QCOMPARE(screen->args().fromNotification, flag);
    }

    // Back: the page beneath when there is one; alone, a new dashboard alone.
    void back_data()
    {
        QTest::addColumn<bool>("pageBeneath");
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("topAfter");
        QTest::newRow("alone, app bar") << false << 0 << "DashBoardScreen";
        QTest::newRow("alone, Esc") << false << 1 << "DashBoardScreen";
        QTest::newRow("alone, Alt+Left") << false << 2 << "DashBoardScreen";
        QTest::newRow("over a page, app bar") << true << 0 << "Beneath";
        QTest::newRow("over a page, Esc") << true << 1 << "Beneath";
    }

    void back()
    {
        QFETCH(bool, pageBeneath);
        QFETCH(int, how);
        QFETCH(QString, topAfter);
        if (pageBeneath)
            m_nav->push(new QWidget, QStringLiteral("Beneath"));
        m_nav->show();
        if (pageBeneath)
            m_nav->pushNamed(NotificationRoutes::notification);
        else
            m_nav->pushNamedAndRemoveUntil(NotificationRoutes::notification);
        auto *screen = qobject_cast<NotificationScreen *>(m_nav->topPage());
        QVERIFY(screen);
        if (how == 0)
            screen->appBar()->backButton()->click();
        else if (how == 1)
            QTest::keyClick(screen, Qt::Key_Escape);
        else
            QTest::keyClick(screen, Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(m_nav->topRouteName(), topAfter);
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    // One customer signs out while a reload of theirs is under way; the next one never
    // sees the first one's notifications or badge.
    void theNextCustomerSeesNothingOfTheLast()
    {
        m_backend.on("GET", kList, [](const RecordedRequest &request) {
            const bool first = request.header("Authorization") == "Bearer tok-a";
            FakeResponse answer = FakeResponse::json(first ? pageOf(5, 5, 3) : page(Json::array({item(99)}), 1, 1));
            return answer;
        });
        loadPage();
        QCOMPARE(notifications()->newNotificationCount(), 3);
        // A reload of the first customer's, kept back until after the sign-out.
        m_backend.on("GET", kList, [](const RecordedRequest &request) {
            const bool first = request.header("Authorization") == "Bearer tok-a";
            FakeResponse answer = FakeResponse::json(first ? pageOf(5, 5, 3) : page(Json::array({item(99)}), 1, 1));
            answer.held = first;
            return answer;
        });
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        fireAndForget(notifications()->getNotificationList(), "Held reload");
        QTRY_COMPARE(m_backend.heldCount(), 1);

        auth()->clearSharedData();
        QVERIFY(!notifications()->notificationItemModel);
        QCOMPARE(notifications()->newNotificationCount(), 0);
        m_backend.releaseHeld();
        QTRY_COMPARE(sent->inFlight(), 0);
        QVERIFY(!notifications()->notificationItemModel);

        signIn(QStringLiteral("tok-b"));
        NotificationScreen *screen = openScreen();
        QCOMPARE(screen->state(), NotificationScreen::State::loading);
        loadPage();
        QCOMPARE(screen->rows().size(), 1);
        QCOMPARE(screen->rows().first()->item().id, std::optional<qint64>(99));
        QCOMPARE(notifications()->newNotificationCount(), 1);
    }
};

QORVEL_TEST_MAIN(TestNotificationScreen)
#include "tst_notification_screen.moc"
