#pragma once
// Words that record after record repeats, read without a text of their own each.
#include "helper/json_reader.h"

namespace JsonRead {

// The words that a page of records repeats on every row (a product's type, a tax model,
// a kind of discount, who added a product): one shared copy of each, so that reading
// one allocates nothing. A null QString for any other text.
QString sharedWord(std::string_view utf8) noexcept;

// As optString, for a key whose value is usually one of those words.
inline std::optional<QString> optWord(const JsonValue &obj, std::string_view key)
{
    const JsonValue v = find(obj, key);
    if (!v)
        return std::nullopt;
    if (!v.isString())
        fail(key, "text");
    const std::string_view text = v.stringView();
    if (QString word = sharedWord(text); !word.isNull())
        return word;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace JsonRead
