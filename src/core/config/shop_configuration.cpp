/*
 * Answers questions about the current configuration and tells listeners when amounts would be
 * written differently. Each `changed` signal makes checkAmountsFormat build a fresh AmountsFormat
 * from the public fields and compare it with the last one. Setting those fields does not notify
 * anyone by itself; whoever fills them must signal the change afterwards.
 */
#include "core/config/shop_configuration.h"

ShopConfiguration::ShopConfiguration(QObject *parent) : ChangeNotifier(parent)
{
    // Connected first, so that amounts are written anew before the other listeners of a
    // change redraw.
    connect(this, &ChangeNotifier::changed, this, &ShopConfiguration::checkAmountsFormat);
}

bool ShopConfiguration::isSingleCurrency() const
{
    // False before a record is in, and also when the record has no currency model, since an empty
    // optional equals no text.
    return configModel && configModel->currency_model == QStringLiteral("single_currency");
}

bool ShopConfiguration::symbolAfterAmount() const
{
    return configModel && configModel->currency_symbol_position == QStringLiteral("right");
}

bool ShopConfiguration::isSingleVendor() const
{
    return configModel && configModel->business_mode == QStringLiteral("single");
}

AmountsFormat ShopConfiguration::amountsFormat() const
{
    AmountsFormat format;
    format.loaded = configModel.has_value();
    // Passes the struct's own default as the fallback, so without a record or currencies the
    // result equals a default AmountsFormat.
    format.decimals = decimals(format.decimals);
    format.singleCurrency = isSingleCurrency();
    format.symbolAfterAmount = symbolAfterAmount();
    // Presence is noted apart from the values: a currency without symbol and rate would otherwise
    // look the same as none.
    format.hasShownCurrency = myCurrency.has_value();
    format.hasBaseCurrency = usdCurrency.has_value();
    if (myCurrency) {
        format.symbol = myCurrency->symbol;
        format.rate = myCurrency->exchange_rate;
    }
    if (usdCurrency)
        format.baseRate = usdCurrency->exchange_rate;
    return format;
}

void ShopConfiguration::checkAmountsFormat()
{
    AmountsFormat now = amountsFormat();
    // A first record with 1 decimal still counts as a change, because `loaded` goes from false to
    // true.
    if (now == m_amountsFormat)
        return;
    // Stored before the signal, so a listener that asks for another check compares with the new
    // format.
    m_amountsFormat = std::move(now);
    Q_EMIT amountsChanged();
}

#include "moc_shop_configuration.cpp"
