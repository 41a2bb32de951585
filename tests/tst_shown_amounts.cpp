// Amounts handed to ShownAmounts are written again, where they stand, whenever the shop's
// configuration comes to write amounts another way, for as long as their owner lives.
#include "common/basewidget/shown_amounts.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"

#include "test_env.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

CurrencyList currency(const char *code, const char *symbol, const char *rate)
{
    CurrencyList entry;
    entry.code = QString::fromLatin1(code);
    entry.symbol = QString::fromUtf8(symbol);
    entry.exchange_rate = Money::fromText(QString::fromLatin1(rate));
    return entry;
}

} // namespace

class ShownAmountsTest : public QObject
{
    Q_OBJECT

    ShopConfiguration m_shop;

    void choose(const char *code, const char *symbol, const char *rate)
    {
        m_shop.myCurrency = currency(code, symbol, rate);
        m_shop.notifyListeners();
    }

private Q_SLOTS:
    void init()
    {
        ConfigModel config;
        config.decimal_point_settings = 2;
        m_shop.configModel = config;
        m_shop.usdCurrency = currency("USD", "$", "1");
        choose("USD", "$", "1");
        PriceConverter::showAmountsWith([this] { return &m_shop; });
    }

    void cleanup() { PriceConverter::showAmountsWith({}); }

    void aLabelFollowsTheCurrencyWhileItLives()
    {
        auto label = std::make_unique<QLabel>();
        ShownAmounts::show(label.get(), [] { return PriceConverter::convertPrice(12.5_money); });
        QCOMPARE(label->text(), PriceConverter::convertPrice(12.5_money));
        QVERIFY(label->text().contains(QStringLiteral("$12.50")));

        choose("IQD", "د.ع", "1310");
        QVERIFY(label->text().contains(QStringLiteral("16,375.00")));
        QCOMPARE(label->text(), PriceConverter::convertPrice(12.5_money));

        // A later text replaces the earlier one: one rewrite per label.
        int written = 0;
        ShownAmounts::show(label.get(), [&written] {
            ++written;
            return PriceConverter::convertPrice(1_money);
        });
        written = 0;
        choose("USD", "$", "1");
        QCOMPARE(written, 1);
        QVERIFY(label->text().contains(QStringLiteral("$1.00")));

        // Gone with its label: a change afterwards runs nothing.
        label.reset();
        choose("IQD", "د.ع", "1310");
        QCOMPARE(written, 1);
    }

    // What the change does not touch (another setting of the configuration) writes
    // nothing again; an owner that stopped following is left alone.
    void onlyAChangeOfHowAmountsAreWrittenRewrites()
    {
        QObject owner;
        int rewrites = 0;
        ShownAmounts::follow(&owner, [&rewrites] { ++rewrites; });
        m_shop.notifyListeners();
        m_shop.configModel->business_mode = QStringLiteral("single");
        m_shop.notifyListeners();
        QCOMPARE(rewrites, 0);
        m_shop.configModel->decimal_point_settings = 3;
        m_shop.notifyListeners();
        QCOMPARE(rewrites, 1);
        ShownAmounts::unfollow(&owner);
        choose("IQD", "د.ع", "1310");
        QCOMPARE(rewrites, 1);
    }

    // A refresh rewrites what its page shows, and only that.
    void aPageRewritesItsOwnAmounts()
    {
        QWidget page;
        auto *card = new QWidget(&page);
        auto *label = new QLabel(card);
        QWidget elsewhere;
        int onPage = 0;
        int offPage = 0;
        ShownAmounts::follow(card, [&onPage] { ++onPage; });
        ShownAmounts::show(label, [&onPage] {
            ++onPage;
            return QString();
        });
        ShownAmounts::follow(&elsewhere, [&offPage] { ++offPage; });
        onPage = 0;
        ShownAmounts::rewriteUnder(&page);
        QCOMPARE(onPage, 2);
        QCOMPARE(offPage, 0);
    }

    // Without a configuration to write with (a view made outside a program) nothing is
    // followed, and nothing fails.
    void withoutAConfigurationNothingIsFollowed()
    {
        PriceConverter::showAmountsWith({});
        QObject owner;
        int rewrites = 0;
        ShownAmounts::follow(&owner, [&rewrites] { ++rewrites; });
        choose("IQD", "د.ع", "1310");
        QCOMPARE(rewrites, 0);
    }
};

QORVEL_TEST_MAIN(ShownAmountsTest)
#include "tst_shown_amounts.moc"
