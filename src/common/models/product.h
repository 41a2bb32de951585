#pragma once
#include "data/model/image_full_url.h"
#include "common/models/choice_options.h"
#include "common/models/clearance_sale.h"
#include "common/models/variation.h"

#include <QStringList>
#include <vector>

// One entry of a product's categories. Nothing of it is kept: only the number of
// entries counts.
struct CategoryIds
{
    static CategoryIds fromJson(const JsonValue &json);
};

// One colour a product comes in.
struct ProductColors
{
    std::optional<QString> code; // "#" and six hexadecimal digits

    static ProductColors fromJson(const JsonValue &json);
};

// A product's rating.
struct Rating
{
    // The text form of the average as sent: "4.5", "4.5000", "5", or "null" when the
    // backend has none.
    QString average = QStringLiteral("null");

    static Rating fromJson(const JsonValue &json);
};

// A product's brand; only its name is kept.
struct ProductBrand
{
    std::optional<QString> name;

    static ProductBrand fromJson(const JsonValue &json);
};

// The catalogue's product record, as every product list sends it (home lists, shop
// lists, brand and category lists, search, banners, deals, compare, restock, order
// lines). Fields bear the names of their JSON keys. The reader is strict: a key of an
// unexpected type fails the whole record (read it through readRecord<Product>()), also
// among the keys it only checks. Lists that are absent stay absent, not empty.
struct Product
{
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> slug;
    std::optional<QString> product_type; // "physical" or "digital"
    std::optional<std::vector<CategoryIds>> category_ids;
    std::optional<std::vector<ImageFullUrl>> images_full_url;
    std::optional<QString> thumbnail;
    std::optional<ImageFullUrl> thumbnail_full_url;
    std::optional<std::vector<ProductColors>> colors_formatted;
    std::optional<std::vector<ChoiceOptions>> choice_options;
    std::optional<std::vector<Variation>> variation;
    std::optional<Money> unit_price;
    QString tax_model = QStringLiteral("exclude"); // or "include"
    std::optional<QString> digital_product_type;   // "ready_product" or "ready_after_sell"
    std::optional<Money> discount;
    std::optional<QString> discount_type; // "percent" or "flat"
    qint64 current_stock = 0;
    std::optional<std::vector<Rating>> rating;
    std::optional<qint64> reviews_count;
    std::optional<ProductBrand> brand;
    std::optional<ImageFullUrl> digital_file_ready_full_url;
    std::optional<ClearanceSale> clearance_sale;

    static Product fromJson(const JsonValue &json);

    // What tells two lists apart for a view that keeps its cards for an equal list: each
    // product's id with the texts, amounts and picture its card shows. The same products
    // read again in another language, or at other prices, are another list.
    static QStringList listIdentity(const std::vector<Product> &products);
};
