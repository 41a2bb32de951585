#pragma once
// Reading the backend's JSON into the program's records, and writing our own.
//
// Reading
//   A record reads itself from a JsonValue (helper/json_document.h) in
//   `static T fromJson(const JsonValue &json)` with the JsonRead helpers below: a key that
//   is missing or null is absent (std::nullopt), a value of the wrong type throws
//   JsonReadError, and readRecord<T>() is the one place that catches it, so a failed read
//   is an empty optional for the caller and never escapes to a controller or a view. An
//   integer outside the range of the field (a 20-digit id for a qint64) is a wrong type,
//   never a wrapped number.
//
//     struct Shop
//     {
//         qint64 id = 0;
//         std::optional<QString> name;
//         std::optional<ImageFullUrl> image;
//         std::vector<Product> products;
//
//         static Shop fromJson(const JsonValue &json)
//         {
//             JsonRead::requireObject(json, "shop");
//             Shop shop;
//             shop.id = JsonRead::optInt(json, "id").value_or(0); // 7 reads; 7.0 and "7" fail
//             shop.name = JsonRead::optString(json, "name");
//             shop.image = JsonRead::optRecord<ImageFullUrl>(json, "image_full_url");
//             shop.products = JsonRead::optRecords<Product>(json, "products").value_or(std::vector<Product>());
//             return shop;
//         }
//     };
//
//     const std::optional<Shop> shop = readRecord<Shop>(response.body());
//
//   Read the keys in the order the backend writes them: a lookup on a value starts where
//   the previous lookup on that same value ended, so reading a record in order costs one
//   pass over its members.
//
// Writing
//   Request bodies and toJson() are built with Json (nlohmann::ordered_json), whose key
//   order is the order of writing, in files that include helper/json_full.h (the whole
//   type, and JsonRead::str and opt for absent values); headers only name it.
#include "helper/json_document.h"

#include <QDebug>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonRead {

inline QString toQString(const std::string &s) { return QString::fromStdString(s); }
inline std::string toStd(const QString &s) { return s.toStdString(); }

// The value under key; a missing value when the object lacks it, it is null, or `obj` is
// no object.
inline JsonValue find(const JsonValue &obj, std::string_view key)
{
    JsonValue v = obj[key];
    if (v.isNull())
        return JsonValue();
    return v;
}

[[noreturn]] inline void fail(std::string_view key, const char *expected)
{
    std::string why = "\"";
    why.append(key).append("\" is not ").append(expected);
    throw JsonReadError(why);
}

inline void requireObject(const JsonValue &j, const char *what = "record")
{
    if (!j.isObject())
        throw JsonReadError(std::string(what) + " is not an object");
}

inline std::optional<QString> optString(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (!v.isString())
        fail(key, "text");
    return v.toString();
}

// Integers only: 2 reads; 2.0, "2" and integers beyond qint64 fail.
inline std::optional<qint64> optInt(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<qint64> n = v.toInt64())
        return n;
    fail(key, "an integer");
}

// Any number, as a double.
inline std::optional<double> optDouble(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v.isNumber())
        return v.toDouble();
    fail(key, "a number");
}

inline std::optional<bool> optBool(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v.isBool())
        return v.toBool();
    fail(key, "true or false");
}

// Text forms and the numbers they hold. The backend sends some numbers as numbers, some
// as texts and some either way; a record says which it takes, and these read them alike.

// The text form of a value (see JsonValue::textForm()): a text unchanged, a number as
// written (4.5 is "4.5", 5.0 is "5.0", 4 is "4"), and "null" for a missing or null value.
inline QString textForm(const JsonValue &v)
{
    return v.exists() ? v.textForm() : QStringLiteral("null");
}

inline QString textForm(const JsonValue &obj, std::string_view key)
{
    return textForm(obj[key]);
}

// The integer a value's text form holds: an integer within qint64, or a text holding one
// (spaces around it allowed). None for anything else: 2.0, "2.5", "abc", true, a list,
// integers beyond qint64.
std::optional<qint64> intOfTextForm(const JsonValue &v);
// The finite number a value's text form holds: any number, or a text holding a finite
// one. None for anything else: "n/a", "Infinity", "NaN", true, a list.
std::optional<double> doubleOfTextForm(const JsonValue &v);

// Strict: an integer or the text of one ("2" and 2 both read as 2); anything else fails.
inline std::optional<qint64> optIntOrText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<qint64> n = intOfTextForm(v))
        return n;
    fail(key, "an integer or its text");
}

// Strict: a number or the text of a finite one; anything else fails.
inline std::optional<double> optDoubleOrText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (const std::optional<double> n = doubleOfTextForm(v))
        return n;
    fail(key, "a number or its text");
}

// Lenient: as optIntOrText, but a value that holds no integer reads as absent instead of
// failing the record.
inline std::optional<qint64> optLenientInt(const JsonValue &obj, std::string_view key)
{
    return intOfTextForm(obj[key]);
}

// Lenient: as optDoubleOrText, but a value that holds no number reads as absent.
inline std::optional<double> optLenientDouble(const JsonValue &obj, std::string_view key)
{
    return doubleOfTextForm(obj[key]);
}

// Lenient, with a default for absence: a missing or null key gives `absent`; a present
// value gives the number its text form holds (4, 4.5, "4.5"), or none when it holds
// none ("n/a", true, a list) instead of failing the record.
inline std::optional<double> lenientDoubleOr(const JsonValue &obj, const char *key, std::optional<double> absent)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return absent;
    return doubleOfTextForm(v);
}

// Strict and required: a number or the text of a finite one; missing, null or anything
// else fails.
inline double requireDoubleOrText(const JsonValue &obj, const char *key)
{
    if (const std::optional<double> n = doubleOfTextForm(obj[key]))
        return *n;
    fail(key, "a number or its text");
}

// Required values: missing or null fails like a wrong type.
inline double requireNumber(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = obj[key];
    if (!v.isNumber())
        fail(key, "a number");
    return v.toDouble();
}

inline qint64 requireIntOrText(const JsonValue &obj, std::string_view key)
{
    if (const std::optional<qint64> n = intOfTextForm(obj[key]))
        return *n;
    fail(key, "an integer or its text");
}

// The text of any scalar (see JsonValue::textForm()).
inline std::optional<QString> optScalarText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v.isString())
        return v.toString();
    if (v.isNumber() || v.isBool())
        return v.textForm();
    fail(key, "a scalar");
}

// The text form of any value; lists and objects as their JSON text.
inline std::optional<QString> optTextForm(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    return v.textForm();
}

// Keys a record only checks: the type is tested, nothing is converted or kept. A missing
// or null key passes.
inline void checkString(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !v.isString())
        fail(key, "text");
}

inline void checkInt(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !v.toInt64())
        fail(key, "an integer");
}

inline void checkNumber(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !v.isNumber())
        fail(key, "a number");
}

inline void checkList(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !v.isArray())
        fail(key, "a list");
}

inline void checkObject(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !v.isObject())
        fail(key, "an object");
}

inline void checkIntOrText(const JsonValue &obj, std::string_view key)
{
    optIntOrText(obj, key);
}

inline void checkDoubleOrText(const JsonValue &obj, std::string_view key)
{
    optDoubleOrText(obj, key);
}

// Lists the backend sends either as JSON or as a text holding that JSON.

// Whether a value is a list, or a text that decodes to one (its elements unexamined).
bool isListOrListText(const JsonValue &v);

// Checks a list given as a list or as its text; a missing or null key passes.
inline void checkListOrText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (v && !isListOrListText(v))
        fail(key, "a list or its text");
}

// A list, each element read by `readOne(const JsonValue &)`.
template<typename T, typename ReadOne>
std::optional<std::vector<T>> optList(const JsonValue &obj, std::string_view key, ReadOne readOne)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (!v.isArray())
        fail(key, "a list");
    std::vector<T> out;
    out.reserve(size_t(v.size()));
    for (const JsonValue &e : v)
        out.push_back(readOne(e));
    return out;
}

// A list of records, each read by T::fromJson.
template<typename T>
std::optional<std::vector<T>> optRecords(const JsonValue &obj, std::string_view key)
{
    return optList<T>(obj, key, [](const JsonValue &e) { return T::fromJson(e); });
}

// A list of objects, each read by T::fromJson, given as a list or as a text holding one.
// Anything else (another value, a text that holds no list, an element that is no
// object) fails.
template<typename T>
std::optional<std::vector<T>> optRecordsOrText(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    auto readAll = [key](const JsonValue &list) {
        std::vector<T> out;
        out.reserve(size_t(list.size()));
        for (const JsonValue &e : list) {
            if (!e.isObject())
                fail(key, "a list of objects");
            out.push_back(T::fromJson(e));
        }
        return out;
    };
    if (v.isArray())
        return readAll(v);
    if (v.isString()) {
        // The records copy what they keep, so the decoded text need not outlive them.
        const std::optional<JsonDocument> decoded = JsonDocument::parse(v.stringView());
        if (decoded && decoded->root().isArray())
            return readAll(decoded->root());
    }
    fail(key, "a list of objects or its text");
}

// The texts of a list (the value under `key`); anything else fails.
inline QStringList stringList(const JsonValue &list, std::string_view key)
{
    if (!list.isArray())
        fail(key, "a list");
    QStringList out;
    out.reserve(list.size());
    for (const JsonValue &e : list) {
        if (!e.isString())
            fail(key, "a list of texts");
        out.append(e.toString());
    }
    return out;
}

// A list of texts.
inline std::optional<QStringList> optStringList(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    return stringList(v, key);
}

template<typename T>
std::optional<T> optRecord(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    return T::fromJson(v);
}

// A record that is read but not kept: tested by T::check, which fails where T::fromJson
// would and converts nothing. A missing or null key passes.
template<typename T>
void checkRecord(const JsonValue &obj, std::string_view key)
{
    if (const JsonValue v = find(obj, key))
        T::check(v);
}

} // namespace JsonRead

// The boundary of a record read: the record, or nothing when any key had the wrong type.
// What a record reads with besides its JSON (the shop's configuration for a cart line)
// follows the JSON and goes to T::fromJson as given.
template<typename T, typename... With>
std::optional<T> readRecord(const JsonValue &json, const With &...with)
{
    try {
        return T::fromJson(json, with...);
    } catch (const JsonReadError &e) {
        qDebug().noquote() << "Record read failed:" << e.what();
        return std::nullopt;
    }
}

template<typename T, typename... With>
std::optional<T> readRecord(const JsonDocument &document, const With &...with)
{
    return readRecord<T>(document.root(), with...);
}
