#include "shown_currency.h"

#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "core/money/price_converter.h"
#include "currency_choice.h"
#include "fake_backend.h"
#include "helper/json_full.h"

#include <QLabel>
#include <QRegularExpression>
#include <memory>

namespace {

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
    m_shown = shop->myCurrency;
    m_base = shop->usdCurrency;
    m_index = shop->currencyIndex;
    if (!shop->configModel || !shop->configModel->currency_list) {
        m_record = shop->configModel;
        m_recordTaken = true;
        const Json fixture = FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json"));
        shop->configModel = readRecord<ConfigModel>(JsonValue(fixture));
    }
    shop->usdCurrency = entryOf(*shop, QStringLiteral("USD"));
    m_chosen = shop->usdCurrency && chooseCurrency(code);
}

ShownCurrencyScope::~ShownCurrencyScope()
{
    ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop)
        return;
    // The code the sheet stored goes back to the default one.
    chooseCurrency(QStringLiteral("USD"));
    if (m_recordTaken)
        shop->configModel = m_record;
    shop->myCurrency = m_shown;
    shop->usdCurrency = m_base;
    shop->currencyIndex = m_index;
    shop->notifyListeners();
}

QStringList labelTexts(const QWidget *root)
{
    QStringList texts;
    if (const auto *label = qobject_cast<const QLabel *>(root))
        texts << label->text();
    for (const QLabel *label : root->findChildren<QLabel *>())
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
    static const QRegularExpression amount(QStringLiteral("-?\\$[\\d,]*\\d(?:\\.\\d+)?"));
    QStringList written;
    for (QString text : texts) {
        QStringList found;
        for (const QRegularExpressionMatch &match : amount.globalMatch(text))
            found << match.captured(0);
        found.removeDuplicates();
        for (const QString &each : std::as_const(found)) {
            QString number = each;
            number.remove(QLatin1Char('$')).remove(QLatin1Char(','));
            const std::optional<Money> value = Money::fromText(number);
            if (value)
                text.replace(PriceConverter::convertPrice(dollars.get(), *value),
                             PriceConverter::convertPrice(other.get(), *value));
        }
        written << text;
    }
    return written;
}
