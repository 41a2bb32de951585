#pragma once
#include <QString>
#include <QStringView>
#include <nlohmann/json_fwd.hpp>

#include <compare>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

class JsonValue;

// An amount of money, or a rate or a share that is applied to one, as an exact decimal.
//
// Amounts come from the shop as decimal texts (12.5, "19.99", 1310.5) and are read from
// that text, never through a binary double: 0.1 + 0.2 is 0.3, 19.99 less 10 % is 17.991,
// and 10 less 33 % is 6.7. Sums, differences and products are exact, whatever the size;
// the only operations that round are `rounded` and `dividedBy`, and both round half away
// from zero at the decimal place asked for. What the user sees is rounded once, by
// PriceConverter::roundToDecimals, when it is shown or sent; PriceConverter writes the
// texts (there is no other way to turn an amount into text for a screen).
class Money final
{
public:
    // 0.
    Money() = default;
    // A whole amount: 0, 100, a quantity.
    template<std::integral T>
    Money(T whole) // NOLINT(google-explicit-constructor): 0 and 100 are amounts
        : Money(std::signed_integral<T> ? wholeOfSigned((long long)whole) : wholeOfUnsigned((unsigned long long)whole))
    {
    }
    // Binary doubles are not amounts: read the shop's text, or say fromDouble.
    template<std::floating_point T>
    Money(T) = delete;

    // A decimal text: an optional sign, digits with an optional point, an optional
    // exponent ("12.50", " -3 ", ".5", "1e-7", "1.5E+3"), white space around it allowed.
    // None for anything else ("1,000", "abc", "NaN", "Infinity", "0x10") and for values
    // beyond what a shop could mean (more than a few hundred digits before or after the
    // point).
    static std::optional<Money> fromText(QStringView text);
    static std::optional<Money> fromText(std::string_view latin1);
    // A JSON number or a text holding one, read from its text form (see
    // JsonValue::textForm()); none for anything else.
    static std::optional<Money> fromJson(const JsonValue &value);
    // The shortest decimal text that reads back as `value` (0.1 is 0.1, 0.1 + 0.2 is
    // 0.30000000000000004): for numbers that only ever existed as doubles, such as a
    // slider's position. Not finite: 0.
    static Money fromDouble(double value);

    bool isZero() const noexcept { return m_digits.empty(); }
    bool isNegative() const noexcept { return m_negative; }
    // -1, 0 or 1.
    int sign() const noexcept { return isZero() ? 0 : (m_negative ? -1 : 1); }
    Money abs() const;

    Money operator-() const;
    friend Money operator+(const Money &a, const Money &b);
    friend Money operator-(const Money &a, const Money &b);
    friend Money operator*(const Money &a, const Money &b);
    Money &operator+=(const Money &other) { return *this = *this + other; }
    Money &operator-=(const Money &other) { return *this = *this - other; }
    Money &operator*=(const Money &other) { return *this = *this * other; }

    // `percent` hundredths of this amount: 10 % of 19.99 is 1.999.
    Money percent(const Money &percent) const;
    // This amount divided by `divisor`, rounded half away from zero to `decimals`
    // places; none when the divisor is 0.
    std::optional<Money> dividedBy(const Money &divisor, int decimals) const;
    // Rounded half away from zero to `decimals` places (0 or more): 1.005 gives 1.01,
    // -1.005 gives -1.01, 1234.5 to 0 places 1235. The program rounds through
    // PriceConverter::roundToDecimals.
    Money rounded(int decimals) const;
    // Places after the point that the exact value needs: 12.5 has 1, 12 has 0.
    int decimalPlaces() const noexcept { return m_scale; }

    friend bool operator==(const Money &a, const Money &b) = default;
    friend std::strong_ordering operator<=>(const Money &a, const Money &b);

    // The exact value in plain decimal form, as short as it can be: "12.5", "-0.3",
    // "100", "0.0000001". For request bodies and logs; screens show PriceConverter's texts.
    QString exactText() const;
    // A JSON number of the value, written as a decimal as amounts always were (15 is
    // 15.0): the double nearest to it, whose shortest form is the exact text for up to
    // 15 digits. Beyond a double's range: null.
    nlohmann::ordered_json toJson() const;

private:
    // Decimal digits, least significant first, each 0 to 9; no zero at the top, and no
    // zero at the bottom while there are decimals, so that equal values are equal
    // members. 0 is no digits at all.
    std::string m_digits;
    int m_scale = 0; // how many of the digits lie after the point
    bool m_negative = false;

    static Money wholeOfSigned(long long whole);
    static Money wholeOfUnsigned(unsigned long long whole);
    static Money make(std::string digits, int scale, bool negative);
};

// A JSON number of the value, as Money::toJson(): `json["price"] = price` works.
void to_json(nlohmann::ordered_json &json, const Money &money);

// An exact amount from its literal's own text: 19.99_money, 1310.5_money, 5_money.
Money operator""_money(const char *literal);

namespace JsonRead {

// Money as the records take it. Like optDouble: a JSON number; a text fails the record.
std::optional<Money> optMoney(const JsonValue &obj, std::string_view key);
// Like optDoubleOrText: a number or a text holding one; anything else fails the record.
std::optional<Money> optMoneyOrText(const JsonValue &obj, std::string_view key);
// Like optLenientDouble: a number or a text holding one; anything else reads as absent.
std::optional<Money> optLenientMoney(const JsonValue &obj, std::string_view key);
// Like requireNumber: a JSON number, present; anything else fails the record.
Money requireMoney(const JsonValue &obj, std::string_view key);
// Like requireDoubleOrText: a number or a text holding one, present.
Money requireMoneyOrText(const JsonValue &obj, std::string_view key);
// Like doubleOfTextForm, on a value: a number or a text holding one, else none.
std::optional<Money> moneyOfTextForm(const JsonValue &value);

} // namespace JsonRead
