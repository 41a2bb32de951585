/*
 * Turns colour text into a QColor and a QColor into style sheet text.
 */
#include "helper/color_helper.h"

std::optional<QColor> ColorHelper::hexCodeToColor(const QString &hex)
{
    QString text = hex;
    // An eight-digit code keeps its own alpha: "#80FF0000" becomes 0xff80FF0000, and the mask
    // below drops the added ff, leaving half-transparent red.
    text.replace(QLatin1Char('#'), QStringLiteral("0xff"));
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    bool negative = false;
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text.remove(0, 2);
    }
    // QString::toULongLong would take a leading sign or blanks again; allow digits only.
    if (text.isEmpty())
        return std::nullopt;
    // isDigit also accepts the digits of other scripts, hence the ASCII limit.
    for (const QChar c : text) {
        const bool digit = c.isDigit() && c.unicode() < 128;
        const bool hexLetter = (c >= QLatin1Char('a') && c <= QLatin1Char('f')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    // Fails for a value beyond 64 bits, which then gives no colour.
    const qulonglong value = text.toULongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Negative numbers wrap as two's complement: "-1" gives 0xFFFFFFFF, opaque white.
    const quint32 argb = quint32((negative ? (0ULL - value) : value) & 0xFFFFFFFFULL);
    return QColor::fromRgba(argb);
}

QString ColorHelper::css(const QColor &color)
{
    // Alpha is written as 0 to 255, not as a fraction.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}
