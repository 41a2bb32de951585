// The wallet offscreen against a fake backend: the page's opening loads, the history's
// states and rows in both languages, the offers, the card, a guest's page, the ways
// back, and the top-up: the dialog's checks, the page that takes its place, and every
// outcome of the payment in a fake window, each leaving the wallet on top under its
// result dialog.
#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/pull_to_refresh.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "data/local/settings_store.h"
#include "features/checkout/checkout_routes.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/checkout/widgets/custom_check_box_widget.h"
#include "features/checkout/widgets/order_place_dialog_widget.h"
#include "common/shimmer/transaction_shimmer.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/wallet/controllers/wallet_controller.h"
#include "features/wallet/screens/add_fund_to_wallet_screen.h"
#include "features/wallet/screens/wallet_screen.h"
#include "features/wallet/wallet_routes.h"
#include "features/wallet/widgets/add_fund_dialogue_widget.h"
#include "features/wallet/widgets/transaction_filter_bottom_sheet_widget.h"
#include "features/wallet/widgets/transaction_widget.h"
#include "features/wallet/widgets/wallet_bonus_widget.h"
#include "features/wallet/widgets/wallet_card_widget.h"
#include "features/wallet/widgets/wallet_in_app_browser.h"
#include "helper/date_converter.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "push_notification/notification_destination.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "fake_payment_browser.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

// Lets a Json value travel in a QVariant, which is how addColumn and QFETCH pass it from a data
// function to its test. The macro has to stand outside any namespace and before the first such
// use.
Q_DECLARE_METATYPE(Json)

namespace {

// The same constants register the fake answers and count the requests, so an answer and the check
// of it cannot drift apart.
const QString kList = QStringLiteral("/api/v1/customer/wallet/list");
const QString kOffers = QStringLiteral("/api/v1/customer/wallet/bonus-list");
const QString kAddFund = QStringLiteral("/api/v1/add-to-fund");
const QString kProfile = QStringLiteral("/api/v1/customer/info");

// Marks a copy of the answer to be kept back until releaseHeld() is called. Tests use it to look
// at the screen while a request is still running.
FakeResponse held(FakeResponse response)
{
    response.held = true;
    return response;
}

// A null pointer for the type, the method or the date becomes a JSON null. The tests in between
// are needed because a Json string must not be built from a null char pointer. The entry's own
// balance stays 100 whatever the amounts are, so it is no sum to rely on.
Json entry(qint64 id, double credit, double debit, double bonus, const char *type, const char *method = nullptr,
           const char *createdAt = "2026-10-30T14:20:00.000000Z")
{
    return Json{{"id", id},
                {"user_id", 3},
                {"transaction_id", "T"},
                {"credit", credit},
                {"debit", debit},
                {"admin_bonus", bonus},
                {"balance", 100},
                {"transaction_type", type ? Json(type) : Json(nullptr)},
                {"reference", nullptr},
                {"created_at", createdAt ? Json(createdAt) : Json(nullptr)},
                {"updated_at", nullptr},
                {"payment_method", method ? Json(method) : Json(nullptr)}};
}

// A negative total means as many as there are entries: two entries give 2. A test of later pages
// passes its own total, such as 24 beside ten entries, to say that more can be asked for.
Json pageOf(const Json &entries, double balance = 125.5, qint64 total = -1, int offset = 1)
{
    Json page{{"limit", 10}, {"offset", offset}, {"total_wallet_balance", balance},
              {"total_wallet_transactio", total < 0 ? qint64(entries.size()) : total}};
    page["wallet_transactio_list"] = entries;
    return page;
}

// A null end becomes a JSON null, which stands for an offer without a last day. The least top-up
// is 100 in every offer, and the sentence on the card is later searched for it.
Json offer(qint64 id, const char *type, double amount, const char *end)
{
    return Json{{"id", id},
                {"title", "Offer " + std::to_string(id)},
                {"description", "A gift"},
                {"bonus_type", type},
                {"bonus_amount", amount},
                {"min_add_money_amount", 100},
                {"max_bonus_amount", 20},
                {"end_date_time", end ? Json(end) : Json(nullptr)},
                {"is_active", true}};
}

// Formats in the currency shown at the moment of the call, so an expected text must be made after
// a currency change, not before. The amount has to be a readable number, since the parsed value is
// dereferenced unchecked.
QString money(const char *amount) { return PriceConverter::convertPrice(*Money::fromText(std::string_view(amount))); }

// Where `text` puts its character `index` on a line laid out in `direction`.
qreal xOf(const QString &text, int index, Qt::LayoutDirection direction)
{
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep an amount on one line. The width must be set before endLayout(). In
    // right-to-left text the positions count from the same left edge, so two of them can be
    // compared in either direction.
    line.setLineWidth(1000);
    layout.endLayout();
    return line.cursorToX(index);
}

// What can end a payment in these tests. The two mixed values stand for addresses that carry the
// words of two outcomes at once.
enum class Event { successPage, failPage, cancelPage, failAndCancelPage, successAndFailPage, windowClosed, back,
                   noWindow };

} // namespace

// The enum lives in the unnamed namespace, which had to be closed first because the macro cannot
// be used inside one.
Q_DECLARE_METATYPE(Event)

class TestWalletScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made anew in init() and deleted in cleanup(), so no page or overlay is carried from one test
    // to the next.
    Navigator *m_nav = nullptr;
    // The language the run started with. It is taken once, and cleanup() goes back to it.
    AppLocale m_language;
    // No test opens the real payment window: a top-up page that opens without a window
    // of the test's own gets one of these.
    std::unique_ptr<FakePaymentBrowsers> m_windows;

    WalletController *wallet() const { return runController<WalletController>(); }
    CheckoutController *checkout() const { return runController<CheckoutController>(); }
    // Gives the shared configuration itself, not a copy, so a change made through it is seen by
    // the whole program until it is put back or init() reads the fixture again.
    ConfigModel &config() const { return *runController<SplashController>()->configModel; }

    // Signing in is only a stored token here. No login request is sent, so the request counts stay
    // those of the wallet.
    void signIn() const
    {
        sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
    }
    void signOut() const { sl.get<SettingsStore>()->remove(QString::fromLatin1(AppConstants::userLoginToken)); }

    // Answers the three requests that opening the wallet makes. Without a second argument the shop
    // has no offers. A test that needs an answer held or changing by page registers that route
    // itself.
    void serve(const Json &page, const Json &bonuses = Json{{"bonus_list", Json::array()}})
    {
        m_backend.onJson("GET", kList, page);
        m_backend.onJson("GET", kOffers, bonuses);
        m_backend.onJson("GET", kProfile, Json{{"id", 3}, {"f_name", "Sara"}, {"wallet_balance", 125.5}});
    }

    // The wallet over a page below it, once its history has settled.
    WalletScreen *open(bool settle = true)
    {
        // Gives the wallet a page to go back to: the depth is 2 once it is open, and 3 with the
        // top-up page over it.
        m_nav->push(new QWidget, QStringLiteral("Below"));
        m_nav->pushNamed(WalletRoutes::wallet, WalletArgs{true});
        // Null if the wallet did not come out on top. The result of the wait is dropped on
        // purpose: after five seconds the screen is returned as it is, and the test's own checks
        // report its state. Tests that hold the history back pass false, or they would sit out the
        // whole wait.
        auto *screen = qobject_cast<WalletScreen *>(m_nav->topPage());
        if (screen && settle && !screen->isGuest())
            [[maybe_unused]] const bool settled =
                QTest::qWaitFor([screen] { return screen->historyState() != WalletScreen::History::loading; }, 5000);
        return screen;
    }

    // Goes through the card's button, as a customer would, so it needs a signed-in wallet: a
    // guest's page has no card. Null means that something other than the dialog lies on top.
    AddFundDialogueWidget *openDialog(WalletScreen *screen)
    {
        screen->card()->addButton()->click();
        return qobject_cast<AddFundDialogueWidget *>(m_nav->topOverlay());
    }

    // Called just before an action whose message is checked, so that a toast left from earlier
    // steps is not read as its result.
    void clearToasts()
    {
        m_nav->toastHost()->dismissCurrent();
        while (m_nav->toastHost()->pendingCount() > 0)
            m_nav->toastHost()->dismissCurrent();
    }

    // Null both when there is no overlay and when another one is on top, so waiting for it waits
    // for the result dialog in particular.
    OrderPlaceDialogWidget *resultDialog() const { return qobject_cast<OrderPlaceDialogWidget *>(m_nav->topOverlay()); }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running first, because the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // The controllers outlive the navigator. That is why the rest of this function also clears
        // what they remember.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 800);
        m_nav->show();
        // In place before the test body runs, so that even a test that forgets about payments
        // meets a fake window.
        m_windows = std::make_unique<FakePaymentBrowsers>();
        // Only the first test finds it empty. Later ones keep the language stored then, whatever a
        // failed test may have left behind.
        if (m_language.languageCode.isEmpty())
            m_language = runController<LocalizationController>()->locale();
        // The shop's configuration as the fixture has it: top-ups on, three gateways.
        runController<SplashController>()->configModel =
            readRecord<ConfigModel>(JsonValue(FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"))));
        QVERIFY(runController<SplashController>()->configModel);
        signIn();
        // Without this the last test's history would already be there when the wallet opens, and a
        // wait for a model would end before the new answer came. The offers are dropped on a line
        // of their own, since their placeholder shows only until a first model exists.
        wallet()->forgetSignedOutPersonsData();
        wallet()->walletBonusModel.reset();
        // The top-up dialog shares the checkout's gateway choice, so it too goes back to none; -1
        // is the index for that.
        checkout()->resetPaymentMethod();
        checkout()->setDigitalPaymentMethodName(-1, QString());
        InAppPaymentBrowser::setExitDelay(std::chrono::milliseconds(0));
    }

    void cleanup()
    {
        // A top-up still running would otherwise finish after its pages are deleted. A test that
        // holds the answer back must therefore release it before it ends.
        QTRY_VERIFY(!wallet()->isAddingFund);
        if (runController<LocalizationController>()->locale().languageCode != m_language.languageCode)
            runController<LocalizationController>()->setLanguage(m_language);
        // The order matters: the pages go first, then the key that leads to the navigator, and
        // last the fake windows, which the pages may still be using while they are taken down.
        delete m_nav;
        navigatorKey.reset();
        m_windows.reset();
    }

    // ---- opening ----

    void openingAsksForTheProfileTheOffersAndAllEntries()
    {
        serve(pageOf(Json::array()));
        // Another filter is chosen first, so that index 0 and "all" further down can only come
        // from the opening itself.
        wallet()->setSelectedFilterType(QStringLiteral("Order refund"), 5);
        // This request has to be over before the record is cleared, or it could be counted as one
        // of the opening's.
        QTRY_VERIFY(wallet()->transactionModel);
        m_backend.clearRequests();
        WalletScreen *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->title(), getTranslated("wallet"));
        QCOMPARE(m_backend.countTo(kProfile), 1);
        QCOMPARE(m_backend.countTo(kOffers), 1);
        const QList<RecordedRequest> asked = m_backend.requestsTo(kList);
        // Exactly one, so the opening must not load once for the reset filter and once more for
        // the page.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(QStringLiteral("transaction_type")), QStringLiteral("all"));
        QCOMPARE(asked.first().queryValue(QStringLiteral("offset")), QStringLiteral("1"));
        QCOMPARE(wallet()->selectedFilterIndex, 0);
        QCOMPARE(static_cast<QAbstractButton *>(screen->filterSelector())->text(), getTranslated("all"));
        QCOMPARE(screen->historyTitle()->text(), getTranslated("wallet_history"));
    }

    void aGuestAsksNothing()
    {
        // Undoes the sign-in from init(). It has to happen before the wallet opens, because the
        // page is then built for a guest.
        signOut();
        m_backend.clearRequests();
        WalletScreen *screen = open();
        QVERIFY(screen);
        QVERIFY(screen->isGuest());
        // Requests put off to the next turn of the event loop get their chance here; without it a
        // count of 0 would prove little.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.requests().size(), 0);
        QCOMPARE(screen->historyState(), WalletScreen::History::guest);
        QVERIFY(screen->guestView()->isVisibleTo(screen));
        QCOMPARE(screen->guestView()->messageLabel()->text(), getTranslated("to_view_the_wishlist"));
        QVERIFY(screen->guestHistory()->isVisibleTo(screen));
        QCOMPARE(screen->guestHistory()->messageLabel()->text(), getTranslated("need_to_login"));
        // For a guest the card is not hidden but never made, so code that reaches for it has to
        // expect null.
        QVERIFY(!screen->card());
        // The header stands for guests too; the refresh does not.
        QVERIFY(screen->historyHeader()->isVisibleTo(screen));
        QVERIFY(!screen->pullToRefresh()->isEnabled());
    }

    // ---- the history ----

    void historyStates_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("state");
        // An answer without a list leaves the history in its loading state although its balance of
        // 5 is taken over. An empty list is an answer and ends the loading. The states are passed
        // as int, which needs no metatype for the screen's enum.
        QTest::newRow("a page without a list") << Json{{"offset", 1}, {"total_wallet_balance", 5}}
                                               << int(WalletScreen::History::loading);
        QTest::newRow("an empty list") << pageOf(Json::array()) << int(WalletScreen::History::empty);
        QTest::newRow("entries") << pageOf(Json::array({entry(1, 0, 50, 0, "order_place")}))
                                 << int(WalletScreen::History::list);
    }

    void historyStates()
    {
        QFETCH(Json, answer);
        QFETCH(int, state);
        // The handler runs later, when the request arrives, so it captures its own copy of the
        // answer.
        m_backend.on("GET", kList, [answer](const RecordedRequest &) { return held(FakeResponse::json(answer)); });
        m_backend.onJson("GET", kOffers, Json{{"bonus_list", Json::array()}});
        // Opened without waiting, since the history cannot settle while its answer is held.
        WalletScreen *screen = open(false);
        // Nothing yet: the placeholder, and a balance of 0.
        QCOMPARE(screen->historyState(), WalletScreen::History::loading);
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        QCOMPARE(screen->card()->balanceLabel()->text(), money("0"));
        // The request must have arrived before it can be released; releasing too early would free
        // nothing, and the wait for the model would run out.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(wallet()->transactionModel);
        QCOMPARE(int(screen->historyState()), state);
        // Placeholder, empty view and list are checked together so that exactly the one that fits
        // the state is showing.
        QCOMPARE(screen->shimmer()->isVisibleTo(screen), state == int(WalletScreen::History::loading));
        QCOMPARE(screen->emptyView()->isVisibleTo(screen), state == int(WalletScreen::History::empty));
        QCOMPARE(screen->pager()->isVisibleTo(screen), state == int(WalletScreen::History::list));
        if (state == int(WalletScreen::History::empty)) {
            QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_transaction_history"));
            QCOMPARE(screen->emptyView()->iconPath(), QStringLiteral("assets/images/no_transaction.png"));
        }
        // 5 is the balance of the answer without a list and 125.5 the one pageOf() gives, so the
        // card follows the answer whatever became of the list.
        QCOMPARE(screen->card()->balanceLabel()->text(), money(state == int(WalletScreen::History::loading) ? "5" : "125.5"));
    }

    void rows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Json>("row");
        QTest::addColumn<bool>("bonusLine");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("amount"); // the amount shown, before its sign is put on
        QTest::addColumn<bool>("credit");
        QTest::addColumn<QString>("what");

        // The same four entries in each language, because the sign's side and the order of the
        // words depend on the direction. In the last column the words before the bar are
        // translated and the part after it is the payment method, with its underscores shown as
        // blanks: "sample_fast_pay" becomes "sample fast pay". Debits go with coin_credit.png and
        // credits with coin_debit.png.
        for (const char *language : {"en", "ar"}) {
            const QString lang = QString::fromLatin1(language);
            QTest::addRow("%s: a debit of 50", language)
                << lang << entry(1, 0, 50, 0, "order_place") << false << "assets/images/coin_credit.png" << "50" << false
                << "order_place";
            QTest::addRow("%s: a credit of 100 with a bonus of 10", language)
                << lang << entry(2, 100, 0, 10, "add_fund_by_admin") << true << "assets/images/coin_debit.png" << "100"
                << true << "add_fund_by_admin";
            QTest::addRow("%s: a top-up via three words", language)
                << lang << entry(3, 25.5, 0, 0, "add_fund", "sample_fast_pay") << false
                << "assets/images/coin_debit.png" << "25.5" << true << "add_fund via|sample fast pay";
            QTest::addRow("%s: no type", language)
                << lang << entry(4, 0, 7, 0, nullptr) << false << "assets/images/coin_credit.png" << "7" << false << "";
        }
    }

    void rows()
    {
        QFETCH(QString, language);
        QFETCH(Json, row);
        QFETCH(bool, bonusLine);
        QFETCH(QString, picture);
        QFETCH(QString, amount);
        QFETCH(bool, credit);
        QFETCH(QString, what);
        // Chosen before the wallet opens, so the page is built in this language and direction.
        // cleanup() puts the first language back.
        runController<LocalizationController>()->setLanguage(
            AppLocale{language, language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US")});
        const bool rtl = language == QLatin1String("ar");
        QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, rtl);
        // The second entry is there for the dividers: the first row must have one and the last
        // must not, which a single row could not show.
        serve(pageOf(Json::array({row, entry(9, 0, 1, 0, "order_place")})));
        WalletScreen *screen = open();
        QCOMPARE(screen->historyState(), WalletScreen::History::list);
        QCOMPARE(screen->rows().size(), 2);
        TransactionWidget *widget = screen->rows().first();
        QCOMPARE(widget->bonusLine() != nullptr, bonusLine);
        QVERIFY(widget->hasDivider());
        QVERIFY(!screen->rows().last()->hasDivider());
        const QString sign = credit ? QStringLiteral("+") : QStringLiteral("-");
        const QString shown = widget->mainLine()->amountLabel()->text();
        // The price is looked for inside the text, because the sign stands beside it.
        QVERIFY2(shown.contains(money(amount.toLatin1().constData())), qPrintable(shown));
        // The sign before the amount left to right, after it in Arabic...
        QCOMPARE(shown.startsWith(sign), !rtl);
        QCOMPARE(shown.endsWith(sign), rtl);
        // ...and under the bidi algorithm it stays on that side of the whole amount.
        const Qt::LayoutDirection direction = rtl ? Qt::RightToLeft : Qt::LeftToRight;
        // In Arabic the search starts at the last character, so it finds the sign at the end and
        // not an earlier one of the same kind.
        const int signAt = int(shown.indexOf(sign, rtl ? shown.size() - 1 : 0));
        const qreal signX = xOf(shown, signAt, direction);
        const QString digits = money(amount.toLatin1().constData());
        // The price may begin with a currency symbol, so its first digit is found first and that
        // digit is then looked up in the whole text: for 50 it is the place of the 5.
        const int firstDigit = int(shown.indexOf(digits.at(digits.indexOf(QRegularExpression(QStringLiteral("[0-9]"))))));
        const qreal digitX = xOf(shown, firstDigit, direction);
        // The same comparison holds for both languages. Left to right the sign comes first and is
        // drawn on the left; right to left it comes last and is again drawn on the left. If the
        // bidi rules pulled it to the other side of the digits, the text would still be right and
        // only this check would fail.
        QVERIFY2(signX < digitX, qPrintable(QStringLiteral("%1 at %2, digits at %3").arg(shown).arg(signX).arg(digitX)));
        QCOMPARE(widget->mainLine()->picture()->path(), picture);
        QCOMPARE(widget->mainLine()->wordLabel()->text(), credit ? QStringLiteral("Credit") : QStringLiteral("Debit"));
        QCOMPARE(widget->mainLine()->wordLabel()->palette().color(QPalette::WindowText),
                 credit ? ColorResources::getGreen() : ColorResources::getRed());
        // The expected text comes from the same converter, so this ties the row to the entry's own
        // date and not to one particular format.
        QCOMPARE(widget->mainLine()->dateLabel()->text(),
                 DateConverter::estimatedDateYear(DateConverter::parseIso8601(QStringLiteral("2026-10-30T14:20:00.000000Z"))));
        QString expected;
        if (!what.isEmpty()) {
            // "add_fund via|sample fast pay" splits into "add_fund via" and the method. The first
            // word is translated, then "via", and the method follows in an isolate so that its
            // Latin letters do not disturb the order of an Arabic line. A type without a bar is
            // just its translation, and no type expects an empty label.
            const QStringList parts = what.split(QLatin1Char('|'));
            const QStringList words = parts.first().split(QLatin1Char(' '));
            expected = getTranslated(words.first());
            if (words.size() > 1)
                expected += QLatin1Char(' ') + getTranslated(words.at(1)) + QLatin1Char(' ') + TextDirection::isolate(parts.at(1));
        }
        QCOMPARE(widget->mainLine()->whatLabel()->text(), expected);
        if (bonusLine) {
            TransactionLine *bonus = widget->bonusLine();
            QCOMPARE(bonus->picture()->path(), QStringLiteral("assets/images/coin_debit.png"));
            // The bonus line shows the bonus of 10 and not the credit of 100, and carries its own
            // plus sign on the side the language asks for.
            QVERIFY(bonus->amountLabel()->text().contains(money("10")));
            QCOMPARE(bonus->amountLabel()->text().startsWith(QLatin1Char('+')), !rtl);
            QCOMPARE(bonus->whatLabel()->text(), QStringLiteral("admin bonus"));
            QCOMPARE(bonus->wordLabel()->text(), QStringLiteral("Credit"));
            // Above the entry's own line.
            QVERIFY(bonus->y() < widget->mainLine()->y());
        }
    }

    void anEntryWithoutADateShowsNone()
    {
        // Two ways to have no date: a null, and a text that cannot be parsed. In both the label is
        // hidden as well as empty, and the row itself still appears.
        serve(pageOf(Json::array({entry(1, 0, 5, 0, "order_place", nullptr, nullptr),
                                  entry(2, 0, 5, 0, "order_place", nullptr, "not a date")})));
        WalletScreen *screen = open();
        QCOMPARE(screen->rows().size(), 2);
        for (TransactionWidget *row : screen->rows()) {
            QVERIFY(row->mainLine()->dateLabel()->text().isEmpty());
            QVERIFY(!row->mainLine()->dateLabel()->isVisibleTo(row));
        }
    }

    void laterPagesAppendRowsUnderTheFilterChosen()
    {
        // Pages 1 and 2 hold ten entries and page 3 holds four, which adds up to the total of 24
        // each answer names. The ids start at 100, 200 and 300, so none occurs twice.
        m_backend.on("GET", kList, [](const RecordedRequest &r) {
            const int offset = r.queryValue(QStringLiteral("offset")).toInt();
            Json entries = Json::array();
            for (int i = 0; i < (offset < 3 ? 10 : 4); ++i)
                entries.push_back(entry(offset * 100 + i, 0, 5, 0, "order_place"));
            return FakeResponse::json(pageOf(entries, 125.5, 24, offset));
        });
        m_backend.onJson("GET", kOffers, Json{{"bonus_list", Json::array()}});
        // A lower window leaves the scroll bar a range to move through, and moving it is what asks
        // for the next page.
        m_nav->resize(400, 500);
        WalletScreen *screen = open();
        QCOMPARE(screen->rows().size(), 10);
        wallet()->setSelectedFilterType(QStringLiteral("Order Transactions"), 1);
        QTRY_COMPARE(screen->rows().size(), 10);
        // Taken after the filter has been chosen, since choosing one starts the list over. The
        // guarded pointer turns null if the row is deleted, so the comparison below fails when
        // later pages rebuild the rows.
        QPointer<TransactionWidget> first = screen->rows().first();
        m_backend.clearRequests();
        screen->pager()->retry();
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(screen->rows().size(), 20);
        // The rows shown stay; the new ones follow.
        QCOMPARE(screen->rows().first(), first.data());
        // The new rows have moved the maximum, so the bar has to be sent to the end again to reach
        // page 3.
        bar->setValue(bar->maximum());
        QTRY_COMPARE(screen->rows().size(), 24);
        // The later pages must ask with the filter chosen, or entries of other types would be
        // mixed into the list.
        for (const RecordedRequest &asked : m_backend.requestsTo(kList))
            QCOMPARE(asked.queryValue(QStringLiteral("transaction_type")), QStringLiteral("order_place"));
        // Index 19 was the last row after page 2 and so had no divider. It must gain one when rows
        // come in below it.
        QVERIFY(screen->rows().at(19)->hasDivider());
        QVERIFY(!screen->rows().last()->hasDivider());
    }

    void theRefreshReloadsTheFilterChosen()
    {
        serve(pageOf(Json::array({entry(1, 0, 5, 0, "add_fund")})));
        WalletScreen *screen = open();
        // Set after the opening, because the opening puts the filter back to all. The refresh then
        // has to leave this choice as it is.
        wallet()->setSelectedFilterType(QStringLiteral("Added via Payment Method"), 3);
        QTRY_VERIFY(wallet()->transactionModel);
        m_backend.clearRequests();
        // The spy has to exist before the refresh starts, so that the signal cannot be missed.
        QSignalSpy finished(screen->pullToRefresh(), &PullToRefresh::finished);
        screen->pullToRefresh()->start();
        QVERIFY(finished.wait());
        const QList<RecordedRequest> asked = m_backend.requestsTo(kList);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().queryValue(QStringLiteral("transaction_type")), QStringLiteral("add_fund"));
        QCOMPARE(wallet()->selectedFilterIndex, 3);
    }

    void theFilterSheetChoosesARow()
    {
        serve(pageOf(Json::array({entry(1, 0, 5, 0, "order_refund")})));
        WalletScreen *screen = open();
        screen->filterSelector()->click();
        auto *sheet = qobject_cast<TransactionFilterBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        // The sheet's row numbers are the controller's filter indexes, which is why row 5 below
        // leads to index 5.
        QCOMPARE(sheet->rows().size(), 6);
        // The shop's own words, untranslated; the chosen row marked.
        QCOMPARE(sheet->rows().at(3)->text(), QStringLiteral("Added via Payment Method"));
        QVERIFY(sheet->rows().at(0)->isChecked());
        m_backend.clearRequests();
        // One click does three things: it closes the sheet, stores the index and sends a single
        // new request.
        sheet->rows().at(5)->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        QCOMPARE(wallet()->selectedFilterIndex, 5);
        QTRY_COMPARE(m_backend.countTo(kList), 1);
        QCOMPARE(m_backend.requestsTo(kList).first().queryValue(QStringLiteral("transaction_type")),
                 QStringLiteral("order_refund"));
        QCOMPARE(static_cast<QAbstractButton *>(screen->filterSelector())->text(), getTranslated("order_refund"));
    }

    // ---- the offers and the card ----

    void offers_data()
    {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sentence"); // of the first card
        QTest::addColumn<bool>("validity");
        // A percentage is written with one decimal, 10 as 10.0%, and wrapped so that it reads left
        // to right in any language. For fixed offers the column holds just the word "fixed", as
        // their amount depends on the currency and is formatted in the test.
        QTest::newRow("a percentage without an end")
            << Json{{"bonus_list", Json::array({offer(1, "percentage", 10, nullptr)})}}
            << int(WalletBonusWidget::State::offers) << TextDirection::leftToRight(QStringLiteral("10.0%")) + QLatin1Char(' ')
            << false;
        QTest::newRow("fixed, with an end") << Json{{"bonus_list", Json::array({offer(1, "fixed", 10, "2026-12-31T23:59:59"),
                                                                                offer(2, "percentage", 5, nullptr)})}}
                                            << int(WalletBonusWidget::State::offers) << "fixed" << true;
        // An empty list and a missing one end the same way: the section disappears and does not
        // stay on its placeholder.
        QTest::newRow("none") << Json{{"bonus_list", Json::array()}} << int(WalletBonusWidget::State::none) << "" << false;
        QTest::newRow("no list") << Json::object() << int(WalletBonusWidget::State::none) << "" << false;
    }

    void offers()
    {
        QFETCH(Json, answer);
        QFETCH(int, state);
        QFETCH(QString, sentence);
        QFETCH(bool, validity);
        m_backend.on("GET", kOffers, [answer](const RecordedRequest &) { return held(FakeResponse::json(answer)); });
        m_backend.onJson("GET", kList, pageOf(Json::array()));
        // open() waits for the history only, which is answered at once, so the offers are still
        // held when it returns.
        WalletScreen *screen = open();
        // Until they first come: their placeholder.
        QCOMPARE(screen->bonus()->state(), WalletBonusWidget::State::loading);
        QVERIFY(screen->bonus()->isVisibleTo(screen));
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(wallet()->walletBonusModel);
        QCOMPARE(int(screen->bonus()->state()), state);
        QCOMPARE(screen->bonus()->isVisibleTo(screen), state == int(WalletBonusWidget::State::offers));
        if (state != int(WalletBonusWidget::State::offers))
            return;
        const int count = int(answer["bonus_list"].size());
        QCOMPARE(screen->bonus()->carousel()->count(), count);
        QCOMPARE(screen->bonus()->dots()->count(), count);
        // The carousel's page can be built later than its count is known, so it is waited for
        // before it is cast.
        QTRY_VERIFY(screen->bonus()->carousel()->pageWidget(0));
        auto *card = qobject_cast<WalletBonusCard *>(screen->bonus()->carousel()->pageWidget(0));
        QVERIFY(card);
        QCOMPARE(card->titleLabel()->text(), QStringLiteral("Offer 1"));
        const QString text = card->sentenceLabel()->text();
        QVERIFY(text.startsWith(getTranslated("add_fund_to_wallet") + QLatin1Char(' ')));
        QVERIFY(text.contains(money("100")));
        QVERIFY(text.endsWith(getTranslated("bonus")));
        // Both branches look for the whole phrase and not the bare number. The percentage sentence
        // already ends in a blank, so "bonus" follows it directly; after a price the blank is
        // added here.
        if (sentence == QLatin1String("fixed"))
            QVERIFY(text.contains(money("10") + QLatin1Char(' ') + getTranslated("bonus")));
        else
            QVERIFY2(text.contains(getTranslated("enjoy") + QLatin1Char(' ') + sentence + getTranslated("bonus")),
                     qPrintable(text));
        QCOMPARE(card->validityLabel()->isVisibleTo(card), validity);
        if (validity)
            QVERIFY(card->validityLabel()->text().startsWith(getTranslated("valid_till") + QLatin1Char(' ')));
        QCOMPARE(card->descriptionLabel()->text(), QStringLiteral("A gift"));
    }

    void theCard_data()
    {
        QTest::addColumn<int>("addFunds");
        QTest::newRow("top-ups on") << 1;
        QTest::newRow("top-ups off") << 0;
        // The switch is no plain yes or no: 2 hides the button just as 0 does.
        QTest::newRow("anything but 1") << 2;
    }

    void theCard()
    {
        QFETCH(int, addFunds);
        const qint64 before = config().add_funds_to_wallet;
        // Changed before the wallet opens and put back right after it. Nothing that could leave
        // the test stands between the two lines, so a failed check cannot hand the changed value
        // on.
        config().add_funds_to_wallet = addFunds;
        serve(pageOf(Json::array({entry(1, 0, 5, 0, "order_place")}), 250));
        WalletScreen *screen = open();
        config().add_funds_to_wallet = before;
        // A third of its width high, above the offers.
        QTRY_COMPARE(screen->card()->height(), WalletCardWidget::heightFor(screen->card()->width()));
        QVERIFY(screen->card()->height() >= 120);
        // Strictly above, so the two do not overlap by a single pixel.
        QVERIFY(screen->card()->geometry().bottom() < screen->bonus()->geometry().top());
        QCOMPARE(screen->card()->captionLabel()->text(), getTranslated("wallet_amount"));
        QCOMPARE(screen->card()->balanceLabel()->text(), money("250"));
        QCOMPARE(screen->card()->addButton()->isVisibleTo(screen->card()), addFunds == 1);
        // The information bubble, under its button, and away again.
        QVERIFY(!screen->infoBubble()->isVisible());
        screen->card()->infoButton()->click();
        QVERIFY(screen->infoBubble()->isVisible());
        QCOMPARE(screen->infoBubble()->text(),
                 getTranslated("if_you_want_to_add_fund_to_your_wallet_then_click_add_fund_button"));
        // int() cuts the fraction off, so the bubble's width must be cut the same way and not
        // rounded.
        QCOMPARE(screen->infoBubble()->width(), int(screen->width() * 0.57));
        // The same button closes the bubble again, so it has to keep track of whether the bubble
        // is showing.
        screen->card()->infoButton()->click();
        QVERIFY(!screen->infoBubble()->isVisible());
    }

    // A currency chosen with the wallet open writes its amounts again where they stand:
    // the balance, every row, the offers (the carousel stays on its card) and the symbol
    // in the add-fund dialog, whose typed amount is the customer's and stays.
    void aCurrencyChoiceRewritesTheWallet()
    {
        // Starts the test in dollars, so that the texts gathered below have a known currency to be
        // changed from.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        // The first entry has a bonus and so two amounts, 25 and 5; the second has one, 12.5. With
        // the balance and the two offers that makes the six amounts expected below.
        serve(pageOf(Json::array({entry(1, 25, 0, 5, "add_fund", "paypal"), entry(2, 0, 12.5, 0, "order_place")})),
              Json{{"bonus_list", Json::array({offer(1, "fixed", 10, nullptr), offer(2, "fixed", 15, nullptr)})}});
        WalletScreen *screen = open();
        QTRY_COMPARE(screen->rows().size(), 2);
        CarouselWidget *offers = screen->bonus()->carousel();
        QTRY_COMPARE(offers->count(), 2);
        // Left running, the carousel could move on by itself, and the check that it stays on its
        // card would fail by chance.
        offers->setAutoPlay(false);
        // The second card, not the first: a carousel built again would start at 0, and only
        // another position lets that be seen.
        offers->jumpToPage(1);
        QTRY_VERIFY(offers->pageWidget(1));
        // Guarded pointers to the card and the rows: a widget that was deleted and replaced leaves
        // a null behind, even if the new one looks the same.
        const QPointer<QWidget> card = offers->pageWidget(1);
        QList<QPointer<TransactionWidget>> rows;
        for (TransactionWidget *row : screen->rows())
            rows << row;
        AddFundDialogueWidget *dialog = openDialog(screen);
        QVERIFY(dialog);
        dialog->amountField()->setText(QStringLiteral("12.5"));
        QCOMPARE(dialog->symbolLabel()->text(), QStringLiteral("$"));

        // Both lists are taken before the change and serve twice: translated into dinars as the
        // expectation, and as they stand for the way back.
        const QStringList inDollars = labelTexts(screen);
        const QStringList paintedInDollars = paintedTexts(screen);
        // The balance, the three amounts of the rows and the offers' sentences.
        QVERIFY2(amountTexts(inDollars).size() >= 6, qPrintable(amountTexts(inDollars).join(QLatin1Char('|'))));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        QCOMPARE(labelTexts(screen), writtenIn(inDollars, QStringLiteral("IQD")));
        QCOMPARE(screen->card()->balanceLabel()->text(), money("125.5"));
        // The labels' texts alone could be right while an old picture is still drawn, so what is
        // painted is searched for a leftover dollar sign too.
        for (const QString &text : paintedTexts(screen))
            QVERIFY2(!text.contains(QLatin1Char('$')), qPrintable(text));
        QCOMPARE(dialog->symbolLabel()->text(), QStringLiteral("د.ع"));
        // Only the symbol follows the currency. The amount typed is not converted.
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("12.5"));
        // Nothing was made again: the rows, and the offer on show.
        QCOMPARE(screen->rows().size(), rows.size());
        // The pointer is tested first: a deleted row is null, and the search for it would say
        // nothing useful.
        for (const QPointer<TransactionWidget> &row : std::as_const(rows))
            QVERIFY(row && screen->rows().contains(row));
        QCOMPARE(offers->currentPage(), 1);
        QCOMPARE(offers->pageWidget(1), card.data());

        // Going back must give the first texts letter for letter. That holds only if the amounts
        // are formatted from the stored values each time; a text converted back from dinars could
        // differ by its rounding.
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        QCOMPARE(labelTexts(screen), inDollars);
        QCOMPARE(paintedTexts(screen), paintedInDollars);
        QCOMPARE(dialog->symbolLabel()->text(), QStringLiteral("$"));
    }

    // On a phone an offer whose texts take more lines than half the card's width leaves
    // room makes the cards higher: nothing is cut, in dollars nor in dinars, whose
    // amounts are longer.
    void anOffersTextsStayWholeOnAPhone()
    {
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        Json long_ = offer(1, "fixed", 1000, "2026-12-31T23:59:59");
        // The long title and the least amount of 12345.5 make both the title and the sentence take
        // more lines. The second offer stays short, and the height is still that of the whole
        // carousel.
        long_["title"] = "Top up a thousand and more before the year ends, and get a gift back";
        long_["min_add_money_amount"] = 12345.5;
        serve(pageOf(Json::array()), Json{{"bonus_list", Json::array({long_, offer(2, "fixed", 15, nullptr)})}});
        WalletScreen *screen = open();
        CarouselWidget *offers = screen->bonus()->carousel();
        QTRY_COMPARE(offers->count(), 2);
        offers->setAutoPlay(false);
        offers->jumpToPage(0);
        QTRY_VERIFY(offers->pageWidget(0));
        auto *card = qobject_cast<WalletBonusCard *>(offers->pageWidget(0));
        QVERIFY(card);
        // Tells whether every visible text fits: inside the card from top to bottom, and, for a
        // wrapped label, at least as high as its lines need at its present width. Hidden labels
        // take no room and are passed over.
        const auto whole = [card] {
            for (QLabel *label : {card->titleLabel(), card->validityLabel(), card->sentenceLabel(),
                                  static_cast<QLabel *>(card->descriptionLabel())}) {
                if (!label->isVisibleTo(card))
                    continue;
                // QRect's bottom() is the last row inside the label, so in a card 200 high 199
                // still fits and 200 is already one pixel out.
                if (label->geometry().bottom() >= card->height() || label->geometry().top() < 0
                    || (label->wordWrap() && label->height() < label->heightForWidth(label->width())))
                    return false;
            }
            return true;
        };
        QVERIFY(card->width() < 400);
        QTRY_VERIFY(whole());
        // Shows that the card really had to grow. If the texts fitted into half the width, the
        // checks around this line would pass without testing anything.
        QVERIFY(offers->height() > card->width() / 2);
        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        // Waited for, because the new texts are measured and the height adjusted only after the
        // change of currency.
        QTRY_VERIFY(whole());
        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        QTRY_VERIFY(whole());
    }

    // ---- the ways back ----

    void aLonePagesBackLeadsToTheDashboard_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("the app bar's arrow") << false;
        QTest::newRow("Esc") << true;
    }

    void aLonePagesBackLeadsToTheDashboard()
    {
        QFETCH(bool, byKey);
        serve(pageOf(Json::array()));
        // The page is made the way a wallet notification makes it, which is how it can come to
        // stand alone with nothing below it.
        NotificationBody body;
        body.type = QStringLiteral("wallet");
        const std::optional<NotificationDestination> destination = NotificationDestination::of(body);
        QVERIFY(destination);
        QWidget *page = destination->createPage();
        auto *screen = qobject_cast<WalletScreen *>(page);
        QVERIFY(screen);
        QVERIFY(screen->args().isBackButtonExist);
        // Leaves the wallet as the only page. The arrow is still shown, so it needs somewhere to
        // lead.
        m_nav->pushAndRemoveUntil(page, WalletRoutes::wallet);
        QTRY_COMPARE(m_nav->depth(), 1);
        QVERIFY(screen->appBar()->backButton()->isVisibleTo(screen));
        if (byKey)
            QTest::keyClick(screen, Qt::Key_Escape);
        else
            screen->appBar()->backButton()->click();
        QTRY_COMPARE(m_nav->topRouteName(), StartRoutes::dashboard);
        // Still one page: the dashboard takes the wallet's place and is not laid over it.
        QCOMPARE(m_nav->depth(), 1);
    }

    void overAnotherPageBackPops()
    {
        serve(pageOf(Json::array()));
        WalletScreen *screen = open();
        QCOMPARE(m_nav->depth(), 2);
        // The counterpart of the lone page: with something below it, the same arrow just removes
        // the wallet and no dashboard appears.
        screen->appBar()->backButton()->click();
        QTRY_COMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("Below"));
    }

    // ---- the top-up ----

    void theDialogsChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("chosenBefore"); // the checkout's gateway row, -1 for none
        QTest::addColumn<bool>("keyNames");    // whether the shop's gateways carry key names
        QTest::addColumn<int>("verdict");
        QTest::addColumn<QString>("sentMethod");
        QTest::addColumn<int>("tickedAfter");

        // The verdicts are passed as int, like the screen states, so the enum needs no metatype of
        // its own.
        const int send = int(AddFundDialogueWidget::Verdict::send);
        const int noAmount = int(AddFundDialogueWidget::Verdict::noAmount);
        const int noGateway = int(AddFundDialogueWidget::Verdict::noGateway);
        QTest::newRow("empty") << "" << 1 << true << noAmount << "" << 1;
        QTest::newRow("blanks") << "  " << 1 << true << noAmount << "" << 1;
        QTest::newRow("0") << "0" << 1 << true << noAmount << "" << 1;
        QTest::newRow("00") << "00" << 1 << true << noAmount << "" << 1;
        QTest::newRow("0.0") << "0.0" << 1 << true << noAmount << "" << 1;
        QTest::newRow("a lone point") << "." << 1 << true << noAmount << "" << 1;
        // Digits and points are all the field accepts, so it cannot rule this out; the check on
        // sending has to find that it is no number.
        QTest::newRow("1.2.3") << "1.2.3" << 1 << true << noAmount << "" << 1;
        // With no gateway chosen the first one is taken: it is ticked, stored as the checkout's
        // choice and sent.
        QTest::newRow("no gateway yet: the first") << "50" << -1 << true << send << "stripe" << 0;
        // The amount goes out as it was typed: "0012" counts as 12 for the check, but the request
        // carries the text with its zeros.
        QTest::newRow("the checkout's gateway, ticked") << "0012" << 2 << true << send << "zain_cash" << 2;
        // Gateways without key names cannot be sent, so there is no first one to fall back on and
        // nothing gets ticked.
        QTest::newRow("no gateway to be had") << "50" << -1 << false << noGateway << "" << -1;
        // The amount is checked before the gateway, so with both missing the customer is asked for
        // the amount, and the gateway choice stays untouched.
        QTest::newRow("no amount and no gateway") << "" << -1 << false << noAmount << "" << -1;
    }

    void theDialogsChecks()
    {
        QFETCH(QString, typed);
        QFETCH(int, chosenBefore);
        QFETCH(bool, keyNames);
        QFETCH(int, verdict);
        QFETCH(QString, sentMethod);
        QFETCH(int, tickedAfter);
        serve(pageOf(Json::array()));
        // Held, so that the dialog can be looked at while the request is on its way.
        m_backend.on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        // A real copy, taken before the key names are removed. It serves to put the configuration
        // back and to look up the name of the gateway chosen before.
        const std::vector<PaymentMethods> methods = *config().payment_methods;
        if (!keyNames)
            for (PaymentMethods &method : *config().payment_methods)
                method.key_name.reset();
        // The dialog reads the checkout's choice when it opens, so the choice has to be stored
        // first.
        if (chosenBefore >= 0)
            checkout()->setDigitalPaymentMethodName(chosenBefore, *methods[size_t(chosenBefore)].key_name);
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        QVERIFY(dialog);
        QCOMPARE(dialog->gatewayRows().size(), int(methods.size()));
        if (chosenBefore >= 0)
            QVERIFY(qobject_cast<CustomCheckBoxWidget *>(dialog->gatewayRows().at(chosenBefore))->isTicked());
        dialog->amountField()->setText(typed);
        m_backend.clearRequests();
        clearToasts();
        // addFund() returns its verdict at once, without waiting for the shop. The gateways are
        // put back on the next line, before a failed check could leave the test.
        const int verdictGot = int(dialog->addFund());
        *config().payment_methods = methods;
        QCOMPARE(verdictGot, verdict);
        QCOMPARE(checkout()->paymentMethodIndex(), tickedAfter);
        // Looks at every row, so a second tick is noticed as well as a missing one. With -1 no row
        // may be ticked.
        for (int row = 0; row < dialog->gatewayRows().size(); ++row) {
            auto *gateway = qobject_cast<CustomCheckBoxWidget *>(dialog->gatewayRows().at(row));
            QVERIFY(gateway);
            QCOMPARE(gateway->isTicked(), row == tickedAfter);
        }
        QTRY_COMPARE(m_backend.countTo(kAddFund), verdict == int(AddFundDialogueWidget::Verdict::send) ? 1 : 0);
        if (verdict == int(AddFundDialogueWidget::Verdict::send)) {
            const Json body = m_backend.requestsTo(kAddFund).first().json();
            QCOMPARE(QString::fromStdString(body["amount"].get<std::string>()), typed);
            QCOMPARE(QString::fromStdString(body["payment_method"].get<std::string>()), sentMethod);
            QVERIFY(dialog->addFundButton()->isLoading());
            // The dialog stays while the request runs.
            QCOMPARE(m_nav->topOverlay(), dialog);
            // Lets the top-up finish, since cleanup() waits until none is running.
            m_backend.releaseHeld();
        } else {
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated(verdict == int(AddFundDialogueWidget::Verdict::noAmount)
                                                                     ? "please_input_amount"
                                                                     : "please_select_any_payment_type"));
            QCOMPARE(m_nav->topOverlay(), dialog);
        }
    }

    void aTappedGatewayIsTheOneSentAndStaysTheCheckouts()
    {
        serve(pageOf(Json::array()));
        // The answer with limits leaves the dialog open, so this test is about what is sent and no
        // payment window gets involved.
        m_backend.onJson("POST", kAddFund, Json{{"minimum_amount", 5}, {"maximum_amount", 1000}}, 202);
        // Another way of paying is chosen first, so that there is something for the tapped gateway
        // to take away.
        checkout()->setOfflineChecked(QStringLiteral("cod"));
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        auto *paypal = qobject_cast<CustomCheckBoxWidget *>(dialog->gatewayRows().at(1));
        QVERIFY(paypal);
        paypal->choose();
        QCOMPARE(checkout()->paymentMethodIndex(), 1);
        QCOMPARE(checkout()->digitalPaymentMethodName(), QStringLiteral("paypal"));
        // The checkout's other choices go.
        QVERIFY(!checkout()->codChecked());
        dialog->amountField()->setText(QStringLiteral("20"));
        QCOMPARE(dialog->addFund(), AddFundDialogueWidget::Verdict::send);
        QTRY_COMPARE(m_backend.countTo(kAddFund), 1);
        QCOMPARE(QString::fromStdString(m_backend.requestsTo(kAddFund).first().json()["payment_method"].get<std::string>()),
                 QStringLiteral("paypal"));
    }

    void theAmountOutlivesTheDialog()
    {
        serve(pageOf(Json::array()));
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        // Of "1a2-.5e" the letters and the minus are dropped one by one, which leaves "12.5".
        QTest::keyClicks(dialog->amountField(), QStringLiteral("1a2-.5e"));
        // Only digits and points get in.
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("12.5"));
        dialog->closeButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        // The text is kept by the wallet page and not by the dialog, so a dialog opened later on
        // the same page starts with it.
        dialog = openDialog(screen);
        QCOMPARE(dialog->amountField()->text(), QStringLiteral("12.5"));
        QCOMPARE(*screen->amount(), QStringLiteral("12.5"));
    }

    void theLimitsKeepTheDialog()
    {
        serve(pageOf(Json::array()));
        m_backend.onJson("POST", kAddFund, Json{{"minimum_amount", 5}, {"maximum_amount", 1000}}, 202);
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        // 2000 lies above the maximum of 1000, but the dialog does not know the limits: the
        // request is sent and the shop's answer brings them.
        dialog->amountField()->setText(QStringLiteral("2000"));
        clearToasts();
        dialog->addFund();
        QTRY_VERIFY(!wallet()->isAddingFund);
        // The amounts in the message are formatted in the currency shown. The blank after the
        // first equals sign and its absence after the second belong to the text.
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Minimum= ") + money("5") + QStringLiteral(" and Maximum=")
                                                       + money("1000"));
        QCOMPARE(m_nav->topOverlay(), dialog);
        QCOMPARE(m_nav->topPage(), screen);
    }

    void aDoubleClickSendsOnce()
    {
        serve(pageOf(Json::array()));
        m_backend.on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        // The test's own set of windows, used here in place of the one from init().
        FakePaymentBrowsers windows;
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        dialog->amountField()->setText(QStringLiteral("50"));
        QTest::mouseClick(dialog->addFundButton(), Qt::LeftButton);
        // Falls while the first request is still held, so it is the running request that has to
        // stop it and not a quick answer.
        QTest::mouseClick(dialog->addFundButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.countTo(kAddFund), 1);
        m_backend.releaseHeld();
        QTRY_VERIFY(qobject_cast<AddFundToWalletScreen *>(m_nav->topPage()));
        QCOMPARE(m_backend.countTo(kAddFund), 1);
        // The page below, the wallet and one top-up page. A second click that got through would
        // have shown here as a fourth.
        QCOMPARE(m_nav->depth(), 3);
    }

    void thePageTakesTheDialogsPlace()
    {
        serve(pageOf(Json::array()));
        const QString link = QStringLiteral("https://pay.example/checkout?session=9");
        m_backend.onJson("POST", kAddFund, Json{{"redirect_link", link.toStdString()}});
        FakePaymentBrowsers windows;
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        // Guarded, because the dialog is expected to be deleted, and the plain pointer could then
        // no longer be looked at.
        QPointer<AddFundDialogueWidget> asked = dialog;
        dialog->amountField()->setText(QStringLiteral("50"));
        dialog->addFund();
        QTRY_VERIFY(qobject_cast<AddFundToWalletScreen *>(m_nav->topPage()));
        auto *page = qobject_cast<AddFundToWalletScreen *>(m_nav->topPage());
        QCOMPARE(page->redirectLink(), link);
        // No dialog left below it.
        QVERIFY(!m_nav->hasOverlay());
        // A closed overlay may be deleted a little later than it leaves the navigator, so this is
        // waited for.
        QTRY_VERIFY(!asked);
        QTRY_COMPARE(windows.made.size(), 1);
        // Opened once, and with the link's query intact, since the session in it belongs to this
        // payment.
        QCOMPARE(windows.last()->opened, QList<QUrl>{QUrl(link)});
        QVERIFY(page->appBar()->title().isEmpty());
        QCOMPARE(m_nav->pages().at(1), screen);
    }

    void aDialogClosedMeanwhileLeavesTheWallet()
    {
        serve(pageOf(Json::array()));
        m_backend.on("POST", kAddFund, [](const RecordedRequest &) {
            return held(FakeResponse::json(Json{{"redirect_link", "https://pay.example/checkout"}}));
        });
        FakePaymentBrowsers windows;
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        dialog->amountField()->setText(QStringLiteral("50"));
        dialog->addFund();
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The request is not called off by closing the dialog. Its answer still arrives, and it
        // must then neither open a page nor a payment window over the wallet.
        dialog->closeButton()->click();
        QTRY_VERIFY(!m_nav->hasOverlay());
        m_backend.releaseHeld();
        // Waits until the late answer has been dealt with; checked sooner, the wallet would be on
        // top in any case.
        QTRY_VERIFY(!wallet()->isAddingFund);
        QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(windows.made.isEmpty());
    }

    void outcomes_data()
    {
        QTest::addColumn<Event>("event");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("success") << Event::successPage << "fund_added_into_wallet"
                                 << "your_fund_successfully_added_to_your_wallet";
        QTest::newRow("fail") << Event::failPage << "payment_failed" << "your_payment_failed";
        QTest::newRow("cancel") << Event::cancelPage << "payment_cancelled" << "your_payment_cancelled";
        // Where an address carries two words, success goes before fail and fail goes before
        // cancel.
        QTest::newRow("fail and cancel: a failure") << Event::failAndCancelPage << "payment_failed" << "your_payment_failed";
        QTest::newRow("success and fail: a success") << Event::successAndFailPage << "fund_added_into_wallet"
                                                     << "your_fund_successfully_added_to_your_wallet";
        QTest::newRow("the window closed") << Event::windowClosed << "payment_failed" << "your_payment_failed";
        // Leaving by the arrow is a cancellation, while closing the window itself, one row above,
        // counts as a failure.
        QTest::newRow("back on the page") << Event::back << "payment_cancelled" << "your_payment_cancelled";
        QTest::newRow("no window to be had") << Event::noWindow << "payment_failed" << "your_payment_failed";
    }

    void outcomes()
    {
        QFETCH(Event, event);
        QFETCH(QString, title);
        QFETCH(QString, description);
        serve(pageOf(Json::array({entry(1, 0, 5, 0, "add_fund")})));
        m_backend.onJson("POST", kAddFund, Json{{"redirect_link", "https://pay.example/checkout?session=1"}});
        // With false no window can be made, which stands for a machine without a web engine.
        FakePaymentBrowsers windows(event != Event::noWindow);
        WalletScreen *screen = open();
        // A filter other than all, so that the reload after a success can be seen to keep it.
        wallet()->setSelectedFilterType(QStringLiteral("Added via Payment Method"), 3);
        QTRY_VERIFY(wallet()->transactionModel);
        AddFundDialogueWidget *dialog = openDialog(screen);
        dialog->amountField()->setText(QStringLiteral("50"));
        m_backend.clearRequests();
        dialog->addFund();
        // Without a window the outcome comes on the next turn, before the page is seen.
        if (event != Event::noWindow)
            QTRY_VERIFY(qobject_cast<AddFundToWalletScreen *>(m_nav->topPage()) && windows.last());
        // Without a window the top-up page may be gone by now, and this is null. Only the case of
        // the back arrow uses it, and that case has waited for the page.
        auto *page = qobject_cast<AddFundToWalletScreen *>(m_nav->topPage());
        FakePaymentBrowser *window = windows.last();
        // The baseline for the reload: a success adds one request for the history, any other
        // outcome adds none.
        const int historyAskedBefore = m_backend.countTo(kList);
        const QString base = m_backend.baseUrl();
        switch (event) {
        case Event::successPage:
            window->startPage(QUrl(base + QStringLiteral("/payment-success?flag=success")));
            break;
        case Event::failPage:
            window->startPage(QUrl(base + QStringLiteral("/payment-fail?flag=fail")));
            break;
        case Event::cancelPage:
            window->startPage(QUrl(base + QStringLiteral("/payment-cancel?flag=cancel")));
            break;
        case Event::failAndCancelPage:
            // The path says fail and the query says cancel, so the order of precedence decides and
            // not which word is there.
            window->startPage(QUrl(base + QStringLiteral("/payment-fail?then=cancel")));
            break;
        case Event::successAndFailPage:
            window->startPage(QUrl(base + QStringLiteral("/payment-success?else=fail")));
            break;
        case Event::windowClosed:
            window->closeByHand();
            break;
        case Event::back:
            page->appBar()->backButton()->click();
            // The window closes at once; the page waits for the outcome.
            QCOMPARE(window->closeCalls, 1);
            break;
        case Event::noWindow:
            break;
        }
        // The top-up page goes; the wallet is on top again under the result dialog.
        QTRY_VERIFY(m_nav->topPage() == screen && resultDialog());
        QCOMPARE(m_nav->depth(), 2);
        OrderPlaceDialogWidget *result = resultDialog();
        QCOMPARE(result->title(), getTranslated(title));
        QCOMPARE(result->description(), getTranslated(description));
        if (window && event != Event::windowClosed && event != Event::back)
            QCOMPARE(window->closeCalls, 1);
        // A success reloads the first page under the filter chosen.
        const bool success = title == QLatin1String("fund_added_into_wallet");
        QTRY_COMPARE(m_backend.countTo(kList), historyAskedBefore + (success ? 1 : 0));
        if (success) {
            const RecordedRequest asked = m_backend.requestsTo(kList).last();
            QCOMPARE(asked.queryValue(QStringLiteral("offset")), QStringLiteral("1"));
            QCOMPARE(asked.queryValue(QStringLiteral("transaction_type")), QStringLiteral("add_fund"));
        }
        // One outcome, one dialog: a second report of the same ending would have stacked another
        // on top.
        QCOMPARE(m_nav->overlayCount(), 1);
    }

    void nothingCountsAfterAnOutcome_data()
    {
        QTest::addColumn<bool>("closeAfter");
        QTest::newRow("a later page start") << false;
        QTest::newRow("the window closed after") << true;
    }

    void nothingCountsAfterAnOutcome()
    {
        QFETCH(bool, closeAfter);
        serve(pageOf(Json::array()));
        m_backend.onJson("POST", kAddFund, Json{{"redirect_link", "https://pay.example/checkout"}});
        FakePaymentBrowsers windows;
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        dialog->amountField()->setText(QStringLiteral("50"));
        dialog->addFund();
        QTRY_VERIFY(windows.last());
        // The window may be deleted together with the top-up page. The guarded pointer shows that,
        // and the later event is then left out because nothing remains to send it.
        QPointer<FakePaymentBrowser> window = windows.last();
        window->startPage(QUrl(m_backend.baseUrl() + QStringLiteral("/payment-success")));
        QTRY_COMPARE(m_nav->topPage(), screen);
        QVERIFY(resultDialog());
        if (window) {
            if (closeAfter)
                window->closeByHand();
            else
                window->startPage(QUrl(m_backend.baseUrl() + QStringLiteral("/payment-fail")));
        }
        // Gives a late outcome the turn it would need to open a second dialog, so that the count
        // of one means something.
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->overlayCount(), 1);
        QCOMPARE(resultDialog()->title(), getTranslated("fund_added_into_wallet"));
        QCOMPARE(m_nav->depth(), 2);
    }

    void aGatewaysPageCarryingTheReturnAddressesIsNoOutcome()
    {
        serve(pageOf(Json::array()));
        m_backend.onJson("POST", kAddFund, Json{{"redirect_link", "https://pay.example/checkout"}});
        FakePaymentBrowsers windows;
        WalletScreen *screen = open();
        AddFundDialogueWidget *dialog = openDialog(screen);
        dialog->amountField()->setText(QStringLiteral("50"));
        dialog->addFund();
        QTRY_VERIFY(windows.last());
        auto *page = qobject_cast<AddFundToWalletScreen *>(m_nav->topPage());
        QVERIFY(page);
        const QString base = m_backend.baseUrl();
        // The gateway's address names the shop's success and fail pages only inside its query, as
        // return addresses. The page actually open is still the gateway's, so the payment goes on.
        windows.last()->startPage(QUrl(QStringLiteral("https://pay.example/checkout?success_url=") + base
                                       + QStringLiteral("/payment-success&fail_url=") + base + QStringLiteral("/payment-fail")));
        // The reverse case: the word stands in the path, but on another host than the shop's.
        windows.last()->startPage(QUrl(QStringLiteral("https://pay.example/success")));
        QCoreApplication::processEvents();
        QCOMPARE(m_nav->topPage(), page);
        // Nothing has been used up by the two pages: the browser can still report an outcome when
        // the shop's own page comes.
        QVERIFY(page->browser()->canRedirect());
        QVERIFY(!m_nav->hasOverlay());
        QCOMPARE(windows.last()->closeCalls, 0);
    }
};

QORVEL_TEST_MAIN(TestWalletScreens)
#include "tst_wallet_screens.moc"
