#pragma once
#include "data/model/image_full_url.h"
#include "core/config/announcement.h"
#include "core/config/base_urls.h"
#include "core/config/currency_list.h"
#include "core/config/customer_login.h"
#include "core/config/customer_verification.h"
#include "core/config/default_location.h"
#include "core/config/faq.h"
#include "core/config/inhouse_temporary_close.h"
#include "core/config/language.h"
#include "core/config/maintenance_mode.h"
#include "core/config/payment_methods.h"
#include "core/config/popular_tags.h"
#include "core/config/refund_policy.h"
#include "core/config/user_app_version_control.h"

#include <vector>

// The backend's configuration record (GET /api/v1/config). Fields bear the names of
// their JSON keys. The reader is strict: a value of the wrong type fails the whole
// record (read it through readRecord<ConfigModel>()); keys that are only checked
// have no field. Lists that are absent stay absent, not empty.
struct ConfigModel
{
    std::optional<QString> brand_setting;
    std::optional<QString> digital_product_setting;
    std::optional<qint64> system_default_currency; // a currency id
    std::optional<bool> digital_payment;
    std::optional<bool> cash_on_delivery;
    QString company_phone = QStringLiteral("null");
    std::optional<QString> company_email;
    std::optional<ImageFullUrl> company_cover_image;
    std::optional<QString> company_name;
    qint64 delivery_country_restriction = 0;
    qint64 delivery_zip_code_area_restriction = 0;
    std::optional<BaseUrls> base_urls;
    std::optional<QString> about_us;       // HTML
    std::optional<QString> privacy_policy; // HTML
    std::optional<std::vector<Faq>> faq;
    // The key is "terms_&_conditions", which is no C++ name.
    std::optional<QString> terms_and_conditions; // HTML
    std::optional<RefundPolicy> refund_policy;
    std::optional<RefundPolicy> return_policy;
    std::optional<RefundPolicy> cancellation_policy;
    std::optional<RefundPolicy> shipping_policy;
    std::optional<std::vector<CurrencyList>> currency_list;
    std::optional<QString> currency_symbol_position; // "right": symbol after the amount
    std::optional<QString> business_mode;            // "single" for a one-shop business
    std::optional<std::vector<Language>> language;
    std::optional<std::vector<ColorsModel>> colors;
    std::optional<QString> shipping_method;
    std::optional<QString> country_code;
    std::optional<std::vector<SocialLogin>> social_login;
    std::optional<QString> currency_model; // "single_currency": no conversion
    std::optional<QString> forgot_password_verification;
    std::optional<Announcement> announcement;
    std::optional<QString> software_version;
    qint64 decimal_point_settings = 1;
    std::optional<QString> inhouse_selected_shipping_type;
    std::optional<qint64> billing_input_by_customer;
    std::optional<qint64> wallet_status;
    std::optional<qint64> loyalty_point_status;
    Money loyalty_point_exchange_rate = 1;
    std::optional<qint64> loyalty_point_minimum_point;
    std::optional<std::vector<PaymentMethods>> payment_methods;
    std::optional<OfflinePayment> offline_payment;
    std::optional<QString> payment_method_image_path;
    QString ref_earning_status = QStringLiteral("null");
    std::optional<QString> active_theme; // "default", "theme_aster" or the third variant
    std::optional<std::vector<PopularTags>> popular_tags;
    qint64 guest_checkout = 0;
    qint64 add_funds_to_wallet = 0;
    std::optional<QString> referral_customer_signup_url;
    std::optional<qint64> order_verification;
    std::optional<InhouseTemporaryClose> inhouse_temporary_close;
    std::optional<InhouseVacationAdd> inhouse_vacation_add;
    std::optional<qint64> map_api_status;
    std::optional<DefaultLocation> default_location;
    std::optional<UserAppVersionControl> user_app_version_control;
    std::optional<ImageFullUrl> company_fav_icon;
    std::optional<MaintenanceMode> maintenance_mode;
    std::optional<CustomerLogin> customer_login;
    std::optional<CustomerVerification> customer_verification;
    std::optional<qint64> refund_day_limit;
    std::optional<qint64> otp_resend_time; // seconds

    static ConfigModel fromJson(const JsonValue &json);
};
