#pragma once
#include <QColor>
#include <QString>
#include <optional>

// Colour codes: those of product variants, and colours written for style sheets.
class ColorHelper final
{
public:
    // A colour as a style sheet writes it: "#rrggbb" when opaque, else "rgba(r, g, b, a)".
    static QString css(const QColor &color);

    // Every "#" becomes "0xff" and the result is read as an integer (decimal, or
    // hexadecimal after "0x"), whose low 32 bits are an ARGB colour: "#FF0000" is
    // opaque red. Text that does not read as an integer gives no colour.
    static std::optional<QColor> hexCodeToColor(const QString &hex);
};
