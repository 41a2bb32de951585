#include "core/config/shop_configuration.h"

bool ShopConfiguration::isSingleCurrency() const
{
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

#include "moc_shop_configuration.cpp"
