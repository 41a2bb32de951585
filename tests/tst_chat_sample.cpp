// The inbox end to end: the program's own registry and routes against the sample shop.
// The sample customer signs in, the dashboard's start-up brings both conversation lists,
// and the inbox tab shows the delivery men and the sellers (the shop's own
// administration, a closed shop, new messages); a tap marks a conversation seen and
// opens it. Once the sign-in ends, the tab asks the guest to sign in.
#include "app_context.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/screens/inbox_screen.h"
#include "features/chat/widgets/chat_item_widget.h"
#include "features/chat/widgets/conversation_tabview.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "common/shop/shop_closed_overlay.h"
#include "localization/language_constrants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QTest>

namespace {

// The first row whose title matches exactly is returned, or null if none does. Titles must be
// unique within the shown tab for this to pick the right row.
ChatItemWidget *rowTitled(InboxScreen *inbox, const QString &title)
{
    for (ChatItemWidget *row : inbox->rows())
        if (row->titleLabel()->text() == title)
            return row;
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the second test relies on it: it ends
// the sign-in that the first one made.
class ChatSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerConfig, registerCatalogueLists, registerAuth, registerChat}};

    ChatController *chats() const { return runController<ChatController>(); }
    InboxScreen *openInboxTab()
    {
        // Null comes back when something other than the dashboard is on top, for instance a
        // conversation that was not popped.
        auto *dashboard = m_sample.top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(1);
        return qobject_cast<InboxScreen *>(dashboard->tabScreen(1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error()));
        QVERIFY(m_sample.openWindow(QSize(420, 860)));
    }

    void cleanupTestCase() { m_sample.closeWindow(); }

    void theCustomersInbox()
    {
        // The wait turns the event loop until the login coroutine ends, so the sign-in is complete
        // before the dashboard opens and loads its lists.
        const ResponseModel signedIn = QCoro::waitFor(
            runController<SignInController>()->login(QStringLiteral("+9647801234567"), QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess);
        // As a sign-in returns to the start: the dashboard loads its start-up data.
        QVERIFY(m_sample.openDashboard(DashBoardArgs{false}));
        InboxScreen *inbox = openInboxTab();
        QVERIFY(inbox);
        // The lists come from the dashboard's start-up requests, not from opening the tab, so the
        // state is polled with a generous limit.
        QTRY_COMPARE_WITH_TIMEOUT(inbox->state(), InboxScreen::State::list, 10000);
        QCOMPARE(inbox->currentTab(), 0);
        QCOMPARE(inbox->rows().size(), 3);
        ChatItemWidget *karim = rowTitled(inbox, QStringLiteral("Karim Saadi"));
        QVERIFY(karim);
        QCOMPARE(karim->badge()->text(), QStringLiteral("2"));
        QVERIFY(karim->badge()->isVisibleTo(karim));
        QCOMPARE(karim->values().call, QStringLiteral("+9647701112233"));
        QVERIFY(rowTitled(inbox, QStringLiteral("Yousif Kamal")));

        QTest::mouseClick(inbox->tabs()->tab(1), Qt::LeftButton);
        // The chosen type changes within the click itself, so it is compared at once; the rows may
        // follow later and are polled.
        QCOMPARE(chats()->userTypeIndex, 1);
        QTRY_COMPARE(inbox->rows().size(), 7);
        ChatItemWidget *company = rowTitled(inbox, QStringLiteral("Qorvel"));
        QVERIFY(company);
        // Only the end of the address is compared, which leaves out the host in front of it.
        QVERIFY(company->values().avatar.endsWith(QLatin1String("/storage/app/public/company/fav_icon.png")));
        // The administration has partner id 0. The fallback is -1 so that a missing id fails here
        // and is not taken for it.
        QCOMPARE(company->values().partnerId.value_or(-1), 0);
        ChatItemWidget *karbala = rowTitled(inbox, QStringLiteral("Karbala Perfumes"));
        QVERIFY(karbala && karbala->values().shopClosed);
        QCOMPARE(karbala->closedOverlay()->text(), getTranslated("closed_shop_mark"));
        ChatItemWidget *hearth = rowTitled(inbox, QStringLiteral("Home & Hearth"));
        QVERIFY(hearth && hearth->values().shopClosed);
        QVERIFY(!rowTitled(inbox, QStringLiteral("Nadir Electronics"))->values().shopClosed);
        // This conversation's row shows the translated attachment text as its message line.
        QCOMPARE(rowTitled(inbox, QStringLiteral("Layla Fashion House"))->messageLabel()->text(),
                 getTranslated("sent_attachment"));

        ChatItemWidget *nadir = rowTitled(inbox, QStringLiteral("Nadir Electronics"));
        QCOMPARE(nadir->badge()->text(), QStringLiteral("3"));
        // One click has two effects: it opens the conversation with the row's id and name, and it
        // reports the conversation as seen.
        QTest::mouseClick(nadir, Qt::LeftButton);
        QCOMPARE(m_sample.navigator()->topRouteName(), ChatRoutes::chat);
        QCOMPARE(m_sample.navigator()->topPage()->property("partnerId").toLongLong(), 1);
        QCOMPARE(m_sample.navigator()->topPage()->property("name").toString(), QStringLiteral("Nadir Electronics"));
        // The request goes out asynchronously, hence the polling; the count must be exactly 1, so
        // a second report for the same tap would fail.
        QTRY_COMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/chat/seen-message/seller")), 1);
        // The shop has it seen too: a reload shows no count.
        QCoro::waitFor(chats()->getChatList(1));
        // Nadir Electronics is seller 1, the partner id checked above. The fallback of -1 makes an
        // absent count fail, since a reported 0 is expected.
        for (const ChatRecords::Chat &chat : *chats()->sellerChatModel->chat)
            if (chat.sellerId == 1)
                QCOMPARE(chat.unseenMessageCount.value_or(-1), 0);
        m_sample.navigator()->pop();
    }

    void aGuestIsInvited()
    {
        // Ending the sign-in must drop both lists at once; the next line checks this without
        // waiting, so a guest cannot see the customer's conversations.
        runController<AuthController>()->clearSharedData();
        QVERIFY(!chats()->sellerChatModel && !chats()->deliveryManChatModel);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
        // The dashboard's own requests are forgotten before the tab opens, so the count of 0 at
        // the end speaks for what the tab asks for.
        m_sample.backend().clearRequests();
        InboxScreen *inbox = openInboxTab();
        QVERIFY(inbox);
        // The guest state is there immediately, with no loading in between, while the invitation's
        // visibility is polled.
        QCOMPARE(inbox->state(), InboxScreen::State::guest);
        QTRY_VERIFY(inbox->notLoggedIn()->isVisible());
        QCOMPARE(inbox->notLoggedIn()->messageLabel()->text(), getTranslated("to_communicate_with_vendors"));
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/chat/list/seller")), 0);
    }
};

// The moc output included below needs the complete class, so it stays after it.
QORVEL_TEST_MAIN(ChatSampleTest)
#include "tst_chat_sample.moc"
