/*
 * Builds one page of a seller list from JSON, insisting on an object first; the limit is checked
 * but not kept.
 */
#include "features/shop/domain/models/seller_model.h"

SellerModel SellerModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    requireObject(json, "seller page");
    SellerModel page;
    page.totalSize = optInt(json, "total_size");
    checkInt(json, "limit");
    page.offset = optInt(json, "offset");
    page.sellers = optRecords<Seller>(json, "sellers");
    return page;
}
