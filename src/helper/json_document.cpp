#include "helper/json_document.h"
#include "helper/json_full.h"

#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr quint64 kPayloadMask = 0x00FFFFFFFFFFFFFFull;

constexpr quint64 tapeWord(char tag, quint64 payload = 0) { return (quint64(quint8(tag)) << 56) | payload; }

// Texts up to this size are parsed by a parser kept per thread, whose buffers grow to the
// largest text it has seen; a larger text gets a parser of its own, so that one big
// answer does not keep its buffers for the rest of the run.
constexpr size_t kKeptParserLimit = size_t(256) << 10;
constexpr size_t kFirstCapacity = size_t(64) << 10;
// simdjson refuses a text when it opens a list or an object at this depth, counting the
// outermost as 1: maxDepth levels always read.
constexpr size_t kParserDepth = size_t(JsonDocument::maxDepth) + 1;

// The block of the last parsed document that died on this thread, kept for the next
// parse: a page read and dropped then costs no allocation (and no heap consolidation) for
// its tape. Small blocks are cheap to allocate and large ones are not worth holding on
// to; a block is reused only when it is at most an eighth larger than the document needs,
// so that a kept document holds little more than before.
constexpr size_t kSpareMinWords = 512;            // 4 KB
constexpr size_t kSpareMaxWords = size_t(1) << 18; // 2 MB

struct SpareBlock
{
    std::unique_ptr<quint64[]> block;
    size_t words = 0;
    ~SpareBlock();
};
// Trivially destructible, so still readable while the thread's other objects end.
thread_local bool spareGone = false;
thread_local SpareBlock spare;

SpareBlock::~SpareBlock()
{
    spareGone = true;
}

std::unique_ptr<quint64[]> takeBlock(size_t words, size_t *capacity)
{
    if (words >= kSpareMinWords && !spareGone && spare.block && spare.words >= words && spare.words <= words + words / 8) {
        *capacity = spare.words;
        spare.words = 0;
        return std::move(spare.block);
    }
    *capacity = words;
    return std::unique_ptr<quint64[]>(new quint64[words]);
}

std::shared_ptr<const JsonTape> makeTape(size_t wordCount, size_t stringBytes)
{
    auto tape = std::make_shared<JsonTape>();
    const size_t stringWords = (stringBytes + sizeof(quint64) - 1) / sizeof(quint64);
    size_t capacity = 0;
    tape->block = takeBlock(wordCount + stringWords, &capacity);
    tape->words = tape->block.get();
    tape->strings = reinterpret_cast<const quint8 *>(tape->block.get() + wordCount);
    tape->wordCount = quint32(wordCount);
    tape->byteCount = qsizetype(capacity * sizeof(quint64));
    return tape;
}

// The word after the value at `index`: its next sibling's, or its container's close. (A
// list's or an object's first word holds the index after its close in its low 32 bits,
// its count above them.)
size_t afterValue(const uint64_t *words, size_t index)
{
    const uint64_t word = words[index];
    switch (char(word >> 56)) {
    case '[':
    case '{': return size_t(quint32(word));
    case 'l':
    case 'u':
    case 'd': return index + 2;
    default: return index + 1;
    }
}

// Where the texts of the value at `index` end (the byte after the last one's), or 0 when
// it holds none. Texts are written in the order of the tape, so the document's last text
// ends the used part: it is found by going down through the last members and elements
// (stepping over the others whole) rather than along every word of the tape.
size_t textsEnd(const uint64_t *words, const uint8_t *strings, size_t index)
{
    const uint64_t word = words[index];
    switch (char(word >> 56)) {
    case '"': {
        const size_t offset = size_t(word & kPayloadMask);
        quint32 length = 0;
        std::memcpy(&length, strings + offset, sizeof length);
        return offset + sizeof length + length + 1;
    }
    case '{': {
        const size_t close = afterValue(words, index) - 1;
        if (index + 1 >= close)
            return 0;
        size_t lastKey = index + 1;
        for (size_t key = index + 1; key < close; key = afterValue(words, key + 1))
            lastKey = key;
        // Its value's texts come after its key, which is a text itself.
        const size_t end = textsEnd(words, strings, lastKey + 1);
        return end ? end : textsEnd(words, strings, lastKey);
    }
    case '[': {
        const size_t close = afterValue(words, index) - 1;
        // The last element sure to hold a text (a text, or an object with members), and
        // whether lists that may hold one come after it.
        size_t sure = index + 1;
        bool listsAfter = false;
        for (size_t element = index + 1; element < close; element = afterValue(words, element)) {
            const uint64_t elementWord = words[element];
            const char tag = char(elementWord >> 56);
            const bool filled = (tag == '{' || tag == '[') && afterValue(words, element) > element + 2;
            if (tag == '"' || (tag == '{' && filled)) {
                sure = element;
                listsAfter = false;
            } else if (tag == '[' && filled) {
                listsAfter = true;
            }
        }
        if (!listsAfter)
            return sure < close ? textsEnd(words, strings, sure) : 0;
        size_t end = 0;
        for (size_t element = sure; element < close; element = afterValue(words, element)) {
            if (const size_t elementEnd = textsEnd(words, strings, element))
                end = elementEnd;
        }
        return end;
    }
    default: return 0;
    }
}

// A copy of the parsed document that holds only what it uses: the parser sizes its
// buffers for the worst case (eight bytes of tape per byte of text).
std::shared_ptr<const JsonTape> compactCopy(const simdjson::dom::document &document)
{
    const uint64_t *words = document.tape.get();
    const size_t wordCount = size_t(words[0] & kPayloadMask);
    const size_t stringsEnd = textsEnd(words, document.string_buf.get(), 1);
    std::shared_ptr<const JsonTape> tape = makeTape(wordCount, stringsEnd);
    auto *block = const_cast<quint64 *>(tape->words);
    std::memcpy(block, words, wordCount * sizeof(quint64));
    if (stringsEnd > 0)
        std::memcpy(block + wordCount, document.string_buf.get(), stringsEnd);
    return tape;
}

struct KeptParser
{
    simdjson::dom::parser parser;
    simdjson::dom::document document;
    bool ready = false;
};

std::shared_ptr<const JsonTape> parseText(std::string_view text, simdjson::error_code *error)
{
    if (text.size() > kKeptParserLimit) {
        simdjson::dom::parser parser;
        simdjson::dom::document document;
        *error = parser.allocate(text.size(), kParserDepth);
        if (*error == simdjson::SUCCESS)
            *error = parser.parse_into_document(document, text.data(), text.size()).error();
        return *error == simdjson::SUCCESS ? compactCopy(document) : nullptr;
    }
    thread_local KeptParser kept;
    if (!kept.ready) {
        *error = kept.parser.allocate(kFirstCapacity, kParserDepth);
        if (*error != simdjson::SUCCESS)
            return nullptr;
        kept.ready = true;
    }
    *error = kept.parser.parse_into_document(kept.document, text.data(), text.size()).error();
    return *error == simdjson::SUCCESS ? compactCopy(kept.document) : nullptr;
}

// An integer token (no fraction, no exponent) beyond both qint64 and quint64.
bool isLongInteger(std::string_view token)
{
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    if (digits.empty() || digits.front() == '0')
        return false;
    for (const char d : digits)
        if (d < '0' || d > '9')
            return false;
    const std::string_view limit = negative ? std::string_view("9223372036854775808")
                                            : std::string_view("18446744073709551615");
    return digits.size() > limit.size() || (digits.size() == limit.size() && digits > limit);
}

// simdjson refuses integers beyond 64 bits, which the backend may send (a 25-digit
// number for a decimal key) and which read as decimals before: the text with ".0"
// after each of them, or none when there is no such integer.
std::optional<std::string> widenLongIntegers(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    bool changed = false;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            size_t j = i + 1;
            while (j < n && text[j] != '"')
                j += text[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, n);
            out.append(text.substr(i, j - i));
            i = j;
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t j = i + 1;
            while (j < n && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' || text[j] == 'e'
                             || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
                ++j;
            const std::string_view token = text.substr(i, j - i);
            out.append(token);
            if (isLongInteger(token)) {
                out.append(".0");
                changed = true;
            }
            i = j;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    if (!changed)
        return std::nullopt;
    return out;
}

// A decimal whose digits a double may not all keep.
bool isLongDecimal(quint64 bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return std::fabs(value) >= 1e15;
}

// A decimal text's significant digits and the power of ten of its last one ("1.50e3" and
// "1500" both give "15" and 2), so that two texts of one value compare equal.
std::pair<std::string, long long> decimalValue(std::string_view text)
{
    std::string digits;
    long long exponent = 0;
    size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    bool fraction = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.') {
            fraction = true;
        } else if (c >= '0' && c <= '9') {
            digits.push_back(c);
            exponent -= fraction ? 1 : 0;
        } else {
            break;
        }
    }
    if (at + 1 < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        long long written = 0;
        std::from_chars(text.data() + at + (text[at + 1] == '+' ? 2 : 1), text.data() + text.size(), written);
        exponent += written;
    }
    const size_t first = digits.find_first_not_of('0');
    digits.erase(0, first == std::string::npos ? digits.size() : first);
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    return {digits, digits.empty() ? 0 : exponent};
}

// Whether the old reader's form of the double read from `token` (its 17 digits) is
// another value than the text: 400000000000004000.0 reads back as 4.0000000000000397e+17.
bool losesDigits(std::string_view token, quint64 bits)
{
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    const std::string old = Json(std::fabs(value)).dump();
    const std::string_view magnitude = (!token.empty() && token[0] == '-') ? token.substr(1) : token;
    return decimalValue(magnitude) != decimalValue(old);
}

// The next number written in `text` from `at` on (texts stepped over whole), and `at`
// moved past it.
std::string_view nextNumberToken(std::string_view text, size_t &at)
{
    const size_t n = text.size();
    while (at < n) {
        const char c = text[at];
        if (c == '"') {
            size_t j = at + 1;
            while (j < n && text[j] != '"')
                j += text[j] == '\\' ? 2 : 1;
            at = std::min(j + 1, n);
            continue;
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            size_t j = at + 1;
            while (j < n && ((text[j] >= '0' && text[j] <= '9') || text[j] == '.' || text[j] == 'e'
                             || text[j] == 'E' || text[j] == '+' || text[j] == '-'))
                ++j;
            const std::string_view token = text.substr(at, j - at);
            at = j;
            return token;
        }
        ++at;
    }
    return {};
}

// The tape with the written text of every decimal of 10^15 or more kept after its other
// texts (in their form: a length, the bytes, a zero), the decimal's first word pointing
// at it as a text's word does (a number's first word holds nothing else). The tape
// holds the numbers in the order they are written, so the n-th number of the tape is the
// n-th number token of the text. A tape without such a decimal (nearly every answer)
// costs one pass over its words and stays as it is.
std::shared_ptr<const JsonTape> withLongDecimals(std::shared_ptr<const JsonTape> tape, std::string_view text)
{
    const quint64 *words = tape->words;
    const quint32 count = tape->wordCount;
    const auto isNumber = [](char tag) { return tag == 'l' || tag == 'u' || tag == 'd'; };
    bool any = false;
    for (quint32 i = 1; i + 1 < count && !any; ++i) {
        const char tag = char(words[i] >> 56);
        if (isNumber(tag)) {
            any = tag == 'd' && isLongDecimal(words[i + 1]);
            ++i;
        }
    }
    if (!any)
        return tape;
    // Numbers whose old form is their value keep it; the others their text.
    std::vector<std::pair<quint32, std::string_view>> kept;
    size_t at = 0;
    for (quint32 i = 1; i + 1 < count; ++i) {
        const char tag = char(words[i] >> 56);
        if (!isNumber(tag))
            continue;
        const std::string_view token = nextNumberToken(text, at);
        if (tag == 'd' && isLongDecimal(words[i + 1]) && !token.empty() && losesDigits(token, words[i + 1]))
            kept.emplace_back(i, token);
        ++i;
    }
    // Offset 0 would read as no text: the kept texts start at 1 at least. A tape without
    // texts has no bytes of them to copy (its text area is empty, not one byte long).
    const size_t written = textsEnd(reinterpret_cast<const uint64_t *>(words), tape->strings, 1);
    const size_t used = std::max<size_t>(written, 1);
    size_t bytes = used;
    for (const auto &entry : kept)
        bytes += sizeof(quint32) + entry.second.size() + 1;
    std::shared_ptr<const JsonTape> copy = makeTape(count, bytes);
    auto *block = const_cast<quint64 *>(copy->words);
    auto *strings = const_cast<quint8 *>(copy->strings);
    std::memcpy(block, words, size_t(count) * sizeof(quint64));
    if (written > 0)
        std::memcpy(strings, tape->strings, written);
    else
        strings[0] = 0;
    size_t offset = used;
    for (const auto &[index, token] : kept) {
        const quint32 length = quint32(token.size());
        std::memcpy(strings + offset, &length, sizeof length);
        std::memcpy(strings + offset + sizeof length, token.data(), token.size());
        strings[offset + sizeof length + token.size()] = 0;
        block[index] = tapeWord('d', offset);
        offset += sizeof length + token.size() + 1;
    }
    return copy;
}

const std::shared_ptr<const JsonTape> &nullTape()
{
    static const std::shared_ptr<const JsonTape> tape = [] {
        std::shared_ptr<const JsonTape> t = makeTape(3, 0);
        auto *words = const_cast<quint64 *>(t->words);
        words[0] = tapeWord('r', 3);
        words[1] = tapeWord('n');
        words[2] = tapeWord('r');
        return t;
    }();
    return tape;
}

std::string dumpOf(const Json &json)
{
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

JsonTape::~JsonTape()
{
    const size_t words = size_t(byteCount) / sizeof(quint64);
    if (block && words >= kSpareMinWords && words <= kSpareMaxWords && !spareGone) {
        spare.block = std::move(block);
        spare.words = words;
    }
}

JsonDocument::JsonDocument()
    : m_tape(nullTape())
{
}

std::optional<JsonDocument> JsonDocument::parse(std::string_view utf8, QString *why)
{
    // The old reader skipped a byte-order mark; the backend's web server may send one.
    if (utf8.size() >= 3 && std::memcmp(utf8.data(), "\xEF\xBB\xBF", 3) == 0)
        utf8.remove_prefix(3);
    simdjson::error_code error = simdjson::SUCCESS;
    std::shared_ptr<const JsonTape> tape = parseText(utf8, &error);
    std::optional<std::string> widened;
    if (!tape && error == simdjson::NUMBER_ERROR) {
        widened = widenLongIntegers(utf8);
        if (widened)
            tape = parseText(*widened, &error);
    }
    if (!tape) {
        if (why)
            *why = QString::fromUtf8(simdjson::error_message(error));
        return std::nullopt;
    }
    // The tokens as the backend wrote them (the long integers without the ".0" added).
    return JsonDocument(withLongDecimals(std::move(tape), utf8));
}

JsonDocument JsonDocument::ofText(std::string_view utf8)
{
    const size_t length = std::min<size_t>(utf8.size(), std::numeric_limits<quint32>::max());
    const quint32 length32 = quint32(length);
    std::shared_ptr<const JsonTape> tape = makeTape(3, sizeof length32 + length + 1);
    auto *words = const_cast<quint64 *>(tape->words);
    words[0] = tapeWord('r', 3);
    words[1] = tapeWord('"', 0);
    words[2] = tapeWord('r');
    auto *strings = const_cast<quint8 *>(tape->strings);
    std::memcpy(strings, &length32, sizeof length32);
    if (length > 0)
        std::memcpy(strings + sizeof length32, utf8.data(), length);
    strings[sizeof length32 + length] = 0;
    return JsonDocument(std::move(tape));
}

JsonDocument JsonDocument::fromJson(const Json &written)
{
    if (written.is_string()) {
        const std::string &text = written.get_ref<const std::string &>();
        // Through the writer, so that bytes which are not UTF-8 are replaced.
        if (!QByteArray::fromStdString(text).isValidUtf8())
            return parse(dumpOf(written)).value_or(JsonDocument());
        return ofText(text);
    }
    return parse(dumpOf(written)).value_or(JsonDocument());
}

JsonValue::JsonValue(const Json &written)
    : m_owner(JsonDocument::fromJson(written).m_tape)
{
    m_tape = m_owner.get();
    m_index = 1;
}

JsonValue JsonValue::findMember(std::string_view key) const noexcept
{
    const quint64 *words = m_tape->words;
    const quint32 first = m_index + 1;
    const quint32 close = quint32(word()) - 1;
    const quint32 start = (m_hint > first && m_hint < close) ? m_hint : first;
    for (quint32 i = start; i < close; i = after(words, i + 1)) {
        if (keyIs(m_tape, i, key)) {
            m_hint = after(words, i + 1);
            return JsonValue(m_tape, i + 1);
        }
    }
    for (quint32 i = first; i < start; i = after(words, i + 1)) {
        if (keyIs(m_tape, i, key)) {
            m_hint = after(words, i + 1);
            return JsonValue(m_tape, i + 1);
        }
    }
    return {};
}

QString JsonValue::textForm() const
{
    switch (tag()) {
    case '"': return toString();
    case 'l': return QString::number(qint64(nextWord()));
    case 'u': return QString::number(quint64(nextWord()));
    case 'd':
        // A decimal of 10^15 or more whose digits the double lost: as written (see
        // withLongDecimals).
        if (word() & kPayloadMask)
            return QString::fromUtf8(stringAt(m_tape, m_index));
        // The old reader's shortest form that reads back as the same double.
        return QString::fromStdString(Json(toDouble()).dump());
    case 't': return QStringLiteral("true");
    case 'f': return QStringLiteral("false");
    case 'n': return QStringLiteral("null");
    case '[':
    case '{': return QString::fromStdString(dumpOf(toJson()));
    default: return QString();
    }
}

Json JsonValue::toJson() const
{
    // Recursion is bounded: a document is at most JsonDocument::maxDepth deep.
    switch (tag()) {
    case 't': return true;
    case 'f': return false;
    case 'l': return std::int64_t(nextWord());
    case 'u': return std::uint64_t(nextWord());
    case 'd': return toDouble();
    case '"': return std::string(stringView());
    case '[': {
        Json list = Json::array();
        for (const JsonValue &element : *this)
            list.push_back(element.toJson());
        return list;
    }
    case '{': {
        // A repeated key keeps its first place and its last value, as the old reader did.
        Json object = Json::object();
        for (const JsonMember &member : members())
            object[std::string(member.key)] = member.value.toJson();
        return object;
    }
    default: return nullptr;
    }
}

bool operator==(const JsonValue &a, const JsonValue &b)
{
    return a.toJson() == b.toJson();
}

bool operator==(const JsonValue &a, const Json &b)
{
    return a.toJson() == b;
}

QDebug operator<<(QDebug debug, const JsonValue &value)
{
    const QDebugStateSaver saver(debug);
    debug.noquote() << (value.exists() ? QString::fromStdString(dumpOf(value.toJson())) : QStringLiteral("(missing)"));
    return debug;
}
