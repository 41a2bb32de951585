#pragma once
// Typed reads of backend JSON for the program's records.
//
// A record's fromJson reads the keys it needs with these helpers. A value of the
// wrong type throws JsonReadError inside the reader; readRecord() is the one place
// that catches it, so a failed read leaves a record as an empty optional and never
// escapes to a controller or a view.
#include <nlohmann/json.hpp>
#include <QString>
#include <QStringList>
#include <QDebug>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonRead {

inline QString toQString(const std::string &s) { return QString::fromStdString(s); }
inline std::string toStd(const QString &s) { return s.toStdString(); }

// The value under key, or nullptr when the object lacks it, is null, or is no object.
inline const Json *find(const Json &obj, const char *key)
{
    if (!obj.is_object())
        return nullptr;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
        return nullptr;
    return &*it;
}

[[noreturn]] inline void fail(const char *key, const char *expected)
{
    throw JsonReadError(std::string("\"") + key + "\" is not " + expected);
}

inline void requireObject(const Json &j, const char *what = "record")
{
    if (!j.is_object())
        throw JsonReadError(std::string(what) + " is not an object");
}

inline std::optional<QString> optString(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "text");
    return toQString(v->get<std::string>());
}

// Integers only: 2 reads, 2.0 fails.
inline std::optional<qint64> optInt(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return v->get<qint64>();
    fail(key, "an integer");
}

// Any number, as a double.
inline std::optional<double> optDouble(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_number())
        return v->get<double>();
    fail(key, "a number");
}

inline std::optional<bool> optBool(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_boolean())
        return v->get<bool>();
    fail(key, "true or false");
}

// A value of the JSON type `isNative` accepts, or text that `parse` reads as one.
template<typename T, typename IsNative, typename Parse>
std::optional<T> optNativeOrText(const Json &obj, const char *key, IsNative isNative, Parse parse, const char *expected)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (isNative(*v))
        return v->get<T>();
    if (v->is_string()) {
        bool ok = false;
        const T value = parse(toQString(v->get<std::string>()).trimmed(), &ok);
        if (ok)
            return value;
    }
    fail(key, expected);
}

// An integer or the text of one ("2" and 2 both read as 2).
inline std::optional<qint64> optIntOrText(const Json &obj, const char *key)
{
    return optNativeOrText<qint64>(
        obj, key, [](const Json &v) { return v.is_number_integer(); },
        [](const QString &t, bool *ok) { return t.toLongLong(ok); }, "an integer or its text");
}

// A number or the text of one.
inline std::optional<double> optDoubleOrText(const Json &obj, const char *key)
{
    return optNativeOrText<double>(
        obj, key, [](const Json &v) { return v.is_number(); },
        [](const QString &t, bool *ok) { return t.toDouble(ok); }, "a number or its text");
}

// The text form of any scalar (numbers as the backend wrote them).
inline std::optional<QString> optScalarText(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return toQString(v->get<std::string>());
    if (v->is_number() || v->is_boolean())
        return toQString(v->dump());
    fail(key, "a scalar");
}

// The text form of any value, null included; containers as their JSON text.
inline std::optional<QString> optTextForm(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return toQString(v->get<std::string>());
    return toQString(v->dump());
}

// An integer when the value's text form is a decimal integer (2 or "2"); anything
// else, 2.0 and "abc" included, reads as absent instead of failing the record.
inline std::optional<qint64> optLenientInt(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (v->is_number_integer())
        return v->get<qint64>();
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = toQString(v->get<std::string>()).trimmed().toLongLong(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

template<typename T, typename ReadOne>
std::optional<std::vector<T>> optList(const Json &obj, const char *key, ReadOne readOne)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (!v->is_array())
        fail(key, "a list");
    std::vector<T> out;
    out.reserve(v->size());
    for (const Json &e : *v)
        out.push_back(readOne(e));
    return out;
}

template<typename T>
std::optional<T> optRecord(const Json &obj, const char *key)
{
    const Json *v = find(obj, key);
    if (!v)
        return std::nullopt;
    return T::fromJson(*v);
}

// Writers: absent values become null.
inline Json str(const std::optional<QString> &s) { return s ? Json(s->toStdString()) : Json(nullptr); }
template<typename T>
Json opt(const std::optional<T> &v) { return v ? Json(*v) : Json(nullptr); }

} // namespace JsonRead

// Parses JSON text with exceptions off; an empty optional for malformed text.
inline std::optional<Json> parseJson(const QByteArray &text)
{
    Json j = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

// The boundary of a record read: the record, or nothing when any key had the wrong type.
template<typename T>
std::optional<T> readRecord(const Json &json)
{
    try {
        return T::fromJson(json);
    } catch (const JsonReadError &e) {
        qDebug().noquote() << "Record read failed:" << e.what();
        return std::nullopt;
    } catch (const nlohmann::json::exception &e) {
        qDebug().noquote() << "Record read failed:" << e.what();
        return std::nullopt;
    }
}
