// The conversation screen offscreen: what each opener's values ask for, the loading
// placeholder, the empty view and a failed load, the closed-shop notice, the send
// action's rules and outcomes, the bubbles (corners, avatars, pictures, files, the time
// strip) in both directions, the composer, the emoji panel, the call button and copying.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/image_dialog_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/models/emoji_catalogue.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/widgets/chat_composer_area.h"
#include "features/chat/widgets/chat_shimmer_widget.h"
#include "features/chat/widgets/chatting_multi_image_slider.h"
#include "features/chat/widgets/conversation_view.h"
#include "features/chat/widgets/emoji_glyphs.h"
#include "features/chat/widgets/emoji_panel.h"
#include "helper/desktop_download_helper.h"
#include "helper/json_full.h"
#include "helper/url_opener.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "helper/text_direction.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "review_test_setup.h"
#include "screen_test_program.h"
#include "test_env.h"

#include "common/basewidget/widget_style.h"

#include <QApplication>
#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using Json = nlohmann::ordered_json;

namespace {

// The partner type and id follow this prefix, as in "seller/4". The send path takes the type
// alone, and the upload path takes a file's key.
const QString kMessages = QStringLiteral("/api/v1/customer/chat/get-messages/");
const QString kSend = QStringLiteral("/api/v1/customer/chat/send-message/");
const QString kUploads = QStringLiteral("/storage/app/uploads/chat/");

// A message `minute` minutes after 10:00 UTC on 2 March 2026.
Json message(qint64 id, bool own, const Json &text, int minute = 0, const Json &attachments = Json::array())
{
    // The offset is turned into seconds and written in UTC with six decimals: minute 10 gives
    // 2026-03-02T10:10:00.000000Z. Offsets past 839 land on the next day.
    const QString time = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC)
                             .addSecs(60 * minute)
                             .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"));
    // Of the four flags exactly one is true: own picks the customer, otherwise the seller. Both
    // the shop's and the delivery man's records are present in each message, so the picture a
    // bubble shows depends on the screen's partner type and not on which record happens to be
    // there. Json::array is spelled out because a brace list of pairs starting with text becomes
    // an object.
    return Json{{"id", id},
                {"message", text},
                {"sent_by_customer", own},
                {"sent_by_seller", !own},
                {"sent_by_admin", false},
                {"sent_by_delivery_man", false},
                {"created_at", time.toStdString()},
                {"seller_info", Json{{"shops", Json::array({Json{{"name", "Nadir"},
                                                                  {"image_full_url", Json{{"key", "s.png"},
                                                                                          {"path", "http://127.0.0.1:1/shop.png"},
                                                                                          {"status", 200}}}}})}}},
                {"delivery_man", Json{{"f_name", "Karim"},
                                      {"l_name", "Saadi"},
                                      {"image_full_url", Json{{"key", "m.png"}, {"path", "http://127.0.0.1:1/man.png"},
                                                              {"status", 200}}}}},
                {"attachment", attachments}};
}

Json pictures(int count, const std::string &origin = "http://127.0.0.1:1")
{
    // Paths are numbered from 0, so four pictures are p0.png to p3.png, while the key is the same
    // for all of them.
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"type", "image"}, {"key", "p.png"}, {"path", origin + "/p" + std::to_string(i) + ".png"}, {"size", "1 KB"}});
    return list;
}

Json file(const std::string &key, const std::string &origin)
{
    // The path lies on the given origin under the upload prefix, so a download can be answered and
    // counted by the fake backend under the prefix plus the key.
    return Json{{"type", "file"}, {"key", key}, {"path", origin + kUploads.toStdString() + key}, {"size", "12.0 KB"}};
}

Json page(const Json &messages)
{
    // The limit and offset are text and the total is a number, the types the chat's records
    // accept. The total follows the size of the list.
    return Json{{"total_size", messages.size()}, {"limit", "3000"}, {"offset", "1"}, {"message", messages}};
}

// The number goes into the file name and the red part of the colour, so the pictures of one pick
// differ: 5 gives red 200 and picked-5.png.
QString writePicture(const QString &folder, int n)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(40 * n % 255, 90, 160));
    const QString path = folder + QStringLiteral("/picked-%1.png").arg(n);
    image.save(path);
    return path;
}

} // namespace

// The backend, the program and its controllers are shared by all the tests; the navigator, the
// picker and the temporary directory are made anew for each test and each data row.
class TestChatScreen : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so this class owns it; screens opened during a test
    // must not be used after that.
    Navigator *m_nav = nullptr;
    // Replacing it in init() destroys the previous directory together with the pictures and
    // settings files written there.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Shared with the controller, so a test can still set the next answer after the controller has
    // been given the picker.
    std::shared_ptr<AnsweringPicker> m_picker;

    ChatController *chats() const { return runController<ChatController>(); }
    std::string origin() const { return m_backend.baseUrl().toStdString(); }
    // The defaults match the conversation that openSeller() opens. The reload tests call this
    // again for the same path to change what the next load brings.
    void serve(const Json &messages, const QString &type = QStringLiteral("seller"), const QString &id = QStringLiteral("4"))
    {
        m_backend.onJson("GET", kMessages + type + QLatin1Char('/') + id, page(messages));
    }
    // Null means that the route did not give a chat screen, the window was not exposed, or the
    // load did not end within the wait; callers check it first. Tests that hold the answer back
    // must pass false, as the load cannot end before they release it.
    ChatScreen *open(const ChatArgs &args, bool waitForAnswer = true)
    {
        m_nav->pushNamed(ChatRoutes::chat, args);
        m_nav->show();
        auto *screen = qobject_cast<ChatScreen *>(m_nav->topPage());
        if (!screen || !QTest::qWaitForWindowExposed(m_nav))
            return nullptr;
        // A failed load ends this wait as well, since isLoading goes false either way, so success
        // still has to be read from the screen's state.
        if (waitForAnswer && !QTest::qWaitFor([this] { return !chats()->isLoading; }))
            return nullptr;
        return screen;
    }
    // The answer has to be set up before the screen opens, because opening sends the request at
    // once.
    ChatScreen *openSeller(const Json &messages)
    {
        serve(messages);
        ChatArgs args;
        args.id = 4;
        args.name = QStringLiteral("Nadir");
        args.userType = 1;
        return open(args);
    }
    // Writes real image files and sets one answer that returns them together, then lets the
    // controller pick. A count of 0 is a pick that brings nothing.
    void holdPictures(int count)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths << writePicture(m_dir->path(), i);
        m_picker->manyAnswers = {paths};
        chats()->pickMultipleImage(false);
    }
    QString toast() const { return m_nav->toastHost()->currentMessage(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // This holds for the whole run. The time strip has a duration of its own, which
        // theTimeStripOpensAndCloses() sets and then sees moving.
        WidgetStyle::setAnimationsEnabledForTesting(false);
        // The English texts: the tooltips and "No Recents" are compared as they read.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(420, 760);
        // A page lies under the conversation, so pop and back have somewhere to go and the screen
        // is not the last one.
        m_nav->push(new QWidget, QStringLiteral("Below"));
        // The token is stored before each test, so the conversation opens as for a signed-in
        // customer.
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        m_dir = std::make_unique<QTemporaryDir>();
        m_picker = std::make_shared<AnsweringPicker>();
        // The controller outlives the tests, so the conversation and held pictures of the previous
        // one are dropped before the new picker is set.
        chats()->forget();
        chats()->setPicker(m_picker);
        // The direction is fixed here so that positions do not depend on the environment;
        // bubbles() changes it for its own rows.
        m_nav->setLayoutDirection(Qt::LeftToRight);
    }

    void cleanup()
    {
        // A test that failed midway may have left answers held; they are let go before the
        // controller and the navigator are taken down.
        m_backend.releaseHeld();
        // The handlers set by the tests capture local variables by reference, and those are gone
        // by now. Removing the handlers keeps a late call from writing into them.
        UrlOpener::setHandler({});
        DesktopDownloadHelper::setFileHandler({});
        chats()->forget();
        delete m_nav;
        m_nav = nullptr;
        // Done after the delete, so the global key does not go on referring to the navigator that
        // is gone.
        navigatorKey.reset();
    }

    // Each opener's values: the partner type (its own, else the chat's at that moment)
    // and the id of the conversation asked for.
    void openersAskForTheirConversation_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("userType"); // -1: none given
        QTest::addColumn<int>("chatType");
        QTest::addColumn<QString>("path");
        // No type comes with the opener, so the chat's current type decides: 0 asks for the
        // delivery man and 1, in the next row, for the seller.
        QTest::newRow("inbox, a delivery man") << qint64(3) << -1 << 0 << "delivery-man/3";
        QTest::newRow("inbox, a seller") << qint64(4) << -1 << 1 << "seller/4";
        QTest::newRow("inbox, the administration") << qint64(0) << -1 << 1 << "seller/0";
        // The opener's own type 1 wins over the chat's type 0.
        QTest::newRow("shop screen") << qint64(7) << 1 << 0 << "seller/7";
        QTest::newRow("product page, a seller") << qint64(12) << 1 << 0 << "seller/12";
        QTest::newRow("product page, the shop itself") << qint64(0) << 1 << 0 << "seller/0";
        QTest::newRow("order details, the seller") << qint64(5) << -1 << 1 << "seller/5";
        // A given type of 0 is a real choice and beats the chat's 1; treating 0 as not given would
        // ask for seller/9.
        QTest::newRow("order details, the delivery man") << qint64(9) << 0 << 1 << "delivery-man/9";
    }
    void openersAskForTheirConversation()
    {
        QFETCH(qint64, id);
        QFETCH(int, userType);
        QFETCH(int, chatType);
        QFETCH(QString, path);
        m_backend.onJson("GET", kMessages + path, page(Json::array({message(1, true, "Hello")})));
        chats()->setUserTypeIndex(chatType);
        ChatArgs args;
        args.id = id;
        // The type is left unset for -1, which is different from setting it to 0, the delivery
        // men.
        if (userType >= 0)
            args.userType = userType;
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        // Opening asks for the conversation exactly once, with one large page limit in the query.
        QCOMPARE(m_backend.countTo(kMessages + path), 1);
        QCOMPARE(m_backend.requestsTo(kMessages + path).first().queryValue(QStringLiteral("limit")), QStringLiteral("3000"));
        QCOMPARE(screen->partnerType(), path.startsWith(QLatin1String("seller")) ? 1 : 0);
        // Another screen changing the chat's type later changes nothing here.
        chats()->setUserTypeIndex(1 - screen->partnerType());
        // The type is flipped to the other one just above, so this would fail if the screen looked
        // up the chat's type each time and did not keep the one it opened with.
        QCOMPARE(screen->partnerType(), path.startsWith(QLatin1String("seller")) ? 1 : 0);
    }

    void placeholderThenEmptyView_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::newRow("an empty list") << true;
        QTest::newRow("no list") << false;
    }
    void placeholderThenEmptyView()
    {
        QFETCH(bool, withList);
        // The answer is held at the backend, which keeps the screen in its loading state for as
        // long as the test needs to look at it.
        m_backend.on("GET", kMessages + "seller/4", [withList](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(withList ? page(Json::array())
                                                                : Json{{"total_size", 0}, {"limit", "3000"}, {"offset", "1"}});
            response.held = true;
            return response;
        });
        ChatArgs args;
        args.id = 4;
        args.userType = 1;
        ChatScreen *screen = open(args, false);
        QVERIFY(screen);
        QCOMPARE(screen->state(), ChatScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisible());
        // The request must have arrived before the release: letting go while nothing is held would
        // leave the later answer stuck.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        // An empty list and a missing list end in the same state, so the view must not wait for a
        // list that the answer does not contain.
        QTRY_COMPARE(screen->state(), ChatScreen::State::empty);
        QVERIFY(screen->emptyView()->isVisible());
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_data_found"));
        QVERIFY(!screen->emptyView()->button());
        // The composer works on an empty conversation.
        QVERIFY(screen->composer()->isEnabled() && screen->composer()->sendButton()->isEnabled());
    }

    void aFailedLoadToastsAndKeepsThePlaceholder()
    {
        // The server answers with 500, so the load ends without a conversation and the wait in
        // open() still finishes.
        m_backend.onJson("GET", kMessages + "seller/4", Json{{"message", "Server error"}}, 500);
        ChatArgs args;
        args.id = 4;
        args.userType = 1;
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        QTRY_VERIFY(!toast().isEmpty());
        // The loading state means that no conversation has arrived yet, not that a request is
        // running, so it remains after the failure. The empty view would wrongly say that the
        // conversation has no messages.
        QCOMPARE(screen->state(), ChatScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisible());
    }

    // A reload that fails keeps what the screen shows.
    void aFailedReloadKeepsTheConversation()
    {
        int answers = 0;
        m_backend.on("GET", kMessages + "seller/4", [&answers](const RecordedRequest &) {
            // The counter goes up before the compare, so the first request gets the conversation
            // and the later ones get a 500.
            return ++answers == 1 ? FakeResponse::json(page(Json::array({message(1, true, "Hello")})))
                                  : FakeResponse::json(Json{{"message", "Down"}}, 500);
        });
        ChatArgs args;
        args.id = 4;
        args.userType = 1;
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        QCOMPARE(screen->state(), ChatScreen::State::messages);
        // The wait covers the refresh, and the polling after it makes sure that the second answer
        // was really served and the load has ended before the state is compared.
        QCoro::waitFor(screen->pullToRefresh()->refresh());
        QTRY_COMPARE(answers, 2);
        QTRY_VERIFY(!chats()->isLoading);
        QCOMPARE(screen->state(), ChatScreen::State::messages);
        // Two rows: the day's heading and the one message, both from the first load.
        QCOMPARE(screen->conversation()->conversation()->rowCount(), 2);
    }

    void theClosedShopNoticeOncePerScreen()
    {
        serve(Json::array({message(1, false, "We are closed")}));
        ChatArgs args;
        args.id = 4;
        args.userType = 1;
        args.shopClose = true;
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        QVERIFY(screen->closedNotice()->isVisible());
        QCOMPARE(screen->closedNotice()->findChild<QLabel *>()->text(), getTranslated("shop_close_message"));
        QTest::mouseClick(screen->closeNoticeButton(), Qt::LeftButton);
        QVERIFY(!screen->closedNotice()->isVisible());
        // A reload of the same conversation must not bring the dismissed notice back; the
        // dismissal belongs to the screen.
        QCoro::waitFor(chats()->getMessageList(4, 1, false, 1));
        QVERIFY(!screen->closedNotice()->isVisible());
        m_nav->pop();
        // The same arguments on a new screen show the notice again, so the dismissal is not
        // remembered in the controller.
        ChatScreen *again = open(args);
        QVERIFY(again);
        QVERIFY(again->closedNotice()->isVisible());
        args.shopClose = false;
        // The local variable has the member function's name and hides it from its own declaration
        // on, hence the explicit this.
        ChatScreen *open = this->open(args);
        QVERIFY(open);
        QVERIFY(!open->closedNotice()->isVisible());
    }

    // The send action: what goes, what is told, and what stays.
    void send_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("images");
        QTest::addColumn<int>("status"); // 0: the connection is refused
        QTest::addColumn<QString>("toastKey");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("emptied");
        // Blanks count as text: they are sent untrimmed, while a truly empty field without
        // pictures is refused in the row below.
        QTest::newRow("blanks go as typed") << "   " << 0 << 200 << "" << true << true;
        // The limit is five, so a sixth picture stops the send before a request is made, and both
        // the text and the pictures stay for the user to correct.
        QTest::newRow("six pictures") << "Look" << 6 << 200 << "can_not_select_more_than_5_files" << false << false;
        QTest::newRow("nothing at all") << "" << 0 << 200 << "write_somethings" << false << false;
        QTest::newRow("a picture alone") << "" << 1 << 200 << "" << true << true;
        QTest::newRow("text and pictures") << "Hello 👋" << 2 << 200 << "" << true << true;
        // The request goes out but is refused, so nothing is emptied and the user can try again.
        QTest::newRow("refused with 500") << "Hello" << 1 << 500 << "" << true << false;
        // Sent means here that the send was attempted; with the backend stopped there is no
        // request to count.
        QTest::newRow("no connection") << "Hello" << 1 << 0 << "" << true << false;
    }
    void send()
    {
        QFETCH(QString, text);
        QFETCH(int, images);
        QFETCH(int, status);
        QFETCH(QString, toastKey);
        QFETCH(bool, sent);
        QFETCH(bool, emptied);
        // For status 0 no answer is set up, because the backend is stopped before the send.
        if (status > 0)
            m_backend.onJson("POST", kSend + "seller", Json{{"message", status == 200 ? "sent" : "Server error"}}, status);
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        holdPictures(images);
        QPlainTextEdit *field = screen->composer()->field();
        field->setPlainText(text);
        // The stop comes after the conversation has loaded, so only the send meets the refused
        // connection and not the opening.
        if (status == 0)
            m_backend.stop();
        QCoro::waitFor(screen->send());
        // The backend is shared, so it is started again before any compare below can leave the
        // slot and hand a stopped backend to the next test.
        if (status == 0)
            QVERIFY(m_backend.restart());
        // A successful send starts a reload that is not awaited; isLoading has to settle before
        // the counts and fields are compared.
        QTRY_VERIFY(!chats()->isLoading);
        if (!toastKey.isEmpty())
            QCOMPARE(toast(), getTranslated(toastKey));
        // With the connection refused the backend recorded nothing, so the count is checked for
        // the other rows alone.
        if (status > 0)
            QCOMPARE(m_backend.countTo(kSend + "seller"), sent ? 1 : 0);
        if (sent && status > 0) {
            const RecordedRequest request = m_backend.requestsTo(kSend + "seller").first();
            QString message;
            int parts = 0;
            // The text travels in the part named message and each picture in a part named image[]
            // of its own, so two pictures give two such parts.
            for (const MultipartPart &part : request.multipartParts()) {
                if (part.name() == "message")
                    message = QString::fromUtf8(part.body);
                if (part.name() == "image[]")
                    ++parts;
            }
            // The text is compared as it was typed: the three blanks must arrive as three blanks,
            // and the emoji must survive as UTF-8.
            QCOMPARE(message, text);
            QCOMPARE(parts, images);
        }
        // The field, the held pictures and their thumbnails go together or stay together; emptying
        // one without the others would show something that is no longer held.
        QCOMPARE(field->toPlainText(), emptied ? QString() : text);
        QCOMPARE(chats()->pickedImages.size(), emptied ? 0 : images);
        QCOMPARE(screen->composerArea()->thumbnails().size(), emptied ? 0 : images);
        if (emptied) // the conversation reloads, unawaited
            QTRY_COMPARE(m_backend.countTo(kMessages + "seller/4"), 2);
        else
            QCOMPARE(m_backend.countTo(kMessages + "seller/4"), 1);
    }

    void aDoubleClickSendsOnce()
    {
        // The answer is held so that the later clicks fall into the time while the first send is
        // still running.
        m_backend.on("POST", kSend + "seller", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "sent"}});
            response.held = true;
            return response;
        });
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        screen->composer()->field()->setPlainText(QStringLiteral("Once"));
        QToolButton *send = screen->composer()->sendButton();
        QTest::mouseClick(send, Qt::LeftButton);
        // A double click brings further presses on top of the first click, and a plain click
        // follows. None of them may start a second request.
        QTest::mouseDClick(send, Qt::LeftButton);
        QTest::mouseClick(send, Qt::LeftButton);
        // Once the one request has arrived, the send is known to be under way and the busy look
        // can be checked.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // While it goes: the buttons off, the spinner on, the field still editable.
        QVERIFY(!send->isEnabled());
        QVERIFY(!screen->composer()->emojiButton()->isEnabled());
        QVERIFY(!screen->composer()->attachButton()->isEnabled());
        QVERIFY(!screen->composer()->imagesButton()->isEnabled());
        QVERIFY(screen->composer()->spinner()->isVisible());
        QVERIFY(!screen->composer()->field()->isReadOnly());
        m_backend.releaseHeld();
        QTRY_COMPARE(screen->composer()->field()->toPlainText(), QString());
        // Counted after the answer was released, so a click queued up during the send would show
        // up as a second request.
        QCOMPARE(m_backend.countTo(kSend + "seller"), 1);
        QTRY_VERIFY(send->isEnabled());
    }

    // What was typed while the message went stays in the field.
    void typingDuringASendIsKept()
    {
        m_backend.on("POST", kSend + "seller", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "sent"}});
            response.held = true;
            return response;
        });
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        QPlainTextEdit *field = screen->composer()->field();
        field->setPlainText(QStringLiteral("First"));
        // The send runs up to its first wait and comes back; the task is kept so that its end can
        // be awaited after the typing.
        auto sending = screen->send();
        // Typing must start only after the message was taken from the field and sent, which the
        // held request proves.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // Setting the text leaves the cursor at the start, so without this move the addition would
        // land before "First".
        field->moveCursor(QTextCursor::End);
        field->insertPlainText(QStringLiteral(" and more"));
        m_backend.releaseHeld();
        QCoro::waitFor(std::move(sending));
        // Only the sent text is removed from the front. "First and more" minus "First" leaves "
        // and more", with its leading blank.
        QCOMPARE(field->toPlainText(), QStringLiteral(" and more"));
    }

    void bubbles_data()
    {
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void bubbles()
    {
        QFETCH(bool, rightToLeft);
        // The direction is set before the screen opens, so the conversation is laid out in it from
        // the start.
        m_nav->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // A picture and a video in one message show that kinds other than pictures and files are
        // left out of the row.
        Json other = pictures(1);
        other.push_back(Json{{"type", "video"}, {"key", "v.mp4"}, {"path", "http://127.0.0.1:1/v.mp4"}, {"size", "1 MB"}});
        // The times decide the grouping: messages 1 and 2 are 10 minutes apart and from one
        // sender, so they join. Messages 5 to 7 hold the partner's pictures, the customer's own
        // pictures, and a text with mixed attachments.
        ChatScreen *screen = openSeller(Json::array({
            message(1, false, "First of two", 0),
            message(2, false, "Second of two", 10),
            message(3, true, "Mine", 60),
            message(4, true, "Mine again", 61),
            message(5, false, nullptr, 120, pictures(4)),
            message(6, true, nullptr, 121, pictures(7)),
            message(7, false, "One picture", 122, other),
        }));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        QCOMPARE(view->conversation()->rowCount(), 8); // a heading and seven messages
        // The position checks below compare a relation with this flag, so one line covers both
        // directions: true in left to right, and the mirror image, false, in right to left.
        const bool ltr = !rightToLeft;
        // The partner's two: only the second carries the avatar, the joined corners are 5.
        const BubbleLayout first = view->layoutOfRow(view->rowOfMessage(1));
        const BubbleLayout second = view->layoutOfRow(view->rowOfMessage(2));
        QVERIFY(first.avatar.isEmpty());
        QVERIFY(!second.avatar.isEmpty());
        // The first bubble has no avatar but keeps the room for one, so it starts beyond the place
        // where the second one's avatar stands.
        QCOMPARE(first.bubble.left() > second.avatar.left(), ltr);
        // The small corner is the fourth value for a bubble joined below and the first for one
        // joined above; in right to left it moves to the third and the second, the mirrored side.
        const BubbleCorners joinedBelow = ltr ? BubbleCorners{25, 25, 25, 5} : BubbleCorners{25, 25, 5, 25};
        const BubbleCorners joinedAbove = ltr ? BubbleCorners{5, 25, 25, 25} : BubbleCorners{25, 5, 25, 25};
        QCOMPARE(first.corners, joinedBelow);
        QCOMPARE(second.corners, joinedAbove);
        // Own bubbles stand on the end side, without avatar.
        const BubbleLayout mine = view->layoutOfRow(view->rowOfMessage(3));
        QVERIFY(mine.avatar.isEmpty());
        const int width = view->viewport()->width();
        QCOMPARE(mine.bubble.center().x() > width / 2, ltr);
        // A bubble takes at most 78 percent of the width, with one pixel allowed for rounding: a
        // viewport of 400 gives 312 + 1 = 313.
        QVERIFY(mine.bubble.width() <= int(width * 0.78) + 1);
        // Pictures alone: no text bubble; the partner's avatar still stands.
        const BubbleLayout four = view->layoutOfRow(view->rowOfMessage(5));
        QVERIFY(four.bubble.isEmpty());
        QVERIFY(!four.avatar.isEmpty());
        QCOMPARE(int(four.imageTiles.size()), 4);
        QVERIFY(four.moreBox.isEmpty());
        const BubbleLayout seven = view->layoutOfRow(view->rowOfMessage(6));
        // Four tiles are the most the grid draws. With seven pictures three stay uncovered and the
        // box stands for the rest, 7 - 3 = 4, so the fourth picture counts among them.
        QCOMPARE(int(seven.imageTiles.size()), 4);
        QVERIFY(!seven.moreBox.isEmpty());
        QCOMPARE(seven.moreCount, 4);
        // The grid fills from the bubble's side.
        QCOMPARE(seven.imageTiles[0].left() > seven.imageTiles[1].left(), ltr);
        // The partner's grid starts on the other side than the customer's, so the same two tiles
        // compare the other way round.
        QCOMPARE(four.imageTiles[0].left() < four.imageTiles[1].left(), ltr);
        // Only pictures and files are drawn: the video is not.
        const ConversationRow *one = view->conversation()->row(view->rowOfMessage(7));
        // The video has left no trace in the row, neither as a picture nor as a file.
        QCOMPARE(int(one->images.size()), 1);
        QVERIFY(one->files.empty());
    }

    void emojiInColour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("emoji"); // the emoji runs of the text, joined by "|"
        QTest::newRow("a face") << QStringLiteral("Hi \U0001F600") << QStringLiteral("\U0001F600");
        // The heart alone can be drawn as text; the selector after it asks for the emoji form and
        // must stay in the same run, or it would be laid out apart.
        QTest::newRow("a heart with its selector") << QStringLiteral("\u2764\uFE0F thanks")
                                                   << QStringLiteral("\u2764\uFE0F");
        QTest::newRow("a skin tone") << QStringLiteral("\U0001F44D\U0001F3FD") << QStringLiteral("\U0001F44D\U0001F3FD");
        // The joiner binds the heart and the fire into a single emoji, so one run is expected and
        // not two.
        QTest::newRow("a sequence joined") << QStringLiteral("\u2764\uFE0F\u200D\U0001F525 ok")
                                           << QStringLiteral("\u2764\uFE0F\u200D\U0001F525");
        // Two regional letters make up the flag, and the digit, its selector and the enclosing key
        // make up the keycap. The blank between them belongs to neither, which gives two runs.
        QTest::newRow("a flag and a keycap") << QStringLiteral("\U0001F1EE\U0001F1F6 1\uFE0F\u20E3")
                                             << QStringLiteral("\U0001F1EE\U0001F1F6|1\uFE0F\u20E3");
        QTest::newRow("in Arabic") << QStringLiteral("\u0634\u0643\u0631\u0627 \U0001F64F")
                                   << QStringLiteral("\U0001F64F");
        // A digit can begin a keycap and an arrow can be a symbol, but here nothing turns them
        // into emoji, so no run is expected and no colour.
        QTest::newRow("digits and arrows stay text") << QStringLiteral("1 2 \u2192 3") << QString();
    }

    void emojiInColour()
    {
        QFETCH(QString, text);
        QFETCH(QString, emoji);
        ChatScreen *screen = openSeller(Json::array({message(1, false, text.toStdString(), 0)}));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        const BubbleLayout layout = view->layoutOfRow(view->rowOfMessage(1));
        // The text's layout is missing for a message without text, so it is checked before its
        // paragraphs are read.
        QVERIFY(layout.text);
        QStringList runs;
        int colourful = 0;
        for (size_t i = 0; i < layout.text->paragraphs.size(); ++i) {
            const auto &paragraph = layout.text->paragraphs[i];
            // This loop looks at the glyphs really laid out and checks the size of those from the
            // emoji font; other fonts are passed over.
            for (const QGlyphRun &run : paragraph->glyphRuns()) {
                const QRawFont font = run.rawFont();
                if (font.familyName() != QLatin1String("Noto Color Emoji"))
                    continue;
                // At the size of the bubble's text, as the composer writes it.
                QCOMPARE(qRound(font.pixelSize()), MessageBubbleWidget::kTextSize);
            }
            // The only formats in a paragraph are those of its emoji, so every range must name the
            // emoji font, and the characters it covers are collected for the comparison with the
            // expected runs.
            for (const QTextLayout::FormatRange &range : paragraph->formats()) {
                QCOMPARE(range.format.font().families().value(0), QStringLiteral("Noto Color Emoji"));
                runs << paragraph->text().mid(range.start, range.length);
            }
            // Drawn on white, the emoji bring colour; the text alone is black and grey.
            QImage picture((layout.text->size + QSizeF(4, 4)).toSize(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            painter.setPen(Qt::black);
            // Every paragraph has a shift of its own, indexed like the paragraphs; leaving it out
            // would draw the line at the wrong place, possibly outside the picture.
            paragraph->draw(&painter, QPointF(2 + layout.text->shifts[i], 2));
            painter.end();
            for (int y = 0; y < picture.height(); ++y) {
                // Black text on white has greys at its edges, with a saturation of 0, so the
                // threshold of 60 counts the emoji's pixels alone.
                for (int x = 0; x < picture.width(); ++x)
                    colourful += picture.pixelColor(x, y).hsvSaturation() > 60 ? 1 : 0;
            }
        }
        QCOMPARE(runs.join(QLatin1Char('|')), emoji);
        // The test goes both ways: text with emoji must bring more than 8 coloured pixels, and
        // text without them must not.
        QVERIFY2((colourful > 8) == !emoji.isEmpty(), qPrintable(QString::number(colourful)));
    }

    void picturesOpen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tile"); // -1: the "+n" box
        QTest::addColumn<bool>("slider");
        // A lone picture opens in the plain dialog; from two on the slider is used, of which four
        // and seven are tried here.
        QTest::newRow("one picture") << 1 << 0 << false;
        QTest::newRow("four, the third") << 4 << 2 << true;
        QTest::newRow("seven, the second") << 7 << 1 << true;
        QTest::newRow("seven, the box") << 7 << -1 << true;
    }
    void picturesOpen()
    {
        QFETCH(int, count);
        QFETCH(int, tile);
        QFETCH(bool, slider);
        ChatScreen *screen = openSeller(Json::array({message(1, false, nullptr, 0, pictures(count))}));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        const int row = view->rowOfMessage(1);
        const BubbleLayout layout = view->layoutOfRow(row);
        // A negative tile stands for the box, whose rectangle is empty unless there are more
        // pictures than tiles.
        const QRect target = tile < 0 ? layout.moreBox : layout.imageTiles[size_t(tile)];
        // The layout's rectangles belong to the row, so pointOf() turns the target into a point of
        // the viewport, where the click is sent.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->pointOf(row, target));
        QTRY_VERIFY(m_nav->topOverlay());
        if (!slider) {
            QVERIFY(qobject_cast<ImageDialog *>(m_nav->topOverlay()));
            return;
        }
        auto *opened = qobject_cast<ChattingMultiImageSlider *>(m_nav->topOverlay());
        QVERIFY(opened);
        // The slider gets all the pictures, including those hidden behind the box: seven, not the
        // four tiles.
        QCOMPARE(int(opened->images().size()), count);
        CarouselWidget *carousel = opened->carousel();
        // The slider starts at the first picture whichever tile was clicked, the third one and the
        // box included.
        QCOMPARE(carousel->currentPage(), 0);
        QVERIFY(carousel->isEndless());
        QVERIFY(!carousel->options().autoPlay);
        QCOMPARE(carousel->options().viewportFraction, 0.8);
        // A centred square of the window's room, again after the window changes size.
        QTRY_COMPARE(opened->size(), QSize(420, 420));
        m_nav->resize(700, 500);
        // The side comes from the height now: 500 less 20 above and below is 460, while the first
        // window gave its full width of 420. Centred in 700 by 500, the square begins at (700 -
        // 460) / 2 = 120 and (500 - 460) / 2 = 20.
        QTRY_COMPARE(opened->size(), QSize(460, 460));
        QTRY_COMPARE(opened->parentWidget()->geometry(), QRect(120, 20, 460, 460));
        QTest::mouseClick(opened->cancelButton(), Qt::LeftButton);
        // The overlay goes asynchronously, so its end is polled for.
        QTRY_VERIFY(!m_nav->topOverlay());
    }

    void theTimeStripOpensAndCloses()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Tap me"), message(2, true, "Or me", 1)}));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        // Long enough for the movement to be seen under way right after the click, and short
        // enough for the polling below.
        view->setStripDuration(std::chrono::milliseconds(120));
        const int row = view->rowOfMessage(1);
        const QRect bubble = view->layoutOfRow(row).bubble;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->pointOf(row, bubble));
        // The controller keeps one selected message, as text, so choosing another one replaces it
        // and two strips cannot remain open.
        QCOMPARE(chats()->selectedMessageId, QStringLiteral("1"));
        QVERIFY(view->isStripMoving());
        // This pointer is used again after the second click, which works as long as choosing a
        // message leaves the model's rows in place.
        const ConversationRow *r = view->conversation()->row(row);
        QTRY_COMPARE(view->stripHeightOf(*r), qreal(MessageBubbleWidget::kStripHeight));
        // The height can reach its goal just before the movement is marked as over, so both are
        // waited for before the layout is read.
        QTRY_VERIFY(!view->isStripMoving());
        QCOMPARE(view->layoutOfRow(row).timeStrip.height(), MessageBubbleWidget::kStripHeight);
        // Another bubble takes the time; the first one's strip closes.
        const int other = view->rowOfMessage(2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->pointOf(other, view->layoutOfRow(other).bubble));
        QCOMPARE(chats()->selectedMessageId, QStringLiteral("2"));
        // Closing runs over the same kind of movement, so the old strip's height is polled until
        // it is exactly 0 while the new one opens.
        QTRY_COMPARE(view->stripHeightOf(*r), qreal(0));
        QTRY_COMPARE(view->stripHeightOf(*view->conversation()->row(other)), qreal(MessageBubbleWidget::kStripHeight));
    }

    // The order details' delivery-man row sets the sellers' type, then opens type 0: the
    // bubbles take the delivery man's picture all the same.
    void aDeliveryMansPictureFromTheOrderDetails()
    {
        serve(Json::array({message(1, false, "On my way")}), QStringLiteral("delivery-man"), QStringLiteral("9"));
        // The chat's type says sellers and the arguments say delivery man. The message carries
        // pictures of both, so a bubble that went by the chat's type would show the shop's.
        chats()->setUserTypeIndex(1);
        ChatArgs args;
        args.id = 9;
        args.userType = 0;
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        // Row 0 is the day's heading, so the message is row 1.
        const ConversationRow *row = screen->conversation()->conversation()->row(1);
        QCOMPARE(row->partnerPicture, QStringLiteral("http://127.0.0.1:1/man.png"));
    }

    void files_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("action"); // 0 opened, 1 revealed, -1 nothing saved
        // A document goes to the program for it, whereas the script, the program and the launcher
        // in the next rows are shown in their folder and not started.
        QTest::newRow("a pdf") << "price-list.pdf" << QByteArray("%PDF-1.4\n%%EOF\n") << 200 << 0;
        QTest::newRow("a script") << "run.sh" << QByteArray("#!/bin/sh\necho hi\n") << 200 << 1;
        QTest::newRow("a program") << "setup.exe" << QByteArray("MZ\x90\0") << 200 << 1;
        QTest::newRow("a launcher") << "shop.desktop" << QByteArray("[Desktop Entry]\nExec=sh\n") << 200 << 1;
        // The body of a failed answer must not be saved as if it were the file.
        QTest::newRow("gone") << "lost.pdf" << QByteArray("{\"message\":\"Not found\"}") << 404 << -1;
    }
    void files()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, action);
        m_backend.on("GET", kUploads + key, [body, status](const RecordedRequest &) {
            return FakeResponse::text(body, status, "application/octet-stream");
        });
        QList<std::pair<DesktopDownloadHelper::FileAction, QString>> handled;
        // The handler takes the place of the desktop: it notes what would have been done with
        // which path, and nothing is really opened. cleanup() removes it, since it refers to the
        // local list.
        DesktopDownloadHelper::setFileHandler([&handled](DesktopDownloadHelper::FileAction what, const QString &path) {
            handled.append({what, path});
        });
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Here", 0, Json::array({file(key.toStdString(), origin())}))}));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        const int row = view->rowOfMessage(1);
        const BubbleLayout layout = view->layoutOfRow(row);
        QCOMPARE(int(layout.fileTiles.size()), 1);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->pointOf(row, layout.fileTiles[0]));
        // One click makes one request, counted on the file's own path under the backend's address.
        QTRY_COMPARE(m_backend.countTo(kUploads + key), 1);
        // On a 404 the user gets a message, and the handler must not have been called at all, as
        // there is no file to open or reveal.
        if (action < 0) {
            QTRY_COMPARE(toast(), getTranslated("file_download_failed"));
            QVERIFY(handled.isEmpty());
            return;
        }
        QTRY_COMPARE(handled.size(), 1);
        QCOMPARE(handled.first().first,
                 action == 0 ? DesktopDownloadHelper::FileAction::open : DesktopDownloadHelper::FileAction::reveal);
        // The saved file keeps the attachment's key as its name, extension included.
        QCOMPARE(QFileInfo(handled.first().second).fileName(), key);
        // The helper chose where to save, not the test, so the file is removed by the path the
        // handler was given.
        QFile::remove(handled.first().second);
    }

    void theComposerArea()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        ChatComposerArea *area = screen->composerArea();
        // Nothing held: no tint, no previews.
        QVERIFY(!area->isTinted());
        QVERIFY(!area->imagePreview()->isVisible());
        QVERIFY(!area->filePreview()->isVisible());
        // Six pictures: the taller area and the note, character for character.
        holdPictures(6);
        // Picking changes the area at once, so there is no polling between the pick and these
        // checks.
        QVERIFY(area->isTinted());
        QVERIFY(area->imagePreview()->isVisible());
        QCOMPARE(area->imagePreview()->height(), 110);
        // The six pictures are held although the limit is five; the note tells it and send() is
        // what refuses. The blanks and the quotes are part of the comparison.
        QCOMPARE(area->imageNote()->text(),
                 QStringLiteral("• ") + getTranslated("can_not_select_more_than") + QStringLiteral(" 5 'files'    "));
        // The size limit's note is asked for directly, without having to pick pictures that exceed
        // 25 MB.
        QCOMPARE(ChatComposerArea::limitNoteText(false, true),
                 QStringLiteral(" • ") + getTranslated("total_images_size_can_not_be_more_than") + QStringLiteral(" 25 MB  "));
        // The thumbnails load their pictures after they appear, so the loaded state is waited for
        // before they are removed again.
        QTRY_VERIFY(std::all_of(area->thumbnails().cbegin(), area->thumbnails().cend(),
                                [](const HeldPictureThumbnail *t) { return t->isLoaded(); }));
        // Removing pictures: the last one gone hides the preview and the tint.
        for (int i = 0; i < 6; ++i)
            area->thumbnails().first()->removeButton()->click();
        // The list of thumbnails was fetched anew for each click, because a removal changes it;
        // the first one is clicked six times until none is left.
        QVERIFY(chats()->pickedImages.isEmpty());
        QVERIFY(!area->imagePreview()->isVisible());
        QVERIFY(!area->isTinted());
        // Files show on their own row, hidden while a send runs.
        QFile doc(m_dir->path() + QStringLiteral("/quote.pdf"));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write(QByteArray(2048, 'x'));
        doc.close();
        // The file picker's answer is a list of paths with the one document in it, which the next
        // pick takes.
        m_picker->fileAnswers = {{doc.fileName()}};
        chats()->pickOtherFile(false);
        QVERIFY(area->filePreview()->isVisible());
        QCOMPARE(area->fileTiles().size(), 1);
        QCOMPARE(area->fileTiles().first()->width(), 180);
        // A picture joins the held file, so the checks during the send can tell the two previews
        // apart.
        holdPictures(1);
        m_backend.on("POST", kSend + "seller", [](const RecordedRequest &) {
            FakeResponse response = FakeResponse::json(Json{{"message", "sent"}});
            response.held = true;
            return response;
        });
        auto sending = screen->send();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // While the send runs the three parts differ: the file row is hidden, the picture preview
        // stays, and the tint is gone.
        QVERIFY(!area->filePreview()->isVisible());
        QVERIFY(area->imagePreview()->isVisible());
        QVERIFY(!area->isTinted());
        m_backend.releaseHeld();
        QCoro::waitFor(std::move(sending));
        // The end of the send and the reload after it are both awaited, and then the file and the
        // picture must be gone for good and not just hidden.
        QTRY_VERIFY(!chats()->isLoading);
        QVERIFY(!area->filePreview()->isVisible());
        QVERIFY(!area->imagePreview()->isVisible());
    }

    void theComposer()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        ChatComposer *composer = screen->composer();
        QCOMPARE(composer->emojiButton()->toolTip(), QStringLiteral("Emoji"));
        QCOMPARE(composer->attachButton()->toolTip(), QStringLiteral("Attachments"));
        QCOMPARE(composer->imagesButton()->toolTip(), QStringLiteral("Images"));
        QCOMPARE(composer->field()->placeholderText(), getTranslated("send_a_message"));
        // Enter makes a new line; five lines show four and scroll.
        composer->field()->setFocus();
        QTest::keyClicks(composer->field(), QStringLiteral("one"));
        QTest::keyClick(composer->field(), Qt::Key_Return);
        QCOMPARE(composer->field()->toPlainText(), QStringLiteral("one\n"));
        QCOMPARE(m_backend.countTo(kSend + "seller"), 0);
        // The text "one" and the empty line after it make two shown lines; the field grows with
        // the breaks.
        QCOMPARE(composer->shownLines(), 2);
        composer->field()->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
        // Five lines are cut to four shown and the rest is scrolled to, so a long message cannot
        // push the conversation away.
        QCOMPARE(composer->shownLines(), 4);
        QCOMPARE(composer->field()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        composer->field()->setPlainText(QStringLiteral("1"));
        // The height goes back down when the text gets shorter; it does not stay at the largest
        // size reached.
        QCOMPARE(composer->shownLines(), 1);
        composer->field()->setPlainText(QStringLiteral("Hi \U0001F600 \u2764\uFE0F"));
        // Giving the emoji their font must not change the text, or what is sent would differ from
        // what was typed.
        QCOMPARE(composer->field()->toPlainText(), QStringLiteral("Hi \U0001F600 \u2764\uFE0F"));
        // Pending layout and paint events are handled before the grab, so the picture shows the
        // new text.
        QCoreApplication::processEvents();
        const QImage grabbed = composer->field()->viewport()->grab().toImage();
        int colourful = 0;
        for (int y = 0; y < grabbed.height(); ++y)
            for (int x = 0; x < grabbed.width(); ++x)
                colourful += grabbed.pixelColor(x, y).hsvSaturation() > 60 ? 1 : 0;
        // Emoji in colour, as in the bubbles.
        QVERIFY2(colourful > 8, qPrintable(QString::number(colourful)));
    }

    // The composer's three buttons name themselves with the same English words on either
    // page, also after the language changes under them.
    void theComposersTooltipsReadAlike_data()
    {
        QTest::addColumn<int>("language"); // position in AppConstants::languages
        // Position 0 is Arabic and 1 English, and the test reaches the other one as 1 - language.
        // A different order of the languages would need these rows changed.
        QTest::newRow("ar") << 0;
        QTest::newRow("en") << 1;
    }

    void theComposersTooltipsReadAlike()
    {
        QFETCH(int, language);
        LocalizationController *localization = runController<LocalizationController>();
        // A failed check returns from the slot at once. The guard puts English back on that way
        // too, so the tests after this one do not compare Arabic texts.
        const auto restore = qScopeGuard([localization] {
            localization->setLanguage(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        });
        localization->setLanguage(AppConstants::languages[language].locale());
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        ChatComposer *composer = screen->composer();
        // The texts are read from the buttons at each call, so the second comparison sees what the
        // language change left there.
        const auto tooltips = [composer] {
            return QStringList{composer->emojiButton()->toolTip(), composer->attachButton()->toolTip(),
                               composer->imagesButton()->toolTip()};
        };
        const QStringList words{QStringLiteral("Emoji"), QStringLiteral("Attachments"), QStringLiteral("Images")};
        QCOMPARE(tooltips(), words);
        // The language changes while the screen is open, so this checks the update of existing
        // buttons and not their creation.
        localization->setLanguage(AppConstants::languages[1 - language].locale());
        QCOMPARE(tooltips(), words);
    }

    void theEmojiPanel()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        QPlainTextEdit *field = screen->composer()->field();
        field->setFocus();
        // The field must really have the focus first; otherwise the check that opening the panel
        // takes it away would prove nothing.
        QTRY_VERIFY(field->hasFocus());
        QTest::mouseClick(screen->composer()->emojiButton(), Qt::LeftButton);
        QVERIFY(screen->isEmojiShown());
        QVERIFY(screen->emojiPanel()->isVisible());
        // The panel's height is fixed, and the field has lost the focus, so typing and choosing
        // emoji do not go on side by side.
        QCOMPARE(screen->emojiPanel()->height(), 250);
        QVERIFY(!field->hasFocus());
        // A click in the field closes it.
        QTest::mouseClick(field->viewport(), Qt::LeftButton);
        QVERIFY(!screen->isEmojiShown());
        // Back closes the panel first, then the screen.
        QTest::mouseClick(screen->composer()->emojiButton(), Qt::LeftButton);
        QVERIFY(screen->isEmojiShown());
        // The first back is used up by the panel and reports true, and the screen stays on top;
        // the second one leaves the screen.
        QVERIFY(m_nav->handleBack());
        QVERIFY(!screen->isEmojiShown());
        QCOMPARE(m_nav->topPage(), screen);
        QVERIFY(m_nav->handleBack());
        // The screen may be destroyed by now, so its pointer is only compared and not used.
        QTRY_VERIFY(m_nav->topPage() != screen);
    }

    // The panel's emoji are drawn ahead on a thread of their own, the page on show
    // first; what that thread draws is the emoji (in colour, at the size asked), and a
    // panel that goes stops it.
    void emojiAreDrawnAhead()
    {
        // Group 1 is the one the panel shows as page 2, since page 0 holds the recent emoji.
        const EmojiGroup &people = EmojiCatalogue::instance().groups().at(1);
        QStringList page;
        for (const EmojiEntry &entry : people.entries)
            page << entry.emoji;
        {
            // A size no panel uses: nothing is drawn at it yet.
            constexpr int kSize = 23;
            // What is drawn is kept by emoji, size and pixel ratio. This check makes sure that the
            // pictures found later come from the thread started here.
            QVERIFY(!EmojiGlyphs::isDrawn(page.first(), kSize, 1.0));
            EmojiGlyphs::Ahead ahead(kSize, 1.0);
            ahead.append(page.mid(0, 40));
            // These five lie outside the 40 appended above, so prefer() must add emoji to the work
            // and not just reorder it.
            ahead.prefer(page.mid(100, 5));
            QTRY_VERIFY_WITH_TIMEOUT(ahead.isIdle(), 20000);
            for (const QString &emoji : page.mid(0, 40) + page.mid(100, 5)) {
                QVERIFY(EmojiGlyphs::isDrawn(emoji, kSize, 1.0));
                // Being marked as drawn is not enough: the picture is fetched at the same size and
                // ratio and its pixels are looked at.
                const QImage picture = EmojiGlyphs::picture(emoji, kSize, 1.0);
                QCOMPARE(picture.size(), QSize(kSize, kSize));
                // Coloured, not an empty square nor a grey outline.
                bool coloured = false;
                for (int y = 0; y < picture.height() && !coloured; ++y)
                    for (int x = 0; x < picture.width() && !coloured; ++x) {
                        const QColor pixel = picture.pixelColor(x, y);
                        // The pixel must be nearly opaque as well as saturated, so a faint edge
                        // does not pass for colour. One such pixel is enough and ends both loops.
                        coloured = pixel.alpha() > 200 && pixel.hsvSaturation() > 60;
                    }
                QVERIFY2(coloured, qPrintable(emoji));
            }
        }
        {
            // Asked for everything and let go at once: it ends after the one it draws.
            EmojiGlyphs::Ahead ahead(29, 1.0);
            // The whole group is asked for, and the object is destroyed at the end of this block,
            // long before the work could be done.
            ahead.append(page);
        }
        // The last emoji was not drawn, so the destructor gave up the remaining work and did not
        // finish it first.
        QVERIFY(!EmojiGlyphs::isDrawn(page.last(), 29, 1.0));
        // The panel of a conversation draws its pages ahead.
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        const qreal ratio = screen->emojiPanel()->devicePixelRatioF();
        // The ratio has to be the panel's own, because a picture drawn for another ratio does not
        // count. The last emoji of the page is the one waited for, as it comes late.
        QTRY_VERIFY_WITH_TIMEOUT(EmojiGlyphs::isDrawn(page.last(), EmojiPanel::kGlyph, ratio), 30000);
    }

    void emojiGoesInAtTheCursor()
    {
        QPlainTextEdit field;
        field.setPlainText(QStringLiteral("ab"));
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(1);
        // textCursor() returns a copy, so the moved cursor has to be set back to have an effect.
        field.setTextCursor(cursor);
        // The x makes "axb" with the cursor at 2. It is an edit of its own, which the undo below
        // must leave alone.
        field.insertPlainText(QStringLiteral("x")); // typing before it
        auto settings = std::make_shared<SettingsStore>(m_dir->path() + QStringLiteral("/emoji.ini"));
        EmojiPanel panel(settings);
        panel.setTarget(&field);
        panel.choose(QStringLiteral("👍🏽"));
        QCOMPARE(field.toPlainText(), QStringLiteral("ax👍🏽b"));
        // The emoji is two code points and four UTF-16 units, so the cursor moves from 2 to 6,
        // behind the whole emoji and not into the middle of it.
        QCOMPARE(field.textCursor().position(), 2 + int(QStringLiteral("👍🏽").size()));
        // One undo takes the emoji away as a whole, and the x typed before it stays.
        field.undo();
        QCOMPARE(field.toPlainText(), QStringLiteral("axb"));
    }

    void emojiSearchAndRecents()
    {
        const QString path = m_dir->path() + QStringLiteral("/emoji.ini");
        {
            // The first panel and its store end with this block, so the second pair can learn
            // about the choice from the file alone.
            auto settings = std::make_shared<SettingsStore>(path);
            EmojiPanel panel(settings);
            // The recents are the first page and the one a new panel shows; with nothing chosen
            // yet its label is there in place of emoji.
            QCOMPARE(panel.currentPage(), 0);
            QVERIFY(panel.emptyLabel()->isVisibleTo(&panel));
            QCOMPARE(panel.emptyLabel()->text(), QStringLiteral("No Recents"));
            panel.searchField()->setText(QStringLiteral("thumbs"));
            // The search starts from the empty recents page and still finds the emoji, so it looks
            // through the catalogue and not just the page on show.
            QVERIFY(panel.gridModel()->emoji().contains(QStringLiteral("👍")));
            panel.searchField()->clear();
            // A right click shows the skin tones; one of them goes in.
            panel.showPage(2);
            // indexOf gives -1 when the emoji is not on the page, which the next check catches
            // before the position is used.
            const int wave = int(panel.gridModel()->emoji().indexOf(QStringLiteral("👋")));
            QVERIFY(wave >= 0);
            QVERIFY(panel.openTones(wave));
            QCOMPARE(panel.toneButtons().size(), 6);
            // Of the six buttons the first is the plain emoji and the five tones follow from light
            // to dark, so position 3 is the medium tone that the second panel finds below.
            panel.toneButtons().at(3)->click();
            QVERIFY(!panel.tonePopup());
            // Written out now, so the file is complete when the second store reads it.
            settings->sync();
        }
        auto settings = std::make_shared<SettingsStore>(path);
        EmojiPanel again(settings);
        // The recent emoji is the chosen tone and not the plain wave, and it appears once.
        QCOMPARE(again.gridModel()->emoji(), QStringList{QStringLiteral("👋🏽")});
        QVERIFY(!again.emptyLabel()->isVisibleTo(&again));
    }

    // A right click or a long press on an emoji with skin tones shows them; a short
    // press puts the emoji in.
    void tonesByRightClickOrLongPress()
    {
        QPlainTextEdit field;
        EmojiPanel panel(std::make_shared<SettingsStore>(m_dir->path() + QStringLiteral("/tones.ini")));
        panel.setTarget(&field);
        panel.resize(420, EmojiPanel::kHeight);
        panel.show();
        // The panel is a window of its own here; it must be exposed before positions are measured
        // and mouse events sent.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        panel.showPage(2);
        QListView *grid = panel.grid();
        const QModelIndex wave = panel.gridModel()->index(int(panel.gridModel()->emoji().indexOf(QStringLiteral("👋"))));
        QVERIFY(wave.isValid());
        // The emoji has to be scrolled into view first, since its rectangle is used as the place
        // to click in the viewport.
        grid->scrollTo(wave);
        const QPoint at = grid->visualRect(wave).center();
        QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, at);
        QVERIFY(panel.tonePopup());
        QCOMPARE(panel.toneButtons().size(), 6);
        // Opening the tones puts nothing in; that happens when an emoji is chosen.
        QVERIFY(field.toPlainText().isEmpty());
        panel.closeTones();
        // With one millisecond the press counts as long almost at once, so the test need not hold
        // it for the usual time.
        panel.setLongPressDuration(std::chrono::milliseconds(1));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(panel.tonePopup());
        // The release belongs to the long press that opened the tones, so it must not also count
        // as a click and put the plain emoji in.
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(field.toPlainText().isEmpty());
        panel.closeTones();
        // A full minute makes sure that the click below counts as short even on a very slow
        // machine.
        panel.setLongPressDuration(std::chrono::milliseconds(60000));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(field.toPlainText(), QStringLiteral("👋"));
        QVERIFY(!panel.tonePopup());
    }

    void theEmojiList()
    {
        const EmojiCatalogue &catalogue = EmojiCatalogue::instance();
        QCOMPARE(int(catalogue.groups().size()), 9);
        QCOMPARE(catalogue.groups().front().name, QStringLiteral("Smileys & Emotion"));
        QCOMPARE(catalogue.groups().back().name, QStringLiteral("Flags"));
        for (const EmojiGroup &group : catalogue.groups())
            QVERIFY(group.name != QLatin1String("Component"));
        // The total counts the skin tones too, not just the entries, as the comparison by group
        // does at the end of this test.
        QCOMPARE(catalogue.count(), 3655);
        // Looking up a toned emoji gives the entry of its plain form, so a name and the other
        // tones can be found from either one.
        const EmojiEntry *thumbs = catalogue.entryOf(QStringLiteral("👍🏽"));
        QVERIFY(thumbs);
        QCOMPARE(thumbs->emoji, QStringLiteral("👍"));
        QCOMPARE(thumbs->name, QStringLiteral("thumbs up"));
        // The counts of Unicode's own list, group by group, where the system has it.
        QFile source(QStringLiteral("/usr/share/unicode/emoji/emoji-test.txt"));
        // Without the system's list the rest is skipped, while the checks above have already run.
        // Where it is installed, it must be of the same Unicode version as the catalogue, or the
        // counts differ.
        if (!source.open(QIODevice::ReadOnly))
            QSKIP("emoji-test.txt is not installed");
        QMap<QString, int> expected;
        QString group;
        for (const QByteArray &line : source.readAll().split('\n')) {
            // The prefix has 9 characters, and what follows is the group's name. Subgroup lines
            // begin differently and fall through to the next test, which passes over them as
            // comments.
            if (line.startsWith("# group: "))
                group = QString::fromUtf8(line.mid(9)).trimmed();
            else if (!line.startsWith('#') && line.contains("; fully-qualified") && group != QLatin1String("Component"))
                ++expected[group];
        }
        for (const EmojiGroup &g : catalogue.groups()) {
            int count = 0;
            // An entry stands for itself and its tones, so a hand with five tones counts as 6,
            // matching its 6 lines in the list.
            for (const EmojiEntry &entry : g.entries)
                count += 1 + int(entry.tones.size());
            // A group the list does not know gives 0 here, so a misspelt group name fails too.
            QCOMPARE(count, expected.value(g.name));
        }
    }

    void theCallButton_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("dialled") << true;
        QTest::newRow("no program for it") << false;
    }
    void theCallButton()
    {
        QFETCH(bool, opens);
        QList<QUrl> opened;
        // The handler receives the address in place of the desktop, and its result tells the
        // screen whether a program took it. It refers to the local list, so cleanup() has to
        // remove it.
        UrlOpener::setHandler([&opened, opens](const QUrl &url) {
            opened << url;
            return opens;
        });
        serve(Json::array({message(1, false, "On my way")}), QStringLiteral("delivery-man"), QStringLiteral("3"));
        ChatArgs args;
        args.id = 3;
        // Markup in a name must appear as it is written; the label's text is compared with the
        // same characters below.
        args.name = QStringLiteral("<b>x</b>");
        args.isCallButtonExist = true;
        args.phone = QStringLiteral("+9647701112233");
        // The arguments give no partner type, so the chat's type 0 leads to the delivery man's
        // conversation served above.
        chats()->setUserTypeIndex(0);
        ChatScreen *screen = open(args);
        QVERIFY(screen);
        QCOMPARE(screen->nameLabel()->text(), QStringLiteral("<b>x</b>"));
        QVERIFY(screen->callButton());
        QTest::mouseClick(screen->callButton(), Qt::LeftButton);
        // One click opens exactly one address: the phone number behind the tel scheme, with its
        // plus sign kept.
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("tel:+9647701112233"))});
        if (opens)
            QVERIFY(toast().isEmpty());
        else
            QCOMPARE(toast(), getTranslated("could_not_launch") + QLatin1Char(' ')
                                  + TextDirection::leftToRight(QStringLiteral("tel:+9647701112233")));
    }

    void noCallButtonForASeller()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "Hi")}));
        QVERIFY(screen);
        // Without the opener asking for it the button does not exist at all, so code that uses it
        // has to check for null.
        QVERIFY(!screen->callButton());
        QCOMPARE(screen->nameLabel()->text(), QStringLiteral("Nadir"));
    }

    void aBubbleOffersCopy()
    {
        ChatScreen *screen = openSeller(Json::array({message(1, false, "<i>Copy</i> me\nplease")}));
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        const int row = view->rowOfMessage(1);
        // The menu belongs to the caller, so the unique_ptr deletes it at the end of the test.
        std::unique_ptr<QMenu> menu(view->menuAt(view->pointOf(row, view->layoutOfRow(row).bubble)));
        QVERIFY(menu);
        // The action is found by its object name, which does not change with the language as its
        // text does.
        QAction *copy = menu->findChild<QAction *>(QStringLiteral("copyMessage"));
        QVERIFY(copy);
        QCOMPARE(copy->text(), getTranslated("copy"));
        copy->trigger();
        // The copy is the raw message: the tags stay as characters and the line break is kept.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("<i>Copy</i> me\nplease"));
        // This point lies on no bubble, so no menu is offered; the null result must be expected by
        // callers.
        QVERIFY(!view->menuAt(QPoint(2, 2)));
    }

    // A reload takes in what changed and keeps the rest: an equal conversation keeps
    // every row's laid-out height, a message whose text changed is laid out anew with
    // its new text (the others keep theirs), and a window of the conversation that slid
    // (the oldest message gone, a new one at the end) moves the rows it kept.
    void aReloadRedrawsWhatChanged_data()
    {
        QTest::addColumn<QString>("change");
        // Taking the count as an upper limit lets the view lay out fewer rows than that without
        // failing.
        QTest::addColumn<int>("relaidOut"); // rows whose height is laid out anew at most
        QTest::newRow("the same") << QStringLiteral("same") << 0;
        QTest::newRow("a text changed") << QStringLiteral("text") << 1;
        // The new message, the one before it (now joined below) and the new first one
        // (no longer joined above).
        QTest::newRow("slid by one") << QStringLiteral("slid") << 3;
    }
    void aReloadRedrawsWhatChanged()
    {
        QFETCH(QString, change);
        QFETCH(int, relaidOut);
        Json messages = Json::array();
        // Every fourth message is the customer's own, so the conversation has bubbles joined with
        // their neighbours and bubbles standing alone.
        for (int i = 1; i <= 40; ++i)
            messages.push_back(message(i, i % 4 == 0, "Message number " + std::to_string(i), i));
        ChatScreen *screen = openSeller(messages);
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        // Laid out at the width the scroll bar leaves (its coming narrows the rows).
        view->doItemsLayout();
        view->doItemsLayout();
        const int rows = view->conversation()->rowCount();
        // Every row has a known height before the reload, so a height missing afterwards must come
        // from the reload.
        QCOMPARE(view->bubbles()->knownHeights(), rows);
        if (change == QLatin1String("text")) {
            // The list counts from 0 and the ids from 1, so element 19 is message 20.
            messages[19]["message"] = "Written anew, longer than it was before";
        } else if (change == QLatin1String("slid")) {
            // One message goes and one comes, so the count stays at 40. A view that compared sizes
            // alone would take this for no change.
            messages.erase(messages.begin());
            messages.push_back(message(41, true, "The newest", 45));
        }
        serve(messages);
        // A reset would throw away every row with its height, so the reload has to change the rows
        // in place.
        QSignalSpy resets(view->conversation(), &QAbstractItemModel::modelReset);
        QCoro::waitFor(chats()->getMessageList(4, 1, false, 1));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(view->conversation()->rowCount(), rows);
        // With 40 messages and one heading there are 41 rows. For the slid conversation at least
        // 41 - 3 = 38 heights must have been kept.
        QVERIFY2(view->bubbles()->knownHeights() >= rows - relaidOut, qPrintable(QString::number(rows - view->bubbles()->knownHeights())));
        for (int row = 0; row < rows; ++row) {
            const ConversationRow *shown = view->conversation()->row(row);
            QVERIFY(shown);
            // A day's heading has no bubble and no text layout, so it is passed over.
            if (shown->kind != ConversationRow::Kind::message)
                continue;
            const BubbleLayout layout = view->layoutOfRow(row);
            QVERIFY(layout.text);
            // A kept layout must belong to the row's present text. This catches heights and
            // layouts that stayed with a position after the rows had moved.
            QCOMPARE(layout.text->source, shown->text());
        }
        if (change == QLatin1String("text"))
            QCOMPARE(view->conversation()->row(view->rowOfMessage(20))->text(),
                     QStringLiteral("Written anew, longer than it was before"));
        if (change == QLatin1String("slid")) {
            // The message that slid out is no longer found and gives -1; the new one is in the
            // last row.
            QCOMPARE(view->rowOfMessage(1), -1);
            QCOMPARE(view->rowOfMessage(41), rows - 1);
        }
    }

    // A reload of a long conversation makes its rows beside the event loop: until they
    // are made the rows shown stay as they were; then they are the conversation's rows
    // (the new message at the end, the rest kept in place, no reset), the distance from
    // the bottom is kept, and of two reloads in a row the later one's rows are shown.
    void aLongConversationsReloadKeepsItsRowsUntilTheNewOnesAreMade_data()
    {
        QTest::addColumn<int>("reloads");
        QTest::newRow("one reload") << 1;
        QTest::newRow("a reload superseded") << 2;
    }
    void aLongConversationsReloadKeepsItsRowsUntilTheNewOnesAreMade()
    {
        QFETCH(int, reloads);
        // Twenty messages above the limit make sure that the reload's rows are made aside and not
        // at once.
        const int count = int(ConversationView::kRowsAside) + 20;
        Json messages = Json::array();
        for (int i = 1; i <= count; ++i)
            messages.push_back(message(i, i % 3 == 0, "Message number " + std::to_string(i), i));
        ChatScreen *screen = openSeller(messages);
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        // The first load leaves nothing pending, so a rebuild seen later belongs to the reloads
        // below.
        QVERIFY(!view->isRebuilding());
        QScrollBar *bar = view->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        // Scrolled 400 pixels up from the end, so that keeping the distance can be told from
        // simply staying at the bottom.
        bar->setValue(bar->maximum() - 400);
        // A copy, because the model's own list is replaced once the new rows are there.
        const std::vector<ConversationRow> before = view->conversation()->rows();
        QSignalSpy resets(view->conversation(), &QAbstractItemModel::modelReset);
        for (int k = 1; k <= reloads; ++k) {
            // Each reload adds one message, so the result of the second contains one row more than
            // the first and the two can be told apart.
            messages.push_back(message(count + k, true, "Newer number " + std::to_string(k), count + k));
            serve(messages);
            QCoro::waitFor(chats()->getMessageList(4, 1, false, 1));
            // The controller has the new messages as soon as the load ends; only the view is
            // behind.
            QCOMPARE(chats()->allMessages.size(), count + k);
        }
        // Taken in by the controller, not yet by the view: what shows is what showed (the
        // first reload's rows may have come while the second was awaited, and on a busy
        // machine the second's too: the wait turns the event loop the rows are made on).
        QVERIFY(reloads > 1 || view->isRebuilding());
        // With a single reload the old rows must still be on show, as nothing has turned the event
        // loop since the load was awaited.
        if (reloads == 1) {
            QCOMPARE(view->conversation()->rows().size(), before.size());
            QCOMPARE(view->rowOfMessage(count + 1), -1);
        }
        // As long as rows are being made, the latest message must not be visible; a half-taken
        // conversation would show it too early.
        if (view->isRebuilding())
            QCOMPARE(view->rowOfMessage(count + reloads), -1);
        QTRY_VERIFY(!view->isRebuilding());
        QCOMPARE(resets.count(), 0);
        // The expected rows are made directly from the controller's messages, for the sellers'
        // type 1, and compared one by one with what the view took in.
        const std::vector<ConversationRow> expected = ConversationModel::rowsOf(*chats(), 1);
        const std::vector<ConversationRow> &shown = view->conversation()->rows();
        QCOMPARE(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i)
            QVERIFY2(shown[i].drawsAs(expected[i]), qPrintable(QString::number(i)));
        // The newest message of the last reload is at the end, so rows from an earlier, superseded
        // reload have not overwritten it.
        QCOMPARE(view->rowOfMessage(count + reloads), int(shown.size()) - 1);
        QCOMPARE(view->distanceFromBottom(), 400);
        // The view knows its distance at once, but the scroll bar may follow with the next layout,
        // so it is polled.
        QTRY_COMPARE(bar->maximum() - bar->value(), 400);
    }

    // Many messages open at the newest; the distance from the bottom stays through
    // redraws and a width change.
    void theDistanceFromTheBottomStays()
    {
        Json messages = Json::array();
        // Seven minutes apart, the 200 messages span 1400 minutes and end at 09:20 UTC on the next
        // day, so the rows have more than one heading.
        for (int i = 1; i <= 200; ++i)
            messages.push_back(message(i, i % 3 == 0, "Message number " + std::to_string(i), i * 7));
        ChatScreen *screen = openSeller(messages);
        QVERIFY(screen);
        ConversationView *view = screen->conversation();
        QScrollBar *bar = view->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        bar->setValue(bar->maximum() - 300);
        QCOMPARE(view->distanceFromBottom(), 300);
        // Opening this message's time strip makes the conversation taller while the distance from
        // the bottom has to stay.
        chats()->toggleOnClickMessage(QStringLiteral("150"));
        QTRY_VERIFY(!view->isStripMoving());
        QTRY_COMPARE(bar->maximum() - bar->value(), 300);
        m_nav->resize(700, 760);
        // The wider viewport is waited for first; otherwise the old layout would pass the next
        // check before the rows were wrapped anew.
        QTRY_COMPARE(view->viewport()->width() > 500, true);
        // Other line breaks change the total height, so the bar's value and its maximum both move
        // and only their difference may be compared.
        QTRY_COMPARE(bar->maximum() - bar->value(), 300);
    }
};

// As the class sits in this source file, its moc output is included after it below.
QORVEL_TEST_MAIN(TestChatScreen)
#include "tst_chat_screen.moc"
