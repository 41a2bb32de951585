/*
 * Checks how ConfigModel and its nested records are read from JSON and written back. The rules for
 * single keys sit in a data table: typeRules_data gives a JSON patch, whether reading must
 * succeed, a field name and the expected value, and typeRules merges the patch into a minimal
 * record, reads it with readRecord and looks the value up through the field helper. One slot reads
 * a complete fixture, and the writer slots compare toJson output with the JSON that went in. The
 * slots share no state, so none depends on another having run first.
 */
#include "fake_backend.h"
#include "core/config/config_model.h"
#include "helper/json_full.h"
#include "money_testing.h"
#include "test_env.h"


namespace {

// The caller checks that this is an object before reading it, so a problem with the fixture shows
// up apart from a problem in the model.
Json sampleConfig() { return FakeBackend::fixtureJson(QStringLiteral("api/v1/config.json")); }

// The smallest readable record plus the given keys.
Json minimalWith(const QByteArray &patch)
{
    // "unit" is the one key a record cannot do without, and an empty array is enough for it.
    Json json = Json::object();
    json["unit"] = Json::array();
    // The last argument turns parse exceptions off, so broken text comes back as a discarded
    // value. It then counts as no patch at all, and the caller gets the bare minimal record.
    const Json parsed = Json::parse(patch.constData(), patch.constData() + patch.size(), nullptr, false);
    const std::optional<Json> extra = parsed.is_discarded() ? std::nullopt : std::optional<Json>(parsed);
    // Patch keys win over what is already there. For example {"guest_checkout":"1"} gives a record
    // with the empty "unit" array and guest_checkout "1". A patch that is not an object adds
    // nothing.
    if (extra && extra->is_object())
        for (auto it = extra->begin(); it != extra->end(); ++it)
            json[it.key()] = it.value();
    return json;
}

// An empty optional becomes an invalid QVariant, which is how a table row says that a readable
// record has no value for the field.
template<typename T>
QVariant optional(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Rates are compared as their exact decimal texts.
QVariant optional(const std::optional<Money> &value)
{
    // Overload resolution prefers this plain function to the template above, so a rate reaches the
    // comparison as text and a row can expect "1.5" without any floating-point comparison.
    return exactVariant(value);
}

// The kept field a table row looks at, as a variant (invalid for none).
QVariant field(const ConfigModel &c, const QString &name)
{
    // Names follow the JSON keys, not the C++ members, with dots for nesting. A row that looks at
    // a new field needs a branch here first, because an unknown name ends the program at the
    // bottom.
    if (name == QLatin1String("decimal_point_settings"))
        return QVariant::fromValue(c.decimal_point_settings);
    if (name == QLatin1String("system_default_currency"))
        return optional(c.system_default_currency);
    if (name == QLatin1String("otp_resend_time"))
        return optional(c.otp_resend_time);
    if (name == QLatin1String("refund_day_limit"))
        return optional(c.refund_day_limit);
    if (name == QLatin1String("add_funds_to_wallet"))
        return QVariant::fromValue(c.add_funds_to_wallet);
    if (name == QLatin1String("guest_checkout"))
        return QVariant::fromValue(c.guest_checkout);
    // A missing parent record gives the same invalid variant as a missing value, so a row that
    // expects none cannot tell the two apart.
    if (name == QLatin1String("customer_verification.phone"))
        return c.customer_verification ? QVariant::fromValue(c.customer_verification->phone) : QVariant();
    // The emptiness check has to come before the index, since element 0 of an empty list must not
    // be touched. Only the first currency can be looked at.
    if (name == QLatin1String("currency_list.0.exchange_rate"))
        return c.currency_list && !c.currency_list->empty() ? optional((*c.currency_list)[0].exchange_rate) : QVariant();
    if (name == QLatin1String("maintenance_mode.maintenance_status"))
        return c.maintenance_mode ? optional(c.maintenance_mode->maintenance_status) : QVariant();
    if (name == QLatin1String("company_phone"))
        return c.company_phone;
    if (name == QLatin1String("ref_earning_status"))
        return c.ref_earning_status;
    // This rate is not optional, so the variant is valid for every record that could be read; its
    // exact text is compared, as with the currency rates.
    if (name == QLatin1String("loyalty_point_exchange_rate"))
        return c.loyalty_point_exchange_rate.exactText();
    if (name == QLatin1String("order_verification"))
        return optional(c.order_verification);
    if (name == QLatin1String("refund_policy.status"))
        return c.refund_policy ? optional(c.refund_policy->status) : QVariant();
    if (name == QLatin1String("inhouse_temporary_close.status"))
        return c.inhouse_temporary_close ? QVariant::fromValue(c.inhouse_temporary_close->status) : QVariant();
    if (name == QLatin1String("inhouse_vacation_add.status"))
        return c.inhouse_vacation_add ? QVariant::fromValue(c.inhouse_vacation_add->status) : QVariant();
    // An optional that holds an empty path gives a valid variant with an empty string, which is
    // not the same as none. The row for the unavailable image depends on that difference.
    if (name == QLatin1String("company_cover_image.path"))
        return c.company_cover_image ? optional(c.company_cover_image->path) : QVariant();
    if (name == QLatin1String("terms_&_conditions"))
        return optional(c.terms_and_conditions);
    // The size is converted to qint64 so that it has the same type as the numbers the table
    // builds.
    if (name == QLatin1String("language.size"))
        return c.language ? QVariant::fromValue(qint64(c.language->size())) : QVariant();
    if (name == QLatin1String("user_app_version_control.for_android.status"))
        return c.user_app_version_control && c.user_app_version_control->for_android
            ? QVariant::fromValue(c.user_app_version_control->for_android->status)
            : QVariant();
    // qFatal does not return, so no value is needed after it. A mistyped name in the table stops
    // the run here and cannot pass for an absent value.
    qFatal("unknown field %s", qPrintable(name));
}

} // namespace

class TestConfigModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectCannotBeRead();
    void nonObjectCannotBeRead();
    void minimalRecordHasDefaultsAndNoLists();
    // Qt Test pairs this slot with typeRules by the _data suffix and runs typeRules once for each
    // row, so the two must be renamed together.
    void typeRules_data();
    void typeRules();
    void sampleRecordReadsCompletely();
    void writersRoundTrip();
    void writersOmitAbsentNestedRecords();
};

// Together with the minimal record below, this pins down the required key: {} fails, while
// {"unit":[]} can be read.
void TestConfigModel::emptyObjectCannotBeRead()
{
    // "unit" is missing.
    QVERIFY(!readRecord<ConfigModel>(Json::object()));
}

void TestConfigModel::nonObjectCannotBeRead()
{
    // A wrong top-level type has to come back as an empty optional. An exception would escape the
    // slot and count as a failure.
    QVERIFY(!readRecord<ConfigModel>(Json::array()));
    // This constructor makes a JSON string value and parses nothing, so the reader meets text
    // where it expects an object.
    QVERIFY(!readRecord<ConfigModel>(Json("<html>Bad gateway</html>")));
    // A default-constructed Json is null.
    QVERIFY(!readRecord<ConfigModel>(Json()));
}

void TestConfigModel::minimalRecordHasDefaultsAndNoLists()
{
    const std::optional<ConfigModel> c = readRecord<ConfigModel>(minimalWith("{}"));
    QVERIFY(c);
    // The default is the four-letter text "null", not an empty string, and an explicit JSON null
    // gives the same. Code that wants to know whether a phone was configured has to allow for
    // that.
    QCOMPARE(c->company_phone, QStringLiteral("null"));
    QCOMPARE(c->ref_earning_status, QStringLiteral("null"));
    QCOMPARE(c->delivery_country_restriction, qint64(0));
    QCOMPARE(c->delivery_zip_code_area_restriction, qint64(0));
    // The numeric defaults differ: the decimal places and the loyalty rate fall back to 1, while
    // the restrictions, guest checkout and add-funds flags fall back to 0.
    QCOMPARE(c->decimal_point_settings, qint64(1));
    QCOMPARE(c->loyalty_point_exchange_rate, 1_money);
    QCOMPARE(c->guest_checkout, qint64(0));
    QCOMPARE(c->add_funds_to_wallet, qint64(0));
    // Absent lists stay absent, not empty.
    QVERIFY(!c->currency_list);
    QVERIFY(!c->faq);
    QVERIFY(!c->language);
    QVERIFY(!c->colors);
    QVERIFY(!c->social_login);
    QVERIFY(!c->payment_methods);
    QVERIFY(!c->popular_tags);
    // Single values and nested records stay absent in the same way, so users of the model have to
    // check them before dereferencing.
    QVERIFY(!c->system_default_currency);
    QVERIFY(!c->business_mode);
    QVERIFY(!c->maintenance_mode);
    QVERIFY(!c->base_urls);
    QVERIFY(!c->otp_resend_time);
    QVERIFY(!c->wallet_status);
}

void TestConfigModel::typeRules_data()
{
    // The "field" and "expected" columns matter only where "readable" is true; rows that must fail
    // fill them with an empty name and none.
    QTest::addColumn<QByteArray>("patch");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // In a readable row this invalid variant means that the field must hold no value.
    const QVariant none;
    // Wraps the number as qint64, the integer type the model's fields are compared in.
    auto i = [](qint64 v) { return QVariant::fromValue(v); };

    // "unit" must be an array of texts. A bare text, one number among the entries or a null each
    // makes the whole record unreadable; null does not fall back to a default here as it does for
    // other keys.
    QTest::newRow("unit as text") << QByteArray(R"({"unit":"kg"})") << false << QString() << none;
    QTest::newRow("unit with a number") << QByteArray(R"({"unit":["kg",1]})") << false << QString() << none;
    QTest::newRow("unit null") << QByteArray(R"({"unit":null})") << false << QString() << none;

    // The number of decimals may come as a JSON integer or as digits in quotes, and both end up as
    // 2.
    QTest::newRow("decimals integer 2") << QByteArray(R"({"decimal_point_settings":2})") << true
                                        << "decimal_point_settings" << i(2);
    QTest::newRow("decimals text 2") << QByteArray(R"({"decimal_point_settings":"2"})") << true
                                     << "decimal_point_settings" << i(2);
    // A real is refused even when it is whole: the parser keeps 2.0 as a floating-point number,
    // which is not taken as the integer 2.
    QTest::newRow("decimals real 2.0") << QByteArray(R"({"decimal_point_settings":2.0})") << false << QString() << none;
    QTest::newRow("decimals text 2.5") << QByteArray(R"({"decimal_point_settings":"2.5"})") << false << QString()
                                       << none;
    // An explicit null counts as an absent key, so the default 1 applies.
    QTest::newRow("decimals null") << QByteArray(R"({"decimal_point_settings":null})") << true
                                   << "decimal_point_settings" << i(1);
    QTest::newRow("decimals true") << QByteArray(R"({"decimal_point_settings":true})") << false << QString() << none;

    // Stricter than the decimals above: the integer 2 is read, but "2" in quotes fails the whole
    // record.
    QTest::newRow("default currency integer") << QByteArray(R"({"system_default_currency":2})") << true
                                              << "system_default_currency" << i(2);
    QTest::newRow("default currency digits") << QByteArray(R"({"system_default_currency":"2"})") << false
                                             << QString() << none;

    // The resend time and the refund limit are lenient. A value that cannot be used leaves the
    // field empty, and the record is still readable.
    QTest::newRow("otp resend letters") << QByteArray(R"({"otp_resend_time":"abc"})") << true << "otp_resend_time"
                                        << none;
    QTest::newRow("otp resend digits") << QByteArray(R"({"otp_resend_time":"90"})") << true << "otp_resend_time"
                                       << i(90);
    // A real is dropped here, not rounded: 60.0 gives no value, where the decimals setting would
    // refuse the record.
    QTest::newRow("otp resend real") << QByteArray(R"({"otp_resend_time":60.0})") << true << "otp_resend_time" << none;
    QTest::newRow("refund limit object") << QByteArray(R"({"refund_day_limit":{"a":1}})") << true
                                         << "refund_day_limit" << none;

    QTest::newRow("add funds 0") << QByteArray(R"({"add_funds_to_wallet":0})") << true << "add_funds_to_wallet" << i(0);
    QTest::newRow("add funds 1") << QByteArray(R"({"add_funds_to_wallet":1})") << true << "add_funds_to_wallet" << i(1);
    // Digits in quotes pass for these flags, as the guest checkout row shows, but a word fails the
    // record and does not read as 0.
    QTest::newRow("add funds letters") << QByteArray(R"({"add_funds_to_wallet":"yes"})") << false << QString() << none;
    QTest::newRow("guest checkout digits") << QByteArray(R"({"guest_checkout":"1"})") << true << "guest_checkout"
                                           << i(1);

    // The phone flag does not follow its input: 0 goes in and 1 comes out. writersRoundTrip checks
    // the same rule on the written side.
    QTest::newRow("verification phone 0 reads 1")
        << QByteArray(R"({"customer_verification":{"status":1,"phone":0,"email":0,"firebase":0}})") << true
        << "customer_verification.phone" << i(1);

    // The quoted and the plain number must lead to the same exact decimal, so the two rows expect
    // the same text.
    QTest::newRow("exchange rate text 1.5") << QByteArray(R"({"currency_list":[{"id":1,"exchange_rate":"1.5"}]})")
                                            << true << "currency_list.0.exchange_rate" << QVariant("1.5");
    QTest::newRow("exchange rate number 1.5") << QByteArray(R"({"currency_list":[{"id":1,"exchange_rate":1.5}]})")
                                              << true << "currency_list.0.exchange_rate" << QVariant("1.5");
    // One bad rate fails the whole record, whereas a rate that is missing, as in the next row, is
    // only absent.
    QTest::newRow("exchange rate letters") << QByteArray(R"({"currency_list":[{"id":1,"exchange_rate":"x"}]})")
                                           << false << QString() << none;
    QTest::newRow("exchange rate absent") << QByteArray(R"({"currency_list":[{"id":1}]})") << true
                                          << "currency_list.0.exchange_rate" << none;
    // A bad list entry is not skipped: a number where a currency object belongs makes the record
    // unreadable, and so does an object in place of the list.
    QTest::newRow("currency list of numbers") << QByteArray(R"({"currency_list":[1]})") << false << QString() << none;
    QTest::newRow("currency list as object") << QByteArray(R"({"currency_list":{"id":1}})") << false << QString()
                                             << none;
    // Numbers in quotes are accepted for the rate but not for the status of the same currency.
    QTest::newRow("currency status as text") << QByteArray(R"({"currency_list":[{"id":1,"status":"1"}]})") << false
                                             << QString() << none;

    // The status inside is lenient, so "1" becomes 1 and "on" becomes no value, but
    // maintenance_mode itself has to be an object.
    QTest::newRow("maintenance status digits")
        << QByteArray(R"({"maintenance_mode":{"maintenance_status":"1"}})") << true
        << "maintenance_mode.maintenance_status" << i(1);
    QTest::newRow("maintenance status letters")
        << QByteArray(R"({"maintenance_mode":{"maintenance_status":"on"}})") << true
        << "maintenance_mode.maintenance_status" << none;
    QTest::newRow("maintenance mode as text") << QByteArray(R"({"maintenance_mode":"1"})") << false << QString()
                                              << none;

    // Text fields of this kind turn a number into its digits: 7701234 is kept as "7701234", and
    // the referral status 1 as "1".
    QTest::newRow("company phone number") << QByteArray(R"({"company_phone":7701234})") << true << "company_phone"
                                          << QVariant(QStringLiteral("7701234"));
    QTest::newRow("company phone null") << QByteArray(R"({"company_phone":null})") << true << "company_phone"
                                        << QVariant(QStringLiteral("null"));
    QTest::newRow("referral status number") << QByteArray(R"({"ref_earning_status":1})") << true
                                            << "ref_earning_status" << QVariant(QStringLiteral("1"));

    // No conversion happens for the keys in these three rows; a value of the wrong JSON type fails
    // the record even where its meaning looks clear, as with "true" or "1" in quotes.
    QTest::newRow("brand setting number") << QByteArray(R"({"brand_setting":1})") << false << QString() << none;
    QTest::newRow("digital payment text") << QByteArray(R"({"digital_payment":"true"})") << false << QString() << none;
    QTest::newRow("country restriction text") << QByteArray(R"({"delivery_country_restriction":"1"})") << false
                                              << QString() << none;

    QTest::newRow("loyalty rate text") << QByteArray(R"({"loyalty_point_exchange_rate":"2.5"})") << true
                                       << "loyalty_point_exchange_rate" << QVariant("2.5");
    // The default 1 covers only a rate that is not given. Letters are an error and must not turn
    // into 1 unnoticed.
    QTest::newRow("loyalty rate letters") << QByteArray(R"({"loyalty_point_exchange_rate":"x"})") << false << QString()
                                          << none;
    QTest::newRow("add fund limit letters") << QByteArray(R"({"minimum_add_fund_amount":"x"})") << false << QString()
                                            << none;

    // Digits in quotes are fine, but 1.5 fails the record here, while the lenient resend time
    // drops a real and carries on.
    QTest::newRow("order verification digits") << QByteArray(R"({"order_verification":"1"})") << true
                                               << "order_verification" << i(1);
    QTest::newRow("order verification real") << QByteArray(R"({"order_verification":1.5})") << false << QString()
                                             << none;
    QTest::newRow("policy status digits") << QByteArray(R"({"refund_policy":{"status":"1","content":"<p>x</p>"}})")
                                          << true << "refund_policy.status" << i(1);
    // The policy status refuses letters, unlike maintenance_status, where "on" just leaves the
    // field empty.
    QTest::newRow("policy status letters") << QByteArray(R"({"refund_policy":{"status":"on"}})") << false << QString()
                                           << none;

    // The two shop closures follow different rules: a text that is no number reads as 0 for the
    // temporary close, while the vacation status refuses even "1" in quotes. An absent vacation
    // status is 0.
    QTest::newRow("temporary close letters") << QByteArray(R"({"inhouse_temporary_close":{"status":"x"}})") << true
                                             << "inhouse_temporary_close.status" << i(0);
    QTest::newRow("vacation status absent") << QByteArray(R"({"inhouse_vacation_add":{}})") << true
                                            << "inhouse_vacation_add.status" << i(0);
    QTest::newRow("vacation status text") << QByteArray(R"({"inhouse_vacation_add":{"status":"1"}})") << false
                                          << QString() << none;

    // Once a platform entry exists, its status is required, and version and link cannot make up
    // for it. The status may be digits in quotes, as the next row shows.
    QTest::newRow("version rule without status")
        << QByteArray(R"({"user_app_version_control":{"for_android":{"version":"1","link":"https://x.example"}}})")
        << false << QString() << none;
    QTest::newRow("version rule status text")
        << QByteArray(R"({"user_app_version_control":{"for_android":{"status":"1"}}})") << true
        << "user_app_version_control.for_android.status" << i(1);

    // Status 404 blanks the path although the JSON carries one. The expected variant is valid and
    // holds an empty string, so the path is present but empty.
    QTest::newRow("cover image unavailable")
        << QByteArray(R"({"company_cover_image":{"key":"a","path":"https://x.example/a.png","status":404}})") << true
        << "company_cover_image.path" << QVariant(QString());
    // The image status must be a number: "200" in quotes fails the record even though the path is
    // fine.
    QTest::newRow("cover image status text")
        << QByteArray(R"({"company_cover_image":{"path":"https://x.example/a.png","status":"200"}})") << false
        << QString() << none;

    QTest::newRow("terms key with ampersand") << QByteArray(R"({"terms_&_conditions":"<p>t</p>"})") << true
                                              << "terms_&_conditions" << QVariant(QStringLiteral("<p>t</p>"));
    // The row checks only how many languages were kept: two entries in, size 2 out.
    QTest::newRow("language entries kept as a count") << QByteArray(R"({"language":[{"code":"ar"},{"code":"en"}]})")
                                                      << true << "language.size" << i(2);
    QTest::newRow("language entry code number") << QByteArray(R"({"language":[{"code":1}]})") << false << QString()
                                                << none;
    // The patch sets no known key, so the row looks at a default to show that the rest of the
    // record was read as usual.
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"something_new":[1,2,3]})") << true
                                          << "decimal_point_settings" << i(1);
}

void TestConfigModel::typeRules()
{
    // Each name and type here has to match a column added in typeRules_data, or Qt Test aborts.
    QFETCH(QByteArray, patch);
    QFETCH(bool, readable);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    Json json = minimalWith(patch);
    // Rows that change "unit" itself replace it.
    if (patch.contains("\"unit\""))
        json["unit"] = Json::parse(patch.toStdString()).at("unit");
    const std::optional<ConfigModel> c = readRecord<ConfigModel>(json);
    QCOMPARE(bool(c), readable);
    // Without a model there is nothing to look at, and dereferencing the empty optional would be
    // undefined behaviour.
    if (!readable)
        return;
    // The fetched local variable hides the helper of the same name; the leading :: reaches the
    // function.
    const QVariant actual = ::field(*c, field);
    // Validity is compared first. Rows that expect none are finished after this line, and the
    // contents are compared only when there is a value.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(actual, expected);
}

void TestConfigModel::sampleRecordReadsCompletely()
{
    const Json json = sampleConfig();
    QVERIFY(json.is_object());
    const std::optional<ConfigModel> c = readRecord<ConfigModel>(json);
    QVERIFY(c);
    // Each fallback in value_or differs from the expected value, so an absent field fails the
    // comparison and cannot slip through.
    QCOMPARE(c->company_name.value_or(QString()), QStringLiteral("Qorvel"));
    QCOMPARE(c->business_mode.value_or(QString()), QStringLiteral("multi"));
    QCOMPARE(c->digital_payment.value_or(false), true);
    QCOMPARE(c->cash_on_delivery.value_or(false), true);
    // A failed QVERIFY leaves the slot, so the lines below may dereference the list, and the size
    // check guards index 1 in the same way.
    QVERIFY(c->currency_list);
    QCOMPARE(int(c->currency_list->size()), 2);
    QCOMPARE((*c->currency_list)[0].code.value_or(QString()), QStringLiteral("USD"));
    QCOMPARE((*c->currency_list)[0].exchange_rate.value_or(0), 1_money);
    QCOMPARE((*c->currency_list)[1].code.value_or(QString()), QStringLiteral("IQD"));
    QVERIFY(c->language);
    QCOMPARE(int(c->language->size()), 2);
    QVERIFY(c->maintenance_mode);
    // The fallback has to be -1 because 0 is the expected value; with a fallback of 0 an absent
    // status would pass.
    QCOMPARE(c->maintenance_mode->maintenance_status.value_or(-1), qint64(0));
    QVERIFY(c->base_urls);
    QVERIFY(c->base_urls->shop_image_url);
    QVERIFY(c->terms_and_conditions);
    QVERIFY(c->faq && c->faq->size() == 2);
    QVERIFY(c->payment_methods && !c->payment_methods->empty());
    QVERIFY(c->offline_payment);
    QVERIFY(c->user_app_version_control && c->user_app_version_control->for_android);
    // A non-empty path also shows that the image was not blanked the way the 404 row in the table
    // is.
    QVERIFY(c->company_cover_image && !c->company_cover_image->pathOrEmpty().isEmpty());
    QVERIFY(c->shipping_policy);
    QCOMPARE(c->shipping_policy->status.value_or(-1), qint64(1));
}

void TestConfigModel::writersRoundTrip()
{
    const Json maintenance = Json::parse(R"({
        "maintenance_status": 0,
        "selected_maintenance_system": {"user_app": 1},
        "maintenance_messages": {"business_number": 1, "business_email": 0,
                                 "maintenance_message": "Back soon", "message_body": "Thanks"},
        "maintenance_type_and_duration": {"maintenance_duration": "customize",
                                          "start_date": "2025-03-01 10:00:00", "end_date": "2025-03-01 12:00:00"}
    })");
    // Reads the record and writes it straight back; the checks below compare this result with the
    // input.
    const Json written = MaintenanceMode::fromJson(maintenance).toJson();
    // The flag of this program is written under the key it is read from.
    QCOMPARE(written.at("selected_maintenance_system").at("user_app").get<int>(), 1);
    // Writing is stable: reading the written form and writing it again changes nothing.
    QCOMPARE(MaintenanceMode::fromJson(written).toJson(), written);
    // Equality with the input also catches extra keys, so the JSON above must name every key the
    // writer puts out, with the same value types.
    QCOMPARE(written, maintenance);

    const Json login = Json::parse(R"({"login_option": {"manual_login": 1, "otp_login": 0, "social_login": 1},
                                       "social_media_login_options": {"google": 1, "facebook": 0, "apple": 1}})");
    const Json loginWritten = CustomerLogin::fromJson(login).toJson();
    // Checked on its own because two similar names are close together: social_login is a flag
    // inside login_option, while social_media_login_options is a separate record beside it.
    QCOMPARE(loginWritten.at("login_option").at("social_login").get<int>(), 1);
    QCOMPARE(loginWritten, login);

    // The iOS status is 0 on purpose: a zero has to be written out and not dropped as if it were
    // absent.
    const Json versions = Json::parse(R"({"for_android": {"status": 1, "version": "2.0", "link": "https://a.example"},
                                          "for_ios": {"status": 0, "version": "2.1", "link": "https://b.example"}})");
    QCOMPARE(UserAppVersionControl::fromJson(versions).toJson(), versions);

    // Coordinates that come as text must leave as text, since "33.3" and 33.3 are different JSON
    // values.
    const Json location = Json::parse(R"({"lat": "33.3", "lng": "44.4"})");
    QCOMPARE(DefaultLocation::fromJson(location).toJson(), location);

    // The phone flag is 1 whatever came in.
    const Json verification = CustomerVerification::fromJson(Json::parse(R"({"status":1,"phone":0,"email":1})")).toJson();
    QCOMPARE(verification.at("phone").get<int>(), 1);
    // An absent flag is written as a null under its key, not left out; at() would throw if the key
    // were missing.
    QVERIFY(verification.at("firebase").is_null());
}

void TestConfigModel::writersOmitAbsentNestedRecords()
{
    // Nested records follow the opposite rule to the flag above: when absent, their keys are left
    // out entirely, with no null in their place.
    const Json written = MaintenanceMode::fromJson(Json::parse(R"({"maintenance_status": 1})")).toJson();
    QVERIFY(!written.contains("selected_maintenance_system"));
    QVERIFY(!written.contains("maintenance_messages"));
    QVERIFY(!written.contains("maintenance_type_and_duration"));
    // With nothing read, these two writers put out no keys at all.
    QVERIFY(CustomerLogin::fromJson(Json::object()).toJson().empty());
    QVERIFY(UserAppVersionControl::fromJson(Json::object()).toJson().empty());
}

// Q_OBJECT is used in a .cpp file here, so the moc output named after it has to be included below,
// or the class would not link.
QORVEL_TEST_MAIN(TestConfigModel)
#include "tst_config_model.moc"
