/*
 * Turns the JSON answer for one product into a ProductDetailsModel, and writes categories, colours
 * and colour pictures back to JSON. ProductDetailsModel::fromJson drives the read key by key.
 * Plain values go straight through the JsonRead helpers, nested records through their own
 * fromJson, and keys whose shape varies through the local functions at the top. A key of the wrong
 * shape ends the read through fail() or a require call, while a few keys have a stated fallback
 * instead. No state is shared: each call fills a local record and returns it.
 */
#include "features/product_details/domain/models/product_details_model.h"
#include "helper/json_full.h"

#include <algorithm>

namespace {

using namespace JsonRead;

// "images_full_url", and whether none of its images has a path.
void readImages(const JsonValue &json, ProductDetailsModel &product)
{
    // Sets two fields that belong together, so allImagesEmpty has to be worked out again wherever
    // the picture list is replaced.
    product.images_full_url = optRecords<ImageFullUrl>(json, "images_full_url");
    // Returning here leaves allImagesEmpty absent, which is different from false.
    if (!product.images_full_url)
        return;
    // An empty list also gives true, since none_of holds when there is nothing to test. Two
    // pictures of which one has a path give false.
    product.allImagesEmpty = std::none_of(product.images_full_url->begin(), product.images_full_url->end(),
                                          [](const ImageFullUrl &image) { return !image.pathOrEmpty().isEmpty(); });
}

// Reads an object of extension to list of texts into pairs, because a vector keeps the order sent
// where a sorted map would not.
std::optional<DigitalProductExtensions> readExtensions(const JsonValue &json)
{
    const char *key = "digital_product_extensions";
    // Any list counts as none here, and its entries are not looked at. Only an object carries
    // extensions; a text or a number fails the read.
    const JsonValue value = find(json, key);
    // The backend writes "none" as an empty list.
    if (!value || value.isArray())
        return std::nullopt;
    if (!value.isObject())
        fail(key, "an object");
    // An object without members comes back as a present but empty list, unlike the absent result
    // above.
    DigitalProductExtensions extensions;
    for (const JsonMember &member : value.members()) {
        QStringList texts = stringList(member.value, key);
        const QString extension = member.keyText();
        // A repeated key keeps its first place and its last values.
        const auto same = std::find_if(extensions.begin(), extensions.end(),
                                       [&](const auto &entry) { return entry.first == extension; });
        // With "pdf": ["A"], "epub": ["B"], "pdf": ["C"] the result is pdf with ["C"], then epub
        // with ["B"].
        if (same != extensions.end())
            same->second = std::move(texts);
        else
            extensions.emplace_back(extension, std::move(texts));
    }
    return extensions;
}

// Keeps the order sent. The caller has already made sure that the value is a list.
std::vector<ColorImagesFullUrl> readColorImages(const JsonValue &list)
{
    std::vector<ColorImagesFullUrl> images;
    images.reserve(size_t(list.size()));
    // The shape is tested before the colour, so an entry that is not an object fails the read
    // instead of being skipped.
    for (const JsonValue &item : list) {
        requireObject(item, "colour image");
        // A picture that names no colour can be shown for none.
        if (find(item, "color"))
            images.push_back(ColorImagesFullUrl::fromJson(item));
    }
    return images;
}

// A list of texts, kept only when it is a list (a text in its place means none).
std::optional<QStringList> optNamesUnlessText(const JsonValue &json, const char *key)
{
    // Only a text is excused. Any other present value goes on to stringList, which is given the
    // key for its report.
    const JsonValue names = find(json, key);
    if (!names || names.isString())
        return std::nullopt;
    return stringList(names, key);
}

// Missing and empty lists both give an empty result. Null entries are skipped and other non-texts
// fail the read: ["Red-M", null, "Blue-L"] gives two variants, ["Red-M", 5] fails. Order and
// repeats are kept.
QStringList readRestockRequests(const JsonValue &json)
{
    const char *key = "restock_requested_list";
    const JsonValue list = find(json, key);
    QStringList variants;
    if (!list)
        return variants;
    if (!list.isArray())
        fail(key, "a list");
    for (const JsonValue &item : list) {
        if (item.isNull())
            continue;
        if (!item.isString())
            fail(key, "a list of texts");
        variants.append(item.toString());
    }
    return variants;
}

} // namespace

ProductDetailsCategoryIds ProductDetailsCategoryIds::fromJson(const JsonValue &json)
{
    requireObject(json, "category");
    ProductDetailsCategoryIds category;
    category.id = optString(json, "id");
    category.position = optInt(json, "position");
    return category;
}

// Both keys are written even when their field is absent.
Json ProductDetailsCategoryIds::toJson() const
{
    Json j = Json::object();
    j["id"] = str(id);
    j["position"] = opt(position);
    return j;
}

ColorImagesFullUrl ColorImagesFullUrl::fromJson(const JsonValue &json)
{
    requireObject(json, "colour image");
    ColorImagesFullUrl image;
    image.color = optString(json, "color");
    image.image_name = optRecord<ImageFullUrl>(json, "image_name");
    return image;
}

Json ColorImagesFullUrl::toJson() const
{
    Json j = Json::object();
    j["color"] = str(color);
    if (image_name)
        j["image_name"] = image_name->toJson();
    return j;
}

ColorModel ColorModel::fromJson(const JsonValue &json)
{
    requireObject(json, "colour");
    ColorModel colour;
    colour.name = optString(json, "name");
    colour.code = optString(json, "code");
    return colour;
}

Json ColorModel::toJson() const
{
    Json j = Json::object();
    j["name"] = str(name);
    j["code"] = str(code);
    return j;
}

// The record is local and returned only at the end, so a key that fails never leaves a half-filled
// product with the caller.
ProductDetailsModel ProductDetailsModel::fromJson(const JsonValue &json)
{
    requireObject(json, "product details");
    ProductDetailsModel p;
    p.id = optInt(json, "id");
    p.added_by = optString(json, "added_by");
    p.user_id = optInt(json, "user_id");
    p.name = optString(json, "name");
    // The check calls here and below, and the require calls whose result is dropped, keep nothing:
    // the model has no field for those keys.
    checkString(json, "slug");
    p.product_type = optString(json, "product_type");
    p.category_ids = optRecords<ProductDetailsCategoryIds>(json, "category_ids");
    checkInt(json, "brand_id");
    checkString(json, "unit");
    checkInt(json, "min_qty");
    checkInt(json, "refundable");
    checkString(json, "digital_product_type");
    checkString(json, "digital_file_ready");
    readImages(json, p);
    p.thumbnail_full_url = optRecord<ImageFullUrl>(json, "thumbnail_full_url");
    checkString(json, "thumbnail");
    checkInt(json, "featured");
    checkString(json, "video_provider");
    p.video_url = optString(json, "video_url");
    p.colors_formatted = optRecords<ColorModel>(json, "colors_formatted");
    // Has to be there as an integer or its text although the value is dropped; the same goes for
    // "request_status".
    requireIntOrText(json, "variant_product");
    // A missing or null value fails too, as neither is a list. An empty list passes, and the
    // entries are not read.
    if (!json["attributes"].isArray())
        fail("attributes", "a list");
    p.choice_options = optRecords<ChoiceOptions>(json, "choice_options");
    p.variation = optRecords<Variation>(json, "variation");
    checkList(json, "digital_product_file_types");
    p.digital_product_extensions = readExtensions(json);
    // A missing list becomes an empty one, so readers can loop over it without a test; "variation"
    // and "choice_options" stay absent instead.
    p.digital_variation = optRecords<DigitalVariation>(json, "digital_variation").value_or(std::vector<DigitalVariation>());
    checkInt(json, "published");
    p.unit_price = requireMoney(json, "unit_price");
    requireNumber(json, "purchase_price");
    p.tax = requireMoney(json, "tax");
    p.tax_model = optString(json, "tax_model");
    checkString(json, "tax_type");
    p.discount = requireMoney(json, "discount");
    p.discount_type = optString(json, "discount_type");
    p.current_stock = optInt(json, "current_stock");
    // The fallback of 1 replaces only an absent value; a number that was sent is stored as it is.
    p.minimum_order_qty = optIntOrText(json, "minimum_order_qty").value_or(1);
    p.details = optString(json, "details");
    checkInt(json, "free_shipping");
    checkString(json, "created_at");
    checkString(json, "updated_at");
    checkInt(json, "status");
    checkInt(json, "featured_status");
    checkString(json, "meta_title");
    checkString(json, "meta_description");
    checkString(json, "meta_image");
    requireIntOrText(json, "request_status");
    checkString(json, "denied_note");
    requireNumber(json, "shipping_cost");
    checkInt(json, "multiply_qty");
    checkString(json, "code");
    p.reviews_count = optIntOrText(json, "reviews_count").value_or(0);
    p.average_review = textForm(json, "average_review");
    p.reviews = optRecords<Reviews>(json, "reviews");
    p.seller = optRecord<Seller>(json, "seller");
    checkIntOrText(json, "wish_list_count");
    // Without the key the field stays absent. A list in which no entry names a colour gives a
    // present but empty field.
    if (const JsonValue colourImages = find(json, "color_images_full_url")) {
        if (!colourImages.isArray())
            fail("color_images_full_url", "a list");
        p.color_images_full_url = readColorImages(colourImages);
    }
    p.preview_file_full_url = optRecord<ImageFullUrl>(json, "preview_file_full_url");
    p.digital_product_authors_names = optNamesUnlessText(json, "digital_product_authors_names");
    p.digital_product_publishing_house_names = optNamesUnlessText(json, "digital_product_publishing_house_names");
    p.restock_requested_list = readRestockRequests(json);
    p.is_restock_requested = optInt(json, "is_restock_requested");
    p.clearance_sale = optRecord<ClearanceSale>(json, "clearance_sale");
    // Anything but an object counts as no offer and does not fail the read. Only an object is
    // handed to InstallmentPreview::fromJson, whose own rules then apply.
    const JsonValue installment = json["installment"];
    p.installment = installment.isObject() ? InstallmentPreview::fromJson(installment) : InstallmentPreview::unavailable();
    return p;
}
