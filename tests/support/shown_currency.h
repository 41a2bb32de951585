#pragma once
#include "core/config/config_model.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// What the suites that switch the shown currency share: choosing it as the settings'
// sheet does, reading a view's amounts, and what they should read in another currency.

// The shown currency as the settings' currency sheet chooses it: the entry of the run's
// configuration whose code is `code` ("USD", "IQD" in the test shops). False when the run
// has no configuration or no such entry.
bool chooseCurrency(const QString &code);

// The amounts among `texts`: each text holding a number written as money is ("1,234.50",
// "15.00"), as it stands. What a currency test reads from a page's painted texts.
QStringList amountTexts(const QStringList &texts);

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

// The texts of the labels under `view` (itself included) that a shopper sees there, as
// they read: rich text as its plain text, without the marks and isolates that keep
// amounts left to right. A painter splits "د.ع65,500.00" into its Arabic symbol and its
// digits; a label holds the amount whole.
QStringList shownLabelTexts(QWidget *view);

// The same for each of `views` in turn: a list's rows or cards.
template<typename View>
QStringList shownLabelTexts(const QList<View *> &views)
{
    QStringList texts;
    for (View *view : views)
        texts << shownLabelTexts(view);
    return texts;
}

// The run's configuration is in (fetched now when it is not), so that its currencies can
// be chosen: the test shops' "USD" ($, the default) and "IQD" (د.ع, at 1310).
bool shopCurrenciesIn();

// The shown currency taken to dinars and back to dollars, as the settings' currency sheet
// takes it, while a view stays open, and the amounts it shows at each step.
struct CurrencyRoundTrip
{
    bool switched = false;
    QStringList before;   // the amounts shown in dollars
    QStringList inDinars; // once dinars are chosen
    QStringList expected; // what `expected` gave while dinars were chosen
    QStringList after;    // once dollars are chosen again

    // `shown` reads what the view shows (every text; its amounts are picked out);
    // `expected` gives, in the chosen currency, the texts of the amounts the view must
    // show, as PriceConverter writes them.
    static CurrencyRoundTrip of(const std::function<QStringList()> &shown,
                                const std::function<QStringList()> &expected);

    // Empty when the view showed amounts, each expected text stood among them in dinars
    // with no amount left in dollars, and dollars gave back what was shown before; else
    // what went wrong, with the texts.
    QString failure() const;
};
