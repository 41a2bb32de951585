#pragma once
#include "core/config/config_model.h"
#include "helper/change_notifier.h"

#include <optional>

// What an amount's text depends on besides the amount: two configurations with the same
// format write every amount alike. A view that keeps a drawn amount keeps it only while
// the format it was drawn with is the current one.
struct AmountsFormat
{
    bool loaded = false; // a configuration record is in
    qint64 decimals = 1;
    bool singleCurrency = false;
    bool symbolAfterAmount = false;
    std::optional<QString> symbol;   // the shown currency's
    std::optional<Money> rate;       // the shown currency's exchange rate
    std::optional<Money> baseRate;   // the "USD" entry's, which prices arrive in
    bool hasShownCurrency = false;
    bool hasBaseCurrency = false;

    bool operator==(const AmountsFormat &) const = default;
};

// The shop's configuration for the run: the record the backend sent last, the currency
// prices are shown in and the "USD" entry prices arrive in. The splash controller fills
// it (and redraws through it); features and money texts read it, handed it by their
// module or through the state scope. `changed` follows every change the splash tells;
// `amountsChanged` follows those that write amounts another way (another currency
// chosen, new rates, decimals or symbol side from the shop), before `changed` reaches
// anyone else.
class ShopConfiguration final : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit ShopConfiguration(QObject *parent = nullptr);

    std::optional<ConfigModel> configModel;
    // The currency prices are shown in, and the "USD" entry prices arrive in.
    std::optional<CurrencyList> myCurrency;
    std::optional<CurrencyList> usdCurrency;
    std::optional<int> currencyIndex; // position of myCurrency in "currency_list"

    // The record, or null before one is adopted.
    const ConfigModel *config() const { return configModel ? &*configModel : nullptr; }
    // The decimals amounts are shown with: the record's, or `fallback` before one is in.
    qint64 decimals(qint64 fallback) const { return configModel ? configModel->decimal_point_settings : fallback; }
    // "single_currency": amounts are shown as they arrive, without conversion.
    bool isSingleCurrency() const;
    // The symbol goes after the amount ("right") rather than before it.
    bool symbolAfterAmount() const;
    // A one-shop business ("business_mode" "single"): no seller lists nor shop pages.
    bool isSingleVendor() const;

    // How amounts are written now, from the values above.
    AmountsFormat amountsFormat() const;

Q_SIGNALS:
    void amountsChanged();

private:
    void checkAmountsFormat();

    AmountsFormat m_amountsFormat;
};
