// The contact form offscreen against the fake backend: the body as sent, the checks on
// sending, the dial code, and how a send ends (the ticket list in the form's place, a
// refusal, a double click, a form left while its message is on its way).
#include "app_context.h"
#include "common/basewidget/code_picker_widget.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "features/auth/controllers/registration_controller.h"
#include "features/contact_us/contact_us_routes.h"
#include "features/contact_us/controllers/contact_us_controller.h"
#include "features/contact_us/screens/contact_us_screen.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/json_full.h"
#include "localization/controllers/localization_controller.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Both registering the fake answer and counting requests use this path, so a form posting anywhere
// else would leave the counts at 0.
const QString kContact = QStringLiteral("/api/v1/contact-us");

// A field with no line edit gets its text through textEdit(), as the message field may. Setting
// text this way emits textChanged but not textEdited, which is why checksOnSending() adds real key
// clicks to see how the form reacts to typing.
void type(CustomTextFieldWidget *field, const QString &text)
{
    if (field->lineEdit())
        field->lineEdit()->setText(text);
    else
        field->textEdit()->setPlainText(text);
}

} // namespace

// One backend serves all the tests while the navigator is new for each. Several tests compare
// countTo(kContact) with exactly 1, so they rely on the counts starting at zero for every test.
class TestContactUs : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Set in init() and deleted in cleanup(), so it is valid only while one test runs.
    Navigator *m_nav = nullptr;

    // This controller holds the dial code that the form shares, so theDialCode() watches it rather
    // than the form.
    RegistrationController *registration() const { return runController<RegistrationController>(); }
    ContactUsController *contact() const { return runController<ContactUsController>(); }
    // The form over a page standing for the More menu.
    ContactUsScreen *openForm()
    {
        // The page underneath gives back somewhere to go, and makes the depth 2 while the form is
        // open.
        m_nav->push(new QWidget, QStringLiteral("MoreStandIn"));
        m_nav->show();
        m_nav->pushNamed(ContactUsRoutes::contactUs);
        // The cast gives null when the route opened a page of another class.
        return qobject_cast<ContactUsScreen *>(m_nav->topPage());
    }
    // The blanks are deliberate: theBodyAsSent() expects them gone from the request, while
    // aRefusalKeepsTheForm() expects them still in the fields. The subject holds blanks only, so
    // it passes the required check and yet is sent empty.
    static void fill(ContactUsScreen *form)
    {
        type(form->nameField(), QStringLiteral("  Sara Ali "));
        type(form->emailField(), QStringLiteral(" sara@example.com"));
        type(form->phoneField(), QStringLiteral("7801234567 "));
        type(form->subjectField(), QStringLiteral("   "));
        type(form->messageField(), QStringLiteral("\nWhere is my parcel?  \n"));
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
        m_nav->resize(400, 800);
        // Messages are compared through getTranslated(), not as fixed words, so the checks are not
        // tied to the wording of this language.
        runController<LocalizationController>()->setLanguage(AppConstants::languages[1].locale());
        // The fixture's configuration names Iraq.
        QVERIFY(QCoro::waitFor(runController<SplashController>()->initConfig()));
        // The dial code +964 expected by theBodyAsSent() and theDialCode() follows from this
        // country, so a changed fixture fails here first, with a clear cause.
        QCOMPARE(runController<SplashController>()->configModel->country_code, std::optional<QString>(QStringLiteral("IQ")));
    }

    void cleanup()
    {
        // The navigator goes first, then the program-wide key is emptied, because the key outlives
        // the navigator of a single test.
        delete m_nav;
        navigatorKey.reset();
    }

    // The five texts trimmed, in the backend's order; the number without its dial code;
    // a subject of blanks sent empty.
    void theBodyAsSent()
    {
        // The answer is registered before sending, so that the request finds it on arrival.
        m_backend.onJson("POST", kContact, Json{{"message", "ok"}});
        ContactUsScreen *form = openForm();
        QVERIFY(form);
        fill(form);
        form->send();
        // The request reaches the backend only while events are processed, so the count is waited
        // for rather than read at once.
        QTRY_COMPARE(m_backend.countTo(kContact), 1);
        // Comparing bytes fixes the key names and their order along with the values. For example "
        // Sara Ali " becomes "Sara Ali", "   " becomes "", and the line breaks around the message
        // disappear while its inner spaces stay.
        QCOMPARE(m_backend.requestsTo(kContact).first().body,
                 QByteArray(R"({"name":"Sara Ali","email":"sara@example.com","mobile_number":"7801234567",)"
                            R"("subject":"","message":"Where is my parcel?"})"));
        QVERIFY(!m_backend.requestsTo(kContact).first().body.contains("+964"));
    }

    // Checked only on sending: each field says what it lacks, and nothing goes out
    // unless all pass. A field with blanks only is not empty.
    void checksOnSending_data()
    {
        // Texts and errors are listed in the order of form->fields(): name, email, phone, subject,
        // message. An empty error means that the field passed.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("sent");
        // In this table only the email errors carry the sign; the other fields show the bare text.
        const QString warn = QStringLiteral("⚠ ");
        // All five errors are expected together, so checking must not stop at the first field that
        // fails.
        QTest::newRow("all empty") << QStringList{{}, {}, {}, {}, {}}
                                   << QStringList{getTranslated("name_is_required"),
                                                  warn + getTranslated("email_is_required"),
                                                  getTranslated("phone_is_required"),
                                                  getTranslated("subject_is_required"),
                                                  getTranslated("message_is_required")}
                                   << false;
        // The check looks at the text before trimming: a name of " " passes here, although
        // trimming would leave nothing of it in the body.
        QTest::newRow("blanks pass") << QStringList{QStringLiteral(" "), QStringLiteral("a@b.co"), QStringLiteral("1"),
                                                    QStringLiteral("  "), QStringLiteral(" ")}
                                     << QStringList{{}, {}, {}, {}, {}} << true;
        QTest::newRow("not an address") << QStringList{QStringLiteral("Sara"), QStringLiteral("a@b"), QStringLiteral("1"),
                                                       QStringLiteral("Hi"), QStringLiteral("Hello")}
                                        << QStringList{{}, warn + getTranslated("enter_valid_email_address"), {}, {}, {}}
                                        << false;
        // One failing field out of five is enough to hold the message back, and the four good ones
        // show no error.
        QTest::newRow("no address") << QStringList{QStringLiteral("Sara"), {}, QStringLiteral("1"), QStringLiteral("Hi"),
                                                   QStringLiteral("Hello")}
                                    << QStringList{{}, warn + getTranslated("email_is_required"), {}, {}, {}} << false;
    }

    void checksOnSending()
    {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, errors);
        QFETCH(bool, sent);
        m_backend.onJson("POST", kContact, Json{{"message", "ok"}});
        ContactUsScreen *form = openForm();
        const QList<CustomTextFieldWidget *> fields = form->fields();
        for (int i = 0; i < fields.size(); ++i) {
            type(fields.at(i), texts.at(i));
            // The required mark is checked apart from the errors, since it must be there even in
            // rows where the field passes.
            QVERIFY(fields.at(i)->params().isRequired);
        }
        // Typing alone shows nothing.
        QTest::keyClicks(form->nameField()->lineEdit(), QStringLiteral("x"));
        // The backspace takes the "x" away again, so the row's text is unchanged when it is sent:
        // " " becomes " x" and then " ".
        QTest::keyClick(form->nameField()->lineEdit(), Qt::Key_Backspace);
        for (CustomTextFieldWidget *field : fields)
            QCOMPARE(field->errorText(), QString());

        // This counts at the client's own transport, attached before the click. A request wrongly
        // sent would show there at once, while the backend's count could still be 0 only because
        // the request had not arrived yet.
        const auto sentRequests = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        for (int i = 0; i < fields.size(); ++i)
            QCOMPARE(fields.at(i)->errorText(), errors.at(i));
        if (sent)
            QTRY_COMPARE(m_backend.countTo(kContact), 1);
        else
            QCOMPARE(sentRequests->countTo(kContact), 0);
    }

    // Opening the form sets the shared dial code to the configuration's country before
    // anything is drawn, without telling anyone; a pick changes what shows and the
    // shared code, and leaves the number typed.
    void theDialCode()
    {
        // A code other than +964 is put in first; otherwise the later comparison could pass
        // without the form having set anything.
        registration()->setCountryCode(QStringLiteral("+1"), false);
        // The spy starts after the line above, so it counts only what opening the form and picking
        // a country emit.
        QSignalSpy told(registration(), &ChangeNotifier::changed);
        m_nav->push(new QWidget, QStringLiteral("MoreStandIn"));
        // The page is built straight from the route table instead of through openForm(), so its
        // state can be read before it is pushed and shown.
        auto *form = qobject_cast<ContactUsScreen *>(routeTable().create(ContactUsRoutes::contactUs));
        QVERIFY(form);
        QCOMPARE(registration()->countryDialCode(), QStringLiteral("+964"));
        QCOMPARE(told.size(), 0);
        // Being still hidden proves that the code was already right before the first drawing.
        QVERIFY(!form->isVisible());
        QCOMPARE(form->phoneField()->codePicker()->selectionText(), QStringLiteral("+964"));
        m_nav->push(form, ContactUsRoutes::contactUs);
        m_nav->show();

        // The number is entered before the pick, so that the last check can tell whether the pick
        // disturbed it.
        type(form->phoneField(), QStringLiteral("7801234567"));
        form->phoneField()->codePicker()->showCodePickerWidgetDialog();
        // The dialog exists only after it was asked to open, so the pointer is fetched afterwards
        // and checked before use.
        CodePickerDialog *dialog = form->phoneField()->codePicker()->openDialog();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->searchField(), QStringLiteral("jordan"));
        // Row 0 is counted among the rows the search has left, so the result depends on the search
        // text typed just before.
        dialog->pickRow(0);
        QCOMPARE(registration()->countryDialCode(), QStringLiteral("+962"));
        // Opening contributed 0 and the pick 1; a second notification for the same pick would fail
        // here.
        QCOMPARE(told.size(), 1);
        QCOMPARE(form->phoneField()->codePicker()->selectionText(), QStringLiteral("+962"));
        QCOMPARE(form->phoneField()->text(), QStringLiteral("7801234567"));
    }

    // Taken: the ticket list stands where the form stood, so back returns to the
    // page that opened the form.
    void aMessageTakenOpensTheTickets()
    {
        m_backend.onJson("POST", kContact, Json{{"message", "Thanks"}});
        ContactUsScreen *form = openForm();
        fill(form);
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("SupportTicketScreen"));
        QCOMPARE(m_nav->depth(), 2);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("message_sent_successfully"));
        QVERIFY(!m_nav->toastHost()->currentIsError());
        QVERIFY(m_nav->handleBack());
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("MoreStandIn"));
        QCOMPARE(m_nav->depth(), 1);
    }

    // Refused: the error is told, the form keeps every text and the button is free.
    void aRefusalKeepsTheForm()
    {
        // The refusal has the backend's shape for failed checks: status 422 and a list of errors,
        // each with a code and a message.
        m_backend.onJson("POST", kContact, Json{{"errors", Json::array({Json{{"code", "email"}, {"message", "Bad email"}}})}},
                         422);
        ContactUsScreen *form = openForm();
        fill(form);
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(m_nav->toastHost()->isShowing());
        QVERIFY(m_nav->toastHost()->currentIsError());
        // The toast and the end of loading are waited for separately, as they need not come in the
        // same turn of the event loop.
        QTRY_VERIFY(!form->sendButton()->isLoading());
        // Comparing pointers shows that it is the very same form, not a new one opened in its
        // place.
        QCOMPARE(m_nav->topPage(), form);
        // Trimming applies to the request only, so the fields keep the blanks as they were typed.
        QCOMPARE(form->nameField()->text(), QStringLiteral("  Sara Ali "));
        QCOMPARE(form->messageField()->text(), QStringLiteral("\nWhere is my parcel?  \n"));
        QVERIFY(!contact()->isLoading);
    }

    // A second click while the message is on its way sends nothing more.
    void aDoubleClickSendsOnce()
    {
        // A held answer stays with the backend until releaseHeld(), so the message remains on its
        // way for as long as the checks need.
        m_backend.on("POST", kContact, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        ContactUsScreen *form = openForm();
        fill(form);
        const auto sent = SentRequests::attachTo(sl.get<DioClient>()->transport());
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        // The button is busy as soon as the click returns, before any event is processed, which
        // leaves no gap for a second click.
        QVERIFY(form->sendButton()->isLoading());
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        // Calling send() directly goes round the button, so the guard cannot rest on the button
        // alone.
        form->send();
        QCOMPARE(sent->countTo(kContact), 1);
        // The request must have arrived before the release, or there would be no held answer to
        // let go.
        QTRY_COMPARE(m_backend.heldCount(), 1);
        m_backend.releaseHeld();
        QTRY_COMPARE(m_nav->topRouteName(), QStringLiteral("SupportTicketScreen"));
        // Counted again after the end, to catch a request that an extra attempt had only queued.
        QCOMPARE(m_backend.countTo(kContact), 1);
    }

    // The shopper leaves while the message is on its way: it is still thanked for, and
    // no page is replaced.
    void leavingDuringTheSend()
    {
        m_backend.on("POST", kContact, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        ContactUsScreen *form = openForm();
        fill(form);
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        form->appBar()->backButton()->click();
        // The form has to be off the stack before the answer is released, otherwise this would be
        // the ordinary success with its change of page.
        QTRY_COMPARE(m_nav->depth(), 1);
        m_backend.releaseHeld();
        // With the form gone, its button can no longer show the end of the send, so the
        // controller's flag is watched instead.
        QTRY_VERIFY(!contact()->isLoading);
        QCOMPARE(m_nav->topRouteName(), QStringLiteral("MoreStandIn"));
        QCOMPARE(m_nav->depth(), 1);
        QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated("message_sent_successfully"));
    }

    // Another customer signed in while the message was on its way: nobody is thanked
    // for it, and the form stays where it is.
    void aMessageAnsweredAfterTheSessionEndedSaysNothing()
    {
        m_backend.on("POST", kContact, [](const RecordedRequest &) {
            FakeResponse answer = FakeResponse::json(Json{{"message", "ok"}});
            answer.held = true;
            return answer;
        });
        // The pointer turns null if the page is destroyed, so whether the form survived can be
        // checked without touching a dead object.
        QPointer<ContactUsScreen> form(openForm());
        fill(form);
        QTest::mouseClick(form->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.heldCount(), 1);
        // The token changes after the request has gone out and before its answer comes, so the
        // answer belongs to the earlier session.
        sl.get<DioClient>()->updateHeader(QStringLiteral("tok-omar"), std::nullopt);
        m_backend.releaseHeld();
        QTRY_VERIFY(!contact()->isLoading);
        QCOMPARE(m_nav->topRouteName(), ContactUsRoutes::contactUs);
        QVERIFY(form);
        // Silence applies to the messages only: the button still has to be freed, or the form left
        // open could not send again.
        QVERIFY(!form->sendButton()->isLoading());
        QCOMPARE(m_nav->depth(), 2);
        QVERIFY(!m_nav->toastHost()->isShowing());
        // The client is shared by all the tests in this program, so the token must not stay for
        // the next one.
        sl.get<DioClient>()->clearToken();
    }
};

QORVEL_TEST_MAIN(TestContactUs)
#include "tst_contact_us.moc"
