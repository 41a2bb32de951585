#pragma once
#include <QStringList>
#include <functional>

class QWidget;

// The texts of the labels under `view` (itself included) that a shopper sees there, as
// they read: rich text as its plain text, without the marks and isolates that keep
// amounts left to right. A painter splits "د.ع65,500.00" into its Arabic symbol and its
// digits; a label holds the amount whole.
QStringList shownLabelTexts(QWidget *view);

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
