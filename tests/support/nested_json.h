#pragma once
#include <QByteArray>

// JSON texts nested to a given depth, for the tests of what the reader refuses.
namespace NestedJson {

inline QByteArray repeated(const QByteArray &piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// [[[…]]], `depth` lists deep.
inline QByteArray lists(int depth) { return repeated("[", depth) + repeated("]", depth); }
// {"a":{"a":…1…}}, `depth` objects deep.
inline QByteArray objects(int depth) { return repeated(R"({"a":)", depth) + "1" + repeated("}", depth); }

} // namespace NestedJson
