// The inbox offscreen: a guest's page, the tab a notification names and its loads, the
// rows' values, the unseen badge, markup shown as typed, the tab that follows the
// partner type (a shop's chat button, the dashboard), the search, the refresh and the
// ways back.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/inbox_screen.h"
#include "features/chat/widgets/chat_item_widget.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/chat/widgets/inbox_shimmer_widget.h"
#include "features/chat/widgets/search_inbox_widget.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/widgets/more_menu_items.h"
#include "common/shop/shop_closed_overlay.h"
#include "features/splash/controllers/splash_controller.h"
#include "core/config/config_model.h"
#include "helper/date_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "push_notification/notification_destination.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using ChatRecords::Chat;
using ChatRecords::ChatModel;

namespace {

// The three paths are prefixes: the tests append "delivery-man" or "seller" to reach one kind of
// partner, so a count or an answer set on the full path covers that kind alone.
const QString kList = QStringLiteral("/api/v1/customer/chat/list/");
const QString kSeen = QStringLiteral("/api/v1/customer/chat/seen-message/");
const QString kSearch = QStringLiteral("/api/v1/customer/chat/search/");

// One number serves twice, as the conversation's id and as the delivery man's, the second written
// as a string. The last name is fixed, so "Karim" gives the row title "Karim Saadi". The message
// is a Json value, not a string, so that a caller can pass something other than text.
Json courierChat(qint64 id, const std::string &first, int unseen, const Json &message = "On my way")
{
    return Json{{"id", id},
                {"delivery_man_id", std::to_string(id)},
                {"message", message},
                {"created_at", "2026-03-02T10:00:00.000000Z"},
                {"delivery_man", Json{{"f_name", first},
                                      {"l_name", "Saadi"},
                                      {"phone", "7701112233"},
                                      {"country_code", "+964"},
                                      {"image_full_url", Json{{"key", "k.png"}, {"path", "http://127.0.0.1:1/k.png"},
                                                              {"status", 200}}}}},
                {"unseen_message_count", unseen}};
}

// The conversation's id is kept apart from the seller's: seller 4 gets conversation 104. The shop
// carries a name and nothing else, so a test that needs a picture or vacation dates must build its
// own JSON.
Json shopChat(qint64 sellerId, const std::string &name, int unseen = 0)
{
    return Json{{"id", 100 + sellerId},
                {"seller_id", sellerId},
                {"message", "Hello"},
                {"created_at", "2026-03-02T10:00:00.000000Z"},
                {"seller_info", Json{{"shops", Json::array({Json{{"name", name}}})}}},
                {"unseen_message_count", unseen}};
}

// Wraps conversations in the envelope of a list answer. total_size follows the vector, while limit
// and offset are fixed strings, so this describes a first page whatever its length.
Json page(const std::vector<Json> &chats)
{
    // Begins as an array so that an empty vector is sent as "chat": [], the shape of an empty
    // list.
    Json list = Json::array();
    for (const Json &chat : chats)
        list.push_back(chat);
    return Json{{"total_size", list.size()}, {"limit", "10"}, {"offset", "1"}, {"chat", list}};
}

// JSON that cannot be read as a record gives a default Chat instead of a failure, so a mistake in
// the JSON shows up later as empty values.
Chat chatOf(const Json &json)
{
    const std::optional<Chat> chat = readRecord<Chat>(JsonValue(json));
    return chat.value_or(Chat{});
}

} // namespace

// Drives the inbox through a real navigator against a fake backend. A test usually sets the
// backend's answers, loads the lists through the controller, opens the page and then reads rows,
// state and request counts. Counts are compared with absolute numbers such as 0, 1 or 2, so they
// must begin at zero for each test and each data row.
class TestInboxScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made by init and deleted by cleanup, so it is valid only while a test runs. Pages obtained
    // from it must not be kept beyond that.
    Navigator *m_nav = nullptr;

    // Looked up on each call instead of being held in a field, so no pointer to the controller is
    // carried from one test to the next.
    ChatController *chats() const { return runController<ChatController>(); }
    // Writes the token straight into the settings, without a request and without telling a
    // controller. A page that is already open therefore needs a separate notification to notice a
    // change, as in aSignInEndingUnderThePage.
    void signIn() { sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1")); }
    void signOut() { sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken)); }
    // Sets answers but loads nothing, so it has to come before loadLists or before a page that
    // loads by itself. Couriers come first and shops second, the order of the tabs. The trailing *
    // lets one answer serve the seen marks of both kinds.
    void serveLists(const std::vector<Json> &couriers, const std::vector<Json> &shops)
    {
        m_backend.onJson("GET", kList + "delivery-man", page(couriers));
        m_backend.onJson("GET", kList + "seller", page(shops));
        m_backend.onJson("POST", kSeen + "*", Json{{"message", "seen"}});
    }
    // Type 0 is the delivery men, type 1 the sellers. Both loads are awaited, so an inbox opened
    // afterwards finds its lists in the controller and its state can be compared at once, without
    // QTRY.
    void loadLists()
    {
        QCoro::waitFor(chats()->getChatList(0, false));
        QCoro::waitFor(chats()->getChatList(1, false));
    }
    // Goes through the route name, as the program does, and shows the window, since isVisible() on
    // a child is false until its window is shown. Gives null when the page on top is not an inbox
    // or the window is not exposed in time.
    InboxScreen *open(const InboxArgs &args)
    {
        m_nav->pushNamed(ChatRoutes::inbox, args);
        m_nav->show();
        auto *screen = qobject_cast<InboxScreen *>(m_nav->topPage());
        if (screen && !QTest::qWaitForWindowExposed(m_nav))
            return nullptr;
        return screen;
    }
    // Reads the titles from the row widgets in their order on screen, so a comparison checks what
    // is drawn and not merely what the controller holds.
    QStringList titles(InboxScreen *screen) const
    {
        QStringList out;
        for (ChatItemWidget *row : screen->rows())
            out << row->titleLabel()->text();
        return out;
    }

private Q_SLOTS:
    // The backend has to be running before the program is started against it. A failure here makes
    // Qt Test skip the test functions, and the error text tells why.
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    // Qt Test runs this before each test function and again for each data row. The state it leaves
    // is a signed-in customer with a config and one plain page on the navigator; a test of the
    // guest must sign out before opening the inbox.
    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 760);
        // An empty page to go back to: with it underneath, the inbox is not alone on the window.
        // waysBack looks for its name after the back button is pressed.
        m_nav->push(new QWidget, QStringLiteral("Below"));
        signIn();
        SplashController *splash = runController<SplashController>();
        // The config is placed in the controller from the fixture rather than loaded through it.
        // Rows of the shop's administration take their title and picture from this config.
        splash->configModel = readRecord<ConfigModel>(JsonValue(FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"))));
        QVERIFY(splash->configModel);
    }

    // Qt Test runs this after a failed test too, so the clock fixed by closedShops and the
    // navigator do not leak into the next one. The empty function takes the fixed clock away, and
    // the global navigatorKey is reset once the navigator is gone.
    void cleanup()
    {
        DateConverter::setClock({});
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    void aGuestIsAskedToSignIn()
    {
        // init has signed in, so the token must go before the page is opened.
        signOut();
        InboxScreen *screen = open(InboxArgs{true});
        QVERIFY(screen);
        QCOMPARE(screen->state(), InboxScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisible());
        QCOMPARE(screen->notLoggedIn()->messageLabel()->text(), getTranslated("to_communicate_with_vendors"));
        QVERIFY(!screen->searchBox()->isVisible());
        QVERIFY(!screen->tabs()->isVisible());
        QVERIFY(!screen->pullToRefresh()->button()->isVisible());
        // Awaiting the refresh to its end gives the count below its meaning: a guest's refresh
        // finishes without having sent a request.
        QCoro::waitFor(screen->refresh());
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // A chat message opens the inbox on the tab it names, which loads both lists.
    void aNotificationOpensItsTab_data()
    {
        QTest::addColumn<QString>("messageKey");
        QTest::addColumn<int>("tab");
        // The key of the message, not its type, picks the tab: both rows are of type "chatting",
        // set in the test itself.
        QTest::newRow("from a delivery man") << "message_from_delivery_man" << 0;
        QTest::newRow("from a seller") << "message_from_seller" << 1;
    }
    void aNotificationOpensItsTab()
    {
        QFETCH(QString, messageKey);
        QFETCH(int, tab);
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth")});
        // Starts on the opposite type, 1 for tab 0 and 0 for tab 1. Without this, the tab could
        // match merely because the controller was already there.
        chats()->setUserTypeIndex(1 - tab);
        NotificationBody body;
        body.type = QStringLiteral("chatting");
        body.messageKey = messageKey;
        const std::optional<NotificationDestination> destination = NotificationDestination::of(body);
        QVERIFY(destination);
        // Pushes the page and name that the destination itself supplies, not the route that open()
        // uses, so that the arguments made from the notification are what gets checked.
        m_nav->push(destination->createPage(), destination->screen);
        auto *screen = qobject_cast<InboxScreen *>(m_nav->topPage());
        QVERIFY(screen);
        QVERIFY(screen->args().isBackButtonExist && screen->args().fromNotification);
        QCOMPARE(chats()->userTypeIndex, tab);
        QCOMPARE(screen->currentTab(), tab);
        // The lists were not loaded beforehand, so these requests come from the page and arrive
        // later, hence QTRY. Exactly one is expected for each kind, though a single tab is shown.
        QTRY_COMPARE(m_backend.countTo(kList + "delivery-man"), 1);
        QTRY_COMPARE(m_backend.countTo(kList + "seller"), 1);
        QTRY_COMPARE(screen->state(), InboxScreen::State::list);
        QCOMPARE(screen->tabs()->currentIndex(), tab);
        QCOMPARE(titles(screen), QStringList{tab == 0 ? "Karim Saadi" : "Home & Hearth"});
    }

    void theDashboardsTabLoadsNothingItself()
    {
        // The answers are set but not fetched. With no list in the controller, the page must show
        // its placeholder and leave the asking to others; a request would appear in the count
        // below.
        serveLists({}, {});
        InboxScreen *screen = open(InboxArgs{});
        QCOMPARE(screen->state(), InboxScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisible());
        QCOMPARE(int(InboxShimmerWidget::kRows), 15);
        QCOMPARE(m_backend.requests().size(), 0);
    }

    // What a row shows, as a delivery man's or a seller's conversation.
    void rowValues_data()
    {
        // The conversation is raw JSON, so that a row can leave a key out or write an id as a
        // string or as a number.
        QTest::addColumn<QByteArray>("chat");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("avatar");
        QTest::addColumn<QString>("call");
        QTest::addColumn<qint64>("partner"); // -1: none
        QTest::addColumn<bool>("gone");

        // The id comes as the string "3" and is read as the number 3. The number to call is the
        // country code followed by the phone: "+964" and "77011" give "+96477011".
        QTest::newRow("a delivery man")
            << QByteArray(R"({"delivery_man_id":"3","delivery_man":{"f_name":"Karim","l_name":"Saadi","phone":"77011",)"
                          R"("country_code":"+964","image_full_url":{"path":"p/k.png","status":200}}})")
            << 0 << "Karim Saadi" << "p/k.png" << "+96477011" << qint64(3) << false;
        // The title is first name, space, last name, and the space stays when the last name is
        // missing: "Karim ". Without a phone there is nothing to call.
        QTest::newRow("a delivery man without a last name")
            << QByteArray(R"({"delivery_man_id":3,"delivery_man":{"f_name":"Karim"}})") << 0 << "Karim " << ""
            << "" << qint64(3) << false;
        // An id without the person's record counts as gone. The partner id, 9, is still known, and
        // the title shrinks to the joining space.
        QTest::newRow("a delivery man who is gone") << QByteArray(R"({"delivery_man_id":9})") << 0 << " " << "" << ""
                                                    << qint64(9) << true;
        QTest::newRow("a shop") << QByteArray(R"({"seller_id":4,"seller_info":{"shops":[{"name":"Home",)"
                                              R"("image_full_url":{"path":"p/h.png","status":200}}]}})")
                                << 1 << "Home" << "p/h.png" << "" << qint64(4) << false;
        // An empty list of shops gives an empty title, whereas a missing seller_info, as in the
        // row of seller 99, gives "Shop not found". Both count as gone.
        QTest::newRow("a seller without a shop") << QByteArray(R"({"seller_id":4,"seller_info":{"shops":[]}})") << 1
                                                 << "" << "" << "" << qint64(4) << true;
        // Administrator 0 is the shop itself, with title and picture from the config. Zero is thus
        // a real partner id, which is why a missing one is written as -1 in this table.
        QTest::newRow("the shop's administration")
            << QByteArray(R"({"admin_id":0})") << 1 << "Qorvel"
            << "https://shop.qorvel.example/storage/app/public/company/2024-01-15-65a4f1c2b3d50.png" << "" << qint64(0)
            << false;
        // An administrator other than 0 gets neither the config's name nor its picture, yet is not
        // counted as gone.
        QTest::newRow("an administrator without a shop") << QByteArray(R"({"admin_id":5})") << 1 << "Shop not found"
                                                         << "" << "" << qint64(5) << false;
        // With both ids present, the seller's 4 becomes the partner id, but the administrator's 5
        // decides the title: the shop's name "Home" is not used.
        QTest::newRow("a seller with an administrator")
            << QByteArray(R"({"seller_id":4,"admin_id":5,"seller_info":{"shops":[{"name":"Home"}]}})") << 1
            << "Shop not found" << "" << "" << qint64(4) << false;
        QTest::newRow("a seller who is gone") << QByteArray(R"({"seller_id":99})") << 1 << "Shop not found" << ""
                                              << "" << qint64(99) << true;
        // With no id at all the partner is absent, which value_or(-1) in the test turns into -1,
        // and the conversation counts as gone.
        QTest::newRow("nobody at all") << QByteArray(R"({})") << 1 << "Shop not found" << "" << "" << qint64(-1)
                                       << true;
    }
    // Calls the static valuesOf and partnerGone on a record read from the bytes, so the rules for
    // title, picture, call and partner are checked without building a widget or a page.
    void rowValues()
    {
        QFETCH(QByteArray, chat);
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(QString, avatar);
        QFETCH(QString, call);
        QFETCH(qint64, partner);
        QFETCH(bool, gone);
        const std::optional<JsonDocument> document = JsonDocument::parse(chat);
        const std::optional<Chat> read = readRecord<Chat>(document->root());
        QVERIFY(read);
        const ConfigModel *config = &*runController<SplashController>()->configModel;
        const ChatItemWidget::Values values = ChatItemWidget::valuesOf(*read, type, config, QDateTime::currentDateTime());
        QCOMPARE(values.title, title);
        QCOMPARE(values.avatar, avatar);
        QCOMPARE(values.call, call);
        QCOMPARE(values.partnerId.value_or(-1), partner);
        QCOMPARE(ChatItemWidget::partnerGone(*read, values), gone);
    }

    // The mark over a shop's picture: its vacation on the clock, its closing only beside
    // an end date.
    void closedShops_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end"); // "-": none
        QTest::addColumn<bool>("onVacation");
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("closed");

        // The rows are laid out around the test's fixed time, noon on 6 June 2025, which lies
        // between these two dates. The next row differs only in the switch, which shows that dates
        // alone do not close a shop.
        QTest::newRow("from yesterday to tomorrow") << "2025-06-05" << "2025-06-07" << true << false << true;
        QTest::newRow("the same, not switched on") << "2025-06-05" << "2025-06-07" << false << false << false;
        // The end, 4 June at midnight, is 60 hours before the fixed noon, so the vacation no
        // longer closes the shop. The next row adds the closing, which does.
        QTest::newRow("ended two days ago") << "2025-05-20" << "2025-06-04" << true << false << false;
        QTest::newRow("ended two days ago, closed for now") << "2025-05-20" << "2025-06-04" << true << true << true;
        // The end is 18 hours before the fixed noon, less than a full day, and the shop is still
        // marked as closed. Changing the comparison of the end date would show here first.
        QTest::newRow("ended less than a day ago") << "2025-05-20" << "2025-06-05T18:00:00" << true << false << true;
        // The closing has no effect on its own: it needs an end date next to it.
        QTest::newRow("closed for now without an end date") << "-" << "-" << false << true << false;
        // An unreadable end cannot keep a vacation going, but its presence is enough for the
        // closing to count, so the next row is closed with the same dates.
        QTest::newRow("an end that cannot be read") << "2025-06-05" << "soon" << true << false << false;
        QTest::newRow("an end that cannot be read, closed for now") << "2025-06-05" << "soon" << true << true << true;
        QTest::newRow("a start that cannot be read") << "someday" << "2025-06-07" << true << false << false;
    }
    // Builds one shop from the row and checks the rule twice: in the computed values with the time
    // passed in, and in a drawn row that takes its time from DateConverter.
    void closedShops()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, onVacation);
        QFETCH(bool, closing);
        QFETCH(bool, closed);
        Json shop{{"name", "Home"}, {"vacation_status", onVacation}, {"temporary_close", closing ? 1 : 0}};
        // The dash leaves the key out of the JSON altogether, which differs from sending a text
        // that cannot be read as a date.
        if (start != QLatin1String("-"))
            shop["vacation_start_date"] = start.toStdString();
        if (end != QLatin1String("-"))
            shop["vacation_end_date"] = end.toStdString();
        const Chat chat = chatOf(Json{{"seller_id", 4}, {"seller_info", Json{{"shops", Json::array({shop})}}}});
        // Fixed so that the dates in the table keep their distance from it whatever day the test
        // runs.
        const QDateTime now(QDate(2025, 6, 6), QTime(12, 0));
        QCOMPARE(ChatItemWidget::valuesOf(chat, 1, nullptr, now).shopClosed, closed);
        // The same conversation read as type 0 is a delivery man's, for whom a shop's vacation
        // does not count.
        QVERIFY(!ChatItemWidget::valuesOf(chat, 0, nullptr, now).shopClosed);
        // The row draws it on the program's clock.
        DateConverter::setClock([now] { return now; });
        ChatItemWidget row(chat, 1, chats(), {});
        // The row was built after the clock had been set, so its mark must agree with the computed
        // value for the same moment.
        QCOMPARE(row.closedOverlay()->mark() != ShopAvailability::Mark::none, closed);
        if (closed)
            QCOMPARE(row.closedOverlay()->text(), getTranslated("closed_shop_mark"));
    }

    // Unseen 3: a tinted row with a badge; the tap sends the seen mark and opens the
    // conversation with the row's values and no partner type; then no badge.
    void anUnseenConversationOpened()
    {
        // The second conversation has nothing unseen and serves as the contrast: tint and badge
        // must come from the count, not from being a row.
        serveLists({courierChat(3, "Karim", 3), courierChat(5, "Yousif", 0)}, {});
        loadLists();
        InboxScreen *screen = open(InboxArgs{true});
        QCOMPARE(screen->state(), InboxScreen::State::list);
        ChatItemWidget *first = screen->rows().first();
        QVERIFY(first->highlighted());
        QVERIFY(first->badge()->isVisible());
        QCOMPARE(first->badge()->text(), QStringLiteral("3"));
        QVERIFY(!screen->rows().at(1)->highlighted());
        QVERIFY(!screen->rows().at(1)->badge()->isVisible());
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), ChatRoutes::chat);
        QWidget *conversation = m_nav->topPage();
        // The conversation page is read through Qt properties, so these names are part of what the
        // inbox hands over; renaming one makes the lookup return an invalid value.
        QCOMPARE(conversation->property("partnerId").toLongLong(), 3);
        QCOMPARE(conversation->property("name").toString(), QStringLiteral("Karim Saadi"));
        QCOMPARE(conversation->property("isCallButtonExist").toBool(), true);
        QCOMPARE(conversation->property("phone").toString(), QStringLiteral("+9647701112233"));
        QCOMPARE(conversation->property("image").toString(), QStringLiteral("http://127.0.0.1:1/k.png"));
        // Not valid means the property was not set at all, which differs from a type of 0.
        QVERIFY(!conversation->property("userType").isValid());
        // The mark is sent without holding up the tap, so it has to be waited for before the first
        // request is taken from the list below. The body is then compared as exact text, and an
        // additional field would fail it.
        QTRY_COMPARE(m_backend.countTo(kSeen + "delivery-man"), 1);
        QCOMPARE(QString::fromStdString(m_backend.requestsTo(kSeen + "delivery-man").first().json().dump()),
                 QStringLiteral("{\"id\":3}"));
        // The backend's page still says 3 unseen, so the 0 comes from the controller changing its
        // own copy and not from loading the list again.
        QCOMPARE(chats()->deliveryManChatModel->chat->front().unseenMessageCount.value_or(-1), 0);
        m_nav->pop();
        // The row is asked for anew instead of using first, which may have been replaced when the
        // list was updated.
        QTRY_VERIFY(!screen->rows().first()->badge()->isVisible());
        QVERIFY(!screen->rows().first()->highlighted());
    }

    void aGoneAccountIsNotOpened()
    {
        // A seller id without seller_info is what partnerGone treats as a deleted account, as with
        // seller 99 in rowValues.
        serveLists({}, {Json{{"id", 1}, {"seller_id", 99}, {"message", "Bye"}}});
        loadLists();
        chats()->setUserTypeIndex(1);
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QCOMPARE(titles(screen), QStringList{getTranslated("shop_not_found")});
        QTest::mouseClick(screen->rows().first(), Qt::LeftButton);
        // The tap leaves the inbox on top and answers with a toast. The seen mark is sent all the
        // same, so the check for a gone partner must not come before it in a way that stops it.
        QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("user_account_was_deleted"));
        QTRY_COMPARE(m_backend.countTo(kSeen + "seller"), 1);
    }

    void theAdministrationOpensWithItsIcon()
    {
        serveLists({}, {Json{{"id", 1}, {"admin_id", 0}, {"message", "Refund approved"}}});
        loadLists();
        // The third argument is the tab to start on, here the sellers', where conversations with
        // the administration stand.
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Qorvel")});
        QTest::mouseClick(screen->rows().first(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), ChatRoutes::chat);
        QCOMPARE(m_nav->topPage()->property("partnerId").toLongLong(), 0);
        // The conversation carries no picture, so this one comes from the config and must be
        // handed on to the page that opens.
        QVERIFY(m_nav->topPage()->property("image").toString().endsWith(QLatin1String("2024-01-15-65a4f1c2b3d50.png")));
        QCOMPARE(m_nav->topPage()->property("isCallButtonExist").toBool(), false);
    }

    // Names and messages are text: markup shows as typed.
    void markupShowsAsTyped()
    {
        // The second conversation has neither a message nor a shop; it is there for the attachment
        // text checked at the end.
        serveLists({}, {Json{{"id", 1},
                             {"seller_id", 4},
                             {"message", "<img src=x onerror=alert(1)>"},
                             {"seller_info", Json{{"shops", Json::array({Json{{"name", "<b>Bold</b> shop"}}})}}}},
                        Json{{"id", 2}, {"seller_id", 5}, {"seller_info", Json{{"shops", Json::array()}}}}});
        loadLists();
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        ChatItemWidget *row = screen->rows().first();
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("<b>Bold</b> shop"));
        // text() gives back the raw string in either case. It is the format that matters: a QLabel
        // left to guess would take such a name for rich text and draw it bold.
        QCOMPARE(row->titleLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(row->messageLabel()->text(), QStringLiteral("<img src=x onerror=alert(1)>"));
        QCOMPARE(row->messageLabel()->textFormat(), Qt::PlainText);
        // shownText() is what remains after eliding, so its start is compared and not the whole
        // message.
        QVERIFY(row->messageLabel()->shownText().startsWith(QLatin1String("<img")));
        // Without a text, the last message was an attachment.
        QCOMPARE(screen->rows().at(1)->messageLabel()->text(), getTranslated("sent_attachment"));
    }

    // The rows are drawn as the partners of the tab they stand in, whoever set the type:
    // after a shop's chat button (type 1), More's inbox shows delivery men as such.
    void moreAfterAShopsChatButton()
    {
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth")});
        loadLists();
        chats()->setUserTypeIndex(1); // what the shop's chat button does
        const QList<MoreMenu::Row> help = MoreMenu::helpRows(&*runController<SplashController>()->configModel);
        // Found by its route, so a change in the order of the menu's rows does not break the test.
        const auto found = std::find_if(help.begin(), help.end(), [](const MoreMenu::Row &row) {
            return row.route == ChatRoutes::inbox;
        });
        QVERIFY(found != help.end());
        const MoreMenu::Row &inbox = *found;
        QCOMPARE(inbox.route, ChatRoutes::inbox);
        QVERIFY(inbox.args.get<InboxArgs>() && inbox.args.get<InboxArgs>()->isBackButtonExist);
        // Uses the very route and arguments the menu row holds, so a wrong argument there would be
        // caught here.
        m_nav->pushNamed(inbox.route, inbox.args);
        auto *screen = qobject_cast<InboxScreen *>(m_nav->topPage());
        QVERIFY(screen);
        // The inbox opened on tab 0 has set the shared type back from 1 to 0. Had the 1 remained,
        // Karim's conversation would be read as a shop's and titled "Shop not found".
        QCOMPARE(chats()->userTypeIndex, 0);
        QCOMPARE(screen->currentTab(), 0);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Karim Saadi")});
        QTest::mouseClick(screen->rows().first(), Qt::LeftButton);
        QCOMPARE(m_nav->topRouteName(), ChatRoutes::chat);
        // The path shows that the tap also used the delivery men's type, not just the title.
        QTRY_COMPARE(m_backend.countTo(kSeen + "delivery-man"), 1);
    }

    // A change of type made elsewhere moves the tab with it; a tap on a tab sets it.
    void theTabFollowsThePartnerType()
    {
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth")});
        loadLists();
        InboxScreen *screen = open(InboxArgs{true});
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Karim Saadi")});
        // Nothing is awaited after this: the screen must move its tab and rebuild its rows within
        // the call.
        chats()->setUserTypeIndex(1);
        QCOMPARE(screen->tabs()->currentIndex(), 1);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Home & Hearth")});
        // The other direction: a tap on the tab changes the controller's type, and the rows
        // follow.
        QTest::mouseClick(screen->tabs()->tab(0), Qt::LeftButton);
        QCOMPARE(chats()->userTypeIndex, 0);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Karim Saadi")});
        QCOMPARE(screen->tabs()->tab(0)->text(), getTranslated("delivery-man"));
        // The label's key is "vendor", although the same partners are called "seller" in the
        // request paths.
        QCOMPARE(screen->tabs()->tab(1)->text(), getTranslated("vendor"));
    }

    // Entering the dashboard's inbox tab from another tab: delivery men, no search.
    void theDashboardResetsItsInbox()
    {
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth")});
        loadLists();
        auto *dashboard = new DashBoardScreen(true);
        m_nav->push(dashboard, QStringLiteral("DashBoardScreen"));
        m_nav->show();
        // Both values are set wrong on purpose, so that entering page 1 has something to reset.
        chats()->setUserTypeIndex(1);
        chats()->isSearchComplete = true;
        dashboard->setPage(1);
        QCOMPARE(chats()->userTypeIndex, 0);
        QVERIFY(!chats()->isSearchComplete);
        auto *inbox = qobject_cast<InboxScreen *>(dashboard->tabScreen(1));
        QVERIFY(inbox);
        QTRY_VERIFY(inbox->isVisible());
        // As one of the dashboard's tabs the inbox has no way back of its own, unlike when it is
        // opened on the navigator.
        QVERIFY(!inbox->appBar()->backButton()->isVisible());
        QCOMPARE(titles(inbox), QStringList{QStringLiteral("Karim Saadi")});
        // The shop's chat button, later: the kept tab moves to the sellers.
        chats()->setUserTypeIndex(1);
        QCOMPARE(inbox->currentTab(), 1);
        QCOMPARE(titles(inbox), QStringList{QStringLiteral("Home & Hearth")});
        // Leaving and entering again resets the type on the same InboxScreen, which the dashboard
        // keeps between visits.
        dashboard->setPage(0);
        dashboard->setPage(1);
        QCOMPARE(inbox->currentTab(), 0);
    }

    void anEmptyListSaysSo_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("an empty list") << QByteArray(R"({"total_size":0,"limit":"10","offset":"1","chat":[]})");
        // An answer without the "chat" key must end as empty, not as a list still loading.
        QTest::newRow("no list") << QByteArray(R"({"total_size":0,"limit":"10","offset":"1"})");
    }
    void anEmptyListSaysSo()
    {
        QFETCH(QByteArray, answer);
        m_backend.on("GET", kList + "delivery-man",
                     [answer](const RecordedRequest &) { return FakeResponse::text(answer, 200, "application/json"); });
        // Loaded before the page opens, so the state compared below is that of an answer received.
        // Only the delivery men are needed, as theirs is the first tab.
        QCoro::waitFor(chats()->getChatList(0));
        InboxScreen *screen = open(InboxArgs{true});
        QCOMPARE(screen->state(), InboxScreen::State::empty);
        QVERIFY(screen->emptyView()->isVisible());
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_conversion"));
        QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/no_inbox.png"));
    }

    // The search: the trimmed text in both tabs at once; an emptied box brings the
    // conversations back.
    void search()
    {
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth"), shopChat(5, "Nadir")});
        // A search is answered with a bare array, not with the envelope that page() builds for the
        // lists.
        m_backend.onJson("GET", kSearch + "seller", Json::array({shopChat(5, "Nadir")}));
        m_backend.onJson("GET", kSearch + "delivery-man", Json::array());
        loadLists();
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QVERIFY(screen->searchBox()->searchMark()->isVisible());
        // The spaces around "ali" are typed on purpose, to be trimmed before sending. Typing alone
        // already swaps the search mark for the clear button; nothing is sent until Return.
        QTest::keyClicks(screen->searchBox()->field(), QStringLiteral("  ali "));
        QVERIFY(chats()->isSuffixIconActive);
        QVERIFY(screen->searchBox()->clearButton()->isVisible());
        QVERIFY(!screen->searchBox()->searchMark()->isVisible());
        QTest::keyClick(screen->searchBox()->field(), Qt::Key_Return);
        QTRY_COMPARE(screen->state(), InboxScreen::State::list);
        // The state above was already list before the search, so waiting for it proves little.
        // This waits for both results, which the request checks below depend on.
        QTRY_VERIFY(chats()->isSearchComplete && chats()->deliveryManSearchModel && chats()->sellerSearchModel);
        QCOMPARE(m_backend.requestsTo(kSearch + "seller").first().queryValue(QStringLiteral("search")), QStringLiteral("ali"));
        QCOMPARE(m_backend.requestsTo(kSearch + "delivery-man").first().queryValue(QStringLiteral("search")),
                 QStringLiteral("ali"));
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Nadir")});
        QTest::mouseClick(screen->tabs()->tab(0), Qt::LeftButton);
        // The delivery men's search came back with an empty array, which counts as an answer: the
        // tab is empty, not loading.
        QCOMPARE(screen->state(), InboxScreen::State::empty);
        // Clearing ends the search and returns to the conversations held, with no wait in between.
        // The tab stays on the delivery men, so Karim is back although the search had not found
        // him.
        screen->searchBox()->clearButton()->click();
        QVERIFY(screen->searchBox()->field()->text().isEmpty());
        QVERIFY(!chats()->isSearchComplete);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Karim Saadi")});
    }

    // The delivery men searched again on their own: the sellers' tab, whose results any
    // search empties, shows its placeholder; the delivery men's tab its new results.
    void aSearchOfOneTypeAndTheOtherTab()
    {
        serveLists({courierChat(3, "Karim", 0)}, {shopChat(4, "Home & Hearth"), shopChat(5, "Nadir")});
        m_backend.onJson("GET", kSearch + "seller", Json::array({shopChat(5, "Nadir")}));
        // The answer depends on the text: "ali" finds Karim and anything else Samir, so the name
        // on a row tells which search it came from.
        m_backend.on("GET", kSearch + "delivery-man", [](const RecordedRequest &request) {
            const bool first = request.queryValue(QStringLiteral("search")) == QLatin1String("ali");
            return FakeResponse::json(Json::array({first ? courierChat(3, "Karim", 0) : courierChat(6, "Samir", 0)}));
        });
        loadLists();
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QTest::keyClicks(screen->searchBox()->field(), QStringLiteral("ali"));
        QTest::keyClick(screen->searchBox()->field(), Qt::Key_Return);
        QTRY_VERIFY(chats()->isSearchComplete && chats()->deliveryManSearchModel && chats()->sellerSearchModel);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Nadir")});

        // The 1 here does not mean the sellers, as it does in getChatList: it searches the
        // delivery men, as Samir on their tab shows below.
        QCoro::waitFor(chats()->searchChat(QStringLiteral("sam"), 1));
        // The sellers' results were dropped and not asked for again. Their absence reads as
        // loading, and the old "Nadir" must not stay on screen.
        QCOMPARE(screen->state(), InboxScreen::State::loading);
        QVERIFY(screen->rows().isEmpty());
        QTest::mouseClick(screen->tabs()->tab(0), Qt::LeftButton);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Samir Saadi")});
    }

    // The refresh asks for the tab shown; a failed one keeps what is shown.
    void refresh()
    {
        int sellerAnswers = 0;
        // The first request gets the list and later ones a 500, so the load before the page
        // succeeds and the refresh fails.
        m_backend.on("GET", kList + "seller", [&sellerAnswers](const RecordedRequest &) {
            return ++sellerAnswers == 1 ? FakeResponse::json(page({shopChat(4, "Home & Hearth")}))
                                        : FakeResponse::json(Json{{"message", "Down"}}, 500);
        });
        QCoro::waitFor(chats()->getChatList(1));
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QCoro::waitFor(screen->refresh());
        // One request from the load and one from the refresh. The delivery men's count of 0 shows
        // that the tab not shown was left alone.
        QCOMPARE(m_backend.countTo(kList + "seller"), 2);
        QCOMPARE(m_backend.countTo(kList + "delivery-man"), 0);
        QCOMPARE(screen->state(), InboxScreen::State::list);
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Home & Hearth")});
        // The failure is reported in a toast while the rows stay as they were.
        QVERIFY(!m_nav->toastHost()->currentMessage().isEmpty());
    }

    // A change of language asks again for the conversations held, whose names come in
    // the language asked; a list never loaded stays unasked.
    void aChangeOfLanguageReloadsTheConversationsHeld()
    {
        DioClient *dio = sl.get<DioClient>().get();
        // Copied before the header changes, so the language can be put back at the end.
        const QString before = QString::fromLatin1(dio->requestLanguage());
        dio->updateHeader(std::nullopt, QStringLiteral("ar"));
        // The answer depends on the header sent: "en" gives the English name, another language the
        // Arabic one. The title thus tells in which language the list was last asked for.
        m_backend.on("GET", kList + "seller", [](const RecordedRequest &request) {
            const bool english = request.header("lang") == "en";
            return FakeResponse::json(page({shopChat(4, english ? "Home & Hearth" : "بيت ودفء")}));
        });
        QCoro::waitFor(chats()->getChatList(1));
        InboxScreen *screen = open(InboxArgs{true, false, 1});
        QCOMPARE(titles(screen), QStringList{QStringLiteral("بيت ودفء")});

        dio->updateHeader(std::nullopt, QStringLiteral("en"));
        // languageReload returns a loader, hence the second pair of parentheses that runs it.
        // Changing the header does not itself fetch the list; this does.
        QCoro::waitFor(StartupLoaders::languageReload(LanguageReload::chats)());
        QCOMPARE(titles(screen), QStringList{QStringLiteral("Home & Hearth")});
        // Two requests: the first load and the reload. The delivery men were never loaded, so
        // their count stays at 0.
        QCOMPARE(m_backend.countTo(kList + "seller"), 2);
        QCOMPARE(m_backend.countTo(kList + "delivery-man"), 0);
        // The client is shared through sl, so the language is put back for the tests that follow.
        dio->updateHeader(std::nullopt, before);
    }

    void waysBack()
    {
        // Back is tried twice: with a page underneath, where it returns to that page, and with
        // none, where it has to lead somewhere else.
        InboxScreen *screen = open(InboxArgs{true});
        QVERIFY(screen->appBar()->backButton()->isVisible());
        screen->appBar()->backButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("Below"));
        // Alone on the window, back leads to the dashboard.
        m_nav->pushNamedAndRemoveUntil(ChatRoutes::inbox, InboxArgs{});
        // The earlier inbox has left the navigator, so the pointer must be taken again from the
        // page now on top. This one was pushed with default arguments and still has to offer a
        // back button.
        screen = qobject_cast<InboxScreen *>(m_nav->topPage());
        QTRY_VERIFY(screen->appBar()->backButton()->isVisible());
        screen->appBar()->backButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), StartRoutes::dashboard);
    }

    // A sign-in that ends under the page turns it into the guest's.
    void aSignInEndingUnderThePage()
    {
        // The lists are loaded first, so the page starts out with a row and the change to the
        // guest's page is a real one.
        serveLists({courierChat(3, "Karim", 0)}, {});
        loadLists();
        InboxScreen *screen = open(InboxArgs{true});
        QCOMPARE(screen->state(), InboxScreen::State::list);
        signOut();
        // signOut only removes the token from the settings, which the open page does not notice.
        // Notifying the listeners makes it look again, and the state has changed by the time the
        // call returns.
        runController<AuthController>()->notifyListeners();
        QCOMPARE(screen->state(), InboxScreen::State::guest);
        QVERIFY(!screen->pullToRefresh()->isEnabled());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it;
// otherwise the meta-object code would be missing when linking.
QORVEL_TEST_MAIN(TestInboxScreen)
#include "tst_inbox_screen.moc"
