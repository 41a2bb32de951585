/*
 * Reads the backend's cart into lines that can be compared field by field, and rejects a cart
 * whose quantities could overflow when summed. CartList::fromJson has the lines read with the
 * given configuration, then checks their quantities together. Within a line, the required keys use
 * readers that fail the read, while the lenient helpers turn an unusable optional value into an
 * absent one, so the choice of helper decides whether a bad key costs one field or the whole cart.
 */
#include "common/models/cart_model.h"
#include "helper/json_full.h"

#include <tuple>

namespace {

// Optional keys of a line are lenient: a value of another form reads as absent.
std::optional<QString> lenientText(const JsonValue &json, std::string_view key)
{
    const JsonValue v = json[key];
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

std::optional<qint64> lenientInteger(const JsonValue &json, std::string_view key)
{
    return json[key].toInt64();
}

std::optional<Money> lenientNumber(const JsonValue &json, std::string_view key)
{
    // The kind is tested first, so an amount sent as text reads as absent here and does not reach
    // Money::fromJson.
    const JsonValue v = json[key];
    return v.isNumber() ? Money::fromJson(v) : std::nullopt;
}

// An optional object read by its record; one that does not read is absent.
template<typename T, typename Read>
std::optional<T> lenientRecord(const JsonValue &json, std::string_view key, Read read)
{
    const JsonValue v = json[key];
    if (!v.isObject())
        return std::nullopt;
    // Just JsonReadError is absorbed, so a nested record may be strict about its own keys without
    // failing the line that holds it; other exceptions pass through.
    try {
        return read(v);
    } catch (const JsonReadError &) {
        return std::nullopt;
    }
}

std::vector<ChoiceOptions> lenientChoiceOptions(const JsonValue &json)
{
    const JsonValue list = json["choice_options"];
    std::vector<ChoiceOptions> options;
    if (!list.isArray())
        return options;
    try {
        options.reserve(size_t(list.size()));
        for (const JsonValue &option : list)
            options.push_back(ChoiceOptions::fromJson(option));
    } catch (const JsonReadError &) {
        // Options read before the failing one are dropped too: if the second of three does not
        // read, the result is empty, not a list of one that looks complete.
        options.clear();
    }
    return options;
}

} // namespace

bool operator==(const ImageFullUrl &a, const ImageFullUrl &b)
{
    // std::tie compares references in order without copying. A field added to the comparison must
    // stand at the same place on both sides.
    return std::tie(a.key, a.path, a.status) == std::tie(b.key, b.path, b.status);
}

bool operator==(const ChoiceOptions &a, const ChoiceOptions &b)
{
    return std::tie(a.name, a.title, a.options) == std::tie(b.name, b.title, b.options);
}

// The defaulted comparison of CartModel relies on this for its shop, so a difference in a field
// not listed here does not make two lines unequal.
bool operator==(const Shop &a, const Shop &b)
{
    return std::tie(a.name, a.imageFullUrl, a.bannerFullUrl, a.vacationStartDate, a.vacationEndDate, a.vacationStatus,
                    a.temporaryClose)
           == std::tie(b.name, b.imageFullUrl, b.bannerFullUrl, b.vacationStartDate, b.vacationEndDate,
                       b.vacationStatus, b.temporaryClose);
}

ProductInfo ProductInfo::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "product");
    ProductInfo info;
    info.minimum_order_qty = JsonRead::intOfTextForm(json["minimum_order_qty"]);
    info.total_current_stock = lenientInteger(json, "total_current_stock");
    info.thumbnail_full_url = lenientRecord<ImageFullUrl>(json, "thumbnail_full_url", &ImageFullUrl::fromJson);
    return info;
}

Json ProductInfo::toJson() const
{
    Json json = Json::object();
    json["minimum_order_qty"] = JsonRead::opt(minimum_order_qty);
    json["total_current_stock"] = JsonRead::opt(total_current_stock);
    return json;
}

FreeDeliveryOrderAmount FreeDeliveryOrderAmount::fromJson(const JsonValue &json)
{
    JsonRead::requireObject(json, "free delivery");
    FreeDeliveryOrderAmount amount;
    // The one required key of the offer: when it does not read, lenientRecord in
    // CartModel::fromJson makes the whole offer absent and the line survives.
    amount.status = JsonRead::requireIntOrText(json, "status");
    amount.percentage = JsonRead::intOfTextForm(json["percentage"]);
    amount.shipping_cost_saved = lenientNumber(json, "shipping_cost_saved");
    amount.amount_need = lenientNumber(json, "amount_need");
    return amount;
}

CartModel CartModel::fromJson(const JsonValue &json, const ConfigModel *config)
{
    using namespace JsonRead;
    requireObject(json, "cart line");
    CartModel line;
    line.id = lenientInteger(json, "id");
    line.product_id = requireIntOrText(json, "product_id");
    line.name = lenientText(json, "name");
    line.seller_id = requireIntOrText(json, "seller_id");
    line.seller_is = lenientText(json, "seller_is");
    line.price = requireMoney(json, "price");
    line.quantity = requireIntOrText(json, "quantity");
    line.variant = lenientText(json, "variant");
    line.discount = requireMoney(json, "discount");
    line.tax = requireMoney(json, "tax");
    line.tax_model = lenientText(json, "tax_model");
    line.cart_group_id = lenientText(json, "cart_group_id");
    line.shop_info = lenientText(json, "shop_info");
    line.choice_options = lenientChoiceOptions(json);
    line.shipping_cost = moneyOfTextForm(json["shipping_cost"]);
    line.shipping_type = lenientText(json, "shipping_type");
    line.product = lenientRecord<ProductInfo>(json, "product", &ProductInfo::fromJson);
    line.product_type = lenientText(json, "product_type");
    line.slug = lenientText(json, "slug");
    line.minimum_order_amount_info = moneyOfTextForm(json["minimum_order_amount_info"]);
    line.free_delivery_order_amount =
        lenientRecord<FreeDeliveryOrderAmount>(json, "free_delivery_order_amount", &FreeDeliveryOrderAmount::fromJson);
    // Must follow the reading of seller_is. A missing seller_is compares unequal to "admin", so
    // such a line is treated as an ordinary shop's.
    const bool inHouse = line.seller_is == QLatin1String("admin");
    line.shop = lenientRecord<Shop>(json, "shop", [inHouse, config](const JsonValue &shop) {
        return Shop::fromJson(shop, inHouse, config);
    });
    // A line without a usable flag counts as available.
    line.is_product_available = intOfTextForm(json["is_product_available"]).value_or(1);
    const JsonValue checked = json["is_checked"];
    // Both 1 and 1.0 check the line; true, the text "1" and the number 2 leave it unchecked.
    line.is_checked = checked.isNumber() && checked.toDouble() == 1.0;
    return line;
}


bool CartList::quantitiesAddUp(const std::vector<CartModel> &lines)
{
    // The positive quantities together and the negative ones together bound every sum
    // of some of the lines: when both fit, so does any.
    qint64 up = 0;
    // Quantities 5, -2 and 3 give up = 8 and down = -2, and the sum of any selection of them lies
    // between -2 and 8. Testing the plain total instead would miss a selection that overflows
    // while the rest of the cart cancels it out.
    qint64 down = 0;
    for (const CartModel &line : lines) {
        // A reference, so the addition below updates the chosen total in place; zero goes to the
        // upper one and changes nothing.
        qint64 &side = line.quantity >= 0 ? up : down;
        // The builtin returns true when the exact sum does not fit. With up at
        // 9223372036854775807, a further quantity of 1 ends the check, while -1 goes to the other
        // total and passes.
        if (__builtin_add_overflow(side, line.quantity, &side))
            return false;
    }
    return true;
}

CartList CartList::fromJson(const JsonValue &json, const ConfigModel *config)
{
    CartList list;
    list.items = RecordList<CartModel>::fromJson(json, config).items;
    // Done once all lines are read, since the limit concerns them together. Throwing the readers'
    // own error type lets callers treat such a cart like one that does not parse, and later sums
    // of quantities may rely on fitting.
    if (!quantitiesAddUp(list.items))
        throw JsonReadError("the cart's quantities do not add up in 64 bits");
    return list;
}
