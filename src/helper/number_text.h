#pragma once
#include <QString>

class Money;

// How the program writes a plain number where no money format applies.
namespace NumberText {

// The shortest text that reads back to the same double, always with a decimal point:
// 12.0, 12.5, 0.1, -5.0. Non-finite values read "NaN", "Infinity", "-Infinity".
QString plain(double value);
// An exact amount the same way, never through a double: 25 is "25.0", 12.5 "12.5",
// 0.1 "0.1".
QString plain(const Money &value);

} // namespace NumberText

namespace NumberText {

// A count in short form: 999, "1.2K", "3.4M", "1.5B" (one decimal, dropped when 0).
QString compact(qint64 value);

} // namespace NumberText

namespace NumberText {

// A count in the language's short compact form with Latin digits, as ICU writes it:
// 1200 is "1.2K" in English and "1.2 ألف" in Arabic (a no-break space between them), 35000 "35K". A language ICU does
// not know, or a failure, gives compact().
QString compactShort(qint64 value, const QString &languageCode);

} // namespace NumberText
