#include "helper/money.h"

#include "helper/json_full.h"
#include "helper/json_reader.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

namespace {

// Digits are kept least significant first, one value 0 to 9 per char; a few dozen of
// them at most for any real amount, so plain schoolbook arithmetic is the fast way.
using Digits = std::string;

// More digits than this before or after the point is no amount a shop means; refusing
// such texts keeps the work of every operation small.
constexpr int kMaxTextDigits = 400;

void trimTop(Digits &digits)
{
    while (!digits.empty() && digits.back() == 0)
        digits.pop_back();
}

int compareMagnitudes(const Digits &a, const Digits &b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Digits addMagnitudes(const Digits &a, const Digits &b)
{
    Digits sum;
    sum.reserve(std::max(a.size(), b.size()) + 1);
    int carry = 0;
    for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        const int digit = (i < a.size() ? a[i] : 0) + (i < b.size() ? b[i] : 0) + carry;
        sum.push_back(char(digit % 10));
        carry = digit / 10;
    }
    return sum;
}

// a - b for a >= b.
Digits subtractMagnitudes(const Digits &a, const Digits &b)
{
    Digits difference;
    difference.reserve(a.size());
    int borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int digit = a[i] - (i < b.size() ? b[i] : 0) - borrow;
        borrow = digit < 0 ? 1 : 0;
        difference.push_back(char(digit + 10 * borrow));
    }
    trimTop(difference);
    return difference;
}

Digits multiplyMagnitudes(const Digits &a, const Digits &b)
{
    if (a.empty() || b.empty())
        return Digits();
    std::string product(a.size() + b.size(), '\0');
    for (size_t i = 0; i < a.size(); ++i) {
        int carry = 0;
        for (size_t j = 0; j < b.size() || carry; ++j) {
            const int digit = product[i + j] + carry + (j < b.size() ? a[i] * b[j] : 0);
            product[i + j] = char(digit % 10);
            carry = digit / 10;
        }
    }
    trimTop(product);
    return product;
}

// The magnitude times 10^places.
Digits shifted(const Digits &digits, int places)
{
    if (digits.empty() || places <= 0)
        return digits;
    return Digits(size_t(places), '\0') + digits;
}

// The whole part of a / b for b > 0, by long division one digit at a time.
Digits divideMagnitudes(const Digits &a, const Digits &b)
{
    Digits quotient(a.size(), '\0');
    Digits remainder;
    for (size_t i = a.size(); i-- > 0;) {
        remainder.insert(remainder.begin(), a[i]);
        trimTop(remainder);
        char digit = 0;
        while (compareMagnitudes(remainder, b) >= 0) {
            remainder = subtractMagnitudes(remainder, b);
            ++digit;
        }
        quotient[i] = digit;
    }
    trimTop(quotient);
    return quotient;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

Money Money::make(std::string digits, int scale, bool negative)
{
    trimTop(digits);
    size_t low = 0;
    while (low < digits.size() && scale > 0 && digits[low] == 0) {
        ++low;
        --scale;
    }
    digits.erase(0, low);
    Money money;
    if (digits.empty())
        return money; // one 0, without a sign or places
    money.m_digits = std::move(digits);
    money.m_scale = scale;
    money.m_negative = negative;
    return money;
}

Money Money::wholeOfUnsigned(unsigned long long whole)
{
    Digits digits;
    for (; whole != 0; whole /= 10)
        digits.push_back(char(whole % 10));
    return make(std::move(digits), 0, false);
}

Money Money::wholeOfSigned(long long whole)
{
    // The magnitude of LLONG_MIN does not fit a long long: negate it unsigned.
    const unsigned long long magnitude = whole < 0 ? 0ull - (unsigned long long)whole : (unsigned long long)whole;
    Money money = wholeOfUnsigned(magnitude);
    money.m_negative = whole < 0;
    return money;
}

std::optional<Money> Money::fromText(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);

    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::string written; // every digit as written, most significant first
    size_t fractionDigits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at)
        written.push_back(text[at]);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at, ++fractionDigits)
            written.push_back(text[at]);
    }
    if (written.empty())
        return std::nullopt;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at == text.size() || !isDigit(text[at]))
            return std::nullopt;
        for (; at < text.size() && isDigit(text[at]); ++at)
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != text.size())
        return std::nullopt;

    // Leading zeros say nothing, trailing ones after the point neither.
    const size_t first = std::min(written.find_first_not_of('0'), written.size());
    std::string significant = written.substr(first);
    long long scale = (long long)fractionDigits - exponent;
    while (!significant.empty() && scale > 0 && significant.back() == '0') {
        significant.pop_back();
        --scale;
    }
    if (significant.empty())
        return Money();
    const long long wholeDigits = (long long)significant.size() - scale;
    if (wholeDigits > kMaxTextDigits || scale > kMaxTextDigits)
        return std::nullopt;
    Digits digits(significant.rbegin(), significant.rend());
    for (char &digit : digits)
        digit = char(digit - '0');
    if (scale < 0) {
        digits = shifted(digits, int(-scale));
        scale = 0;
    }
    return make(std::move(digits), int(scale), negative);
}

std::optional<Money> Money::fromText(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    std::string latin1;
    latin1.reserve(size_t(trimmed.size()));
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        latin1.push_back(char(c.unicode()));
    }
    return fromText(std::string_view(latin1));
}

std::optional<Money> Money::fromJson(const JsonValue &value)
{
    if (value.isInteger()) {
        if (const std::optional<qint64> whole = value.toInt64())
            return Money(*whole);
    }
    if (value.isDouble()) {
        // From 10^15 on a double may drop digits the backend wrote: the document keeps
        // such a number's text as written (textForm).
        if (std::fabs(value.toDouble()) >= 1e15) {
            if (std::optional<Money> exact = fromText(QStringView(value.textForm())))
                return exact;
        }
        return fromDouble(value.toDouble()); // its text form: the shortest that reads back
    }
    if (!value.isNumber() && !value.isString())
        return std::nullopt;
    // A text is trimmed as the program's other number readers trim it (any white space).
    return fromText(QStringView(value.textForm()));
}

Money Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Money();
    // Amounts have a few places: the shortest text that reads back as `value` is then
    // the whole number n, at the fewest places k, for which n / 10^k is `value` again.
    // Below 10^15 there is only one n to try at each k (the nearest to value * 10^k,
    // which that product rounds to), and n / 10^k rounds as reading the text would: the
    // same decimal as the shortest text, without writing and reading it.
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double magnitude = std::fabs(value);
    for (int places = 0; places < int(std::size(kPowers)); ++places) {
        const double scaled = magnitude * kPowers[places];
        if (scaled >= 1e15)
            break;
        const double whole = std::nearbyint(scaled);
        if (whole / kPowers[places] == magnitude) {
            Money money = wholeOfUnsigned((unsigned long long)whole);
            return make(std::move(money.m_digits), places, value < 0);
        }
    }
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromText(std::string_view(buffer, size_t(written.ptr - buffer))).value_or(Money());
}

Money Money::abs() const
{
    Money magnitude = *this;
    magnitude.m_negative = false;
    return magnitude;
}

Money Money::operator-() const
{
    Money negated = *this;
    negated.m_negative = !isZero() && !m_negative;
    return negated;
}

Money operator+(const Money &a, const Money &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const Digits x = shifted(a.m_digits, scale - a.m_scale);
    const Digits y = shifted(b.m_digits, scale - b.m_scale);
    if (a.m_negative == b.m_negative)
        return Money::make(addMagnitudes(x, y), scale, a.m_negative);
    // Opposite signs: the larger magnitude keeps its sign.
    if (compareMagnitudes(x, y) >= 0)
        return Money::make(subtractMagnitudes(x, y), scale, a.m_negative);
    return Money::make(subtractMagnitudes(y, x), scale, b.m_negative);
}

Money operator-(const Money &a, const Money &b)
{
    return a + (-b);
}

Money operator*(const Money &a, const Money &b)
{
    return Money::make(multiplyMagnitudes(a.m_digits, b.m_digits), a.m_scale + b.m_scale, a.m_negative != b.m_negative);
}

Money Money::percent(const Money &percent) const
{
    const Money product = *this * percent;
    return make(product.m_digits, product.m_scale + 2, product.m_negative);
}

std::optional<Money> Money::dividedBy(const Money &divisor, int decimals) const
{
    if (divisor.isZero())
        return std::nullopt;
    decimals = std::max(decimals, 0);
    // One place more than asked, cut: its digit says which way the exact quotient rounds.
    const int places = decimals + 1;
    const int shift = places - m_scale + divisor.m_scale;
    const Digits numerator = shifted(m_digits, shift);
    const Digits denominator = shifted(divisor.m_digits, -shift);
    const Money cut = make(divideMagnitudes(numerator, denominator), places, m_negative != divisor.m_negative);
    return cut.rounded(decimals);
}

Money Money::rounded(int decimals) const
{
    decimals = std::max(decimals, 0);
    if (m_scale <= decimals)
        return *this;
    const size_t dropped = size_t(m_scale - decimals);
    const int firstDropped = dropped - 1 < m_digits.size() ? m_digits[dropped - 1] : 0;
    Digits kept = dropped < m_digits.size() ? m_digits.substr(dropped) : Digits();
    // Half away from zero: the magnitude rounds up from 5 on, whatever the sign.
    if (firstDropped >= 5)
        kept = addMagnitudes(kept, Digits(1, '\1'));
    return make(std::move(kept), decimals, m_negative);
}

std::strong_ordering operator<=>(const Money &a, const Money &b)
{
    if (a.sign() != b.sign())
        return a.sign() <=> b.sign();
    const int scale = std::max(a.m_scale, b.m_scale);
    const int magnitudes = compareMagnitudes(shifted(a.m_digits, scale - a.m_scale), shifted(b.m_digits, scale - b.m_scale));
    const int order = a.m_negative ? -magnitudes : magnitudes;
    return order <=> 0;
}

QString Money::exactText() const
{
    QString text;
    const int wholeDigits = int(m_digits.size()) - m_scale;
    text.reserve(int(m_digits.size()) + 3 + std::max(0, -wholeDigits));
    if (m_negative)
        text += QLatin1Char('-');
    if (wholeDigits <= 0)
        text += QLatin1Char('0');
    for (int i = int(m_digits.size()) - 1; i >= m_scale; --i)
        text += QLatin1Char(char('0' + m_digits[size_t(i)]));
    if (m_scale > 0) {
        text += QLatin1Char('.');
        for (int i = wholeDigits; i < 0; ++i)
            text += QLatin1Char('0');
        for (int i = std::min(m_scale, int(m_digits.size())) - 1; i >= 0; --i)
            text += QLatin1Char(char('0' + m_digits[size_t(i)]));
    }
    return text;
}

nlohmann::ordered_json Money::toJson() const
{
    const QByteArray text = exactText().toLatin1();
    double nearest = 0;
    const std::from_chars_result read = std::from_chars(text.constBegin(), text.constEnd(), nearest);
    if (read.ec == std::errc::result_out_of_range) {
        // Below a double's smallest it is 0; beyond its largest there is no number to write.
        const bool tiny = int(m_digits.size()) - m_scale <= 0;
        return tiny ? nlohmann::ordered_json(0.0) : nlohmann::ordered_json(nullptr);
    }
    return nearest;
}

void to_json(nlohmann::ordered_json &json, const Money &money)
{
    json = money.toJson();
}

Money operator""_money(const char *literal)
{
    // The literal's own text: a malformed one is a programming error, caught by any test.
    const std::optional<Money> money = Money::fromText(std::string_view(literal));
    Q_ASSERT(money);
    return money.value_or(Money());
}

namespace JsonRead {

std::optional<Money> moneyOfTextForm(const JsonValue &value)
{
    return Money::fromJson(value);
}

std::optional<Money> optMoney(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v.isNumber()) {
        if (std::optional<Money> money = Money::fromJson(v))
            return money;
    }
    fail(key, "a number");
}

std::optional<Money> optMoneyOrText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (std::optional<Money> money = Money::fromJson(v))
        return money;
    fail(key, "a number or its text");
}

std::optional<Money> optLenientMoney(const JsonValue &obj, std::string_view key)
{
    return Money::fromJson(obj[key]);
}

Money requireMoney(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = obj[key];
    if (v.isNumber()) {
        if (std::optional<Money> money = Money::fromJson(v))
            return *money;
    }
    fail(key, "a number");
}

Money requireMoneyOrText(const JsonValue &obj, std::string_view key)
{
    if (std::optional<Money> money = Money::fromJson(obj[key]))
        return *money;
    fail(key, "a number or its text");
}

} // namespace JsonRead
