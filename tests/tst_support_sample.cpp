// Support tickets end to end: the program's registry and routes against the sample
// shop's accounts and tickets, from the More tab's row to a new complaint, its
// conversation and its closing; a guest is asked to sign in and nothing is sent.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/wrapping_label.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/login_screen.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/screens/add_ticket_screen.h"
#include "features/support/screens/support_conversation_screen.h"
#include "features/support/screens/support_ticket_screen.h"
#include "features/support/widgets/square_grid.h"
#include "features/support/widgets/support_ticket_reply_widget.h"
#include "features/support/widgets/support_ticket_type_widget.h"
#include "features/support/widgets/support_ticket_widget.h"
#include "helper/picture_reencoder.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// The guest case counts the requests to this path, so it must be the address the ticket list is
// fetched from; with another path the count of zero would prove nothing.
const QString kList = QStringLiteral("/api/v1/customer/support-ticket/get");
// A function and not a constant, so that TestEnv::sourceDir() is asked while a case runs and not
// during static initialisation.
QString picture() { return TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/images/catalogue/brand/aqda.png"); }
} // namespace

class SupportSampleTest : public QObject
{
    Q_OBJECT

private:
    // One fixture serves both cases: initTestCase() starts it, while the window is opened in
    // init() and closed in cleanup().
    SampleShopFixture m_sample{{registerAuth, registerCart, registerSupport}};
    // Taken again in init() after openWindow(), because a case has a window of its own.
    Navigator *m_nav = nullptr;
    // Receives the re-encoded pictures; the directory and its files go when the test object is
    // destroyed.
    QTemporaryDir m_dir;

    AuthController *auth() const { return runController<AuthController>(); }
    SupportTicketController *support() const { return runController<SupportTicketController>(); }
    // Null while another kind of page is on top, which is what lets QTRY_VERIFY wait for a page to
    // arrive.
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // Needs the dashboard on top and gives null otherwise. The same index goes to setPage() and
    // tabScreen(), so the tab shown is the one returned.
    MoreScreen *openMore()
    {
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(4);
        return qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
    }
    // Finds the row by its route, so its place in the list and its translated text don't matter.
    // Null when no row leads there; the screen passed in must not be null.
    MenuButtonWidget *supportRow(MoreScreen *more) const
    {
        for (MenuButtonWidget *row : more->helpRows())
            if (row->route() == MoreRoutes::supportTicket)
                return row;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(SampleShopFixture::english()), qPrintable(m_sample.error())); }

    // The session is cleared before the dashboard opens, so both cases begin as a guest whatever
    // the case before left behind.
    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 800)));
        m_nav = m_sample.navigator();
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestIsAskedToSignIn()
    {
        MoreScreen *more = openMore();
        QVERIFY(more && supportRow(more));
        QTest::mouseClick(supportRow(more), Qt::LeftButton);
        QTRY_VERIFY(top<SupportTicketScreen>());
        SupportTicketScreen *screen = top<SupportTicketScreen>();
        QCOMPARE(screen->state(), SupportTicketScreen::State::guest);
        QVERIFY(!screen->addBar()->isVisibleTo(screen));
        // A turn of the event loop lets a queued request go out before the count is read. Qt Test
        // runs the slots in the order they are declared, so the signed-in case can't have added to
        // this count yet.
        QCoreApplication::processEvents();
        QCOMPARE(m_sample.backend().countTo(kList), 0);
    }

    // One long case, because its steps build on each other: the ticket filed here is the one
    // opened, answered and closed below.
    void theCustomerFilesAComplaintRepliesAndClosesIt()
    {
        MoreScreen *more = openMore();
        QTest::mouseClick(more->signRow(), Qt::LeftButton);
        auto *login = top<LoginScreen>();
        QVERIFY(login);
        login->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        login->passwordField()->lineEdit()->setText(QStringLiteral("qorvel-sample"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        // Both are waited for: openMore() gives null until the dashboard is the top page again.
        QTRY_VERIFY(auth()->isLoggedIn() && top<DashBoardScreen>());

        more = openMore();
        QTest::mouseClick(supportRow(more), Qt::LeftButton);
        QTRY_VERIFY(top<SupportTicketScreen>());
        SupportTicketScreen *list = top<SupportTicketScreen>();
        // The sample account starts with five tickets; the complaint filed below makes six.
        QTRY_COMPARE(list->rows().size(), 5);

        // A complaint with a picture.
        QTest::mouseClick(list->addBar(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<SupportTicketTypeWidget *>(m_nav->topOverlay()));
        // Tile 2 is the complaint, as the new row's type label confirms further down.
        qobject_cast<SupportTicketTypeWidget *>(m_nav->topOverlay())->tiles().at(2)->click();
        QTRY_VERIFY(top<AddTicketScreen>());
        AddTicketScreen *form = top<AddTicketScreen>();
        form->subjectField()->setText(QStringLiteral("The lamp flickers"));
        form->descriptionField()->setText(QStringLiteral("It flickers when the fan is on."));
        // An index into the priority list; 1 comes back as "High" on the new row.
        support()->setSelectedPriority(1);
        const std::optional<QString> ready = PictureReencoder::toJpegIn(picture(), m_dir.path(), 40);
        QVERIFY(ready);
        support()->pickedImages << *ready;
        // The list was changed directly, so the listeners have to be told by hand before the grid
        // is read on the next line.
        support()->notifyListeners();
        // The picture's cell and the one that adds another.
        QCOMPARE(form->pictureGrid()->cells().size(), 2);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Compares pointers: the form must uncover the same list page, or the list variable would
        // no longer be the page on show.
        QTRY_VERIFY(top<SupportTicketScreen>() == list);
        QTRY_COMPARE(list->rows().size(), 6);
        SupportTicketWidget *row = list->rows().first();
        QCOMPARE(row->subjectLabel()->text(), QStringLiteral("The lamp flickers"));
        QCOMPARE(row->typeLabel()->text(), QStringLiteral("Complaint"));
        QCOMPARE(row->priorityLabel()->text(), QStringLiteral("High"));
        QVERIFY(support()->pickedImages.isEmpty());

        // Its conversation: the description with the picture, then a reply.
        Q_EMIT row->openRequested();
        QTRY_VERIFY(top<SupportConversationScreen>());
        SupportConversationScreen *chat = top<SupportConversationScreen>();
        QTRY_COMPARE(chat->messages().size(), 1);
        QVERIFY(chat->messages().first()->pictures());
        chat->textField()->setText(QStringLiteral("It also hums."));
        chat->send();
        QTRY_COMPARE(chat->messages().size(), 2);
        QCOMPARE(chat->messages().last()->messageLabel()->text(), QStringLiteral("It also hums."));
        QVERIFY(chat->messages().last()->isMe());
        // The field is emptied once the reply is in; a refused one keeps its text.
        QCOMPARE(chat->textField()->text(), QString());
        m_nav->pop();
        QTRY_VERIFY(top<SupportTicketScreen>() == list);

        // Closed from its row.
        row = list->rows().first();
        row->openPane();
        row->closeAction()->click();
        // Polled while the list may be reloading, so emptiness is tested before first(), which
        // must not be called on an empty list.
        QTRY_VERIFY(!list->rows().isEmpty() && list->rows().first()->ticket().status == QStringLiteral("close"));
        QVERIFY(!list->rows().first()->offersClose());

        // Signing out forgets the tickets, the messages and a picture picked and not sent.
        const std::optional<QString> unsent = PictureReencoder::toJpegIn(picture(), m_dir.path(), 40);
        QVERIFY(unsent);
        support()->pickedImages << *unsent;
        // Checked beforehand, so that the missing list after signing out shows it was dropped and
        // not absent all along.
        QVERIFY(support()->supportTicketList);
        // Called on the auth controller alone; the support controller has to lose its data as a
        // consequence.
        auth()->clearSharedData();
        QVERIFY(!support()->supportTicketList);
        QVERIFY(!support()->supportReplyList());
        QVERIFY(support()->pickedImages.isEmpty());
    }
};

QORVEL_TEST_MAIN(SupportSampleTest)
#include "tst_support_sample.moc"
