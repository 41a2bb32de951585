#pragma once
#include "data/model/image_full_url.h"
#include "common/models/installment_preview.h"
#include "common/models/choice_options.h"
#include "common/models/clearance_sale.h"
#include "common/models/digital_variation.h"
#include "features/product_details/domain/models/reviews.h"
#include "common/models/variation.h"
#include "common/models/seller.h"

#include <QStringList>

#include <utility>
#include <vector>

// One of the product's categories, from the top level down.
struct ProductDetailsCategoryIds
{
    std::optional<QString> id; // sent as text; a numeric id fails the read
    std::optional<qint64> position;

    static ProductDetailsCategoryIds fromJson(const JsonValue &json);
    Json toJson() const;
};

// The picture of the product in one of its colours.
struct ColorImagesFullUrl
{
    std::optional<QString> color; // six hexadecimal digits without "#"
    std::optional<ImageFullUrl> image_name;

    static ColorImagesFullUrl fromJson(const JsonValue &json);
    // "image_name" only when there is one.
    Json toJson() const;
};

// One colour the product comes in.
struct ColorModel
{
    std::optional<QString> name;
    std::optional<QString> code; // "#" and six hexadecimal digits

    static ColorModel fromJson(const JsonValue &json);
    Json toJson() const;
};

// A digital product's file extensions and the values each offers, in the backend's order:
// ("pdf", ["Standard", "Illustrated"]), ("epub", ["Standard"]).
using DigitalProductExtensions = std::vector<std::pair<QString, QStringList>>;

// The full record of one product, as the product details request answers it; the product
// page, its cart sheet, gallery, previews and shop card read it. Fields bear the names of
// their JSON keys. The reader is strict like Product's (read it through
// readRecord<ProductDetailsModel>()); lists are taken only as JSON lists. There is no
// slug: the page keeps the one it was opened with.
struct ProductDetailsModel
{
    std::optional<qint64> id;
    std::optional<QString> added_by; // "admin" for the in-house shop, "seller" otherwise
    std::optional<qint64> user_id;   // the seller's id
    std::optional<QString> name;
    std::optional<QString> product_type; // "physical" or "digital"
    std::optional<std::vector<ProductDetailsCategoryIds>> category_ids;
    std::optional<std::vector<ImageFullUrl>> images_full_url;
    // Colours without a code are left out.
    std::optional<std::vector<ColorImagesFullUrl>> color_images_full_url;
    std::optional<ImageFullUrl> thumbnail_full_url;
    std::optional<QString> video_url;
    std::optional<std::vector<ColorModel>> colors_formatted;
    std::optional<std::vector<ChoiceOptions>> choice_options;
    std::optional<std::vector<Variation>> variation;
    Money unit_price; // required
    Money tax;        // required
    std::optional<QString> tax_model;
    Money discount; // required
    std::optional<QString> discount_type;
    std::optional<qint64> current_stock;
    qint64 minimum_order_qty = 1;
    std::optional<QString> details; // HTML
    qint64 reviews_count = 0;
    QString average_review = QStringLiteral("null"); // the text form sent: "4.5000", "5", "null"
    std::optional<std::vector<Reviews>> reviews;
    std::optional<Seller> seller; // none for the in-house shop's products
    // Absent when the backend sends none, or its empty form (an empty list).
    std::optional<DigitalProductExtensions> digital_product_extensions;
    std::vector<DigitalVariation> digital_variation;
    // True when "images_full_url" is there but none of its images has a path (the gallery
    // then stays closed), false when one has, absent without "images_full_url".
    std::optional<bool> allImagesEmpty;
    std::optional<ImageFullUrl> preview_file_full_url;
    std::optional<QStringList> digital_product_authors_names;
    std::optional<QStringList> digital_product_publishing_house_names;
    InstallmentPreview installment; // not available when the backend offers none
    QStringList restock_requested_list; // variant keys the shopper asked to hear about
    std::optional<qint64> is_restock_requested;
    std::optional<ClearanceSale> clearance_sale;

    static ProductDetailsModel fromJson(const JsonValue &json);
};
