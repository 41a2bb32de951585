// A conversation end to end: the program's own registry and routes against the sample
// shop. The sample customer signs in, opens the inbox from the dashboard and Nadir
// Electronics' long conversation at its newest message, writes "مرحبا 👋" with the emoji
// panel, attaches two pictures and sends; the message and the shop's answer show. The
// shop's chat button opens the same conversation again.
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/screens/inbox_screen.h"
#include "features/chat/widgets/chat_composer_area.h"
#include "features/chat/widgets/chat_item_widget.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/chat/widgets/conversation_view.h"
#include "features/chat/widgets/emoji_panel.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/shop/screens/shop_screen.h"
#include "features/shop/shop_routes.h"
#include "features/shop/widgets/shop_info_widget.h"

#include "review_test_setup.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

class ChatConversationSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerConfig, registerCataloguePictures, registerShopSellers, registerCatalogueLists,
                                registerAuth, registerChat}};
    QTemporaryDir m_dir;

    ChatController *chats() const { return runController<ChatController>(); }
    ChatScreen *shownChat() const { return qobject_cast<ChatScreen *>(m_sample.navigator()->topPage()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        QVERIFY(m_sample.openWindow(QSize(420, 860)));
    }

    void cleanupTestCase() { m_sample.closeWindow(); }

    void writeSendAndSeeTheAnswer()
    {
        const ResponseModel signedIn = QCoro::waitFor(
            runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        auto *dashboard = m_sample.top<DashBoardScreen>();
        QVERIFY(dashboard);
        dashboard->setPage(1);
        auto *inbox = qobject_cast<InboxScreen *>(dashboard->tabScreen(1));
        QVERIFY(inbox);
        QTRY_COMPARE_WITH_TIMEOUT(inbox->state(), InboxScreen::State::list, 10000);
        QTest::mouseClick(inbox->tabs()->tab(1), Qt::LeftButton);
        ChatItemWidget *nadir = nullptr;
        QTRY_VERIFY((nadir = [inbox]() -> ChatItemWidget * {
            for (ChatItemWidget *row : inbox->rows())
                if (row->values().partnerId == 1)
                    return row;
            return nullptr;
        }()));
        QTest::mouseClick(nadir, Qt::LeftButton);
        ChatScreen *chat = shownChat();
        QVERIFY(chat);
        QTRY_COMPARE_WITH_TIMEOUT(chat->state(), ChatScreen::State::messages, 15000);
        QCOMPARE(chats()->allMessages.size(), 3000);
        ConversationView *view = chat->conversation();
        // Opened at the newest message: the bottom end.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        const int last = view->conversation()->rowCount() - 1;
        QVERIFY(view->viewport()->rect().intersects(view->rowRect(last)));
        // Far fewer rows than widgets: one list, painted.
        QVERIFY(view->findChildren<QWidget *>().size() < 20);

        // "مرحبا " typed, then 👋 from the panel (found by its name).
        QPlainTextEdit *field = chat->composer()->field();
        // Typed key by key (the letters are not ASCII: each key event carries its text).
        for (const QChar c : QStringLiteral("مرحبا "))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::mouseClick(chat->composer()->emojiButton(), Qt::LeftButton);
        QVERIFY(chat->emojiPanel()->isVisible());
        chat->emojiPanel()->searchField()->setText(QStringLiteral("waving hand"));
        QListView *grid = chat->emojiPanel()->grid();
        QTRY_VERIFY(grid->model()->rowCount() > 0);
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("👋"));
        const QRect cell = grid->visualRect(grid->model()->index(0, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(field->toPlainText(), QStringLiteral("مرحبا 👋"));

        // Two pictures.
        auto picker = std::make_shared<AnsweringPicker>();
        QStringList pictures;
        for (int i = 0; i < 2; ++i) {
            QImage image(120, 90, QImage::Format_RGB32);
            image.fill(i == 0 ? QColor(0x1B, 0x5B, 0x70) : QColor(0xC9, 0xAE, 0x53));
            pictures << m_dir.path() + QStringLiteral("/photo-%1.png").arg(i);
            QVERIFY(image.save(pictures.last()));
        }
        picker->manyAnswers = {pictures};
        chats()->setPicker(picker);
        QTest::mouseClick(chat->composer()->imagesButton(), Qt::LeftButton);
        QCOMPARE(chat->composerArea()->thumbnails().size(), 2);

        QTest::mouseClick(chat->composer()->sendButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/chat/send-message/seller")), 1, 15000);
        // The conversation reloads: its newest 3,000 messages, the two new ones last.
        QTRY_COMPARE_WITH_TIMEOUT(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/chat/get-messages/seller/1")),
                                  2, 15000);
        QTRY_VERIFY(!chats()->isLoading);
        QCOMPARE(chats()->allMessages.size(), 3000);
        QCOMPARE(field->toPlainText(), QString());
        QVERIFY(chats()->pickedImages.isEmpty());
        const ChatRecords::Message &mine = chats()->allMessages.at(2998);
        QCOMPARE(mine.message.value_or(QString()), QStringLiteral("مرحبا 👋"));
        QCOMPARE(mine.sentByCustomer, std::optional<bool>(true));
        QCOMPARE(int(mine.attachment.value_or(std::vector<ChatRecords::Attachment>()).size()), 2);
        const ChatRecords::Message answer = chats()->allMessages.at(2999);
        QCOMPARE(answer.sentBySeller, std::optional<bool>(true));
        QVERIFY(!answer.message.value_or(QString()).isEmpty());
        // Both at the bottom of the list, in view, once the list has taken the answer in
        // (its rows are made over turns of the event loop).
        QTRY_VERIFY_WITH_TIMEOUT(!view->isRebuilding(), 15000);
        const int answerRow = view->rowOfMessage(*answer.id);
        QCOMPARE(answerRow, view->conversation()->rowCount() - 1);
        QTRY_VERIFY(view->viewport()->rect().intersects(view->rowRect(answerRow)));

        // The shop's chat button opens the same conversation.
        m_sample.navigator()->pop();
        TopSellerProductArgs shop;
        shop.sellerId = 1;
        shop.name = QStringLiteral("Nadir Electronics");
        m_sample.navigator()->pushNamed(ShopRoutes::topSellerProduct, shop);
        auto *shopScreen = qobject_cast<TopSellerProductScreen *>(m_sample.navigator()->topPage());
        QVERIFY(shopScreen);
        shopScreen->header()->chatButton()->click();
        QTRY_VERIFY(shownChat());
        QTRY_COMPARE_WITH_TIMEOUT(shownChat()->state(), ChatScreen::State::messages, 15000);
        QCOMPARE(chats()->allMessages.size(), 3000);
        QCOMPARE(chats()->allMessages.last().id, answer.id);
        QCOMPARE(shownChat()->partnerType(), 1);
    }
};

QORVEL_TEST_MAIN(ChatConversationSampleTest)
#include "tst_chat_conversation_sample.moc"
