/*
 * Times a piece of work over many runs, reduces the samples to mean, median and minimum, and
 * prints them as one row of a table. compareReaders drives it: it makes the input copies once,
 * then passes each reader to timeRuns as a lambda, first for parsing alone and then for parsing
 * plus a recursive visit. The lambdas add into one shared sum, which goes back to the caller so
 * that the work has a visible result. The visit overloads follow the same counting scheme, one per
 * value type.
 */
#pragma once
// The four JSON readers side by side, for the JSON benchmarks: the program's read path
// (JsonDocument and its views), the reader it replaced (nlohmann::ordered_json), Qt's
// QJsonDocument, and simdjson's DOM used directly. Each "visit" touches every value of
// a parsed text (every key, text, number and flag), as a record reader would.
#include "helper/json_full.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace JsonBench {

// Microseconds, converted from the nanosecond samples; all three stay 0 when there were no runs.
struct Stats
{
    double meanUs = 0;
    double medianUs = 0;
    double minUs = 0;
};

// Takes the samples by value because it sorts them, so the caller's vector keeps its order unless
// it is moved in.
inline Stats summarise(std::vector<qint64> nanos)
{
    Stats stats;
    if (nanos.empty())
        return stats;
    std::sort(nanos.begin(), nanos.end());
    // The 0.0 start value makes the sum a double; an int 0 would make accumulate add in int and
    // overflow on long runs.
    stats.meanUs = std::accumulate(nanos.begin(), nanos.end(), 0.0) / double(nanos.size()) / 1000.0;
    // With an even count this is the upper of the two middle samples, not their average: 10, 20,
    // 30, 40 gives index 2, so 30.
    stats.medianUs = double(nanos[nanos.size() / 2]) / 1000.0;
    stats.minUs = double(nanos.front()) / 1000.0;
    return stats;
}

// Discards what fn returns, so fn has to leave its result somewhere outside itself, as the lambdas
// below do with sink.
template<typename Fn>
Stats timeRuns(int runs, Fn fn)
{
    std::vector<qint64> nanos;
    nanos.reserve(size_t(runs));
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        // Restarted for each run, so a sample covers one call of fn and not the storing of the
        // previous sample.
        timer.start();
        fn();
        nanos.push_back(timer.nsecsElapsed());
    }
    return summarise(std::move(nanos));
}

inline void printHeader()
{
    std::printf("%-52s %10s %10s %10s\n", "", "median us", "mean us", "min us");
}

inline void print(const char *what, const Stats &stats)
{
    // The widths and the order median, mean, min must match printHeader; Stats declares them in
    // another order.
    std::printf("%-52s %10.1f %10.1f %10.1f\n", what, stats.medianUs, stats.meanUs, stats.minUs);
}

// Visits: a checksum of what was seen, so that nothing is optimised away.
inline size_t visit(const JsonValue &v)
{
    switch (v.type()) {
    case JsonValue::Type::Object: {
        size_t sum = 1;
        for (const JsonMember &m : v.members())
            sum += m.key.size() + visit(m.value);
        return sum;
    }
    case JsonValue::Type::Array: {
        size_t sum = 1;
        for (const JsonValue &e : v)
            sum += visit(e);
        return sum;
    }
    case JsonValue::Type::String: return v.stringView().size();
    // An integer for which toInt64 gives no value counts as 1.
    case JsonValue::Type::Integer: return size_t(v.toInt64().value_or(1));
    case JsonValue::Type::Double: return size_t(v.toDouble());
    case JsonValue::Type::Bool: return v.toBool() ? 1 : 2;
    default: return 3;
    }
}

// A container counts 1 plus its contents, true 1, false 2 and null 3. So {"a":[true,null]} gives 1
// for the object, 1 for the key and 1 + 1 + 3 for the array, 7 in all.
inline size_t visit(const Json &v)
{
    if (v.is_object()) {
        size_t sum = 1;
        for (auto it = v.begin(); it != v.end(); ++it)
            sum += it.key().size() + visit(it.value());
        return sum;
    }
    if (v.is_array()) {
        size_t sum = 1;
        for (const Json &e : v)
            sum += visit(e);
        return sum;
    }
    if (v.is_string())
        return v.get_ref<const std::string &>().size();
    // Has to come before is_number, which is also true for integers and would send them through
    // double.
    if (v.is_number_integer())
        return size_t(v.get<qint64>());
    if (v.is_number())
        return size_t(v.get<double>());
    if (v.is_boolean())
        return v.get<bool>() ? 1 : 2;
    return 3;
}

inline size_t visit(const QJsonValue &v)
{
    if (v.isObject()) {
        size_t sum = 1;
        // toObject returns by value; the local copy makes begin and end belong to the same object
        // and keeps it alive during the loop.
        const QJsonObject object = v.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            sum += size_t(it.key().size()) + visit(it.value());
        return sum;
    }
    if (v.isArray()) {
        size_t sum = 1;
        for (const QJsonValue &e : v.toArray())
            sum += visit(e);
        return sum;
    }
    // QString counts UTF-16 units where the std::string readers count UTF-8 bytes, so "é" adds 1
    // here and 2 there. The checksums of different readers therefore need not agree on non-ASCII
    // text.
    if (v.isString())
        return size_t(v.toString().size());
    if (v.isDouble())
        return size_t(v.toDouble());
    if (v.isBool())
        return v.toBool() ? 1 : 2;
    return 3;
}

// The element is a small handle into the parser's own storage, cheap to copy but valid only until
// that parser parses again.
inline size_t visit(simdjson::dom::element v)
{
    using simdjson::dom::element_type;
    switch (v.type()) {
    case element_type::OBJECT: {
        size_t sum = 1;
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(v))
            sum += field.key.size() + visit(field.value);
        return sum;
    }
    case element_type::ARRAY: {
        size_t sum = 1;
        for (const simdjson::dom::element e : simdjson::dom::array(v))
            sum += visit(e);
        return sum;
    }
    case element_type::STRING: return std::string_view(v).size();
    case element_type::INT64: return size_t(int64_t(v));
    case element_type::UINT64: return size_t(uint64_t(v));
    case element_type::DOUBLE: return size_t(double(v));
    case element_type::BOOL: return bool(v) ? 1 : 2;
    default: return 3;
    }
}

// Times the four readers on `text`: parse only, and parse with every value visited.
// Returns a checksum to print.
inline size_t compareReaders(const QByteArray &text, int runs)
{
    size_t sink = 0;
    // This copy and the padded one are made before any timing, so no reader is charged for
    // converting its input. simdjson needs the spare bytes after the text that padded_string
    // provides.
    const std::string stdText = text.toStdString();
    const simdjson::padded_string padded(stdText);
    // One parser serves all the simdjson runs, so its buffers are reused after the first parse,
    // while the nlohmann and Qt rows build and free a tree in every run.
    simdjson::dom::parser simdParser;

    printHeader();
    print("parse, old reader (nlohmann::ordered_json)", timeRuns(runs, [&] {
              // The false turns exceptions off: invalid text yields a discarded value instead of a
              // throw.
              sink += Json::parse(stdText, nullptr, false).size();
          }));
    print("parse, QJsonDocument", timeRuns(runs, [&] { sink += size_t(QJsonDocument::fromJson(text).isNull()); }));
    print("parse, simdjson DOM (raw)", timeRuns(runs, [&] {
              simdjson::dom::element root;
              // Adds the error code, which is 0 on success; the sum only needs to depend on the
              // parse.
              sink += size_t(simdParser.parse(padded).get(root));
          }));
    print("parse, new read path (JsonDocument)", timeRuns(runs, [&] {
              sink += size_t(JsonDocument::parse(text)->byteSize());
          }));

    print("parse + visit all, old reader (nlohmann)", timeRuns(runs, [&] {
              sink += visit(Json::parse(stdText, nullptr, false));
          }));
    print("parse + visit all, QJsonDocument", timeRuns(runs, [&] {
              const QJsonDocument doc = QJsonDocument::fromJson(text);
              // QJsonDocument has no plain root value, so the object or array is wrapped in one.
              // If parsing failed, array() is empty and the visit adds 1.
              sink += visit(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
          }));
    print("parse + visit all, simdjson DOM (raw)", timeRuns(runs, [&] {
              simdjson::dom::element root;
              if (simdParser.parse(padded).get(root) == simdjson::SUCCESS)
                  sink += visit(root);
          }));
    print("parse + visit all, new read path (JsonValue)", timeRuns(runs, [&] {
              // The temporary returned by parse lives until the end of the full expression, so the
              // root stays usable for the whole visit.
              sink += visit(JsonDocument::parse(text)->root());
          }));
    return sink;
}

} // namespace JsonBench
