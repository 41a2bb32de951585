/*
 * Switches the running shop's currency and checks that the amounts in a view follow. Everything
 * works on the one ShopConfiguration in the registry: chooseCurrency() changes it as the program
 * does, and ShownCurrencyScope saves its fields and puts them back. Label texts are collected from
 * a widget tree, and writtenIn() works out what dollar texts should become by formatting with
 * private copies of the configuration. CurrencyRoundTrip ties this together, reading a view in
 * dollars, in dinars and in dollars again, and failure() words the first difference.
 */
#include "shown_currency.h"

#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "fake_backend.h"
#include "features/splash/splash_routes.h"
#include "helper/json_full.h"
#include "helper/text_direction.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QRegularExpression>
#include <QTextDocument>
#include <memory>

// Needs a configuration with a currency list; without one, or with a code the list lacks, nothing
// is changed and the answer is false.
bool chooseCurrency(const QString &code)
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop || !shop->configModel || !shop->configModel->currency_list)
        return false;
    const auto &list = *shop->configModel->currency_list;
    for (int index = 0; index < int(list.size()); ++index) {
        if (list[size_t(index)].code == code) {
            SplashFeature::setCurrency(index);
            // Reads the configuration back instead of trusting the call, so true means that the
            // currency is really the one shown.
            return shop->myCurrency && shop->myCurrency->code == code;
        }
    }
    return false;
}

// Keeps the whole text, not just the amount in it. The decimal point is required: "Total 1,250.00"
// is kept, "3 items" and "$5" are not, while a rating such as "4.5" is.
QStringList amountTexts(const QStringList &texts)
{
    // Digits with a decimal point, grouped by commas or not.
    static const QRegularExpression money(QStringLiteral("\\d[\\d,]*\\.\\d+"));
    QStringList found;
    for (const QString &text : texts)
        if (money.match(text).hasMatch())
            found << text;
    return found;
}

namespace {

// The labels under `root` (itself included), in the order the widgets were made.
QList<const QLabel *> labelsUnder(const QWidget *root)
{
    QList<const QLabel *> labels;
    // findChildren() leaves out the widget it is called on, so a root that is itself a label is
    // added by hand.
    if (const auto *label = qobject_cast<const QLabel *>(root))
        labels << label;
    for (const QLabel *label : root->findChildren<QLabel *>())
        labels << label;
    return labels;
}

std::optional<CurrencyList> entryOf(const ShopConfiguration &shop, const QString &code)
{
    if (!shop.configModel || !shop.configModel->currency_list)
        return std::nullopt;
    for (const CurrencyList &entry : *shop.configModel->currency_list) {
        if (entry.code == code)
            return entry;
    }
    return std::nullopt;
}

// The run's configuration with `code` shown.
std::unique_ptr<ShopConfiguration> showing(const ShopConfiguration &shop, const QString &code)
{
    // A separate object, so that formatting in another currency leaves the running shop and its
    // listeners alone. A code missing from the list leaves `myCurrency` empty.
    auto configuration = std::make_unique<ShopConfiguration>();
    configuration->configModel = shop.configModel;
    configuration->usdCurrency = entryOf(shop, QStringLiteral("USD"));
    configuration->myCurrency = entryOf(shop, code);
    return configuration;
}

} // namespace

ShownCurrencyScope::ShownCurrencyScope(const QString &code)
{
    ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop)
        return;
    // The fields are saved before anything below changes them, as the destructor writes these
    // values back.
    m_shown = shop->myCurrency;
    m_base = shop->usdCurrency;
    m_index = shop->currencyIndex;
    if (!shop->configModel || !shop->configModel->currency_list) {
        m_record = shop->configModel;
        // A flag of its own, because the saved record may itself be empty and could not tell
        // whether it was replaced.
        m_recordTaken = true;
        const Json fixture = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        shop->configModel = readRecord<ConfigModel>(JsonValue(fixture));
    }
    // Set from the list now in force, which may be the fixture's, so that the base and the chosen
    // currency come from the same one.
    shop->usdCurrency = entryOf(*shop, QStringLiteral("USD"));
    // Stays false when the list has no dollar entry or lacks `code`; in the first case no currency
    // is chosen at all.
    m_chosen = shop->usdCurrency && chooseCurrency(code);
}

ShownCurrencyScope::~ShownCurrencyScope()
{
    ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop)
        return;
    // The code the sheet stored goes back to the default one.
    chooseCurrency(QStringLiteral("USD"));
    // Only after the choice above, which needs the currency list that the fixture's record may
    // have brought.
    if (m_recordTaken)
        shop->configModel = m_record;
    // The choice of dollars has just changed the shown currency, so the saved fields are written
    // over it.
    shop->myCurrency = m_shown;
    shop->usdCurrency = m_base;
    shop->currencyIndex = m_index;
    // Listeners are told last, when all fields are back, so that they do not redraw from a
    // half-restored configuration.
    shop->notifyListeners();
}

// Texts come as set, with markup, and from hidden labels too; shownLabelTexts() is the one that
// reads as a shopper would.
QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    for (const QLabel *label : labelsUnder(root))
        texts << label->text();
    return texts;
}

QStringList writtenIn(const QStringList &texts, const QString &code)
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop)
        return texts;
    const std::unique_ptr<ShopConfiguration> dollars = showing(*shop, QStringLiteral("USD"));
    const std::unique_ptr<ShopConfiguration> other = showing(*shop, code);
    // Takes an optional minus, the dollar sign, and digits with or without commas and decimals,
    // such as "-$1,234.50" or "$5". A dollar sign with no digit after it is passed over.
    static const QRegularExpression amount(QStringLiteral("-?\\$[\\d,]*\\d(?:\\.\\d+)?"));
    QStringList written;
    for (QString text : texts) {
        QStringList found;
        for (const QRegularExpressionMatch &match : amount.globalMatch(text))
            found << match.captured(0);
        // One replace() below changes every occurrence in the text, so each distinct amount needs
        // a single turn.
        found.removeDuplicates();
        for (const QString &each : std::as_const(found)) {
            QString number = each;
            // "-$1,234.50" becomes "-1234.50", the sign kept, for Money to read.
            number.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            const std::optional<Money> value = Money::fromText(number);
            // What is searched for is the converter's own dollar form of the value, not the text
            // matched. An amount written in some other form therefore stays as it is.
            if (value)
                text.replace(PriceConverter::convertPrice(dollars.get(), *value),
                             PriceConverter::convertPrice(other.get(), *value));
        }
        written << text;
    }
    return written;
}

QStringList shownLabelTexts(QWidget *view)
{
    QStringList texts;
    if (!view)
        return texts;
    for (const QLabel *label : labelsUnder(view)) {
        // isVisibleTo() asks whether the label would show if `view` did, so a view not yet on
        // screen can still be read. Labels under a hidden parent inside it are left out, and the
        // view itself is exempt.
        if (label != view && !label->isVisibleTo(view))
            continue;
        QString text = label->text();
        // Follows QLabel's own rule for automatic text, so "<b>$5.00</b>" is read as "$5.00".
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        text = TextDirection::withoutIsolates(text);
        // Labels with nothing to read are dropped, so positions in the result do not match the
        // labels'.
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

bool shopCurrenciesIn()
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop)
        return false;
    // Fetches only when there is no configuration at all; one that lacks its currency list is not
    // asked for again.
    if (!shop->configModel) {
        const bool fetched = QCoro::waitFor(SplashFeature::reloadConfiguration());
        // The outcome is not needed, because the fields checked below decide the answer.
        Q_UNUSED(fetched);
    }
    return shop->configModel && shop->configModel->currency_list && shop->myCurrency;
}

CurrencyRoundTrip CurrencyRoundTrip::of(const std::function<QStringList()> &shown,
                                        const std::function<QStringList()> &expected)
{
    const auto amounts = [&shown] {
        // Whatever a view leaves for the event loop is done before it is read.
        QCoreApplication::processEvents();
        return amountTexts(shown());
    };
    CurrencyRoundTrip trip;
    trip.before = amounts();
    // On this early return `switched` is still false, which failure() reports before it looks at
    // any amounts.
    if (!chooseCurrency(QStringLiteral("IQD")))
        return trip;
    trip.inDinars = amounts();
    // Asked for while dinars are still shown, and stripped of direction marks as shownLabelTexts()
    // does, so that both sides compare alike.
    for (const QString &text : expected())
        trip.expected << TextDirection::withoutIsolates(text);
    // Back to dollars whatever was shown, so that the suite's later cases start there.
    trip.switched = chooseCurrency(QStringLiteral("USD"));
    trip.after = amounts();
    return trip;
}

// An empty string means success. The checks run from the broadest cause to the narrowest, and the
// first that fails is reported with all four lists.
QString CurrencyRoundTrip::failure() const
{
    const auto withTexts = [this](const QString &what) {
        return what
               + QStringLiteral("\n  in dollars: [%1]\n  in dinars: [%2]\n  expected in dinars: [%3]\n  in dollars again: [%4]")
                     .arg(before.join(QStringLiteral(" | ")), inDinars.join(QStringLiteral(" | ")),
                          expected.join(QStringLiteral(" | ")), after.join(QStringLiteral(" | ")));
    };
    const QChar dollar(u'$');
    if (!switched)
        return withTexts(QStringLiteral("the currencies could not be chosen"));
    // Without this, a view showing no amounts would pass, since the loops below would have nothing
    // to object to.
    if (expected.isEmpty() || !before.join(QString()).contains(dollar))
        return withTexts(QStringLiteral("no amount in dollars to follow"));
    for (const QString &text : inDinars)
        if (text.contains(dollar))
            return withTexts(QStringLiteral("still in dollars: ") + text);
    for (const QString &text : expected) {
        bool found = false;
        for (const QString &shown : inDinars)
            found = found || shown.contains(text);
        if (!found)
            return withTexts(QStringLiteral("not shown in dinars: ") + text);
    }
    // Compares the lists whole, so a changed order or a missing repeat counts as a difference too.
    if (after != before)
        return withTexts(QStringLiteral("dollars again show other amounts than before"));
    return {};
}
