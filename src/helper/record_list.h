#pragma once
#include "helper/json_reader.h"

#include <vector>

// An answer that is a JSON array of records, read as a whole or not at all: through
// readRecord<RecordList<T>>() one element of the wrong type makes the whole answer a
// failed read, so a caller never adopts the records before the bad one. Each element
// reads with what the list is given besides its JSON.
template<typename T>
struct RecordList
{
    std::vector<T> items;

    template<typename... With>
    static RecordList fromJson(const JsonValue &json, const With &...with)
    {
        if (!json.isArray())
            throw JsonReadError("the answer is not a list");
        RecordList list;
        list.items.reserve(size_t(json.size()));
        for (const JsonValue &element : json)
            list.items.push_back(T::fromJson(element, with...));
        return list;
    }
};
