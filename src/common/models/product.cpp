/*
 * Reads the product record and its small parts, and builds a fingerprint for a list of products.
 * Product::fromJson walks the keys one after the other: some are kept, others are checked and
 * dropped, and either kind fails the record when its type is wrong. Apart from tax_model and
 * current_stock, the product's absent values stay absent, so code that computes with them has to
 * choose its own fallback. listIdentity takes finished products and reads no JSON.
 */
#include "common/models/product.h"

#include "helper/shared_words.h"

CategoryIds CategoryIds::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "category entry");
    JsonRead::checkInt(json, "position");
    return {};
}

ProductColors ProductColors::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "colour");
    ProductColors colour;
    JsonRead::checkString(json, "name");
    colour.code = JsonRead::optString(json, "code");
    return colour;
}

Rating Rating::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "rating");
    Rating rating;
    rating.average = JsonRead::textForm(json, "average");
    return rating;
}

ProductBrand ProductBrand::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "brand");
    ProductBrand brand;
    brand.name = JsonRead::optString(json, "name");
    return brand;
}

Product Product::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "product");
    Product p;
    p.id = optInt(json, "id");
    checkString(json, "added_by");
    checkInt(json, "user_id");
    p.name = optString(json, "name");
    p.slug = optString(json, "slug");
    p.product_type = optWord(json, "product_type");
    // The OrText list readers take a list either as JSON or as the text of one; both end as the
    // same kind of vector.
    p.category_ids = optRecordsOrText<CategoryIds>(json, "category_ids");
    checkString(json, "unit");
    checkInt(json, "min_qty");
    checkIntOrText(json, "refundable");
    p.digital_product_type = optWord(json, "digital_product_type");
    checkString(json, "digital_file_ready");
    checkListOrText(json, "images");
    p.images_full_url = optRecords<ImageFullUrl>(json, "images_full_url");
    p.thumbnail = optString(json, "thumbnail");
    p.colors_formatted = optRecordsOrText<ProductColors>(json, "colors_formatted");
    // Products without attributes come with the text "null".
    if (const JsonValue attributes = find(json, "attributes");
        attributes && attributes.stringView() != "null" && !isListOrListText(attributes))
        fail("attributes", "a list or its text");
    p.choice_options = optRecordsOrText<ChoiceOptions>(json, "choice_options");
    p.variation = optRecordsOrText<Variation>(json, "variation");
    p.unit_price = optMoney(json, "unit_price");
    checkNumber(json, "purchase_price");
    checkNumber(json, "tax");
    // The fallback has to be named again, as the assignment overwrites the member's own default.
    p.tax_model = optWord(json, "tax_model").value_or(QStringLiteral("exclude"));
    checkString(json, "tax_type");
    p.discount = optMoney(json, "discount");
    p.discount_type = optWord(json, "discount_type");
    // An absent stock becomes 0, so after the read it cannot be told from a stock sent as 0.
    p.current_stock = optInt(json, "current_stock").value_or(0);
    checkString(json, "details");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    p.rating = optRecords<Rating>(json, "rating");
    checkDoubleOrText(json, "shipping_cost");
    checkIntOrText(json, "multiply_qty");
    p.reviews_count = optIntOrText(json, "reviews_count");
    checkString(json, "video_url");
    checkIntOrText(json, "minimum_order_qty");
    checkIntOrText(json, "wish_list_count");
    p.brand = optRecord<ProductBrand>(json, "brand");
    p.thumbnail_full_url = optRecord<ImageFullUrl>(json, "thumbnail_full_url");
    p.digital_file_ready_full_url = optRecord<ImageFullUrl>(json, "digital_file_ready_full_url");
    checkRecord<ImageFullUrl>(json, "preview_file_full_url");
    p.clearance_sale = optRecord<ClearanceSale>(json, "clearance_sale");
    return p;
}

// Builds one text per product: id 7, name Lamp, price 12.5, discount 2 of type percent, stock 3
// and picture a.png give 7|Lamp|12.5/2/percent|3|a.png, if exactText writes 12.5 and 2. Position
// counts, so the same products in another order are another list. Fields not joined here, such as
// rating or reviews_count, may change without changing the identity.
QStringList Product::listIdentity(const std::vector<Product> &products)
{
    QStringList identity;
    identity.reserve(qsizetype(products.size()));
    for (const Product &product : products) {
        // An absent price or discount leaves its place empty but keeps the slash, so the parts
        // cannot slide into one another.
        const QString money = (product.unit_price ? product.unit_price->exactText() : QString()) + QLatin1Char('/')
                              + (product.discount ? product.discount->exactText() : QString()) + QLatin1Char('/')
                              + product.discount_type.value_or(QString());
        identity << QString::number(product.id.value_or(-1)) + QLatin1Char('|') + product.name.value_or(QString())
                        + QLatin1Char('|') + money + QLatin1Char('|') + QString::number(product.current_stock)
                        + QLatin1Char('|')
                        + (product.thumbnail_full_url ? product.thumbnail_full_url->pathOrEmpty() : QString());
    }
    return identity;
}
