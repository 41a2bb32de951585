// The instalment pages offscreen against a fake backend: the list's states and cards,
// a plan's page and its ways back, the offer's card on its own and in the cart sheet,
// and the pages a message opens.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/elided_label.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/installment/controllers/installment_controller.h"
#include "features/installment/installment_routes.h"
#include "features/installment/screens/installment_details_screen.h"
#include "features/installment/screens/installment_list_screen.h"
#include "features/installment/widgets/installment_parts.h"
#include "features/installment/widgets/installment_product_card.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/cart_bottom_sheet_widget.h"
#include "features/product_details/widgets/quantity_button.h"
#include "helper/fire_and_forget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "push_notification/notification_destination.h"
#include "utill/app_constants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Lets Json travel through QVariant, which the data tables of summary() and aPlanThatCannotBeHad()
// need. The macro specialises a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(Json)

namespace {

// The list's path. A single plan is answered under the same path followed by its id, which
// servePlan() registers with a wildcard.
const QString kList = QStringLiteral("/api/v1/customer/installments");

// Marks an answer to be kept back until releaseHeld(), so that a test can look at a page while its
// request is still under way.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// The due date is built from the number: payment 2 falls on 2026-02-01. Since the month is a fixed
// 0 and the number, only 1 to 9 give a proper date.
Json payment(qint64 number, qint64 amount, const char *status)
{
    return Json{{"number", number}, {"due_date", "2026-0" + std::to_string(number) + "-01"}, {"amount", amount},
                {"status", status}};
}

// A plan as the backend sends it. The order id is 1000 plus the id, so plan 5 has order 1005, and
// the remaining amount is the total less the paid one, 400 - 100 = 300 by default. The schedule
// stays the same whatever is passed as paid or total, and next_installment is left out for the
// tests to add.
Json plan(qint64 id, const char *status = "active", qint64 paid = 100, qint64 total = 400)
{
    return Json{{"id", id},
                {"order_id", 1000 + id},
                {"status", status},
                {"base_price", 360},
                {"percentage", "12.5"},
                {"total_price", total},
                {"months", 4},
                {"paid_amount", paid},
                {"remaining_amount", total - paid},
                {"caption", "Four payments"},
                {"schedule", Json::array({payment(1, 100, "paid"), payment(2, 100, "overdue"), payment(3, 100, "pending"),
                                          payment(4, 100, "pending")})}};
}

// The amounts are fixed and don't follow the percentage or the months passed in. They agree with
// each other for 10 % and 3 months: 1000 + 100 = 1100, paid as 366 + 366 + 368, with the last
// payment taking up what the division leaves over.
InstallmentPreview offer(const QString &percentage, qint64 months, std::optional<QString> caption,
                         bool available = true)
{
    InstallmentPreview p;
    p.available = available;
    p.percentage = percentage;
    p.months = months;
    p.base_price = 1000;
    p.markup_amount = 100;
    p.total_price = 1100;
    p.monthly_amount = 366;
    p.final_installment_amount = 368;
    p.caption = std::move(caption);
    return p;
}

// The expected amounts go through the program's own converter, so the comparisons follow whichever
// currency is being shown.
QString money(qint64 amount) { return PriceConverter::convertPrice(Money(amount)); }

} // namespace

// Each test first tells the fake backend what to answer, then opens a page and waits for its
// state. The controllers can outlast a page, so init() clears the instalment data they may still
// hold, and cleanup() lets running loads finish before the navigator goes.
class TestInstallmentScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Set by init() and deleted by cleanup(), so it is usable only within a test function.
    Navigator *m_nav = nullptr;

    InstallmentController *installments() const { return runController<InstallmentController>(); }
    // Only stores a token; no login request is made. That is enough for the pages to treat the
    // person as signed in.
    void signIn() const
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    // A later call for the same path takes the place of the earlier answer, which the tests use to
    // change the list between two loads.
    void servePlans(const Json &plans) { m_backend.onJson("GET", kList, Json{{"data", plans}}); }
    // The same body is given for every plan id, which aPlanThatCannotBeHad() uses to answer with
    // the wrong plan. The lambda copies its values because it runs long after this function has
    // returned.
    void servePlan(const Json &answer, int status = 200)
    {
        m_backend.on("GET", kList + QStringLiteral("/*"),
                     [answer, status](const RecordedRequest &) { return FakeResponse::json(answer, status); });
    }
    // Gives null when the page on top is not the list, so callers can check the route and the page
    // at once.
    InstallmentListScreen *openList()
    {
        m_nav->pushNamed(InstallmentRoutes::list);
        return qobject_cast<InstallmentListScreen *>(m_nav->topPage());
    }
    InstallmentDetailsScreen *openPlan(qint64 id, bool fromNotification = false)
    {
        m_nav->pushNamed(InstallmentRoutes::details, InstallmentDetailsArgs{id, fromNotification});
        return qobject_cast<InstallmentDetailsScreen *>(m_nav->topPage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        // A fixed size, because the empty list's gap and the width of a status are checked as
        // shares of it.
        m_nav->resize(400, 700);
        m_nav->show();
        signIn();
        // Without this, plans left by the test before could be shown at once, and the spinner that
        // listStates() expects would not appear.
        installments()->forgetSignedOutPersonsData();
    }

    void cleanup()
    {
        // Loads still under way have to end before the page they belong to is deleted. An answer
        // that a test holds back must therefore be released by that test, or this wait runs out.
        QTRY_VERIFY(!installments()->isAgreementListLoading && !installments()->isAgreementLoading);
        delete m_nav;
        // The key is cleared after the navigator is gone, so that it starts unset for the next
        // one.
        navigatorKey.reset();
    }

    // ---- the list ----

    void listStates()
    {
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"data", Json::array({plan(1), plan(2, "completed", 400)})}}));
        });
        InstallmentListScreen *screen = openList();
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->title(), getTranslated("my_installments"));
        // Nothing yet: the spinner.
        QCOMPARE(screen->state(), InstallmentListScreen::State::loading);
        // The request has to have reached the backend first: releasing earlier would find nothing
        // held, and the answer would then stay back.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
        QCOMPARE(screen->cards().size(), 2);
        QCOMPARE(screen->cards().at(0)->orderLabel()->text(), getTranslated("order") + QStringLiteral(" #") + TextDirection::isolate(QStringLiteral("1001")));
        QCOMPARE(screen->cards().at(1)->statusBadge()->text(), InstallmentLook::statusText(QStringLiteral("completed")));

        // A refresh keeps the cards while it runs.
        QList<InstallmentAgreementCard *> before = screen->cards();
        // The next answer has a different plan and a different count, so old and new cards can't
        // be confused.
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"data", Json::array({plan(3)})}}));
        });
        screen->pullToRefresh()->start();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QVERIFY(installments()->isAgreementListLoading);
        QCOMPARE(screen->state(), InstallmentListScreen::State::list);
        // Compares the pointers, so the cards must be the same objects and not equal ones built
        // again.
        QCOMPARE(screen->cards(), before);
        m_backend.releaseHeld();
        QTRY_COMPARE(screen->cards().size(), 1);
        QCOMPARE(screen->cards().first()->plan().id, qint64(3));

        // A failed refresh keeps them too.
        m_backend.onJson("GET", kList, Json{{"message", "down"}}, 500);
        // The page looks the same before and after a failed refresh, so the signal is the only
        // sign that it has ended. The spy has to exist before the refresh starts, or the signal
        // could be missed.
        QSignalSpy loaded(screen, &ListPageFrame::loaded);
        screen->pullToRefresh()->start();
        QVERIFY(loaded.wait());
        QCOMPARE(screen->cards().size(), 1);
    }

    void emptyListStandsSomeWayDown()
    {
        servePlans(Json::array());
        InstallmentListScreen *screen = openList();
        // Attached after the page has opened, which is early enough because the answer arrives
        // only once the event loop runs in wait().
        QSignalSpy loaded(screen, &ListPageFrame::loaded);
        QVERIFY(loaded.wait());
        QCOMPARE(screen->state(), InstallmentListScreen::State::empty);
        QCOMPARE(screen->emptyLabel()->text(), getTranslated("no_installments_found"));
        QTRY_VERIFY(screen->emptyLabel()->isVisible());
        const int gap = screen->emptyGap();
        // The share of the height is cut to whole pixels, so the expected value needs the same
        // cast.
        QCOMPARE(gap, int(screen->height() * InstallmentListScreen::kEmptyGapShare));
        // The icon stands below the gap, the text under it.
        const QWidget *icon = screen->emptyView()->findChild<QLabel *>(QStringLiteral("emptyIcon"));
        // Retried because the geometry is set only when the layout has run. The position counts
        // from the top of the view around the icon.
        QTRY_COMPARE(icon->geometry().top(), gap);
        QVERIFY(screen->emptyLabel()->geometry().top() > icon->geometry().bottom());
        // A refresh from the empty view.
        servePlans(Json::array({plan(1)}));
        // Pulling to refresh must work without a single card on the page, and the state has to
        // change from empty to list by itself.
        screen->pullToRefresh()->start();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
    }

    void aGuestIsAskedToSignIn()
    {
        // The page starts out with a signed-in person's plan, so that there is something to
        // disappear when the sign-in ends.
        servePlans(Json::array({plan(1)}));
        InstallmentListScreen *screen = openList();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
        // The sign-in ends under the page (a 401 elsewhere): the plans go with it.
        runController<AuthController>()->clearSharedData();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::guest);
        // The plans must go from the controller as well, not just from view, since another page
        // could read them from there.
        QVERIFY(installments()->agreementList.empty());
        QVERIFY(screen->notLoggedIn()->isVisible());
        QVERIFY(!screen->refreshButton()->isVisible());
        // A guest's page asks for nothing.
        m_backend.clearRequests();
        m_nav->pop();
        openList();
        QCOMPARE(m_backend.countTo(kList), 0);
    }

    void progress_data()
    {
        QTest::addColumn<qint64>("paid");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qreal>("fraction");
        // The fraction is paid / total: 100 / 400 gives 0.25. The other rows are its limits: 500 /
        // 400 would be 1.25 and is held at 1, -5 / 400 is held at 0, and a total of 0, which can't
        // be divided by, counts as 0.
        QTest::newRow("a quarter") << qint64(100) << qint64(400) << 0.25;
        QTest::newRow("total 0: empty") << qint64(100) << qint64(0) << 0.0;
        QTest::newRow("overpaid: full") << qint64(500) << qint64(400) << 1.0;
        QTest::newRow("below 0: empty") << qint64(-5) << qint64(400) << 0.0;
    }

    void progress()
    {
        QFETCH(qint64, paid);
        QFETCH(qint64, total);
        QFETCH(qreal, fraction);
        servePlans(Json::array({plan(1, "active", paid, total)}));
        InstallmentListScreen *screen = openList();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
        QCOMPARE(screen->cards().first()->progressBar()->fraction(), fraction);
    }

    void theNextPaymentOnlyWhenThereIsOne()
    {
        Json next = plan(1);
        // The amount of 125 differs from the schedule's 100 on purpose of the check: the label can
        // only show it if it reads next_installment and not the schedule.
        next["next_installment"] = payment(2, 125, "overdue");
        Json none = plan(2);
        // A text where a payment's record is expected must be read as no payment, without the plan
        // itself being dropped.
        none["next_installment"] = "none";
        servePlans(Json::array({next, none}));
        InstallmentListScreen *screen = openList();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
        const InstallmentAgreementCard *withNext = screen->cards().at(0);
        QVERIFY(withNext->divider());
        QCOMPARE(withNext->nextPaymentLabel()->text(),
                 getTranslated("next_installment") + QStringLiteral(": ") + money(125)
                     + QStringLiteral(" - ") + TextDirection::isolate(QStringLiteral("2026-02-01")));
        const InstallmentAgreementCard *without = screen->cards().at(1);
        // The divider belongs to the payment line: both are there or neither is.
        QVERIFY(!without->divider());
        QVERIFY(!without->nextPaymentLabel());
        // Amounts: total, paid, remaining.
        QStringList amounts;
        for (const InstallmentAmountLabel *amount : withNext->amounts())
            amounts << amount->text();
        // Total 400, paid 100 and remaining 300, in the order in which the card lays them out.
        QCOMPARE(amounts, (QStringList{money(400), money(100), money(300)}));
    }

    void statusColours_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QColor>("plan");
        QTest::addColumn<QColor>("payment");
        // Each status is tried both as a plan's and as a payment's. The same word can give two
        // colours: "completed" is green only for a plan, "paid" only for a payment, and "overdue"
        // is red only for a payment. A status outside a function's own set gets the default
        // 0x0D5670.
        QTest::newRow("active") << "active" << QColor(0x0D5670) << QColor(0x0D5670);
        QTest::newRow("completed") << "completed" << QColor(0x15803D) << QColor(0x0D5670);
        QTest::newRow("cancelled") << "cancelled" << QColor(0xB91C1C) << QColor(0x0D5670);
        QTest::newRow("paid") << "paid" << QColor(0x0D5670) << QColor(0x15803D);
        QTest::newRow("overdue") << "overdue" << QColor(0x0D5670) << QColor(0xB91C1C);
        QTest::newRow("pending") << "pending" << QColor(0x0D5670) << QColor(0x0D5670);
        QTest::newRow("unknown") << "frozen" << QColor(0x0D5670) << QColor(0x0D5670);
    }

    void statusColours()
    {
        QFETCH(QString, status);
        QFETCH(QColor, plan);
        QFETCH(QColor, payment);
        QCOMPARE(InstallmentLook::planColour(status), plan);
        QCOMPARE(InstallmentLook::paymentColour(status), payment);
        // getTranslated() gives the key back when it has no text, which is how a missing
        // translation is recognised in the comparison that follows. The raw key itself must never
        // reach the screen.
        const QString key = QStringLiteral("installment_status_") + status;
        // A status the program has no text for shows as it came.
        QCOMPARE(InstallmentLook::statusText(status), getTranslated(key) == key ? status : getTranslated(key));
        QVERIFY(InstallmentLook::statusText(status) != key);
    }

    // ---- a plan's page ----

    void aCardOpensItsPlan()
    {
        // Two answers are needed: the card is built from the list, and the page it opens asks for
        // the plan by its id.
        servePlans(Json::array({plan(7)}));
        servePlan(plan(7));
        InstallmentListScreen *screen = openList();
        QTRY_COMPARE(screen->state(), InstallmentListScreen::State::list);
        QTest::mouseClick(screen->cards().first(), Qt::LeftButton);
        auto *details = qobject_cast<InstallmentDetailsScreen *>(m_nav->topPage());
        QVERIFY(details);
        QCOMPARE(details->args().id, qint64(7));
        // A card must not mark its page as opened from a message, because the back key acts on
        // that mark when the page stands alone.
        QVERIFY(!details->args().fromNotification);
        QCOMPARE(details->appBar()->title(), getTranslated("installment_details"));
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        QCOMPARE(details->rows().size(), 4);
        QCOMPARE(details->scheduleHeading()->text(), getTranslated("payment_schedule"));
        // Index 1 is payment number 2, which the sample schedule has as overdue, so its text and
        // its colour must both say so.
        QCOMPARE(details->rows().at(1)->statusLabel()->text(), InstallmentLook::statusText(QStringLiteral("overdue")));
        QCOMPARE(details->rows().at(1)->colour(), QColor(0xB91C1C));
        QCOMPARE(details->rows().at(0)->numberLabel()->text(), QStringLiteral("1"));
        QCOMPARE(details->rows().at(0)->amountLabel()->text(), money(100));
        QCOMPARE(details->rows().at(0)->dueDateLabel()->text(), QStringLiteral("2026-01-01"));
        // Back from the list's plan: the list.
        QVERIFY(details->handleBack());
        QTRY_COMPARE(m_nav->topPage(), screen);
    }

    void summary_data()
    {
        QTest::addColumn<Json>("percentage");
        QTest::addColumn<Json>("caption");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("shownCaption");
        // In the last column "-" stands for no caption label at all. Percentages that are numbers
        // lose their trailing zeros, and other text is shown unchanged. A caption of nothing but
        // white space is left out, while " Note " keeps its spaces here, unlike on the offer's
        // card, which trims them.
        QTest::newRow("10.0 is 10") << Json("10.0") << Json("Note") << "10" << "Note";
        QTest::newRow("12.50 is 12.5") << Json("12.50") << Json(" Note ") << "12.5" << " Note ";
        QTest::newRow("a number given as one") << Json(7.25) << Json(nullptr) << "7.25" << "-";
        QTest::newRow("a text that is no number") << Json("about 9") << Json("   ") << "about 9" << "-";
        QTest::newRow("a blank caption") << Json("0") << Json("\t \n") << "0" << "-";
    }

    void summary()
    {
        QFETCH(Json, percentage);
        QFETCH(Json, caption);
        QFETCH(QString, terms);
        QFETCH(QString, shownCaption);
        Json answer = plan(5);
        // The two fields are replaced with raw JSON, so a row can send a number or null where the
        // sample plan has text.
        answer["percentage"] = percentage;
        answer["caption"] = caption;
        servePlan(answer);
        InstallmentDetailsScreen *details = openPlan(5);
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        InstallmentSummary *summary = details->summary();
        QCOMPARE(summary->orderLabel()->text(), getTranslated("order") + QStringLiteral(" #") + TextDirection::isolate(QStringLiteral("1005")));
        // For the row with 12.50 this reads "12.5% - 4 months", with only the percentage wrapped
        // as left-to-right.
        QCOMPARE(summary->termsLabel()->text(),
                 TextDirection::leftToRight(terms + QLatin1Char('%')) + QStringLiteral(" - 4 ") + getTranslated("months"));
        QCOMPARE(summary->captionLabel() ? summary->captionLabel()->text() : QStringLiteral("-"), shownCaption);
        QStringList amounts;
        for (const InstallmentAmountLabel *amount : summary->amounts())
            amounts << amount->text();
        // Four amounts, one more than on a list card: the base price of 360 comes first, then
        // total, paid and remaining.
        QCOMPARE(amounts, (QStringList{money(360), money(400), money(100), money(300)}));
    }

    void aPlanThatCannotBeHad_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("status");
        // Three kinds of failure end in the same state: an error status, a successful answer of
        // the wrong shape, and a well-formed plan whose id is 6 where 5 was asked for.
        QTest::newRow("not found") << Json{{"message", "Not found"}} << 404;
        QTest::newRow("a list") << Json::array({plan(5)}) << 200;
        // An answer for another plan is not this page's plan.
        QTest::newRow("another plan") << plan(6) << 200;
    }

    void aPlanThatCannotBeHad()
    {
        QFETCH(Json, answer);
        QFETCH(int, status);
        servePlan(answer, status);
        InstallmentDetailsScreen *details = openPlan(5);
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::notFound);
        QCOMPARE(details->notFoundLabel()->text(), getTranslated("installment_not_found"));
        QVERIFY(details->rows().isEmpty());
    }

    void anotherPlansPageShowsTheSpinnerFirst()
    {
        // The id is taken from the last part of the path, so each page gets its own plan. Only
        // plan 2 is held back, which leaves time to look at its page before the answer comes.
        m_backend.on("GET", kList + QStringLiteral("/*"), [](const RecordedRequest &r) {
            const qint64 id = r.path.section(QLatin1Char('/'), -1).toLongLong();
            return id == 2 ? held(FakeResponse::json(plan(2))) : FakeResponse::json(plan(id));
        });
        InstallmentDetailsScreen *first = openPlan(1);
        QTRY_COMPARE(first->state(), InstallmentDetailsScreen::State::plan);
        InstallmentDetailsScreen *second = openPlan(2);
        // The controller has just loaded plan 1 for the page beneath. The new page must compare
        // ids and show the spinner, not the plan that happens to be there.
        QCOMPARE(second->state(), InstallmentDetailsScreen::State::loading);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(second->state(), InstallmentDetailsScreen::State::plan);
        // Back on the first page: it never draws the second plan, and loads its own again.
        QVERIFY(second->handleBack());
        QTRY_COMPARE(m_nav->topPage(), first);
        QTRY_COMPARE(first->state(), InstallmentDetailsScreen::State::plan);
        // The controller keeps one current plan for all pages. It held plan 2 a moment ago, so an
        // id of 1 shows that the first page has loaded its own again.
        QCOMPARE(installments()->currentAgreement->id, qint64(1));
    }

    void waysBack_data()
    {
        QTest::addColumn<bool>("fromNotification");
        QTest::addColumn<bool>("pageBeneath");
        QTest::addColumn<bool>("appBar");
        QTest::addColumn<QString>("topAfter");
        // With a page beneath, every way back leads to it. Alone on the window, a page from a
        // message goes to the dashboard either way, while a card's page does so only from the app
        // bar and stays where it is on the back key.
        QTest::newRow("message, alone, back key") << true << false << false << "DashBoardScreen";
        QTest::newRow("message, alone, app bar") << true << false << true << "DashBoardScreen";
        QTest::newRow("message over a page, back key") << true << true << false << "Beneath";
        QTest::newRow("message over a page, app bar") << true << true << true << "Beneath";
        QTest::newRow("a card's, alone, back key held") << false << false << false << "InstallmentDetailsScreen";
        QTest::newRow("a card's, alone, app bar") << false << false << true << "DashBoardScreen";
        QTest::newRow("a card's over the list") << false << true << false << "Beneath";
    }

    void waysBack()
    {
        QFETCH(bool, fromNotification);
        QFETCH(bool, pageBeneath);
        QFETCH(bool, appBar);
        QFETCH(QString, topAfter);
        servePlan(plan(5));
        // A plain widget is enough here, since only its route name is looked at afterwards.
        // Without it the plan's page is the only one on the navigator.
        if (pageBeneath)
            m_nav->push(new QWidget, QStringLiteral("Beneath"));
        InstallmentDetailsScreen *details = openPlan(5, fromNotification);
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        if (appBar)
            details->appBar()->goBack();
        else
            QTest::keyClick(details, Qt::Key_Escape);
        QTRY_COMPARE(m_nav->topRouteName(), topAfter);
        // One page is left in every case: the dashboard takes the place of the plan's page instead
        // of lying on top of it, and the held page simply stays.
        QTRY_COMPARE(m_nav->depth(), 1);
    }

    void aMessageOpensItsPage_data()
    {
        QTest::addColumn<std::optional<qint64>>("planId");
        // The id decides the page: with one the message opens that plan, without one it opens the
        // list.
        QTest::newRow("with a plan") << std::optional<qint64>(12);
        QTest::newRow("without") << std::optional<qint64>();
    }

    void aMessageOpensItsPage()
    {
        QFETCH(std::optional<qint64>, planId);
        servePlans(Json::array({plan(12)}));
        servePlan(plan(12));
        NotificationBody body;
        body.type = QStringLiteral("installment_due");
        body.installmentId = planId;
        const std::optional<NotificationDestination> destination = NotificationDestination::of(body);
        QVERIFY(destination);
        // The destination only makes the page and names its route; putting it on the navigator is
        // done here.
        QWidget *page = destination->createPage();
        m_nav->push(page, destination->screen);
        if (planId) {
            auto *details = qobject_cast<InstallmentDetailsScreen *>(page);
            QVERIFY(details);
            QCOMPARE(details->args().id, qint64(12));
            // This mark is what lets the back key leave the page further down, although nothing
            // lies beneath it.
            QVERIFY(details->args().fromNotification);
            QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
            // Alone on the window: back leads to a fresh dashboard.
            QTest::keyClick(details, Qt::Key_Escape);
            QTRY_COMPARE(m_nav->topRouteName(), StartRoutes::dashboard);
        } else {
            auto *list = qobject_cast<InstallmentListScreen *>(page);
            QVERIFY(list);
            QTRY_COMPARE(list->state(), InstallmentListScreen::State::list);
        }
    }

    void aStatusTakesAtMostItsShareInTwoLines()
    {
        Json answer = plan(5);
        // A status without a translation is shown as it came, so a long sentence can be used to
        // test the limits of the label.
        answer["schedule"] = Json::array({payment(1, 100, "awaiting the bank's confirmation of the transfer for days")});
        servePlan(answer);
        InstallmentDetailsScreen *details = openPlan(5);
        QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
        const InstallmentScheduleRow *row = details->rows().first();
        QTRY_VERIFY(row->statusLabel()->isVisible());
        QTRY_VERIFY(row->statusLabel()->width() <= int(m_nav->window()->width() * InstallmentScheduleRow::kStatusShare));
        // Two lines of the label's own font, with 2 pixels to spare.
        QVERIFY(row->statusLabel()->height() <= QFontMetrics(row->statusLabel()->font()).lineSpacing() * 2 + 2);
        // The amount is never cut; the date is, with an ellipsis, when it must be.
        QCOMPARE(row->amountLabel()->text(), money(100));
    }

    // ---- the offer's card ----

    // A currency chosen with a view of plans open writes its amounts again where they
    // stand, those inside sentences whole: the list's cards, a plan's page, the offer.
    void aCurrencyChoiceRewritesTheAmounts_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("the list's cards") << "list";
        QTest::newRow("a plan's page") << "plan";
        QTest::newRow("the offer's card") << "offer";
    }

    void aCurrencyChoiceRewritesTheAmounts()
    {
        QFETCH(QString, view);
        // Dollars have to be in force before a view is built, because its first texts are the
        // starting point for the comparisons below.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        QWidget *shown = nullptr;
        if (view == QLatin1String("list")) {
            Json next = plan(1);
            // The next payment's line holds an amount inside a sentence, which has to be rewritten
            // there without losing the words around it.
            next["next_installment"] = payment(2, 125, "pending");
            servePlans(Json::array({next, plan(2, "completed", 400)}));
            InstallmentListScreen *list = openList();
            QTRY_COMPARE(list->state(), InstallmentListScreen::State::list);
            QVERIFY(list->cards().at(0)->nextPaymentLabel());
            shown = list;
        } else if (view == QLatin1String("plan")) {
            servePlan(plan(5));
            InstallmentDetailsScreen *details = openPlan(5);
            QTRY_COMPARE(details->state(), InstallmentDetailsScreen::State::plan);
            shown = details;
        } else {
            shown = new InstallmentProductCard(offer(QStringLiteral("10.0"), 3, QStringLiteral("Pay monthly")),
                                               std::nullopt, false);
            m_nav->push(shown);
        }
        const QStringList inDollars = labelTexts(shown);
        const QStringList amounts = amountTexts(inDollars);
        // Guards the comparisons that follow: a view with hardly any amounts would pass them
        // without showing anything.
        QVERIFY2(amounts.size() >= 3, qPrintable(amounts.join(QLatin1Char('|'))));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        // The expected texts are made from the dollar texts, so the words around the amounts and
        // the order of the labels have to stay the same too.
        QCOMPARE(labelTexts(shown), writtenIn(inDollars, QStringLiteral("IQD")));
        // Looks at what is really drawn as well, since a label can hold the new text while
        // something painted still carries the old amount.
        for (const QString &text : paintedTexts(shown))
            QVERIFY2(!text.contains(QLatin1Char('$')), qPrintable(text));

        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        // Coming back must give exactly the first texts. Amounts converted from the ones last
        // shown, and not from the original values, could drift through rounding.
        QCOMPARE(labelTexts(shown), inDollars);
    }

    void anUnavailableOfferDrawsNothing_data()
    {
        QTest::addColumn<std::optional<Money>>("basePrice");
        QTest::addColumn<bool>("compact");
        QTest::newRow("full") << std::optional<Money>() << false;
        QTest::newRow("compact with a price") << std::optional<Money>(Money(300)) << true;
    }

    void anUnavailableOfferDrawsNothing()
    {
        QFETCH(std::optional<Money>, basePrice);
        QFETCH(bool, compact);
        QWidget host;
        // Everything but the availability is filled in, caption included, so only that flag can be
        // the reason for drawing nothing. The host owns the card and deletes it.
        auto *card = new InstallmentProductCard(offer(QStringLiteral("10"), 3, QStringLiteral("Note"), false), basePrice,
                                                compact, &host);
        host.show();
        QVERIFY(!card->drawsOffer());
        QVERIFY(!card->isVisible());
        // An empty size hint keeps the hidden card from claiming room in a layout.
        QCOMPARE(card->sizeHint(), QSize(0, 0));
        QVERIFY(!card->monthlyLabel());
        QVERIFY(card->findChildren<QLabel *>().isEmpty());
    }

    void theFullCard_data()
    {
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<std::optional<QString>>("caption");
        QTest::addColumn<QString>("shownCaption");
        // The caption is trimmed on this card, and "-" again stands for no caption label. A blank
        // caption and a missing one must give the same result.
        QTest::newRow("10.0 as it comes") << "10.0" << std::optional<QString>(QStringLiteral("  Pay monthly ")) << "Pay monthly";
        QTest::newRow("a blank caption") << "12.5" << std::optional<QString>(QStringLiteral(" \t ")) << "-";
        QTest::newRow("no caption") << "12.5" << std::optional<QString>() << "-";
    }

    void theFullCard()
    {
        QFETCH(QString, percentage);
        QFETCH(std::optional<QString>, caption);
        QFETCH(QString, shownCaption);
        // Without a base price the card shows the offer's amounts as they were given, so the 366
        // below is taken over and not worked out.
        InstallmentProductCard card(offer(percentage, 3, caption), std::nullopt, false);
        QVERIFY(card.drawsOffer());
        QCOMPARE(card.titleLabel()->text(), getTranslated("installment_your_order"));
        QCOMPARE(card.monthlyLabel()->text(), money(366));
        // Reads "monthly (3 months)" in English, put together from two translated words and the
        // number of months.
        QCOMPARE(card.monthsLabel()->text(),
                 getTranslated("monthly") + QStringLiteral(" (3 ") + getTranslated("months") + QLatin1Char(')'));
        QCOMPARE(card.cashPriceLabel()->text(),
                 getTranslated("cash_price") + QStringLiteral(": ") + money(1000));
        QCOMPARE(card.totalLabel()->text(),
                 getTranslated("installment_total") + QStringLiteral(": ") + money(1100));
        // The percentage as it came ("10.0" stays 10.0).
        QCOMPARE(card.noteLabel()->text(), getTranslated("installment_markup_note") + QLatin1Char(' ')
                                                + TextDirection::leftToRight(percentage + QLatin1Char('%')) + QLatin1Char(' ')
                                                + getTranslated("for") + QStringLiteral(" 3 ") + getTranslated("months")
                                                + QLatin1Char('.'));
        QCOMPARE(card.captionLabel() ? card.captionLabel()->text() : QStringLiteral("-"), shownCaption);
    }

    void theCompactCardRecomputesForItsPrice()
    {
        InstallmentProductCard card(offer(QStringLiteral("10"), 3, QStringLiteral("Note")), Money(300), true);
        QVERIFY(card.isCompact());
        // Worked out for 300 instead of the offer's 1000: 10 % adds 30, which makes 330, and a
        // third of that is 110 a month.
        QCOMPARE(card.shown().total_price, qint64(330));
        QCOMPARE(card.monthlyLabel()->text(), money(110));
        // The compact card leaves these labels out altogether; they are null and not merely
        // hidden.
        QVERIFY(!card.cashPriceLabel() && !card.totalLabel() && !card.noteLabel() && !card.captionLabel());
        card.setBasePrice(Money(100));
        // 100 with 10 % is 110, and 110 / 3 = 36.67 is cut to 36. Cutting leaves 110 - 2 * 36 = 38
        // for the last payment. The card updates in place, without being built again.
        QCOMPARE(card.monthlyLabel()->text(), money(36));
    }

    void theSheetsOfferFollowsTheQuantity()
    {
        // The price is 100 without tax or discount, so the sheet's total is simply 100 times the
        // quantity. A stock of 9 and a minimum of 1 leave room for the two steps up to 3.
        Json product = {{"id", 401},
                        {"added_by", "admin"},
                        {"user_id", 0},
                        {"name", "Lamp"},
                        {"product_type", "physical"},
                        {"unit_price", 100},
                        {"tax", 0},
                        {"tax_model", "include"},
                        {"discount", 0},
                        {"discount_type", "flat"},
                        {"current_stock", 9},
                        {"minimum_order_qty", 1},
                        {"variant_product", 1},
                        {"attributes", Json::array()},
                        {"purchase_price", 30},
                        {"request_status", 1},
                        {"shipping_cost", 0},
                        {"installment",
                         {{"available", true}, {"percentage", "10"}, {"months", 3}, {"base_price", 100},
                          {"markup_amount", 10}, {"total_price", 110}, {"monthly_amount", 36},
                          {"final_installment_amount", 38}, {"caption", "Note"}}}};
        // The record is written out as text and parsed again, because readRecord() takes the
        // program's own JSON value and not the type the tests build with.
        const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(product.dump()));
        const std::optional<ProductDetailsModel> record = readRecord<ProductDetailsModel>(doc->root());
        QVERIFY(record);
        // Gives any request for the cart an empty answer, so that the sheet's quantity starts from
        // the product and not from a line already in the cart.
        m_backend.onJson("GET", QStringLiteral("/api/v1/cart"), Json::array());
        m_nav->push(new QWidget, QStringLiteral("ProductDetails"));
        CartBottomSheetWidget *sheet = CartBottomSheetWidget::open(*record);
        QVERIFY(sheet);
        QVERIFY(qobject_cast<InstallmentProductCard *>(sheet->installmentCard()));
        QVERIFY(qobject_cast<InstallmentProductCard *>(sheet->installmentCard())->isCompact());
        QCOMPARE(qobject_cast<InstallmentProductCard *>(sheet->installmentCard())->monthlyLabel()->text(), money(36));
        QTest::mouseClick(sheet->plusButton(), Qt::LeftButton);
        QTest::mouseClick(sheet->plusButton(), Qt::LeftButton);
        QCOMPARE(sheet->quantityLabel()->text(), QStringLiteral("3"));
        // Three lamps cost 300, and 10 % brings that to 330, or 110 a month. Multiplying the first
        // monthly amount would give 3 * 36 = 108, so the offer has to be worked out from the new
        // total.
        QCOMPARE(qobject_cast<InstallmentProductCard *>(sheet->installmentCard())->shown().total_price, qint64(330));
        QCOMPARE(qobject_cast<InstallmentProductCard *>(sheet->installmentCard())->monthlyLabel()->text(), money(110));
    }
};

// The generated .moc has to come after the class, because a Q_OBJECT class declared in a .cpp file
// has no header through which its meta-object code could be built.
QORVEL_TEST_MAIN(TestInstallmentScreens)
#include "tst_installment_screens.moc"
