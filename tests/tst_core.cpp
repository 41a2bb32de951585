// The core below the features: the shop's configuration holder, money texts on a
// configuration handed in, the session over its store, and the language state.
#include "money_testing.h"

#include "core/config/shop_configuration.h"
#include "core/language/language_state.h"
#include "core/money/price_converter.h"
#include "core/session/session.h"
#include "helper/text_direction.h"
#include "test_env.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Only the four values that the tests need are filled in; the other members keep their defaults.
CurrencyList currency(qint64 id, const QString &code, const QString &symbol, const Money &rate)
{
    CurrencyList entry;
    entry.id = id;
    entry.code = code;
    entry.symbol = symbol;
    entry.exchange_rate = rate;
    return entry;
}

// A configuration as the splash leaves it: dinars at 1310 to the dollar, two decimals,
// the symbol after the amount.
void fillDinars(ShopConfiguration &configuration)
{
    ConfigModel config;
    // Each of these texts drives one question of the configuration: this one makes
    // isSingleCurrency() false, "right" makes symbolAfterAmount() true, and "single" makes
    // isSingleVendor() true.
    config.currency_model = QStringLiteral("multi_currency");
    config.currency_symbol_position = QStringLiteral("right");
    config.decimal_point_settings = 2;
    config.business_mode = QStringLiteral("single");
    // Rates are per dollar, so an amount of 10 becomes 10 × 1310 = 13,100. The symbol " IQD"
    // brings its own leading space, which is the gap seen in "13,100.00 IQD".
    config.currency_list = std::vector<CurrencyList>{currency(1, QStringLiteral("USD"), QStringLiteral("$"), 1),
                                                     currency(2, QStringLiteral("IQD"), QStringLiteral(" IQD"), 1310)};
    // The chosen currency is kept three ways: as a copy, as an index and in the list. They must
    // agree, so index 1 goes with entry 1.
    configuration.usdCurrency = config.currency_list->at(0);
    configuration.myCurrency = config.currency_list->at(1);
    configuration.currencyIndex = 1;
    configuration.configModel = config;
}

// The session's store in memory: what the settings would hold.
class MemoryStore final : public SessionStore
{
public:
    // Null means signed out. An empty but non-null token would count as signed in, because
    // hasUserToken() asks isNull().
    QString token;
    QString guest;
    int clears = 0;

    bool hasUserToken() const override { return !token.isNull(); }
    QString userToken() const override { return token; }
    // "1" is the answer when no guest id is stored. It is never written to the store, so it can be
    // told from an id that was really saved.
    QString guestId() const override { return guest.isEmpty() ? QStringLiteral("1") : guest; }
    void saveGuestId(const QString &id) override { guest = id; }
    bool clearGuestId() override
    {
        guest.clear();
        return true;
    }
    // Both the token and the guest id go. The token is set to a null string, not merely an empty
    // one, so that hasUserToken() turns false.
    bool clearSession() override
    {
        ++clears;
        token = QString();
        guest.clear();
        return true;
    }
};

} // namespace

// The tests build their own objects, but PriceConverter keeps the function that supplies the shown
// configuration for the whole program, so that one state has to be reset between tests.
class CoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // This runs even when a test stops at a failed check. Without it the converter could keep a
    // function that refers to a configuration already destroyed with its test.
    void cleanup() { PriceConverter::showAmountsWith({}); }

    void anEmptyConfigurationReadsItsDefaults()
    {
        const ShopConfiguration configuration;
        QVERIFY(!configuration.config());
        // With no record the argument comes back, so the caller decides the fallback.
        QCOMPARE(configuration.decimals(PriceConverter::defaultDecimals), PriceConverter::defaultDecimals);
        QVERIFY(!configuration.isSingleCurrency());
        QVERIFY(!configuration.symbolAfterAmount());
        QVERIFY(!configuration.isSingleVendor());
    }

    void aFilledConfigurationReadsItsRecord()
    {
        ShopConfiguration configuration;
        fillDinars(configuration);
        QVERIFY(configuration.config());
        // The record's 2 wins over the default passed in.
        QCOMPARE(configuration.decimals(PriceConverter::defaultDecimals), 2);
        QVERIFY(!configuration.isSingleCurrency());
        QVERIFY(configuration.symbolAfterAmount());
        QVERIFY(configuration.isSingleVendor());
    }

    void moneyIsWrittenWithTheConfigurationHandedIn()
    {
        ShopConfiguration configuration;
        fillDinars(configuration);
        // 10 × 1310 = 13,100, with two decimals and the symbol last. The expected text passes
        // through leftToRight() as well, since the converter's result carries that direction.
        QCOMPARE(PriceConverter::convertPrice(&configuration, 10_money),
                 TextDirection::leftToRight(QStringLiteral("13,100.00 IQD")));
        // A flat discount is an amount of money, so it is converted like a price: 1 × 1310, with a
        // minus in front.
        QCOMPARE(PriceConverter::percentageCalculation(&configuration, 1_money, QStringLiteral("flat")),
                 TextDirection::leftToRight(QStringLiteral("-1,310.00 IQD")));
        QCOMPARE(PriceConverter::decimals(&configuration), 2);
        // None handed in: the plain amount with the default decimals.
        QCOMPARE(PriceConverter::convertPrice(nullptr, 10_money), TextDirection::leftToRight(QStringLiteral("10.0")));
        QCOMPARE(PriceConverter::decimals(nullptr), PriceConverter::defaultDecimals);
    }

    void theShownConfigurationIsTheOneTheProgramHandsIn()
    {
        // Before the program hands one in, amounts are plain.
        QCOMPARE(PriceConverter::convertPrice(10_money), TextDirection::leftToRight(QStringLiteral("10.0")));
        QCOMPARE(PriceConverter::signedPrice(QLatin1Char('-'), 5_money), TextDirection::leftToRight(QStringLiteral("-5.0")));

        ShopConfiguration configuration;
        fillDinars(configuration);
        // A function is handed in, not a configuration, and it captures the local one by
        // reference. It must therefore be taken back before that object goes.
        PriceConverter::showAmountsWith([&configuration] { return &configuration; });
        QCOMPARE(PriceConverter::convertPrice(10_money), PriceConverter::convertPrice(&configuration, 10_money));
        // 5 × 1310 = 6,550, with the sign put before the converted amount.
        QCOMPARE(PriceConverter::signedPrice(QLatin1Char('-'), 5_money),
                 TextDirection::leftToRight(QStringLiteral("-6,550.00 IQD")));
        QCOMPARE(PriceConverter::decimals(), 2);

        // Taken back: plain again.
        PriceConverter::showAmountsWith({});
        QCOMPARE(PriceConverter::decimals(), PriceConverter::defaultDecimals);
    }

    void theSessionReadsItsStoreAtEachCall()
    {
        // Test and session share one store, so a value written straight into it is what the
        // session should read next.
        auto store = std::make_shared<MemoryStore>();
        Session session(store);
        QVERIFY(!session.isLoggedIn());
        QCOMPARE(session.guestId(), QStringLiteral("1"));
        // guestId() answers "1" here, yet no guest id is held: the stand-by answer does not count
        // as one.
        QVERIFY(!session.holdsGuestId());

        // The token is set without the session being told; that isLoggedIn() changes shows that
        // the session keeps no copy of its own.
        store->token = QStringLiteral("t-1");
        session.saveGuestId(QStringLiteral("g-7"));
        QVERIFY(session.isLoggedIn());
        QCOMPARE(session.userToken(), QStringLiteral("t-1"));
        QCOMPARE(session.guestId(), QStringLiteral("g-7"));
        QVERIFY(session.holdsGuestId());

        QVERIFY(session.clearGuestId());
        QCOMPARE(session.guestId(), QStringLiteral("1"));
    }

    void anEndedSessionTellsItsHoldersBeforeItsViews()
    {
        auto store = std::make_shared<MemoryStore>();
        store->token = QStringLiteral("t-1");
        Session session(store);
        QStringList told;
        // Both slots write to one list, which records the order of the two signals as well as
        // their number.
        connect(&session, &Session::ended, this, [&told] { told << QStringLiteral("ended"); });
        connect(&session, &ChangeNotifier::changed, this, [&told] { told << QStringLiteral("changed"); });

        QVERIFY(session.end());
        // Both entries are present as soon as end() returns, with no event loop in between.
        // Holders can thus drop their data before the views read it again.
        QCOMPARE(told, (QStringList{QStringLiteral("ended"), QStringLiteral("changed")}));
        QVERIFY(!session.isLoggedIn());
        QCOMPARE(store->clears, 1);
    }

    // A session is held when there is a token, a saved guest id or both. The last row has neither,
    // although guestId() would still answer "1".
    void onlyTheEndOfAHeldSessionCounts_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<bool>("held");

        QTest::newRow("signed in") << "t-1" << "" << true;
        QTest::newRow("a guest id of the backend's") << "" << "g-7" << true;
        QTest::newRow("both") << "t-1" << "g-7" << true;
        QTest::newRow("the shared guest") << "" << "" << false;
    }

    void onlyTheEndOfAHeldSessionCounts()
    {
        QFETCH(QString, token);
        QFETCH(QString, guest);
        QFETCH(bool, held);
        auto store = std::make_shared<MemoryStore>();
        // The table's "" is empty but not null, and the store would take it for a token. It is
        // turned into a null string so that the row really means signed out.
        store->token = token.isEmpty() ? QString() : token;
        store->guest = guest;
        Session session(store);
        QSignalSpy ended(&session, &Session::ended);

        // The result tells whether there was anything to end, not whether the clearing worked.
        QCOMPARE(session.end(), held);
        // Either way the store is cleared and the holders are told.
        QCOMPARE(store->clears, 1);
        QCOMPARE(ended.count(), 1);
        // The second of a burst finds nothing left to end.
        QVERIFY(!session.end());
    }

    void theLanguageStateFollowsTheCodes()
    {
        LanguageState language;
        // A new state starts in Arabic for Iraq, so the direction is right to left before anything
        // is set.
        QCOMPARE(language.languageCode(), QStringLiteral("ar"));
        QCOMPARE(language.countryCode(), QStringLiteral("IQ"));
        QVERIFY(!language.isLtr());
        QCOMPARE(language.direction(), Qt::RightToLeft);

        QSignalSpy changed(&language, &ChangeNotifier::changed);
        // Both codes change in one call and give one signal, so a listener is not called with only
        // one of them changed.
        language.set(QStringLiteral("en"), QStringLiteral("US"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(language.isLtr());
        QCOMPARE(language.direction(), Qt::LeftToRight);

        // The same language again is no change.
        language.set(QStringLiteral("en"), QStringLiteral("US"));
        QCOMPARE(changed.count(), 1);
        language.set(QStringLiteral("ar"), QStringLiteral("IQ"));
        // Three calls to set() give two signals: one to English, none for the repeat, one back to
        // Arabic.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(language.direction(), Qt::RightToLeft);
    }
};

QORVEL_TEST_MAIN(CoreTest)
#include "tst_core.moc"
