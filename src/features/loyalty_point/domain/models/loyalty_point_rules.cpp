/*
 * Decides what a typed number of points means under the shop's settings, without touching any
 * widget or request. Both the preview and the check first bring the digits to 0 to 9 and trim the
 * text, so they read the same input alike.
 */
#include "features/loyalty_point/domain/models/loyalty_point_rules.h"

#include "core/config/config_model.h"

#include <QRegularExpression>

namespace LoyaltyPointRules {

qint64 minimumPoints(const ConfigModel *config)
{
    const qint64 configured = config ? config->loyalty_point_minimum_point.value_or(1) : 1;
    // A configured 0 or -5 still gives 1.
    return std::max<qint64>(1, configured);
}

Money exchangeRate(const ConfigModel *config) { return config ? config->loyalty_point_exchange_rate : Money(1); }

QString latinDigits(const QString &text)
{
    QString latin = text;
    for (QChar &c : latin) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return latin;
}

std::optional<Money> preview(const QString &typed, const Money &rate)
{
    // Also keeps the division below from dividing by zero.
    if (rate.sign() <= 0)
        return std::nullopt;
    const std::optional<Money> number = Money::fromText(latinDigits(typed).trimmed());
    if (!number)
        return std::nullopt;
    // Exact enough for any shop's places; the price text rounds it once.
    return number->dividedBy(rate, 12);
}

Check check(const QString &typed, qint64 minimum, const Money &myPoints)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = latinDigits(typed).trimmed();
    // Rejects empty text and "12.5", which the preview would still accept as a number.
    if (!whole.match(text).hasMatch())
        return {};
    // Exact, however long: a number beyond 64 bits is still above anyone's points.
    const std::optional<Money> points = Money::fromText(text);
    if (!points)
        return {};
    // The minimum comes first: 7 typed with a minimum of 10 and 5 points held is belowMinimum, not
    // insufficient.
    if (*points < Money(minimum))
        return {Verdict::belowMinimum, 0};
    if (*points > myPoints)
        return {Verdict::insufficient, 0};
    bool ok = false;
    // Fails only beyond 64 bits, which can get this far when myPoints is larger still.
    const qint64 count = text.toLongLong(&ok);
    if (!ok)
        return {Verdict::insufficient, 0};
    return {Verdict::send, count};
}

} // namespace LoyaltyPointRules
