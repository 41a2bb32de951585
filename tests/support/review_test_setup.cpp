/*
 * Builds one review record as JSON in which only the id, the product id and the rating vary;
 * `productId` is itself a Json, so it can be a number, a string or null.
 */
#include "review_test_setup.h"
#include "helper/json_full.h"

Json reviewJson(int id, Json productId, int rating)
{
    return Json{{"id", id},
                {"product_id", productId},
                {"customer_id", 7},
                {"comment", "Solid stitching"},
                {"attachment", Json::array()},
                {"rating", rating},
                {"status", 1},
                {"created_at", "2026-03-02T10:00:00.000000Z"},
                {"updated_at", "2026-03-02T10:00:00.000000Z"},
                {"customer", Json{{"id", 7}, {"f_name", "Salma"}, {"l_name", "Haddad"}, {"image_full_url", nullptr}}},
                {"reply", nullptr}};
}
