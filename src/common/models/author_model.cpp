/*
 * Reads and writes an author or publishing house record and extracts the names from a list of
 * them. The tick stays out of both directions, so a record that goes through JSON and back comes
 * out unticked.
 */
#include "common/models/author_model.h"
#include "helper/json_full.h"

AuthorModel AuthorModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "author");
    AuthorModel author;
    author.id = optInt(json, "id");
    author.name = optString(json, "name");
    author.createdAt = optString(json, "created_at");
    author.updatedAt = optString(json, "updated_at");
    return author;
}

Json AuthorModel::toJson() const
{
    Json json = Json::object();
    json["id"] = id ? Json(*id) : Json(nullptr);
    json["name"] = name ? Json(name->toStdString()) : Json(nullptr);
    json["created_at"] = createdAt ? Json(createdAt->toStdString()) : Json(nullptr);
    json["updated_at"] = updatedAt ? Json(updatedAt->toStdString()) : Json(nullptr);
    return json;
}

QStringList AuthorModel::namesOf(const std::optional<std::vector<AuthorModel>> &list)
{
    QStringList names;
    // No list and an empty list both give an empty result. A nameless entry still takes a place,
    // so index i in the names is index i in the list.
    if (list)
        for (const AuthorModel &entry : *list)
            names << entry.name.value_or(QString());
    return names;
}
