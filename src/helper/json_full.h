#pragma once
// Json (nlohmann::ordered_json) as a whole type, with the writers of absent values, for
// the files that build or read Json values. Headers name Json through
// helper/json_document.h, which only declares it: the whole library adds some 3 s of
// compiler time to every file that includes it.
#include "helper/json_reader.h"
#include <nlohmann/json.hpp>

namespace JsonRead {

// Writers: absent values become null.
inline Json str(const std::optional<QString> &s) { return s ? Json(s->toStdString()) : Json(nullptr); }
template<typename T>
Json opt(const std::optional<T> &v) { return v ? Json(*v) : Json(nullptr); }

} // namespace JsonRead
