#pragma once
// What the sample shop's modules read of a request and how they answer a page of
// products, in one place.
#include "fake_backend.h"
#include "sample_catalogue.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace SampleRequests {

// A member of a stored record, or null when the record is no object or lacks the key.
// Every read of a record goes through here (or find/value/contains): a const
// operator[] on a missing key is undefined behaviour, and a record built by another
// module, a file or a request may well lack a key.
inline const nlohmann::ordered_json &member(const nlohmann::ordered_json &record, const std::string &key)
{
    static const nlohmann::ordered_json none;
    if (!record.is_object())
        return none;
    const auto found = record.find(key);
    return found == record.end() ? none : *found;
}

// What a request body says under `key`, read whatever the sender made of it: a text
// (empty for anything else), or a whole number, written as one or as its text
// (`fallback` for anything else). A wrong type is the sender's mistake, answered as a
// missing value, never a failure of the shop.
inline std::string textIn(const nlohmann::ordered_json &body, const std::string &key)
{
    const nlohmann::ordered_json &value = member(body, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

inline qint64 integerIn(const nlohmann::ordered_json &body, const std::string &key, qint64 fallback = 0)
{
    const nlohmann::ordered_json &value = member(body, key);
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::isfinite(number) && std::abs(number) < 9e15 ? qint64(std::llround(number)) : fallback;
    }
    if (value.is_string()) {
        bool ok = false;
        const qint64 number = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? number : fallback;
    }
    return fallback;
}

// The customer reviewed the first line of every other delivered order (even numbers):
// the orders mark those lines, the reviews answer them.
inline bool isReviewedLine(qint64 orderId, qint64 position)
{
    return position == 0 && orderId % 2 == 0;
}

// The language the request asks for ("lang" header), English when it names none.
inline QString languageOf(const RecordedRequest &request)
{
    const QByteArray lang = request.header("lang");
    return lang.isEmpty() ? QStringLiteral("en") : QString::fromLatin1(lang);
}

// A catalogue product in its list form and the language; null when the id is unknown.
inline nlohmann::ordered_json productRow(qint64 id, const QString &language)
{
    for (const nlohmann::ordered_json &product : SampleCatalogue::products("list", language)) {
        if (product.value("id", qint64(-1)) == id)
            return product;
    }
    return nullptr;
}

// The picture of a variant's colour ("Navy-XL-Linen": the navy shirt), as the product
// page shows it for that colour; null when the variant names no colour of the product.
// A line of a colour shows that colour, never the product's first picture.
inline nlohmann::ordered_json colourPicture(qint64 productId, const std::string &variant)
{
    const std::string colour = variant.substr(0, variant.find('-'));
    if (colour.empty())
        return nullptr;
    for (const nlohmann::ordered_json &entry : member(SampleCatalogue::source(), "products")) {
        if (member(entry, "id") != nlohmann::ordered_json(productId))
            continue;
        const nlohmann::ordered_json &page = member(entry, "details");
        std::string code;
        const nlohmann::ordered_json &colours = member(page, "colors_formatted");
        for (const nlohmann::ordered_json &each : colours.is_array() ? colours : nlohmann::ordered_json::array()) {
            const nlohmann::ordered_json named = SampleCatalogue::inLanguage(each, QStringLiteral("en"));
            if (member(named, "name") == nlohmann::ordered_json(colour) && member(each, "code").is_string())
                code = member(each, "code").get<std::string>();
        }
        const nlohmann::ordered_json &pictures = member(page, "color_images_full_url");
        for (const nlohmann::ordered_json &picture : pictures.is_array() ? pictures : nlohmann::ordered_json::array())
            if (!code.empty() && member(picture, "color").is_string()
                && QString::fromStdString(member(picture, "color").get<std::string>())
                           .compare(QString::fromStdString(code.substr(code.rfind('#') + 1)), Qt::CaseInsensitive)
                       == 0)
                return member(picture, "image_name");
        return nullptr;
    }
    return nullptr;
}

// The message answer of the customer's lists, in the request's language.
inline FakeResponse saysIn(const RecordedRequest &request, const char *english, const char *arabicText, int status = 200)
{
    const bool arabic = request.header("lang") == "ar";
    return FakeResponse::json(nlohmann::ordered_json{{"message", arabic ? arabicText : english}}, status);
}

// A time as the shop writes it, `minutesAgo` before now.
inline std::string timeStamp(int minutesAgo = 0)
{
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60 * qint64(minutesAgo))
        .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z"))
        .toStdString();
}

// A phone as typed (a sign-in, an address), without its blanks, dashes and brackets.
inline std::string phoneOf(const std::string &typed)
{
    std::string phone;
    for (const char c : typed)
        if (c != ' ' && c != '-' && c != '(' && c != ')')
            phone += c;
    return phone;
}

// A number for the customer, as the shop's rows carry one.
inline qint64 customerNumber(const std::string &phone)
{
    return qint64(std::hash<std::string>{}(phone) % 100000) + 1;
}

// A multipart form as sent: its text fields by name, and its files in order.
struct Form
{
    std::map<QByteArray, QString> fields;
    std::vector<MultipartPart> files;

    explicit Form(const RecordedRequest &request)
    {
        for (const MultipartPart &part : request.multipartParts()) {
            if (part.hasFileName())
                files.push_back(part);
            else
                fields[part.name()] = QString::fromUtf8(part.body);
        }
    }
    std::string field(const char *name) const
    {
        auto found = fields.find(QByteArray(name));
        return found == fields.end() ? std::string() : found->second.toStdString();
    }
};

// The sample customer, who finds lists filled (wishlist, compare list, restock requests).
inline const std::string kSampleCustomer = "+9647801234567";

// A positive integer query value, or `fallback`.
inline int intQuery(const RecordedRequest &request, const char *key, int fallback)
{
    bool ok = false;
    const int value = request.queryValue(QString::fromLatin1(key)).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// The ids of a filter sent as the JSON text of a list ("[3,7]"); none for "[]", "null"
// or anything that is no list.
inline QSet<qint64> idsOf(const QString &text)
{
    QSet<qint64> ids;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    for (const auto &value : document.array()) {
        if (value.isDouble())
            ids.insert(qint64(value.toDouble()));
        else if (value.isString())
            ids.insert(value.toString().toLongLong());
    }
    return ids;
}

// One page of `products` as the backend answers a paged list: "limit" and "offset" as
// texts, "total_size" the number of all of them.
inline nlohmann::ordered_json productPage(const std::vector<nlohmann::ordered_json> &products, int limit, int offset)
{
    nlohmann::ordered_json page = {{"total_size", products.size()},
                                   {"limit", std::to_string(limit)},
                                   {"offset", std::to_string(offset)}};
    page["products"] = nlohmann::ordered_json::array();
    for (size_t i = size_t(offset - 1) * size_t(limit); i < products.size() && i < size_t(offset) * size_t(limit); ++i)
        page["products"].push_back(products[i]);
    return page;
}

// Which catalogue products a list or a search keeps.
struct ProductFilter
{
    std::optional<qint64> sellerId;
    QString search; // part of the name, in the answer's language
    QSet<qint64> categories; // a category keeps its sub-categories' products too
    QSet<qint64> brands;
    QSet<qint64> authors;
    QSet<qint64> publishers;
    QString productType; // "physical", "digital"; anything else keeps both
    qint64 excludedId = -1;
    bool clearanceOnly = false;

    // The name in the answer's language or in any language of the catalogue (a tag
    // typed in English finds Arabic pages too), ignoring case.
    static bool namedLike(const nlohmann::ordered_json &entry, const nlohmann::ordered_json &product, const QString &text)
    {
        if (QString::fromStdString(product.value("name", std::string())).contains(text, Qt::CaseInsensitive))
            return true;
        const nlohmann::ordered_json &names = member(member(entry, "list"), "name");
        if (names.is_object()) {
            for (const auto &name : names)
                if (name.is_string() && QString::fromStdString(name.get<std::string>()).contains(text, Qt::CaseInsensitive))
                    return true;
        }
        return false;
    }

    // `entry` is the catalogue's entry (with "meta"), `product` its list form in the
    // answer's language.
    bool keeps(const nlohmann::ordered_json &entry, const nlohmann::ordered_json &product) const
    {
        const nlohmann::ordered_json &meta = member(entry, "meta");
        if (sellerId && meta.value("seller_id", -1) != *sellerId)
            return false;
        if (entry.value("id", -1) == excludedId)
            return false;
        if (clearanceOnly && !product.contains("clearance_sale"))
            return false;
        if (!search.trimmed().isEmpty() && !namedLike(entry, product, search.trimmed()))
            return false;
        const auto anyOf = [](const nlohmann::ordered_json &ids, const QSet<qint64> &wanted) {
            if (wanted.isEmpty())
                return true;
            for (const auto &id : ids)
                if (id.is_number_integer() && wanted.contains(id.get<qint64>()))
                    return true;
            return false;
        };
        if (!anyOf(meta.value("category_path", nlohmann::ordered_json::array()), categories))
            return false;
        if (!brands.isEmpty() && !(member(meta, "brand_id").is_number_integer() && brands.contains(member(meta, "brand_id").get<qint64>())))
            return false;
        if (!anyOf(meta.value("author_ids", nlohmann::ordered_json::array()), authors)
            || !anyOf(meta.value("publishing_house_ids", nlohmann::ordered_json::array()), publishers))
            return false;
        if ((productType == QLatin1String("physical") || productType == QLatin1String("digital"))
            && QString::fromStdString(product.value("product_type", std::string())) != productType)
            return false;
        return true;
    }
};

// A number of a cart line (a price, a quantity), written as a number or as its text; 0
// for anything else.
inline double numberOf(const nlohmann::ordered_json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>()).toDouble();
    return 0;
}

// Rounded to the shop's two places, as its totals are kept.
inline double cents(double value)
{
    return std::round(value * 100.0) / 100.0;
}

} // namespace SampleRequests
