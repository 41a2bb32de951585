/*
 * Checks that a view follows a currency switch from dollars to dinars and back.
 * CurrencyRoundTrip::of reads the amounts before, between and after the switches through the
 * caller's callback, and failure judges the record, returning an empty string when all holds.
 * shopCurrenciesIn sees to it that the configuration is loaded, which the switches depend on, so
 * it belongs before them.
 */
#include "currency_round_trip.h"

#include "currency_choice.h"

#include "app_context.h"
#include "core/config/shop_configuration.h"
#include "features/splash/splash_routes.h"
#include "helper/text_direction.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QTextDocument>

QStringList shownLabelTexts(QWidget *view)
{
    QStringList texts;
    if (!view)
        return texts;
    // findChildren looks only below the view, so a view that is itself a label is added by hand,
    // in front.
    QList<QLabel *> labels = view->findChildren<QLabel *>();
    if (auto *own = qobject_cast<QLabel *>(view))
        labels.prepend(own);
    for (QLabel *label : std::as_const(labels)) {
        // isVisibleTo asks whether the label would show if the view did, so a view that is not on
        // screen can still be read.
        if (label != view && !label->isVisibleTo(view))
            continue;
        QString text = label->text();
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        text = TextDirection::withoutIsolates(text);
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
    if (!shop->configModel) {
        const bool fetched = QCoro::waitFor(SplashFeature::reloadConfiguration());
        Q_UNUSED(fetched);
    }
    // What the reload left in the configuration decides, not its return value.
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
    if (!chooseCurrency(QStringLiteral("IQD")))
        return trip;
    trip.inDinars = amounts();
    // The expected texts are asked for only now, while dinars are chosen, so a callback that
    // formats with the current currency gives dinar amounts.
    for (const QString &text : expected())
        trip.expected << TextDirection::withoutIsolates(text);
    // Back to dollars whatever was shown, so that the suite's later cases start there.
    trip.switched = chooseCurrency(QStringLiteral("USD"));
    trip.after = amounts();
    return trip;
}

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
    // Without this check a view showing no amounts would pass: the loops below would find nothing
    // to object to, and two empty lists are equal.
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
    // Whole lists are compared, so a changed order or a missing repeat counts as a difference too.
    if (after != before)
        return withTexts(QStringLiteral("dollars again show other amounts than before"));
    return {};
}
