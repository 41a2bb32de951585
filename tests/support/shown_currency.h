#pragma once
#include "core/config/config_model.h"

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// For a suite that hands the run's configuration a record of its own (without the
// splash's choice of currency), or none: the record's "USD" entry becomes the one prices
// arrive in and `code` the one shown, chosen as the currency sheet chooses it; without a
// record that lists currencies, the fixtures' record (dollars and dinars) is taken. When
// the scope ends, the record and currencies it found are put back and told, so that the
// suite's later cases write amounts as before.
class ShownCurrencyScope
{
public:
    explicit ShownCurrencyScope(const QString &code = QStringLiteral("USD"));
    ~ShownCurrencyScope();
    ShownCurrencyScope(const ShownCurrencyScope &) = delete;
    ShownCurrencyScope &operator=(const ShownCurrencyScope &) = delete;

    // False when the record has no such entries.
    bool isChosen() const { return m_chosen; }

private:
    std::optional<ConfigModel> m_record;
    bool m_recordTaken = false;
    std::optional<CurrencyList> m_shown;
    std::optional<CurrencyList> m_base;
    std::optional<int> m_index;
    bool m_chosen = false;
};

// The texts of every label under `root` (itself included), shown or not, in the order
// the widgets were made: what a currency test reads of a page besides what it paints.
QStringList labelTexts(const QWidget *root);

// `texts`, written with dollars shown, as they read once `code` is shown: each amount in
// them that PriceConverter wrote in dollars (with its sign), written in `code` by the
// run's configuration. Dollars are the rate-1 entry prices arrive in, so the number
// shown is the amount, as long as it has no more places than the shop shows.
QStringList writtenIn(const QStringList &texts, const QString &code);
