#pragma once
#include <QColor>
#include <QString>
#include <optional>

// Colour codes of product variants.
class ColorHelper final
{
public:
    // Every "#" becomes "0xff" and the result is read as an integer (decimal, or
    // hexadecimal after "0x"), whose low 32 bits are an ARGB colour: "#FF0000" is
    // opaque red. Text that does not read as an integer gives no colour.
    static std::optional<QColor> hexCodeToColor(const QString &hex);
};
