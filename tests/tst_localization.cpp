/*
 * Exercises a language switch end to end: a choice made in LocalizationController is followed into
 * the settings store, the table behind getTranslated, the application's layout direction, the
 * "lang" header of requests and the report posted to the backend. Some tests build their own
 * controller over a throw-away Store; others use the registered one, which init sets up against
 * the FakeBackend. The current table and the layout direction are shared by the whole process, so
 * a test that reads them first puts a language in place. Request counts rely on the backend's
 * record having been cleared beforehand, in one case by an earlier test.
 */
#include "app_context.h"
#include "core/language/language_state.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "fake_backend.h"
#include "helper/json_full.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"
#include "localization/controllers/localization_controller.h"
#include "localization/fallback_localization_delegate.h"
#include "localization/language_constrants.h"
#include "test_env.h"
#include "utill/app_constants.h"

#include <QHBoxLayout>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A page that sets its texts once and retranslates on LanguageChange, the way views do.
class RetranslatingPage : public QWidget
{
public:
    // The label has to exist before retranslate writes to it, so it is made first.
    RetranslatingPage()
    {
        m_title = new QLabel(this);
        retranslate();
    }
    QString title() const { return m_title->text(); }
    // Counts delivered events only; the constructor's own call to retranslate is not included.
    int languageChanges = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        // Qt sends this event when a translator is installed or removed, so one switch can deliver
        // it more than once. The test therefore asks for an increase and not for an exact number.
        if (event->type() == QEvent::LanguageChange) {
            ++languageChanges;
            retranslate();
        }
        QWidget::changeEvent(event);
    }

private:
    // The lookup goes to whichever table is current at the moment of the call, so calling it again
    // is all it takes to change the text.
    void retranslate() { m_title->setText(getTranslated("yesterday")); }
    QLabel *m_title;
};

// A settings file of its own, with an optional stored language.
struct Store
{
    // Declared before the store so that it is destroyed after it: the directory is removed once
    // this struct has let go of the settings file inside it.
    QTemporaryDir dir;
    std::shared_ptr<SettingsStore> store;

    // An empty argument leaves its key unwritten instead of storing an empty string, so a Store
    // built without arguments stands for a first start.
    explicit Store(const QString &language = {}, const QString &country = {})
    {
        store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        if (!language.isEmpty())
            store->setString(QString::fromLatin1(AppConstants::languageCode), language);
        if (!country.isEmpty())
            store->setString(QString::fromLatin1(AppConstants::countryCode), country);
    }
};

} // namespace

// Qt Test runs the slots in the order of their declaration, and the registered controller keeps
// its language from one to the next. Moving a test can therefore change the state another one
// begins with.
class LocalizationTest : public QObject
{
    Q_OBJECT

private:
    FakeBackend m_backend;

    QByteArray langOfNextRequest(DioClient &dio)
    {
        m_backend.clearRequests();
        // waitFor turns the event loop until the call is finished, which also lets the fake
        // backend in this process answer.
        DioResult result = QCoro::waitFor(dio.get(QStringLiteral("/api/v1/probe")));
        Q_UNUSED(result);
        const auto requests = m_backend.requestsTo(QStringLiteral("/api/v1/probe"));
        return requests.isEmpty() ? QByteArray("<none>") : requests.constFirst().header("lang");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_backend.start());
        m_backend.onJson("*", QStringLiteral("/api/v1/probe"), nlohmann::ordered_json::object());
        m_backend.onJson("POST", QStringLiteral("/api/v1/customer/language-change"),
                         nlohmann::ordered_json{{"message", "ok"}});
        // The registry's client talks to the fake backend.
        SettingsStore seed(SettingsStore::defaultPath());
        // The address must be in the default settings file before init runs. The seed object is
        // still alive at that point, so sync is what puts the value on the disk.
        seed.setString(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        seed.sync();
        QString error;
        QVERIFY2(QCoro::waitFor(init(&error)), qPrintable(error));
        // The tests below reach the registered controller through currentContext(), so the key is
        // attached once init has succeeded.
        navigatorKey.attach();
    }

    void cleanupTestCase() { navigatorKey.reset(); }

    void noStoredLanguageIsArabic()
    {
        Store settings;
        auto dio = std::make_shared<DioClient>(m_backend.baseUrl(), std::make_shared<HttpTransport>(),
                                               std::make_shared<LoggingInterceptor>(200), settings.store);
        // Constructing the controller is enough to apply the language: no setLanguage call comes
        // before the table, the layout direction and the client's header are read.
        LocalizationController controller(dio, settings.store);
        QCOMPARE(controller.locale(), (AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")}));
        QVERIFY(!controller.isLtr());
        // Index 0 is Arabic's place in AppConstants::languages, so the default is also a selected
        // entry.
        QCOMPARE(controller.selectedIndex(), std::optional<int>(0));
        QCOMPARE(controller.getCurrentLanguage(), QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(getTranslated("yesterday"), QStringLiteral("أمس"));
        QCOMPARE(langOfNextRequest(*dio), QByteArray("ar"));
    }

    void storedLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("ltr");
        QTest::addColumn<int>("index"); // -1: absent
        QTest::addColumn<QString>("yesterday");
        QTest::newRow("english") << "en" << "US" << true << 1 << "Yesterday";
        QTest::newRow("arabic") << "ar" << "IQ" << false << 0 << "أمس";
        // The country takes no part in finding the language: en with GB still gets index 1 and the
        // English texts, while locale() keeps GB.
        QTest::newRow("english, other country") << "en" << "GB" << true << 1 << "Yesterday";
        // Without a table for the language, getTranslated gives back the key, here with a small y.
        // The direction is left to right and no index is selected.
        QTest::newRow("french: not ours, shows keys") << "fr" << "FR" << true << -1 << "yesterday";
        // Codes are compared with their case, so "AR" counts as unknown and does not even get the
        // right-to-left direction.
        QTest::newRow("upper-case code is not ours") << "AR" << "IQ" << true << -1 << "yesterday";
    }
    void storedLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(bool, ltr);
        QFETCH(int, index);
        QFETCH(QString, yesterday);
        Store settings(language, country);
        // No client is handed in; applying a stored language has to work without one.
        LocalizationController controller(nullptr, settings.store);
        QCOMPARE(controller.locale(), (AppLocale{language, country}));
        QCOMPARE(controller.isLtr(), ltr);
        // The -1 of the data table stands for an empty optional, since the controller reports "not
        // in the list" as nullopt and not as a number.
        QCOMPARE(controller.selectedIndex(), index < 0 ? std::nullopt : std::optional<int>(index));
        QCOMPARE(QGuiApplication::layoutDirection(), ltr ? Qt::LeftToRight : Qt::RightToLeft);
        QCOMPARE(getTranslated("yesterday"), yesterday);
    }

    void theLanguageStateFollowsTheController()
    {
        auto *controller = navigatorKey.currentContext()->read<LocalizationController>();
        const LanguageState *state = runController<LanguageState>();
        QVERIFY(state);
        // Compares addresses: both ways lead to the same state object, so the pointer fetched once
        // shows each later choice without being fetched again.
        QCOMPARE(state, &controller->state());
        // Drops whatever was recorded earlier, so that the count of 2 below covers exactly the two
        // choices made here.
        m_backend.clearRequests();

        controller->setLanguage(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        QCOMPARE(state->languageCode(), QStringLiteral("en"));
        QCOMPARE(state->countryCode(), QStringLiteral("US"));
        QCOMPARE(state->direction(), Qt::LeftToRight);
        QCOMPARE(state->isLtr(), controller->isLtr());

        controller->setLanguage(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")});
        QCOMPARE(state->languageCode(), QStringLiteral("ar"));
        QCOMPARE(state->direction(), Qt::RightToLeft);
        QCOMPARE(state->isLtr(), controller->isLtr());

        // Both choices went to the backend through the account's report.
        QTRY_COMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::setCurrentLanguage)), 2);
        // setLanguageTellsClientAndBackend counts its first report without clearing beforehand, so
        // the record has to be left empty here.
        m_backend.clearRequests();
    }

    void aChosenLanguageIsReportedThroughTheWayHandedIn()
    {
        Store settings(QStringLiteral("en"), QStringLiteral("US"));
        QStringList reported;
        // The lambda writes to a local list by reference; the list is declared first and so
        // outlives the controller that holds the function.
        LocalizationController controller(nullptr, settings.store,
                                          [&reported](const QString &code) { reported << code; });
        // The stored language is taken, not chosen: nothing to report.
        QVERIFY(reported.isEmpty());
        QCOMPARE(controller.state().languageCode(), QStringLiteral("en"));

        controller.setLanguage(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")});
        // One choice gives one report, and it carries the language code without the country.
        QCOMPARE(reported, QStringList{QStringLiteral("ar")});
        QCOMPARE(controller.state().direction(), Qt::RightToLeft);
    }

    void setLanguageTellsClientAndBackend()
    {
        auto *controller = navigatorKey.currentContext()->read<LocalizationController>();
        auto dio = sl.get<DioClient>();
        // Starts from Arabic whatever the previous test left behind, so the step to English is a
        // real change. Its report is awaited and then cleared, otherwise it could be counted with
        // the English one.
        controller->setLanguage(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")});
        QTRY_COMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::setCurrentLanguage)), 1);
        m_backend.clearRequests();

        QSignalSpy changed(controller, &ChangeNotifier::changed);
        controller->setLanguage(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        // A single choice notifies once, although language, country, direction and index all
        // change.
        QCOMPARE(changed.count(), 1);
        QVERIFY(controller->isLtr());
        QCOMPARE(controller->selectedIndex(), std::optional<int>(1));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

        // The report goes out asynchronously, so the count is polled instead of read at once.
        QTRY_COMPARE(m_backend.countTo(QString::fromLatin1(AppConstants::setCurrentLanguage)), 1);
        const RecordedRequest told = m_backend.requestsTo(QString::fromLatin1(AppConstants::setCurrentLanguage)).constFirst();
        QCOMPARE(told.method, QByteArray("POST"));
        // The request is a POST that names "put" in its body. An ordered_json compares its keys in
        // sequence too, so current_language has to come before _method.
        QVERIFY2(told.json() == (nlohmann::ordered_json{{"current_language", "en"}, {"_method", "put"}}), told.body.constData());
        // The report itself already carries the new language, which means the client's header is
        // updated before the report is sent.
        QCOMPARE(told.header("lang"), QByteArray("en"));
        QCOMPARE(langOfNextRequest(*dio), QByteArray("en"));

        auto store = sl.get<SettingsStore>();
        QCOMPARE(store->getString(QString::fromLatin1(AppConstants::languageCode)), std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(store->getString(QString::fromLatin1(AppConstants::countryCode)), std::optional<QString>(QStringLiteral("US")));
        QCOMPARE(controller->getCurrentLanguage(), QStringLiteral("en"));

        // The stored choice is what the next start reads.
        LocalizationController nextRun(dio, store);
        // A second controller over the same store picks up English without any setLanguage call.
        QCOMPARE(nextRun.locale(), (AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
    }

    void setLanguageOutsideTheListKeepsTheIndex()
    {
        Store settings(QStringLiteral("en"), QStringLiteral("US"));
        LocalizationController controller(nullptr, settings.store);
        // French is in no list entry, so the index stays at the 1 taken from the stored English,
        // while the locale moves on and the texts fall back to keys. A French code read from the
        // store at construction gives no index at all.
        controller.setLanguage(AppLocale{QStringLiteral("fr"), QStringLiteral("FR")});
        QCOMPARE(controller.selectedIndex(), std::optional<int>(1));
        QVERIFY(controller.isLtr());
        QCOMPARE(getTranslated("yesterday"), QStringLiteral("yesterday"));
        QCOMPARE(controller.getCurrentLanguage(), QStringLiteral("fr"));
    }

    void setLanguageWithoutCountryStoresTheListCountry()
    {
        Store settings;
        LocalizationController controller(nullptr, settings.store);
        // The missing country is filled in from the list entry with the same language: en with an
        // empty country becomes en and US, in locale() as well as in the store.
        controller.setLanguage(AppLocale{QStringLiteral("en"), QString()});
        QCOMPARE(controller.locale(), (AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        QCOMPARE(settings.store->getString(QString::fromLatin1(AppConstants::countryCode)),
                 std::optional<QString>(QStringLiteral("US")));
    }

    void existingWidgetsRetranslateWithoutRestart()
    {
        Store settings;
        LocalizationController controller(nullptr, settings.store);
        RetranslatingPage page;
        auto *start = new QLabel(QStringLiteral("x"));
        auto *row = new QHBoxLayout(&page);
        // Adding the label to the page's layout also makes the page its parent, which then deletes
        // it.
        row->addWidget(start);
        // The stretch takes the spare width and pushes the label to the leading edge. On the 400
        // pixel page its centre lies beyond 200 when the layout runs right to left, and below 200
        // otherwise.
        row->addStretch();
        page.resize(400, 100);
        page.show();
        // The layout places its items when the page is shown, so positions are read only after
        // this wait.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.title(), QStringLiteral("أمس"));
        QCOMPARE(page.layoutDirection(), Qt::RightToLeft);
        QVERIFY(start->geometry().center().x() > page.width() / 2);

        // Events may already have arrived while the page was being shown, so the later count is
        // compared with this one.
        const int before = page.languageChanges;
        controller.setLanguage(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        // The event and the new layout can reach the page after setLanguage has returned; the QTRY
        // macros turn the event loop until they do.
        QTRY_COMPARE(page.title(), QStringLiteral("Yesterday"));
        QVERIFY(page.languageChanges > before);
        QCOMPARE(page.layoutDirection(), Qt::LeftToRight);
        QTRY_VERIFY(start->geometry().center().x() < page.width() / 2);

        controller.setLanguage(AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")});
        QTRY_COMPARE(page.title(), QStringLiteral("أمس"));
        QTRY_VERIFY(start->geometry().center().x() > page.width() / 2);
    }

    void qtStandardControlsFollowTheLanguage()
    {
        Store settings(QStringLiteral("ar"), QStringLiteral("IQ"));
        LocalizationController controller(nullptr, settings.store);
        QCOMPARE(FallbackLocalizationDelegate::installedLanguage(), QStringLiteral("ar"));
        const QString arabicCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        // Any text other than the English source shows that Qt's own Arabic translation is in use;
        // its exact wording is left open.
        QVERIFY2(arabicCancel != QLatin1String("Cancel"), qPrintable(arabicCancel));
        controller.setLanguage(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    void missingKeyIsReturnedUnchanged()
    {
        // Sets the table directly, without a controller, so only the lookup is under test.
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        QCOMPARE(getTranslated("no_such_key_in_any_table"), QStringLiteral("no_such_key_in_any_table"));
        QCOMPARE(getTranslated(QString()), QString());
        // With no current table even a known key comes back as it is. The table stays unset
        // afterwards, so a later test that needs texts has to set one.
        AppLocalization::setCurrent(nullptr);
        QCOMPARE(getTranslated("yesterday"), QStringLiteral("yesterday"));
    }

    void tableReading()
    {
        AppLocalization table(AppLocale{QStringLiteral("en"), QStringLiteral("US")});
        // Values that are not strings are turned into text: 2 gives "2", 2.5 gives "2.5" and true
        // gives "true". A null entry must not make the whole table fail to load.
        QVERIFY(table.loadFromJson(R"({"a": "A", "n": 2, "d": 2.5, "t": true, "z": null})"));
        QCOMPARE(table.translate(QStringLiteral("a")), QStringLiteral("A"));
        QCOMPARE(table.translate(QStringLiteral("n")), QStringLiteral("2"));
        QCOMPARE(table.translate(QStringLiteral("d")), QStringLiteral("2.5"));
        QCOMPARE(table.translate(QStringLiteral("t")), QStringLiteral("true"));
        // The table throws for a missing key, whereas getTranslated returns the key to its caller.
        try {
            table.translate(QStringLiteral("missing_key"));
            QFAIL("a missing key must fail");
        } catch (const MissingTranslationKey &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("key [missing_key] is missing"));
        }
        // The root must be an object. A refused text also empties the table, so the entries loaded
        // above are gone and size() is 0.
        QVERIFY(!table.loadFromJson("[1, 2]"));
        QCOMPARE(table.size(), 0);
        QVERIFY(!table.loadFromJson("{broken"));

        AppLocalization french(AppLocale{QStringLiteral("fr"), QStringLiteral("FR")});
        QVERIFY(!french.load());
        // The delegate hands back an empty result for a language without a table, not a table with
        // no entries.
        QVERIFY(!AppLocalizationsDelegate::load(AppLocale{QStringLiteral("fr"), QStringLiteral("FR")}));
    }

    void supportedLocales_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<bool>("supported");
        QTest::newRow("ar") << "ar" << "IQ" << true;
        QTest::newRow("en, any country") << "en" << "GB" << true;
        // Language codes are matched with their case here too, as the controller does with a
        // stored code.
        QTest::newRow("case-sensitive") << "EN" << "US" << false;
        QTest::newRow("fr") << "fr" << "FR" << false;
        QTest::newRow("empty") << "" << "" << false;
    }
    void supportedLocales()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizationsDelegate::isSupported(AppLocale{language, country}), supported);
    }

    void languageList()
    {
        // The order matters as well as the content, because selectedIndex is a position in this
        // list: 0 for Arabic, 1 for English.
        QCOMPARE(AppConstants::languages.size(), 2);
        QCOMPARE(AppConstants::languages.at(0).locale(), (AppLocale{QStringLiteral("ar"), QStringLiteral("IQ")}));
        QCOMPARE(AppConstants::languages.at(1).locale(), (AppLocale{QStringLiteral("en"), QStringLiteral("US")}));
        // The image paths are relative to the resource root, so ":/" is put in front before
        // looking them up.
        for (const LanguageModel &language : AppConstants::languages)
            QVERIFY2(QFile::exists(QStringLiteral(":/") + language.imageUrl), qPrintable(language.imageUrl));
    }

    void capitalized_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one letter") << "a" << "A";
        // The first letter is raised and the rest lowered, so "hELLO" becomes "Hello" and not
        // "HELLO".
        QTest::newRow("mixed") << "hELLO" << "Hello";
        // Arabic letters have no case, so the text passes through as it is.
        QTest::newRow("arabic unchanged") << "مرحبا" << "مرحبا";
    }
    void capitalized()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(toCapitalized(text), expected);
    }
};

QORVEL_TEST_MAIN(LocalizationTest)
#include "tst_localization.moc"
