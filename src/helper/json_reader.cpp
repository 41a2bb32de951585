#include "helper/json_reader.h"

#include <algorithm>
#include <cmath>

namespace JsonRead {

std::optional<qint64> intOfTextForm(const JsonValue &v)
{
    if (v.isInteger())
        return v.toInt64();
    if (!v.isString())
        return std::nullopt; // a decimal's text form always has a point or an exponent
    // Most such texts are plain digits: read those without making a QString.
    const std::string_view text = v.stringView();
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (!digits.empty() && digits.size() <= 18
        && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        qint64 n = 0;
        for (const char c : digits)
            n = n * 10 + (c - '0');
        return negative ? -n : n;
    }
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> doubleOfTextForm(const JsonValue &v)
{
    if (v.isNumber())
        return v.toDouble(); // the parser refuses numbers beyond a double's range
    if (!v.isString())
        return std::nullopt;
    bool ok = false;
    const double n = v.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(n) ? std::optional<double>(n) : std::nullopt;
}

bool isListOrListText(const JsonValue &v)
{
    if (v.isArray())
        return true;
    if (!v.isString())
        return false;
    const std::optional<JsonDocument> decoded = JsonDocument::parse(v.stringView());
    return decoded && decoded->root().isArray();
}

} // namespace JsonRead
