// Paying by an offline method, offscreen against the fake backend: the method cards
// (the chosen one marked, account details as the shop wrote them), the answer form
// (labels, hints, the required marker), the checks ("a blank is no answer"), the body
// sent, one request however often "proceed" is clicked, a failure that keeps what was
// typed, and the answers kept in the checkout across visits.
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/address/controllers/address_controller.h"
#include "features/checkout/controllers/checkout_controller.h"
#include "features/offline_payment/offline_payment_routes.h"
#include "features/offline_payment/screens/offline_payment_screen.h"
#include "features/offline_payment/widgets/offline_card_widget.h"
#include "core/money/price_converter.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include "shown_currency.h"
#include "fake_backend.h"
#include "money_testing.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The tests stub kList and kAddresses as GET and kPlace as POST. The strings serve both for
// registering answers and for counting requests, so they must match the paths the app really
// calls.
const QString kList = QStringLiteral("/api/v1/customer/order/offline-payment-method-list");
const QString kPlace = QStringLiteral("/api/v1/customer/order/place-by-offline-payment");
const QString kAddresses = QStringLiteral("/api/v1/customer/address/list");

// One method per shape the page has to cope with, in the order the tests index the cards. The id
// is the index plus one, so a test that picks cards()[2] expects method_id "3" in the body.
Json methods()
{
    // Always sets both keys, which is why the half-filled details of the second method are written
    // out by hand.
    const auto field = [](const char *name, const char *data) { return Json{{"input_name", name}, {"input_data", data}}; };
    return Json{
        {"offline_methods",
         Json::array({
             Json{{"id", 1},
                  {"method_name", "Bank transfer"},
                  {"method_fields", Json::array({field("bank_name", "Rafidain Bank"),
                                                 field("account_number", "IQ12 RAFI 0000 4412 8870"),
                                                 field("SWIFT_CODE", "RAFIIQBA")})},
                  {"method_informations",
                   Json::array({Json{{"customer_input", "transaction_number"},
                                     {"customer_placeholder", "enter_the_transaction_number"},
                                     {"is_required", 1}},
                                Json{{"customer_input", "sender_name"},
                                     {"customer_placeholder", "name_on_the_transfer"},
                                     {"is_required", 0}}})},
                  {"status", 1}},
             // Details with parts missing, and no questions at all.
             Json{{"id", 2},
                  {"method_name", "مكتب النهرين للتحويل"},
                  {"method_fields", Json::array({Json{{"input_name", "office"}}, Json{{"input_data", "+964 770 555 0142"}}})}},
             // Nothing but a name.
             Json{{"id", 3}, {"method_name", "Cash at the shop"}, {"method_fields", Json::array()},
                  {"method_informations", Json::array()}},
             // A question without a key or a placeholder, and one marked required by "true".
             Json{{"id", 4},
                  {"method_informations", Json::array({Json{{"is_required", 1}},
                                                      Json{{"customer_input", "reference"}, {"is_required", 2}}})}},
         })}};
}

// The ids differ from the positions on purpose of the body test: choosing index 1 has to send
// "13", so an index sent in place of an id is noticed.
Json addresses()
{
    return Json::array({Json{{"id", 12}, {"address", "Street 3, Mansour"}, {"contact_person_name", "Ali"}},
                        Json{{"id", 13}, {"address", "Palestine Street"}, {"contact_person_name", "Sara"}}});
}

// Reads the controller the app itself uses, through the navigator's current context. It therefore
// works only between init() and cleanup(), which resets navigatorKey.
template<typename T>
T *run()
{
    return navigatorKey.currentContext()->read<T>();
}

// Flattens the pairs to name, value, name, value, so one list comparison checks texts, pairing and
// order together. A missing part stays in its place as an empty text instead of shifting the rest.
QStringList detailTexts(const OfflineCardWidget *card)
{
    QStringList texts;
    for (const auto &[name, value] : card->detailLines())
        texts << name->text() << value->text();
    return texts;
}

// As the shopper types it (the field hears an edit), over what was there.
void type(CustomTextFieldWidget *field, const QString &text)
{
    // insert() puts its text in place of the selection, so typing "TX-10" over "TX-9" leaves
    // "TX-10" and not both. setText() would not do here: QLineEdit emits no textEdited for it.
    field->lineEdit()->selectAll();
    if (text.isEmpty())
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    else
        field->lineEdit()->insert(text);
}

// What the page reported through its callback. The count tells no report from one or two, while
// success holds the flag of the latest report only.
struct Outcome
{
    int calls = 0;
    bool success = false;
};

} // namespace

// Drives the real page by clicks and typed text and checks three sides: the widgets, the
// checkout's state and the request body. The backend serves the whole run, while the navigator and
// the outcome are renewed for each test and data row.
class OfflinePaymentTest : public QObject
{
    Q_OBJECT

    Navigator *m_nav = nullptr;
    // Written by the callback that open() hands to the page, and set back to zero calls in init().
    Outcome m_outcome;

    // Null when there is no navigator or when another kind of page is on top, so a failed opening
    // shows up as a null result.
    OfflinePaymentScreen *page() const { return m_nav ? qobject_cast<OfflinePaymentScreen *>(m_nav->topPage()) : nullptr; }

    // The checkout with the list loaded and "offline" chosen, the page opened over it.
    OfflinePaymentScreen *open(Money amount = Money::fromText(QStringLiteral("1234.5")).value())
    {
        CheckoutController *checkout = run<CheckoutController>();
        // Runs for the first opening in a test only. A second open() finds the list in place and
        // leaves the checkout's state alone, which theAnswersOutliveThePage() needs to find the
        // earlier answers.
        if (!checkout->offlinePaymentModel()) {
            // Waits for the list before the page is pushed, so the tests can index cards() and
            // answerFields() as soon as open() returns.
            QCoro::waitFor(checkout->getOfflinePaymentList());
            checkout->setOfflineChecked(QStringLiteral("offline"));
        }
        // The callback keeps the address of the member, which outlives every page opened here.
        // Assigning {} in init() changes the value and not the address.
        Outcome *outcome = &m_outcome;
        m_nav->pushNamed(OfflinePaymentRoutes::offlinePayment,
                         OfflinePaymentArgs{amount, [outcome](bool success, const QString &, const QString &, bool) {
                                                ++outcome->calls;
                                                outcome->success = success;
                                            }});
        // Read back from the navigator right after the push, so the route has to put its page on
        // top within pushNamed().
        return page();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend has to be running before the program starts, since the program is handed it
        // there.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
    }

    void init()
    {
        // Qt Test calls init() before each test function and each data row, so no row sees a page,
        // an outcome or a choice left by the one before.
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(800, 900);
        m_nav->show();
        // An empty page under the checkout's route name gives the back button somewhere to return
        // to. theAnswersOutliveThePage() waits for this name.
        m_nav->push(new QWidget, QStringLiteral("CheckoutScreen"));
        m_outcome = {};
        // Both lists need their answers before open() or getAddressList() runs. The answer to
        // kPlace is left to the tests that send an order.
        m_backend.onJson("GET", kList, methods());
        m_backend.onJson("GET", kAddresses, addresses());
    }

    void cleanup()
    {
        // The navigator is deleted while navigatorKey is still set, and m_nav is cleared so that
        // page() gives null and not a deleted object.
        delete m_nav;
        m_nav = nullptr;
        navigatorKey.reset();
    }

    // The rule behind the rows: each underscore becomes one space, the first letter is a capital
    // and the others are small. "SWIFT_CODE" gives "Swift code", and "sender__name" keeps two
    // spaces.
    void readableKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("readable");
        QTest::newRow("two words") << "transaction_number" << "Transaction number";
        QTest::newRow("capitals") << "SWIFT_CODE" << "Swift code";
        QTest::newRow("one word") << "iban" << "Iban";
        QTest::newRow("double underscore") << "sender__name" << "Sender  name";
        // An empty key has no first letter to turn into a capital, and must come back empty.
        QTest::newRow("empty") << "" << "";
    }

    void readableKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, readable);
        QCOMPARE(OfflinePaymentTexts::readable(key), readable);
    }

    // nullopt is a key absent from the shop's JSON, as in the first question of the fourth method.
    // It reads the same as an empty key.
    void anAbsentKeyReadsEmpty() { QCOMPARE(OfflinePaymentTexts::readable(std::nullopt), QString()); }

    // The index is the position in methods() and in the page's cards alike.
    void cards_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("details");
        // The details' names made readable; their values exactly as the shop wrote them.
        QTest::newRow("bank") << 0 << "Bank transfer"
                              << QStringList{"Bank name : ", "Rafidain Bank", "Account number : ",
                                             "IQ12 RAFI 0000 4412 8870", "Swift code : ", "RAFIIQBA"};
        // An incomplete detail keeps its line: without a value the second text is "", without a
        // name only the " : " remains of the first.
        QTest::newRow("parts missing") << 1 << QString::fromUtf8("مكتب النهرين للتحويل")
                                       << QStringList{"Office : ", "", " : ", "+964 770 555 0142"};
        QTest::newRow("no details") << 2 << "Cash at the shop" << QStringList{};
        // The fourth method has neither a name nor a list of details in the JSON, yet it still
        // gets a card, with an empty title.
        QTest::newRow("no name") << 3 << "" << QStringList{};
    }

    void cards()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        QFETCH(QStringList, details);
        OfflinePaymentScreen *screen = open();
        QVERIFY(screen);
        // Each method becomes a card, also those without a "status" key. The check also guards the
        // indexing on the next line.
        QCOMPARE(screen->cards().size(), 4);
        OfflineCardWidget *card = screen->cards()[index];
        QCOMPARE(card->nameLabel()->text(), name);
        QCOMPARE(detailTexts(card), details);
        // Account details can be copied.
        for (const auto &[label, value] : card->detailLines())
            QVERIFY(value->textInteractionFlags() & Qt::TextSelectableByMouse);
        // The first method is the chosen one: its card alone carries the marker.
        QCOMPARE(card->isChosen(), index == 0);
        // isVisibleTo(card) asks whether the marker would show if the card did, so the result does
        // not depend on the window or on scrolling.
        QCOMPARE(card->marker()->isVisibleTo(card), index == 0);
        // The marker's text is the same on each card, chosen or not, so only its visibility tells
        // them apart.
        QCOMPARE(card->markerLabel()->text(), getTranslated("pay_on_this_account"));
    }

    // The required column follows is_required in methods(): 1 gives true, while 0 and 2 give
    // false.
    void form_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<QList<bool>>("required");
        QTest::newRow("bank") << 0 << QStringList{"Transaction number", "Sender name"}
                              << QStringList{"Enter the transaction number", "Name on the transfer"}
                              << QList<bool>{true, false};
        // The second method lacks "method_informations" and the third has it as an empty list.
        // Both must lead to the same empty form.
        QTest::newRow("no questions") << 1 << QStringList{} << QStringList{} << QList<bool>{};
        QTest::newRow("empty questions") << 2 << QStringList{} << QStringList{} << QList<bool>{};
        // Only 1 marks an answer required.
        QTest::newRow("keys missing") << 3 << QStringList{"", "Reference"} << QStringList{"", ""}
                                      << QList<bool>{true, false};
    }

    // Chooses each method by a click on its card. For the bank that is a click on the card already
    // chosen, which must leave its form complete.
    void form()
    {
        QFETCH(int, index);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, hints);
        QFETCH(QList<bool>, required);
        OfflinePaymentScreen *screen = open();
        QVERIFY(screen);
        QTest::mouseClick(screen->cards()[index], Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(run<CheckoutController>()->offlineMethodSelectedIndex(), index);
        // Waits for the form to follow the choice. With the count settled, the loop below can
        // index the fields safely within range.
        QTRY_COMPARE(screen->answerFields().size(), labels.size());
        for (int i = 0; i < labels.size(); ++i) {
            CustomTextFieldWidget *field = screen->answerFields()[i];
            QCOMPARE(field->params().labelText, labels[i]);
            QCOMPARE(field->params().hintText, hints[i]);
            QCOMPARE(field->params().isRequired, required[i]);
        }
        for (OfflineCardWidget *card : screen->cards())
            QCOMPARE(card->isChosen(), card->index() == index);
        // The note is always asked, and never checked.
        QCOMPARE(screen->noteField()->params().isRequired, false);
        // Only asks that the label contains the word, which leaves open what else the label shows.
        QCOMPARE(screen->noteField()->label()->text().contains(getTranslated("note")), true);
    }

    // Takes an amount with many digits. The expected text goes through the same PriceConverter, so
    // this checks how the label is put together and not how prices are formatted.
    void theAmountIsShownWhole()
    {
        const Money amount = Money::fromText(QStringLiteral("98765432.1")).value();
        OfflinePaymentScreen *screen = open(amount);
        QCOMPARE(screen->amountLabel()->text(), getTranslated("amount") + QStringLiteral(" : ")
                                                    + PriceConverter::convertPrice(amount));
        QCOMPARE(screen->appBar()->title(), getTranslated("offline_payment"));
        QVERIFY(screen->appBar()->backButton()->isVisibleTo(screen));
        // Wrapping lets a long amount run on to a second line where the window is narrow.
        QVERIFY(screen->amountLabel()->wordWrap());
    }

    // What to transfer follows a currency chosen while the page is open, whole with its
    // words; the page's labels keep the rest as they were.
    void aCurrencyChoiceRewritesTheAmount()
    {
        // Comes before open() because the page's first texts, kept in inDollars, have to be in
        // dollars.
        ShownCurrencyScope dollars;
        QVERIFY(dollars.isChosen());
        const Money amount = 1234.5_money;
        OfflinePaymentScreen *screen = open(amount);
        // A snapshot of the page's labels that serves twice: as the source of the expected IQD
        // texts and, unchanged, as the expected texts after the return to dollars.
        const QStringList inDollars = labelTexts(screen);
        // Exactly one label on the page shows an amount, and it is the amount label.
        QCOMPARE(amountTexts(inDollars), QStringList{screen->amountLabel()->text()});
        QVERIFY(screen->amountLabel()->text().contains(QStringLiteral("$1,234.50")));

        QVERIFY(chooseCurrency(QStringLiteral("IQD")));
        QCOMPARE(screen->amountLabel()->text(),
                 getTranslated("amount") + QStringLiteral(" : ") + PriceConverter::convertPrice(amount));
        QVERIFY(screen->amountLabel()->text().contains(QStringLiteral("د.ع")));
        // Compares the whole list and not the amount alone, so a label that changes without
        // reason, or is added or lost, fails here too.
        QCOMPARE(labelTexts(screen), writtenIn(inDollars, QStringLiteral("IQD")));

        QVERIFY(chooseCurrency(QStringLiteral("USD")));
        // After the detour through IQD the texts must be the first ones exactly, so no rounding
        // from the other currency may stay behind.
        QCOMPARE(labelTexts(screen), inDollars);
    }

    // Three ways to leave the answer blank: nothing at all, spaces, and a tab. type() presses
    // Delete for the first and inserts the other two.
    void aBlankRequiredAnswerSendsNothing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("    ");
        QTest::newRow("tab") << QStringLiteral("\t");
    }

    void aBlankRequiredAnswerSendsNothing()
    {
        QFETCH(QString, answer);
        // Counts at the client's transport and not at the backend. A request would be seen there
        // during the click, so the zero can be checked at once without waiting.
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], answer);
        type(screen->answerFields()[1], QStringLiteral("Ali Hassan"));
        screen->proceedButton()->click();
        QCOMPARE(sent->countTo(kPlace), 0);
        // The error text is the question's readable label alone, from the key
        // "transaction_number".
        QCOMPARE(screen->answerFields()[0]->errorText(), QStringLiteral("Transaction number"));
        // The optional question is never checked.
        QVERIFY(screen->answerFields()[1]->errorText().isEmpty());
        QCOMPARE(m_nav->topPage(), screen);
    }

    void anOptionalQuestionMayStayEmpty()
    {
        m_backend.onJson("POST", kPlace, Json{{"message", "ok"}});
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], QStringLiteral("TX-1"));
        screen->proceedButton()->click();
        // The callback comes after the backend's answer, so from here on the request is recorded
        // and last() has something to return.
        QTRY_COMPARE(m_outcome.calls, 1);
        const Json body = m_backend.requestsTo(kPlace).last().json();
        // The answers travel as one base64 string holding JSON, so they are decoded before they
        // are compared.
        const QByteArray answers = QByteArray::fromBase64(QByteArray::fromStdString(body["method_informations"].get<std::string>()));
        // Comparing raw bytes also pins the order of the questions and shows that an unanswered
        // one is sent with "" and not left out.
        QCOMPARE(answers, QByteArray(R"({"transaction_number":"TX-1","sender_name":""})"));
    }

    void theBodyCarriesAnswersNoteAndMethod()
    {
        m_backend.onJson("POST", kPlace, Json{{"message", "Order placed"}});
        CheckoutController *checkout = run<CheckoutController>();
        // The addresses must be loaded before index 1 can stand for the second of them, id 13.
        QCoro::waitFor(run<AddressController>()->getAddressList());
        checkout->setAddressIndex(1);
        checkout->setOrderNote(QStringLiteral("  Ring twice  "));
        OfflinePaymentScreen *screen = open();
        // The blanks around the texts are typed deliberately: the answer, the payment note and the
        // order note must all arrive trimmed.
        type(screen->answerFields()[0], QStringLiteral("  TX-40921 "));
        type(screen->answerFields()[1], QString::fromUtf8("علي حسن"));
        type(screen->noteField(), QStringLiteral(" Paid at the Karrada branch "));
        screen->proceedButton()->click();
        QTRY_COMPARE(m_outcome.calls, 1);
        QVERIFY(m_outcome.success);
        QCOMPARE(m_backend.countTo(kPlace), 1);
        const Json body = m_backend.requestsTo(kPlace).last().json();
        const QByteArray answers = QByteArray::fromBase64(QByteArray::fromStdString(body["method_informations"].get<std::string>()));
        // The Arabic name has to arrive as plain UTF-8 inside the JSON. Escape sequences would
        // fail this comparison of the raw text.
        QCOMPARE(QString::fromUtf8(answers),
                 QString::fromUtf8(R"({"transaction_number":"TX-40921","sender_name":"علي حسن"})"));
        QCOMPARE(body["method_name"], Json("Bank transfer"));
        // The list gives the id as the number 1, but the body carries it as a string, and
        // address_id below likewise.
        QCOMPARE(body["method_id"], Json("1"));
        QCOMPARE(body["payment_note"], Json("Paid at the Karrada branch"));
        QCOMPARE(body["order_note"], Json("Ring twice"));
        QCOMPARE(body["address_id"], Json("13"));
        // Billing addresses are not the customer's to give in this shop's configuration.
        QCOMPARE(body["billing_address_id"], Json(""));
        // With no coupon applied both keys are still sent, the code empty and the discount as "0".
        QCOMPARE(body["coupon_code"], Json(""));
        QCOMPARE(body["coupon_discount"], Json("0"));
    }

    void aDoubleClickSendsOneRequest()
    {
        // Holding the answer back keeps the first request open for as long as the test wants, so
        // the further clicks surely fall into the time it is under way.
        m_backend.on("POST", kPlace, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], QStringLiteral("TX-7"));
        QTest::mouseDClick(screen->proceedButton(), Qt::LeftButton);
        screen->proceedButton()->click();
        QCOMPARE(sent->countTo(kPlace), 1);
        QVERIFY(screen->proceedButton()->isLoading());
        // The client counts a request before the backend has it. Releasing earlier could find
        // nothing held, and releaseHeld() would not return 1.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        QCOMPARE(m_backend.releaseHeld(), 1);
        QTRY_COMPARE(m_outcome.calls, 1);
        // Counted again after the answer, so a click that was put off and sent later would be
        // noticed too.
        QCOMPARE(sent->countTo(kPlace), 1);
        QVERIFY(!screen->proceedButton()->isLoading());
    }

    void aFailureKeepsEverythingTyped()
    {
        m_backend.onJson("POST", kPlace,
                         Json{{"errors", Json::array({Json{{"code", "cart"}, {"message", "Your cart has nothing to order"}}})}},
                         403);
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], QStringLiteral("TX-9"));
        type(screen->answerFields()[1], QStringLiteral("Sara"));
        type(screen->noteField(), QStringLiteral("Sent this morning"));
        screen->proceedButton()->click();
        // The toast shows the message from the body's "errors" list. Waiting for it makes sure the
        // failure has been handled before the checks below.
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Your cart has nothing to order"));
        // A refused order is not reported to the caller at all; the page stays open and deals with
        // it.
        QCOMPARE(m_outcome.calls, 0);
        QCOMPARE(m_nav->topPage(), screen);
        QCOMPARE(screen->answerFields()[0]->text(), QStringLiteral("TX-9"));
        QCOMPARE(screen->answerFields()[1]->text(), QStringLiteral("Sara"));
        QCOMPARE(screen->noteField()->text(), QStringLiteral("Sent this morning"));
        // The button must have left its loading state, or the second click further down would send
        // nothing.
        QVERIFY(!screen->proceedButton()->isLoading());
        // Corrected and sent again: the second request carries the correction.
        m_backend.onJson("POST", kPlace, Json{{"message", "ok"}});
        type(screen->answerFields()[0], QStringLiteral("TX-10"));
        screen->proceedButton()->click();
        QTRY_COMPARE(m_outcome.calls, 1);
        // The refused request is recorded as well, so last() is needed to reach the corrected one.
        const Json body = m_backend.requestsTo(kPlace).last().json();
        QVERIFY(QByteArray::fromBase64(QByteArray::fromStdString(body["method_informations"].get<std::string>()))
                    .contains("TX-10"));
    }

    void theAnswersOutliveThePage()
    {
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], QStringLiteral("TX-3"));
        type(screen->answerFields()[1], QStringLiteral("Omar"));
        screen->appBar()->backButton()->click();
        // Only when the checkout is on top again does the next open() start from the same place as
        // the first.
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("CheckoutScreen"));
        OfflinePaymentScreen *again = open();
        // A page of its own, so the texts found below can only have come from the checkout and not
        // from old widgets.
        QVERIFY(again && again != screen);
        QCOMPARE(again->answerFields().size(), 2);
        QCOMPARE(again->answerFields()[0]->text(), QStringLiteral("TX-3"));
        QCOMPARE(again->answerFields()[1]->text(), QStringLiteral("Omar"));
        // The note is the page's own.
        QVERIFY(again->noteField()->text().isEmpty());
    }

    void aCardClickStartsTheAnswersAfresh()
    {
        OfflinePaymentScreen *screen = open();
        type(screen->answerFields()[0], QStringLiteral("TX-4"));
        // The chosen card again: its answers empty, its form the same.
        QTest::mouseClick(screen->cards()[0], Qt::LeftButton, {}, QPoint(4, 4));
        // The count was 2 before the click as well, so this needs no wait.
        QCOMPARE(screen->answerFields().size(), 2);
        QCOMPARE(screen->answerFields()[0]->text(), QString());
        // The answers live in two places, the fields and the checkout. Both must be emptied, with
        // one empty text left for each question.
        QCOMPARE(run<CheckoutController>()->inputFieldTexts(), (QStringList{QString(), QString()}));
        // Another card: its questions (none), and it alone is marked.
        type(screen->answerFields()[0], QStringLiteral("TX-5"));
        QTest::mouseClick(screen->cards()[1], Qt::LeftButton, {}, QPoint(4, 4));
        // Waiting for the old fields to go shows that the form was rebuilt for a method without
        // questions.
        QTRY_COMPARE(screen->answerFields().size(), 0);
        QVERIFY(screen->cards()[1]->isChosen());
        QVERIFY(!screen->cards()[0]->isChosen());
        QVERIFY(!screen->cards()[0]->marker()->isVisibleTo(screen->cards()[0]));
        // Back to the bank: nothing kept of before.
        QTest::mouseClick(screen->cards()[0], Qt::LeftButton, {}, QPoint(4, 4));
        // "TX-5" was typed before the change of card and must not come back with the bank's form.
        QTRY_COMPARE(screen->answerFields().size(), 2);
        QCOMPARE(screen->answerFields()[0]->text(), QString());
    }

    void aMethodWithoutQuestionsSendsAnEmptyObject()
    {
        m_backend.onJson("POST", kPlace, Json{{"message", "ok"}});
        OfflinePaymentScreen *screen = open();
        QTest::mouseClick(screen->cards()[2], Qt::LeftButton, {}, QPoint(4, 4));
        QTRY_COMPARE(screen->answerFields().size(), 0);
        screen->proceedButton()->click();
        QTRY_COMPARE(m_outcome.calls, 1);
        const Json body = m_backend.requestsTo(kPlace).last().json();
        // "e30=" is base64 for the two characters {}, so no questions means an encoded empty
        // object and not an empty string.
        QCOMPARE(body["method_informations"], Json("e30="));
        QCOMPARE(body["method_id"], Json("3"));
    }

private:
    // Started once in initTestCase() and handed to freshNavigator() before each test.
    FakeBackend m_backend;
};

QORVEL_TEST_MAIN(OfflinePaymentTest)
#include "tst_offline_payment.moc"
