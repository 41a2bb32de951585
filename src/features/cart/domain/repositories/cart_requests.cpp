/*
 * Builds the JSON bodies of the cart's POST requests as plain functions of their arguments, with
 * no state between calls. Removal and update name their verb in a "_method" field, while the add
 * body is shared with the restock request. Texts are converted from QString to UTF-8 std::string
 * on the way in.
 */
#include "features/cart/domain/repositories/cart_requests.h"
#include "helper/json_full.h"

namespace CartRequests {

Json addBody(const CartModelBody &body, const QString &guestId, const std::vector<ChoiceOptions> &choiceOptions,
             const std::vector<int> &variationIndexes, int buyNow, std::optional<int> shippingMethodExist,
             std::optional<qint64> shippingMethodId)
{
    Json json = Json::object();
    json["id"] = body.id;
    json["guest_id"] = guestId.toStdString();
    json["variant"] = nullptr;
    json["quantity"] = body.quantity;
    json["buy_now"] = buyNow;
    json["shipping_method_exist"] = JsonRead::opt(shippingMethodExist);
    json["shipping_method_id"] = JsonRead::opt(shippingMethodId);
    // Options and indexes pair up by position, and the shorter list ends the loop. An option
    // "Size" with S, M, L and index 1 writes "Size": "M"; index 3 or -1 writes nothing.
    for (size_t i = 0; i < choiceOptions.size() && i < variationIndexes.size(); ++i) {
        const ChoiceOptions &option = choiceOptions[i];
        const int chosen = variationIndexes[i];
        if (!option.name || !option.options || chosen < 0 || chosen >= option.options->size())
            continue;
        // The backend's format: a repeated key takes the later value in its first place.
        json[option.name->toStdString()] = option.options->at(chosen).toStdString();
    }
    // The colour's name decides whether the key is there; the value sent is body.color.
    if (!body.colorName.isEmpty())
        json["color"] = body.color.toStdString();
    // The variation price goes out only together with a variant key.
    if (body.variant_key) {
        json["variant_key"] = body.variant_key->toStdString();
        json["digital_variation_price"] = JsonRead::opt(body.digital_variation_price);
    }
    return json;
}

Json removeBody(qint64 key, const QString &guestId)
{
    Json json = Json::object();
    json["_method"] = "delete";
    json["guest_id"] = guestId.toStdString();
    json["key"] = key;
    return json;
}

Json updateBody(qint64 key, qint64 quantity, const QString &guestId)
{
    Json json = Json::object();
    json["_method"] = "put";
    json["key"] = key;
    json["quantity"] = quantity;
    json["guest_id"] = guestId.toStdString();
    return json;
}

Json selectBody(const std::vector<qint64> &ids, bool isChecked)
{
    Json json = Json::object();
    json["ids"] = ids;
    json["action"] = isChecked ? "checked" : "unchecked";
    return json;
}

} // namespace CartRequests
