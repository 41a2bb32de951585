/*
 * Looks a text up among a fixed set of words and returns the QString literal for it, whose
 * characters lie in static data. optWord() asks here first and builds a text of its own when the
 * answer is null.
 */
#include "helper/shared_words.h"

namespace JsonRead {

// Matches are exact, in bytes and in case. A new word must stand under the case of its own byte
// length, or it is never found: "percent" is under 7, "percentage" under 10.
QString sharedWord(std::string_view utf8) noexcept
{
    // By length first: most texts (names, paths, dates) are no word at all and cost one
    // comparison of their length.
    switch (utf8.size()) {
    case 4:
        if (utf8 == "flat")
            return QStringLiteral("flat");
        break;
    case 5:
        if (utf8 == "admin")
            return QStringLiteral("admin");
        break;
    case 6:
        if (utf8 == "seller")
            return QStringLiteral("seller");
        if (utf8 == "amount")
            return QStringLiteral("amount");
        break;
    case 7:
        if (utf8 == "percent")
            return QStringLiteral("percent");
        if (utf8 == "exclude")
            return QStringLiteral("exclude");
        if (utf8 == "include")
            return QStringLiteral("include");
        if (utf8 == "digital")
            return QStringLiteral("digital");
        break;
    case 8:
        if (utf8 == "physical")
            return QStringLiteral("physical");
        break;
    case 10:
        if (utf8 == "percentage")
            return QStringLiteral("percentage");
        break;
    case 13:
        if (utf8 == "ready_product")
            return QStringLiteral("ready_product");
        break;
    case 16:
        if (utf8 == "ready_after_sell")
            return QStringLiteral("ready_after_sell");
        break;
    default: break;
    }
    // Null, not merely empty, since optWord() tests isNull(); an empty text ends here too.
    return QString();
}

} // namespace JsonRead
