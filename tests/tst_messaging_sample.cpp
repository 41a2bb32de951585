// The notifications and the contact form end to end: the program's own registry and
// routes against the sample shop, driven from the More menu as the sample customer.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/login_screen.h"
#include "features/contact_us/screens/contact_us_screen.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/screens/notification_screen.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "features/notification/widgets/notification_item_widget.h"
#include "features/support/screens/support_ticket_screen.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

class MessagingSampleTest : public QObject
{
    Q_OBJECT

private:
    // One fixture serves the whole class. The registration functions listed here include those for
    // signing in, the notifications, the contact form and the ticket list that the walk ends on.
    SampleShopFixture m_sample{{registerAuth, registerCart, registerNotifications, registerContactUs, registerSupport}};
    Navigator *m_nav = nullptr;

    AuthController *auth() const { return runController<AuthController>(); }
    // Gives null when the page on top is of another type, so it can be polled in a QTRY macro
    // while a page change is under way.
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // Selects the fifth tab, index 4, and returns its page, or null if no dashboard is on top. A
    // result belongs to one dashboard: after signing in a new dashboard stands there, so the call
    // has to be repeated.
    MoreScreen *openMore()
    {
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(4);
        return qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
    }
    static MenuButtonWidget *rowTo(const QList<MenuButtonWidget *> &rows, const QString &route)
    {
        for (MenuButtonWidget *row : rows)
            if (row->route() == route)
                return row;
        return nullptr;
    }
    // A missing row and a hidden badge both give an empty text, so stale text in a hidden label
    // cannot pass for a count.
    static QString badgeOf(MenuButtonWidget *row)
    {
        return row && row->badgeLabel()->isVisibleTo(row) ? row->badgeLabel()->text() : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    void init()
    {
        // The window comes first because it brings the navigator. The sign-in data is cleared
        // before the dashboard opens, so the walk begins signed out.
        QVERIFY(m_sample.openWindow(QSize(420, 800)));
        m_nav = m_sample.navigator();
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void fromTheMoreMenu()
    {
        // The sample customer signs in from the More menu; the new dashboard loads the
        // notifications with the rest of the home.
        MoreScreen *more = openMore();
        QVERIFY(more);
        QTest::mouseClick(more->signRow(), Qt::LeftButton);
        auto *login = top<LoginScreen>();
        QVERIFY(login);
        login->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        login->passwordField()->lineEdit()->setText(QStringLiteral("qorvel-sample"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        // The three conditions are polled together: the login page is still on top at first, and
        // the sign-in has to be complete before the new dashboard counts.
        QTRY_VERIFY(m_nav->depth() == 1 && top<DashBoardScreen>() && auth()->isLoggedIn());
        more = openMore();
        QVERIFY(more);
        // The count arrives with a request, so the row and its badge are looked up again on each
        // poll.
        QTRY_COMPARE(badgeOf(rowTo(more->generalRows(), MoreRoutes::notification)), QStringLiteral("3"));

        // The notifications: ten of 25; an unseen one tapped opens in the sheet.
        QTest::mouseClick(rowTo(more->generalRows(), MoreRoutes::notification), Qt::LeftButton);
        auto *list = top<NotificationScreen>();
        QVERIFY(list);
        QCOMPARE(list->rows().size(), 10);
        NotificationItemWidget *unseen = nullptr;
        for (NotificationItemWidget *row : list->rows())
            if (row->showsUnseenDot() && !unseen)
                unseen = row;
        QVERIFY(unseen);
        // The id is kept because the list is searched again after the tap; the row that then shows
        // this notification need not be the same widget.
        const qint64 id = *unseen->item().id;
        // Laid out, so that the click lands on the row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTRY_VERIFY(unseen->isVisible() && unseen->height() >= 50);
        QTest::mouseClick(unseen, Qt::LeftButton);
        auto *sheet = qobject_cast<NotificationDialogWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLabel()->text(), unseen->item().title.value_or(QString()));
        // Opening the sheet marks the notification as seen, which takes the count from 3 to 2
        // after a moment.
        QTRY_COMPARE(runController<NotificationController>()->newNotificationCount(), 2);
        QTest::mouseClick(sheet->handle(), Qt::LeftButton);
        QTRY_VERIFY(!m_nav->hasOverlay());
        NotificationItemWidget *tapped = nullptr;
        // Finds the tapped notification by id, so the missing dot is checked on the right row
        // whatever the order.
        for (NotificationItemWidget *row : list->rows())
            if (row->item().id == id)
                tapped = row;
        QVERIFY(tapped && !tapped->showsUnseenDot());

        // Back on the More menu: one new notification fewer.
        QVERIFY(m_nav->handleBack());
        QTRY_VERIFY(m_nav->depth() == 1 && top<DashBoardScreen>());
        // The dashboard stayed beneath the list, so the More page obtained after signing in is
        // still valid and its badge has followed the controller.
        QTRY_COMPARE(badgeOf(rowTo(more->generalRows(), MoreRoutes::notification)), QStringLiteral("2"));

        // Contact us: a message sent lands on the ticket list; back returns to More.
        QTest::mouseClick(rowTo(more->helpRows(), MoreRoutes::contactUs), Qt::LeftButton);
        auto *form = top<ContactUsScreen>();
        QVERIFY(form);
        form->nameField()->lineEdit()->setText(QStringLiteral("Sara Ali"));
        form->emailField()->lineEdit()->setText(QStringLiteral("sara@example.com"));
        form->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        form->subjectField()->lineEdit()->setText(QStringLiteral("My parcel"));
        form->messageField()->textEdit()->setPlainText(QStringLiteral("When will it arrive?"));
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), MoreRoutes::supportTicket);
        // The customer's own tickets, loaded as the list opens.
        QTRY_VERIFY(top<SupportTicketScreen>() && top<SupportTicketScreen>()->rows().size() == 5);
        // Exactly one message may go out per click. The number must arrive as typed, without a
        // country prefix; a missing member would read as an empty text and fail the comparison.
        const QList<RecordedRequest> sent = m_sample.backend().requestsTo(QStringLiteral("/api/v1/contact-us"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json().value("mobile_number", std::string()), std::string("7801234567"));
        // Two pages are left, the dashboard and the ticket list: the form was replaced, which is
        // why a single back step reaches More.
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(m_nav->handleBack());
        QTRY_VERIFY(m_nav->depth() == 1 && top<DashBoardScreen>());
        // The same object as before, so the dashboard and its tabs survived the whole walk.
        QCOMPARE(top<DashBoardScreen>()->tabScreen(4), more);
    }
};

QORVEL_TEST_MAIN(MessagingSampleTest)
#include "tst_messaging_sample.moc"
