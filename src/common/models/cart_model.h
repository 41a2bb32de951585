#pragma once
#include "helper/money.h"
#include "helper/record_list.h"
#include "data/model/image_full_url.h"
#include "common/models/choice_options.h"
#include "common/models/seller.h"

#include <vector>

struct ConfigModel;

// Field by field, for the cart line's equality below.
bool operator==(const ImageFullUrl &a, const ImageFullUrl &b);
bool operator==(const ChoiceOptions &a, const ChoiceOptions &b);
bool operator==(const Shop &a, const Shop &b);

// The stock and minimum quantity of a cart line's product (its "product" object).
struct ProductInfo
{
    std::optional<qint64> minimum_order_qty;
    std::optional<qint64> total_current_stock;
    std::optional<ImageFullUrl> thumbnail_full_url; // the line's picture

    static ProductInfo fromJson(const JsonValue &json);
    // {"minimum_order_qty", "total_current_stock"}; the cart never sends it.
    Json toJson() const;
    bool operator==(const ProductInfo &) const = default;
};

// How far a shop group has come towards the shop's free delivery.
struct FreeDeliveryOrderAmount
{
    qint64 status = 0; // 1: the shop's offer is on
    std::optional<qint64> percentage; // 100: reached
    std::optional<Money> shipping_cost_saved;
    std::optional<Money> amount_need;

    static FreeDeliveryOrderAmount fromJson(const JsonValue &json);
    bool operator==(const FreeDeliveryOrderAmount &) const = default;
};

// One line of the backend's cart. The backend owns every field; the four flags at
// the end are the program's own, false whenever a line is read and never sent.
//
// A line reads when its six required keys do ("product_id", "seller_id" and "quantity"
// as integers or their texts, "price", "discount" and "tax" as JSON numbers); any other
// key that is missing or of another form is simply absent, so a backend that adds or
// changes a decorative key never empties the cart.
struct CartModel
{
    std::optional<qint64> id; // the key of every update, removal and selection
    qint64 product_id = 0;
    std::optional<QString> name;
    qint64 seller_id = 0;
    std::optional<QString> seller_is; // "admin" for the in-house shop
    Money price;                      // per unit, before the discount
    qint64 quantity = 0;
    std::optional<QString> variant;
    Money discount; // per unit, an amount
    Money tax;      // per unit, an amount
    std::optional<QString> tax_model; // "exclude" or "include"
    std::optional<QString> cart_group_id;
    std::optional<QString> shop_info; // the shop's name
    std::vector<ChoiceOptions> choice_options;
    std::optional<Money> shipping_cost;
    std::optional<QString> shipping_type; // "order_wise": chosen per group
    std::optional<ProductInfo> product;
    std::optional<QString> product_type; // "physical" or "digital"
    std::optional<QString> slug;
    std::optional<Money> minimum_order_amount_info;
    std::optional<FreeDeliveryOrderAmount> free_delivery_order_amount;
    std::optional<Shop> shop; // in-house lines take the given configuration's vacation and closing
    qint64 is_product_available = 1;
    bool is_checked = false; // only the number 1 checks a line

    bool increaseQuantityLoading = false;
    bool decreaseQuantityLoading = false;
    bool isGroupChecked = false;
    bool isGroupItemChecked = false;

    // The shop of an in-house line ("seller_is" "admin") reads its vacation and closing
    // from `config`, the shop's configuration as the caller holds it (none: open).
    static CartModel fromJson(const JsonValue &json, const ConfigModel *config);
    // Field by field, the program's flags too (the cart page keeps what did not change).
    bool operator==(const CartModel &) const = default;
};

// The cart as the backend answers it: a list of lines, read whole or not at all. A
// cart whose quantities cannot be added up in 64 bits (whichever lines are checked)
// holds totals no screen can show and no order can send: it does not read either.
struct CartList : RecordList<CartModel>
{
    // Every line reads with `config` (see CartModel::fromJson).
    static CartList fromJson(const JsonValue &json, const ConfigModel *config);
    // Whether every sum of the lines' quantities, over any lines, fits a qint64.
    static bool quantitiesAddUp(const std::vector<CartModel> &lines);
};

// What the product page's cart sheet asks to add (or to be told about when it is back
// in stock). The colour code is sent only with a colour name; the digital price only
// with a variant key.
struct CartModelBody
{
    qint64 id = 0; // the product
    QString colorName;
    QString color;
    qint64 quantity = 1;
    std::optional<QString> variant_key;
    std::optional<Money> digital_variation_price;
};
