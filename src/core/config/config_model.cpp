/*
 * Turns the backend's configuration object into a ConfigModel in one pass over its keys. Plain
 * values go through the JsonRead helpers, while nested records and lists go through the fromJson
 * of their own types. A key whose result is kept fills a field of the same name. A key whose
 * result is dropped is still read, so that a value of the wrong type fails the record. A failure
 * anywhere gives up the whole configuration, so callers never get a half-filled one.
 */
#include "core/config/config_model.h"

namespace {

// A parsed integer with a default: 2 and "2" read, 2.0 and "2.5" fail the record.
qint64 parsedInt(const JsonValue &json, const char *key, qint64 fallback)
{
    // The fallback covers only a missing value, not a malformed one. With a fallback of 1, no
    // value gives 1 and "2" gives 2, while "2.5" fails before value_or is reached.
    return JsonRead::optIntOrText(json, key).value_or(fallback);
}

// "unit" must be there and hold texts, though nothing keeps them.
void checkUnits(const JsonValue &json)
{
    // Tests whether a list came back, not its length, so an empty list passes and a missing one
    // fails the record.
    if (!JsonRead::optStringList(json, "unit"))
        JsonRead::fail("unit", "a list");
}

} // namespace

ConfigModel ConfigModel::fromJson(const JsonValue &json)
{
    using namespace JsonRead;
    // Comes before any key is looked up, as the reads below need an object.
    requireObject(json, "configuration");
    ConfigModel c;
    c.brand_setting = optString(json, "brand_setting");
    c.digital_product_setting = optString(json, "digital_product_setting");
    c.system_default_currency = optInt(json, "system_default_currency");
    c.digital_payment = optBool(json, "digital_payment");
    c.cash_on_delivery = optBool(json, "cash_on_delivery");
    // The result is dropped on purpose: the call stays for its type check, and removing it would
    // let through records that are refused now. The same holds for the other reads below that
    // assign nothing.
    optString(json, "seller_registration");
    optString(json, "pos_active");
    // The field is a plain QString, so textForm's result replaces the "null" it starts with. Code
    // that uses the number has to expect a text here, not an empty optional.
    c.company_phone = textForm(json, "company_phone");
    c.company_email = optString(json, "company_email");
    c.company_cover_image = optRecord<ImageFullUrl>(json, "company_cover_image");
    // Checked against the same record type as the cover image, but not stored.
    checkRecord<ImageFullUrl>(json, "company_logo");
    c.company_name = optString(json, "company_name");
    // A missing restriction counts as 0, so users of this field and the next cannot tell "not
    // sent" from 0.
    c.delivery_country_restriction = optInt(json, "delivery_country_restriction").value_or(0);
    c.delivery_zip_code_area_restriction = optInt(json, "delivery_zip_code_area_restriction").value_or(0);
    c.base_urls = optRecord<BaseUrls>(json, "base_urls");
    optRecord<StaticUrls>(json, "static_urls");
    c.about_us = optString(json, "about_us");
    c.privacy_policy = optString(json, "privacy_policy");
    // A single bad entry in this or another list of records fails the configuration; entries are
    // not skipped one by one.
    c.faq = optRecords<Faq>(json, "faq");
    c.terms_and_conditions = optString(json, "terms_&_conditions");
    c.refund_policy = optRecord<RefundPolicy>(json, "refund_policy");
    c.return_policy = optRecord<RefundPolicy>(json, "return_policy");
    c.cancellation_policy = optRecord<RefundPolicy>(json, "cancellation_policy");
    c.shipping_policy = optRecord<RefundPolicy>(json, "shipping_policy");
    c.currency_list = optRecords<CurrencyList>(json, "currency_list");
    c.currency_symbol_position = optString(json, "currency_symbol_position");
    c.business_mode = optString(json, "business_mode");
    c.language = optRecords<Language>(json, "language");
    c.colors = optRecords<ColorsModel>(json, "colors");
    // Unlike the lists read into fields here, this one may not be absent.
    checkUnits(json);
    c.shipping_method = optString(json, "shipping_method");
    optBool(json, "email_verification");
    optBool(json, "phone_verification");
    optBool(json, "firebase_verification");
    c.country_code = optString(json, "country_code");
    c.social_login = optRecords<SocialLogin>(json, "social_login");
    c.currency_model = optString(json, "currency_model");
    c.forgot_password_verification = optString(json, "forgot_password_verification");
    c.announcement = optRecord<Announcement>(json, "announcement");
    c.software_version = optString(json, "software_version");
    // The fallback matches the field's own default in the header; change both together.
    c.decimal_point_settings = parsedInt(json, "decimal_point_settings", 1);
    c.inhouse_selected_shipping_type = optString(json, "inhouse_selected_shipping_type");
    c.billing_input_by_customer = optInt(json, "billing_input_by_customer");
    optInt(json, "minimum_order_limit");
    c.wallet_status = optInt(json, "wallet_status");
    c.loyalty_point_status = optInt(json, "loyalty_point_status");
    // Takes a number or its text; without a value the rate is 1, as in the header.
    c.loyalty_point_exchange_rate = optMoneyOrText(json, "loyalty_point_exchange_rate").value_or(1);
    c.loyalty_point_minimum_point = optInt(json, "loyalty_point_minimum_point");
    c.payment_methods = optRecords<PaymentMethods>(json, "payment_methods");
    c.offline_payment = optRecord<OfflinePayment>(json, "offline_payment");
    c.payment_method_image_path = optString(json, "payment_method_image_path");
    c.ref_earning_status = textForm(json, "ref_earning_status");
    c.active_theme = optString(json, "active_theme");
    c.popular_tags = optRecords<PopularTags>(json, "popular_tags");
    c.guest_checkout = parsedInt(json, "guest_checkout", 0);
    c.add_funds_to_wallet = parsedInt(json, "add_funds_to_wallet", 0);
    // Both limits may come as a number or as text, and neither is kept.
    optDoubleOrText(json, "minimum_add_fund_amount");
    optDoubleOrText(json, "maximum_add_fund_amount");
    c.referral_customer_signup_url = optString(json, "referral_customer_signup_url");
    // Accepts the same forms as parsedInt, but stays empty when absent instead of taking a
    // default.
    c.order_verification = optIntOrText(json, "order_verification");
    c.inhouse_temporary_close = optRecord<InhouseTemporaryClose>(json, "inhouse_temporary_close");
    c.inhouse_vacation_add = optRecord<InhouseVacationAdd>(json, "inhouse_vacation_add");
    c.map_api_status = optIntOrText(json, "map_api_status");
    c.default_location = optRecord<DefaultLocation>(json, "default_location");
    c.user_app_version_control = optRecord<UserAppVersionControl>(json, "user_app_version_control");
    c.company_fav_icon = optRecord<ImageFullUrl>(json, "company_fav_icon");
    optString(json, "primary_color");
    optString(json, "secondary_color");
    c.maintenance_mode = optRecord<MaintenanceMode>(json, "maintenance_mode");
    c.customer_login = optRecord<CustomerLogin>(json, "customer_login");
    c.customer_verification = optRecord<CustomerVerification>(json, "customer_verification");
    c.refund_day_limit = optLenientInt(json, "refund_day_limit");
    c.otp_resend_time = optLenientInt(json, "otp_resend_time");
    optBool(json, "has_local_db");
    optBool(json, "local_m_mode");
    return c;
}
