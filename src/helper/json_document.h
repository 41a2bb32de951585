#pragma once
// A JSON text parsed once, and views of its values.
//
//   A body is parsed once (by simdjson) into a JsonDocument: an immutable tape of the
//   whole text, cheap to copy and to keep. A JsonValue is a small view of one value in
//   it, valid while its document lives. The view keeps what the records rely on:
//   integers are told from decimals (2 is an integer, 2.0 is not), members stay in the
//   order written, and numbers keep the text form the records compare against (see
//   textForm()). Lists and objects nested JsonDocument::maxDepth levels deep read; a text
//   nested deeper than maxDepth + 1 levels, like any malformed text, does not parse.
//
//   Where no JsonRead helper (helper/json_reader.h) fits, use the view itself:
//   json["key"], isInteger(), toInt64(), toString(), `for (const JsonValue &item : list)`,
//   `for (const JsonMember &member : object.members())`. A lookup on a value starts where
//   the previous lookup on that same value ended, so reading a record's keys in the
//   order the backend writes them costs one pass over its members.
//
//   Json (nlohmann::ordered_json) is what we write with; a Json also converts to a
//   JsonValue (through its text): handy in tests and for answers made locally, too slow
//   for a loop. Json is only declared here: files that build or read Json values include
//   helper/json_full.h.
#include <nlohmann/json_fwd.hpp>
#include <QByteArray>
#include <QDebug>
#include <QString>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// The parsed form of one text: simdjson's tape (one 64-bit word per value, two for a
// number, the first word's top byte saying which kind) and the texts it points into.
struct JsonTape
{
    JsonTape() = default;
    JsonTape(const JsonTape &) = delete;
    JsonTape &operator=(const JsonTape &) = delete;
    // Hands the block on to the next parse on this thread (see json_document.cpp).
    ~JsonTape();

    std::unique_ptr<quint64[]> block; // the words, then the texts
    const quint64 *words = nullptr;
    const quint8 *strings = nullptr;
    quint32 wordCount = 0;
    qsizetype byteCount = 0; // the whole block
};

class JsonValue;

// One member of an object: its key (UTF-8, unescaped) and its value.
struct JsonMember;

class JsonValue
{
public:
    enum class Type : quint8 { Missing, Null, Bool, Integer, Double, String, Array, Object };

    // A missing value: what a lookup of an absent key gives.
    JsonValue() = default;
    // A copy of JSON we built, owned by the value (deeper than maxDepth: missing).
    JsonValue(const Json &written); // NOLINT(google-explicit-constructor): tests and local answers

    Type type() const noexcept;
    bool exists() const noexcept { return m_tape != nullptr; }
    explicit operator bool() const noexcept { return exists(); }
    bool isNull() const noexcept { return tag() == 'n'; }
    bool isBool() const noexcept { return tag() == 't' || tag() == 'f'; }
    // Written without a fraction or an exponent: 2 and -7, not 2.0 or 1e2.
    bool isInteger() const noexcept { return tag() == 'l' || tag() == 'u'; }
    // Written with a fraction or an exponent, or an integer too long for 64 bits.
    bool isDouble() const noexcept { return tag() == 'd'; }
    bool isNumber() const noexcept { return isInteger() || isDouble(); }
    bool isString() const noexcept { return tag() == '"'; }
    bool isArray() const noexcept { return tag() == '['; }
    bool isObject() const noexcept { return tag() == '{'; }

    // true for true, false for anything else.
    bool toBool() const noexcept { return tag() == 't'; }
    // An integer that fits a qint64; none for anything else (18446744073709551615 too).
    std::optional<qint64> toInt64() const noexcept;
    // Any number as a double; `fallback` for anything else.
    double toDouble(double fallback = 0) const noexcept;
    // A text's UTF-8 bytes (valid while the document lives); empty for anything else.
    std::string_view stringView() const noexcept;
    // A text; empty for anything else.
    QString toString() const;
    // The text form the backend's value had for the old reader: a text as itself, a
    // number as an integer's digits or a decimal's shortest round-trip form (2.50 is
    // "2.5", 1E2 is "100.0"), true/false/null as words, a list or an object as compact
    // JSON.
    QString textForm() const;
    // A writable copy.
    Json toJson() const;

    // Elements of a list, members of an object, 0 for anything else.
    qsizetype size() const noexcept;
    bool empty() const noexcept { return size() == 0; }
    // The value under `key` (the first, if the key is repeated), or a missing value.
    JsonValue operator[](std::string_view key) const noexcept;
    // The element at `index` of a list, or a missing value. Walks the list.
    JsonValue at(qsizetype index) const noexcept;

    // Iterates a list's elements (nothing for anything else).
    class Iterator;
    Iterator begin() const noexcept;
    Iterator end() const noexcept;

    // Iterates an object's members (nothing for anything else).
    class MemberIterator;
    struct Members;
    Members members() const noexcept;

private:
    friend class JsonDocument;
    friend struct JsonMember;

    JsonValue(const JsonTape *tape, quint32 index) noexcept : m_tape(tape), m_index(index) {}

    char tag() const noexcept { return m_tape ? char(m_tape->words[m_index] >> 56) : '\0'; }
    quint64 word() const noexcept { return m_tape->words[m_index]; }
    quint64 nextWord() const noexcept { return m_tape->words[m_index + 1]; }
    // The word after the value at `index`, i.e. its next sibling's (or the closing bracket's).
    static quint32 after(const quint64 *words, quint32 index) noexcept
    {
        const quint64 w = words[index];
        const char t = char(w >> 56);
        if (t == '[' || t == '{')
            return quint32(w);
        if (t == 'l' || t == 'u' || t == 'd')
            return index + 2;
        return index + 1;
    }
    static std::string_view stringAt(const JsonTape *tape, quint32 index) noexcept
    {
        const quint64 offset = tape->words[index] & 0x00FFFFFFFFFFFFFFull;
        quint32 length = 0;
        std::memcpy(&length, tape->strings + offset, sizeof length);
        return std::string_view(reinterpret_cast<const char *>(tape->strings + offset + sizeof length), length);
    }
    static bool keyIs(const JsonTape *tape, quint32 index, std::string_view key) noexcept
    {
        const std::string_view k = stringAt(tape, index);
        return k.size() == key.size() && sameBytes(k.data(), key.data(), k.size());
    }
    // Keys are short: two overlapping loads of 8 (or 4) bytes compare most of them
    // without a loop or a call.
    static bool sameBytes(const char *a, const char *b, size_t size) noexcept
    {
        if (size > 16)
            return std::memcmp(a, b, size) == 0;
        if (size >= 8)
            return load<quint64>(a) == load<quint64>(b) && load<quint64>(a + size - 8) == load<quint64>(b + size - 8);
        if (size >= 4)
            return load<quint32>(a) == load<quint32>(b) && load<quint32>(a + size - 4) == load<quint32>(b + size - 4);
        for (size_t n = 0; n < size; ++n) {
            if (a[n] != b[n])
                return false;
        }
        return true;
    }
    template<typename Word>
    static Word load(const char *p) noexcept
    {
        Word word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }
    // operator[] when the member at the hint is not the one: a pass over the members from
    // the hint on, then from the first.
    JsonValue findMember(std::string_view key) const noexcept;

    const JsonTape *m_tape = nullptr;
    quint32 m_index = 0;
    // Where the next member lookup starts (see operator[]).
    mutable quint32 m_hint = 0;
    // Set only for a value made from a Json.
    std::shared_ptr<const JsonTape> m_owner;
};

struct JsonMember
{
    std::string_view key;
    JsonValue value;

    QString keyText() const { return QString::fromUtf8(key.data(), qsizetype(key.size())); }
};

class JsonValue::Iterator
{
public:
    using value_type = JsonValue;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    JsonValue operator*() const noexcept { return JsonValue(m_tape, m_index); }
    Iterator &operator++() noexcept
    {
        m_index = JsonValue::after(m_tape->words, m_index);
        return *this;
    }
    bool operator==(const Iterator &other) const noexcept { return m_index == other.m_index; }

private:
    friend class JsonValue;
    Iterator(const JsonTape *tape, quint32 index) noexcept : m_tape(tape), m_index(index) {}
    const JsonTape *m_tape = nullptr;
    quint32 m_index = 0;
};

class JsonValue::MemberIterator
{
public:
    using value_type = JsonMember;
    using difference_type = std::ptrdiff_t;

    MemberIterator() = default;
    JsonMember operator*() const noexcept
    {
        return JsonMember{JsonValue::stringAt(m_tape, m_index), JsonValue(m_tape, m_index + 1)};
    }
    MemberIterator &operator++() noexcept
    {
        m_index = JsonValue::after(m_tape->words, m_index + 1);
        return *this;
    }
    bool operator==(const MemberIterator &other) const noexcept { return m_index == other.m_index; }

private:
    friend class JsonValue;
    MemberIterator(const JsonTape *tape, quint32 index) noexcept : m_tape(tape), m_index(index) {}
    const JsonTape *m_tape = nullptr;
    quint32 m_index = 0;
};

struct JsonValue::Members
{
    MemberIterator first;
    MemberIterator last;
    MemberIterator begin() const noexcept { return first; }
    MemberIterator end() const noexcept { return last; }
};

inline JsonValue::Type JsonValue::type() const noexcept
{
    switch (tag()) {
    case 'n': return Type::Null;
    case 't':
    case 'f': return Type::Bool;
    case 'l':
    case 'u': return Type::Integer;
    case 'd': return Type::Double;
    case '"': return Type::String;
    case '[': return Type::Array;
    case '{': return Type::Object;
    default: return Type::Missing;
    }
}

inline std::optional<qint64> JsonValue::toInt64() const noexcept
{
    const char t = tag();
    if (t != 'l' && t != 'u')
        return std::nullopt;
    const quint64 bits = nextWord();
    if (t == 'u' && bits > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    qint64 value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double JsonValue::toDouble(double fallback) const noexcept
{
    switch (tag()) {
    case 'd': {
        const quint64 bits = nextWord();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case 'l': return double(qint64(nextWord()));
    case 'u': return double(nextWord());
    default: return fallback;
    }
}

inline std::string_view JsonValue::stringView() const noexcept
{
    return isString() ? stringAt(m_tape, m_index) : std::string_view();
}

inline QString JsonValue::toString() const
{
    const std::string_view text = stringView();
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline qsizetype JsonValue::size() const noexcept
{
    const char t = tag();
    if (t != '[' && t != '{')
        return 0;
    // The tape counts up to 0xFFFFFF; beyond that, count by walking.
    const quint32 counted = quint32(word() >> 32) & 0xFFFFFF;
    if (counted < 0xFFFFFF)
        return counted;
    qsizetype n = 0;
    const quint32 close = quint32(word()) - 1;
    for (quint32 i = m_index + 1; i < close; i = after(m_tape->words, t == '{' ? i + 1 : i))
        ++n;
    return n;
}

inline JsonValue JsonValue::operator[](std::string_view key) const noexcept
{
    if (tag() != '{')
        return {};
    // Records read their keys in the order written: the member after the one found last
    // is usually the one asked for.
    const quint32 close = quint32(word()) - 1;
    if (m_hint > m_index && m_hint < close && keyIs(m_tape, m_hint, key)) {
        const quint32 found = m_hint;
        m_hint = after(m_tape->words, found + 1);
        return JsonValue(m_tape, found + 1);
    }
    return findMember(key);
}

inline JsonValue JsonValue::at(qsizetype index) const noexcept
{
    if (tag() != '[' || index < 0)
        return {};
    const quint32 close = quint32(word()) - 1;
    quint32 i = m_index + 1;
    for (; i < close && index > 0; --index)
        i = after(m_tape->words, i);
    return i < close ? JsonValue(m_tape, i) : JsonValue();
}

inline JsonValue::Iterator JsonValue::begin() const noexcept
{
    return tag() == '[' ? Iterator(m_tape, m_index + 1) : Iterator();
}

inline JsonValue::Iterator JsonValue::end() const noexcept
{
    return tag() == '[' ? Iterator(m_tape, quint32(word()) - 1) : Iterator();
}

inline JsonValue::Members JsonValue::members() const noexcept
{
    if (tag() != '{')
        return {};
    return Members{MemberIterator(m_tape, m_index + 1), MemberIterator(m_tape, quint32(word()) - 1)};
}

// Compared as the JSON they hold (for tests).
bool operator==(const JsonValue &a, const JsonValue &b);
bool operator==(const JsonValue &a, const Json &b);
QDebug operator<<(QDebug debug, const JsonValue &value);

// One parsed text. Copies share the tape.
class JsonDocument
{
public:
    // Lists and objects nested this deep read; a text nested deeper than one more level
    // is refused, so that nothing walking a document needs unbounded stack.
    static constexpr int maxDepth = 512;

    // A document holding null.
    JsonDocument();

    // The document of a JSON text (RFC 8259; a leading byte-order mark is skipped), or
    // none for a malformed one, trailing bytes after the value and nesting deeper than
    // maxDepth included. An integer too long for 64 bits reads as a decimal.
    static std::optional<JsonDocument> parse(std::string_view utf8, QString *why = nullptr);
    static std::optional<JsonDocument> parse(const QByteArray &utf8, QString *why = nullptr)
    {
        return parse(std::string_view(utf8.constData(), size_t(utf8.size())), why);
    }
    // A document whose value is the text `utf8` (which must be valid UTF-8).
    static JsonDocument ofText(std::string_view utf8);
    // A document of JSON we built (null when it is nested deeper than maxDepth).
    static JsonDocument fromJson(const Json &written);

    JsonValue root() const noexcept { return JsonValue(m_tape.get(), 1); }
    // Bytes the document holds.
    qsizetype byteSize() const noexcept { return m_tape->byteCount; }

private:
    explicit JsonDocument(std::shared_ptr<const JsonTape> tape) : m_tape(std::move(tape)) {}
    std::shared_ptr<const JsonTape> m_tape;
    friend class JsonValue;
};

inline bool operator==(const JsonDocument &a, const JsonDocument &b) { return a.root() == b.root(); }
inline bool operator==(const JsonDocument &a, const Json &b) { return a.root() == b; }
