#pragma once
#include "helper/json_reader.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One author or one publishing house of the digital books; both lists hold this record.
struct AuthorModel
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    // Kept here only: never read from nor written to JSON.
    bool isChecked = false;

    static AuthorModel fromJson(const JsonValue &json);
    Json toJson() const;

    // The names of a list in its order, a nameless entry as the empty text.
    static QStringList namesOf(const std::optional<std::vector<AuthorModel>> &list);
};
