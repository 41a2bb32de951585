/*
 * Switches the run's own currency setting for tests and picks money amounts out of shown texts.
 */
#include "currency_choice.h"

#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "features/splash/splash_routes.h"

#include <QRegularExpression>

bool chooseCurrency(const QString &code)
{
    const ShopConfiguration *shop = runController<ShopConfiguration>();
    if (!shop || !shop->configModel || !shop->configModel->currency_list)
        return false;
    const auto &list = *shop->configModel->currency_list;
    for (int index = 0; index < int(list.size()); ++index) {
        if (list[size_t(index)].code == code) {
            // setCurrency takes the entry's position, not its code, so the result is read back
            // from the configuration to confirm the switch took effect.
            SplashFeature::setCurrency(index);
            return shop->myCurrency && shop->myCurrency->code == code;
        }
    }
    return false;
}

QStringList amountTexts(const QStringList &texts)
{
    // Digits with a decimal point, grouped by commas or not.
    static const QRegularExpression money(QStringLiteral("\\d[\\d,]*\\.\\d+"));
    // The decimal part is required: "15.00" is kept, while "1,500" or "3 items" is left out.
    QStringList found;
    for (const QString &text : texts)
        if (money.match(text).hasMatch())
            found << text;
    return found;
}
