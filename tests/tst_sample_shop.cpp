/*
 * Sends HTTP requests to the sample shop and checks what it answers, stores and serves. Requests
 * go through send, which bypasses the app's client, except in the two tests about links, which use
 * get and a DioClient. Expected values are largely looked up in the catalogue, the stored orders
 * or the data files. The backend gathers handler failures as they happen, so a test makes its
 * requests first and reads serverErrors after them. Loops that search answers are paired with a
 * flag or a count, so an empty answer cannot pass.
 */
#include "test_env.h"

#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_shop_fixture.h"

#include <QCoro/QCoroNetworkReply>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <set>

namespace {

// Every text in a record that is a link of the given origin.
void collectLinks(const JsonValue &value, const QString &origin, QStringList *links)
{
    // Walks the record depth first and keeps document order and repeats.
    // everyPictureOfTheSampleShopLoads relies on that order when it compares two lists from the
    // same record.
    if (value.isString()) {
        const QString text = value.toString();
        if (text.startsWith(origin))
            links->append(text);
    } else if (value.isArray()) {
        for (const JsonValue item : value)
            collectLinks(item, origin, links);
    } else if (value.isObject()) {
        for (const JsonMember member : value.members())
            collectLinks(member.value, origin, links);
    }
}

// Goes by the ending alone and minds case: a link ending in .PNG, or with a query after the
// ending, does not count.
bool isPicture(const QString &link)
{
    for (const char *ending : {".png", ".jpg", ".jpeg", ".webp"})
        if (link.endsWith(QLatin1String(ending)))
            return true;
    return false;
}

using Json = nlohmann::ordered_json;

// What the sample shop's handlers read from a request, each to be sent missing, as
// another type, or as nonsense.
const char *const kFields[] = {
    "_method", "action", "address", "address_id", "amount", "billing_address_id", "brand_ids", "buy_now",
    "callback", "cart_group_id", "category", "city", "code", "color", "comment", "compare_id", "confirm_password",
    "contact_person_name", "country", "coupon_code", "coupon_discount", "current_currency_code", "customer_id",
    "customer_message", "description", "email", "email_or_phone", "guest_id", "id", "identity", "ids", "image",
    "is_billing", "is_check_create_account", "is_guest", "key", "latitude", "limit", "longitude", "message",
    "method_id", "method_informations", "method_name", "name", "offer_type", "offset", "order_details_id",
    "order_id", "order_note", "otp", "page", "password", "payment_method", "payment_note", "payment_platform",
    "payment_request_from", "phone", "phone_number", "point", "price_max", "price_min", "priority",
    "product_authors", "product_id", "product_type", "publishing_houses", "quantity", "rating", "refund_reason",
    "reset_token", "search", "seller_id", "shipping_method_exist", "shipping_method_id", "sort_by", "status",
    "subject", "temp_token", "token", "transaction_type", "type", "variant_key", "zip"};

// Values of every JSON type, and texts that no field means.
QList<Json> strangeValues()
{
    // Sixteen values. 9223372036854775807 is the largest signed 64-bit number, the text
    // -9999999999999999999 lies below the smallest, and 1e400 is beyond a double, so number
    // parsing is tried at and past its limits.
    return {nullptr, true, -1, 0, 9223372036854775807LL, 1e300, -0.5, "", "abc", "NaN", "-9999999999999999999",
            "1e400", Json::array(), Json::array({1, "a", nullptr}), Json::object(), Json{{"a", Json::array()}}};
}

// A status of 0 means that no HTTP answer came, as after a timeout or a closed connection.
struct Answer
{
    int status = 0;
    QByteArray body;
};

// One request to the shop as any client could send it.
Answer send(const QString &base, const QByteArray &method, const QString &path, const QString &query,
            const QByteArray &body, const QByteArray &contentType, const QByteArray &token, const QByteArray &lang)
{
    // One manager lets the thousands of requests share connections. It is made on the first call,
    // when the application object already exists, which a global one could not count on.
    static QNetworkAccessManager manager;
    QUrl url(base + path);
    // A null query removes the query part altogether, while an empty but non-null string would
    // leave a bare question mark.
    url.setQuery(query, QUrl::StrictMode);
    QNetworkRequest request(url);
    // An empty type or token leaves its header unset; without a token the shop sees a guest.
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    request.setRawHeader("lang", lang);
    // Redirects are not followed, so the caller sees the 3xx status itself and not that of the
    // page behind it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // After 60 seconds without transfer the request is given up, so a handler that hangs shows as
    // status 0 and does not block the run.
    request.setTransferTimeout(60000);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return answer;
}

// The share of a picture's pixels that are `colour`, give or take a little of each
// channel (edges and highlights are not).
double shareOf(const QImage &picture, const QColor &colour)
{
    // A picture without pixels would make the division at the end one by zero.
    if (picture.isNull())
        return 0;
    // In RGB32 a pixel is one QRgb, so a scan line can be read through that pointer whatever the
    // file's own format was.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qint64 near = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // Each channel may be off by up to 12. For #102D40, which is 16, 45, 64, that takes red 4
        // to 28, green 33 to 57 and blue 52 to 76.
        for (int x = 0; x < rgb.width(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) <= 12 && std::abs(qGreen(line[x]) - colour.green()) <= 12
                && std::abs(qBlue(line[x]) - colour.blue()) <= 12)
                ++near;
    }
    return double(near) / double(qint64(rgb.width()) * rgb.height());
}

// A catalogue product in one of its forms, in English; null when there is none of `id`.
Json catalogueProduct(const char *form, qint64 id)
{
    // The tests use the form list for the thumbnail's file name and details for the pictures by
    // colour. A row without an id counts as -1 and matches no product asked for here.
    for (const Json &product : SampleCatalogue::products(form, QStringLiteral("en")))
        if (product.value("id", qint64(-1)) == id)
            return product;
    return nullptr;
}

// The picture the product page shows for the colour of `code` ("#102D40"): its key.
QString colourPictureKey(qint64 productId, const QString &code)
{
    // The product must exist in its details form, since value throws on a null record.
    const Json page = catalogueProduct("details", productId);
    // The page's colours have no leading #, so code.mid(1) turns "#102D40" into 102D40 before the
    // comparison, which ignores case.
    for (const Json &picture : page.value("color_images_full_url", Json::array()))
        if (QString::fromStdString(picture.value("color", std::string())).compare(code.mid(1), Qt::CaseInsensitive) == 0
            && picture.contains("image_name"))
            return QString::fromStdString(picture.find("image_name")->value("key", std::string()));
    return {};
}

// Gives an empty key for anything but an object, so a missing picture shows as a failed comparison
// and not as an exception. The expected key must therefore not be empty itself.
QString keyOf(const Json &reference)
{
    return reference.is_object() ? QString::fromStdString(reference.value("key", std::string())) : QString();
}

} // namespace

class SampleShopTest : public QObject
{
    Q_OBJECT

private:
    // The settings file is new on each call, so no stored token or language comes in. The
    // directory is declared first and so removed last, after the client and the store that use it.
    DioResult get(const QString &baseUrl, const QString &path)
    {
        QTemporaryDir dir;
        auto store = std::make_shared<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        DioClient dio(baseUrl, std::make_shared<HttpTransport>(), std::make_shared<LoggingInterceptor>(), store);
        return QCoro::waitFor(dio.get(path));
    }

    // Returns an empty token for a refused sign-in, an answer that is not JSON, or one without a
    // text token.
    QByteArray signInSampleCustomer(const QString &base)
    {
        const Answer signedIn = send(base, "POST", QStringLiteral("/api/v1/auth/login"), QString(),
                                     R"({"email_or_phone":"+9647801234567","password":"qorvel-sample"})",
                                     "application/json", QByteArray(), "en");
        // The last argument turns exceptions off: text that is not JSON gives a discarded value,
        // for which is_object is false. The tests below parse answers the same way.
        const Json answer = Json::parse(signedIn.body.toStdString(), nullptr, false);
        return answer.is_object() && answer.contains("token") && answer["token"].is_string()
                   ? QByteArray::fromStdString(answer["token"].get<std::string>())
                   : QByteArray();
    }

private Q_SLOTS:
    // Every route of the sample shop, sent its fields missing, of each other JSON type
    // and as nonsense, as a guest and as the sample customer: the shop answers every
    // one (none with a failure of its own, 500) and is still there afterwards, its
    // stored records still readable.
    void everyRouteOutlivesMissingAndWrongFields()
    {
        // The gateway's pages are tried first, then the routes with all bodies and queries, and
        // last whether the shop still works. The token is replaced on the way, after a route that
        // signs the customer out.
        SampleShopFixture sample{{registerSampleShop}};
        QVERIFY(sample.listen());
        const QString base = sample.baseUrl();
        QByteArray token = signInSampleCustomer(base);
        QVERIFY(!token.isEmpty());

        // The gateway, on a port of its own: its page and forms with sessions it never
        // opened, and the forms of one it did, twice.
        const Answer topUp = send(base, "POST", QStringLiteral("/api/v1/add-to-fund"), QString(),
                                  R"({"amount":"50","payment_method":"stripe","current_currency_code":"USD"})",
                                  "application/json", token, "en");
        const Json link = Json::parse(topUp.body.toStdString(), nullptr, false);
        // Checked before the link is read, since looking up a missing key in a const value is
        // undefined.
        QVERIFY2(link.is_object() && link.contains("redirect_link"), topUp.body.constData());
        const QUrl page(QString::fromStdString(link["redirect_link"].get<std::string>()));
        // Taking off the path and query leaves scheme, host and port, which is the gateway's own
        // base.
        const QString gateway = page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
        const QString session = QUrlQuery(page).queryItemValue(QStringLiteral("session"));
        // Four paths, two verbs and five bodies make 40 requests. The query names the opened
        // session in all of them, so it is the body that varies: none, an empty session, broken
        // bytes or the real one.
        for (const QString &path : {QStringLiteral("/checkout"), QStringLiteral("/pay"), QStringLiteral("/decline"),
                                    QStringLiteral("/cancel")}) {
            for (const QByteArray &verb : {QByteArray("GET"), QByteArray("POST")}) {
                for (const QByteArray &form : {QByteArray(), QByteArray("session="), QByteArray("session=%FF%00&x"),
                                               QByteArray("session=" + session.toLatin1()), QByteArray("\xff\xfe")}) {
                    const Answer answer = send(gateway, verb, path, QStringLiteral("session=") + session, form,
                                               "application/x-www-form-urlencoded", QByteArray(), "en");
                    // An answer below 500 will do, a refusal included; 0 would mean that the
                    // gateway did not answer.
                    QVERIFY2(answer.status > 0 && answer.status < 500, qPrintable(path));
                }
            }
        }

        // Signing out or deleting the account would leave the rest without a customer:
        // those go last.
        QList<QPair<QByteArray, QString>> routes = sample.backend().routes();
        // An ordinary route is less than one that goes last, and two of a kind are equal. The
        // stable sort then keeps the order that routes gave within both groups.
        std::stable_sort(routes.begin(), routes.end(), [](const auto &a, const auto &b) {
            const auto last = [](const QString &path) {
                return path.contains(QLatin1String("logout")) || path.contains(QLatin1String("account-delete"));
            };
            return !last(a.second) && last(b.second);
        });
        QVERIFY(routes.size() > 100);

        // Six bodies here, sixteen from strangeValues and one multipart form make 23. With the six
        // queries below that is 29 requests for one verb, path and caller.
        QList<QPair<QByteArray, QByteArray>> bodies{{QByteArray(), QByteArray()},
                                                     {"not json at all {", "application/json"},
                                                     {"null", "application/json"},
                                                     {"[1,2]", "application/json"},
                                                     {"{}", "application/json"},
                                                     {"<html><body>502</body></html>", "text/html"}};
        // One body holds all the fields with the same value, so a handler meets the odd value
        // whichever of them it reads.
        for (const Json &value : strangeValues()) {
            Json body = Json::object();
            for (const char *field : kFields)
                body[field] = value;
            bodies.append({QByteArray::fromStdString(body.dump()), "application/json"});
        }
        // A multipart form whose parts are all nonsense, a file among them.
        const QByteArray boundary = "qorvelfuzz";
        QByteArray form;
        for (const char *field : kFields)
            form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field + "\"\r\n\r\n\xff\xfe junk\r\n";
        // The file part claims to be a JPEG but holds plain text. The two dashes after the last
        // boundary end the form; without them it would be cut off.
        form += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"image[]\"; filename=\"a.jpg\"\r\n"
                "Content-Type: image/jpeg\r\n\r\nnot a picture\r\n--" + boundary + "--\r\n";
        bodies.append({form, "multipart/form-data; boundary=" + boundary});

        QStringList queries{QString()};
        for (const char *junk : {"abc", "-1", "99999999999999999999", "nan", "%FF%FE"}) {
            QUrlQuery query;
            for (const char *field : kFields)
                query.addQueryItem(QString::fromLatin1(field), QString::fromLatin1(junk));
            queries << query.toString(QUrl::FullyEncoded);
        }

        int sent = 0;
        // A GET route with a fixed path takes 1 verb, 1 path, 2 callers and 29 requests each, 58
        // in all. With a star for both method and tail it is 3 times 5 times 2 times 29, which is
        // 870.
        for (const auto &[method, route] : std::as_const(routes)) {
            QStringList paths{route};
            // A star at the end stands for a tail. It is cut off and five tails take its place,
            // from nothing at all to a number too big for 64 bits followed by a further segment.
            if (route.endsWith(QLatin1Char('*'))) {
                paths.clear();
                for (const char *tail : {"", "1", "abc", "100101", "99999999999999999999/2"})
                    paths << route.chopped(1) + QLatin1String(tail);
            }
            const QList<QByteArray> methods = method == "*" ? QList<QByteArray>{"GET", "POST", "DELETE"}
                                                            : QList<QByteArray>{method};
            for (const QByteArray &verb : methods) {
                for (const QString &path : std::as_const(paths)) {
                    for (const QByteArray &who : {QByteArray(), token}) {
                        for (const QString &query : std::as_const(queries)) {
                            // The answer is dropped here; a 500 is found through serverErrors
                            // after the loop.
                            send(base, verb, path, query, QByteArray(), QByteArray(), who, "en");
                            ++sent;
                        }
                        for (const auto &[body, type] : std::as_const(bodies)) {
                            // The guest asks in English and the customer in Arabic, so the bodies
                            // are tried in both languages.
                            send(base, verb, path, QString(), body, type, who, who.isEmpty() ? "en" : "ar");
                            ++sent;
                        }
                    }
                }
            }
            // A route may have ended the customer's sign-in: the next one signs in again.
            if (route.contains(QLatin1String("logout")))
                token = signInSampleCustomer(base);
        }
        // One broken route can fail for many requests with the same text, so repeats are taken out
        // before the list is printed.
        QStringList failed = sample.backend().serverErrors();
        failed.removeDuplicates();
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QLatin1Char('\n'))));
        // A floor for the count, so the test cannot pass because the loops sent next to nothing.
        QVERIFY(sent > 10000);

        // Still there, its stored records still read.
        QVERIFY(sample.backend().isRunning());
        const Answer config = send(base, "GET", QStringLiteral("/api/v1/config"), QString(), QByteArray(), QByteArray(),
                                   QByteArray(), "en");
        QCOMPARE(config.status, 200);
        // Asked without a token, so these do not depend on what the loop did to the customer's
        // account.
        for (const QString &path : {QStringLiteral("/api/v1/products/latest"), QStringLiteral("/api/v1/cart"),
                                    QStringLiteral("/api/v1/seller/list/top")}) {
            const Answer answer = send(base, "GET", path, QStringLiteral("limit=10&offset=1&guest_id=5"), QByteArray(),
                                       QByteArray(), QByteArray(), "en");
            QVERIFY2(answer.status == 200, qPrintable(path));
        }
        // Read again, because the four requests above came after the first look.
        QVERIFY(sample.backend().serverErrors().isEmpty());
    }

    // A product whose name or text names its colour is drawn in that colour (the shop's
    // own colour codes, a terracotta pot, a copper kettle): its thumbnail is largely of it.
    void aNamedColourIsTheColourDrawn_data()
    {
        QTest::addColumn<qint64>("product");
        QTest::addColumn<QString>("colour");
        QTest::newRow("Embroidered Black Abaya") << qint64(115) << QStringLiteral("#1A1A1A");
        QTest::newRow("Sand Abaya with Gold Trim") << qint64(116) << QStringLiteral("#D8C3A0");
        QTest::newRow("Teal Evening Dress") << qint64(117) << QStringLiteral("#1B5B70");
        QTest::newRow("Copper Kettle") << qint64(133) << QStringLiteral("#B8733A");
        QTest::newRow("Nova Classic Watch on a navy strap") << qint64(162) << QStringLiteral("#102D40");
        QTest::newRow("Olive Tree in Clay Pot") << qint64(170) << QStringLiteral("#A8553F");
        QTest::newRow("Falak Air 13 Laptop in sand") << qint64(179) << QStringLiteral("#D8C3A0");
        QTest::newRow("navy Espresso Cups") << qint64(190) << QStringLiteral("#102D40");
        QTest::newRow("Embroidered Cushion in red") << qint64(197) << QStringLiteral("#B83A3A");
        QTest::newRow("Round Wool Rug in deep navy") << qint64(200) << QStringLiteral("#102D40");
        QTest::newRow("Aloe Vera in Terracotta") << qint64(202) << QStringLiteral("#A8553F");
        QTest::newRow("Velvet Accent Chair in gold velvet") << qint64(203) << QStringLiteral("#C9AE53");
    }

    void aNamedColourIsTheColourDrawn()
    {
        QFETCH(qint64, product);
        QFETCH(QString, colour);
        const Json row = catalogueProduct("list", product);
        QVERIFY(row.is_object());
        const QString thumbnail = QString::fromStdString(row.value("thumbnail", std::string()));
        // The picture is read from disk, so no shop has to run for this test.
        const QImage picture(SampleCatalogue::picturesDir() + QStringLiteral("/product/thumbnail/") + thumbnail);
        QVERIFY2(!picture.isNull(), qPrintable(thumbnail));
        const double share = shareOf(picture, QColor(colour));
        // A share of 0.03 is asked for: in a picture of 500 by 500 pixels, at least 7500 of the
        // 250000 have to be within the tolerance of shareOf.
        QVERIFY2(share >= 0.03, qPrintable(QStringLiteral("%1: %2 % of %3").arg(thumbnail).arg(share * 100).arg(colour)));
    }

    // A cart line, a restock request and an order line of a colour show the picture the
    // product page shows for that colour (the navy shirt is navy), never the product's
    // first picture of another colour.
    void aLineOfAColourShowsThatColoursPicture()
    {
        SampleShopFixture sample{{registerSampleShop}};
        QVERIFY(sample.listen());
        const QString base = sample.baseUrl();
        const QByteArray token = signInSampleCustomer(base);
        QVERIFY(!token.isEmpty());
        const QString navyShirt = colourPictureKey(112, QStringLiteral("#102D40"));
        // Pinned to its full name, so the comparisons below cannot turn into empty against empty.
        QCOMPARE(navyShirt, QStringLiteral("classic-oxford-shirt-453d70-navy.png"));

        // The navy shirt put into the cart.
        const Answer added = send(base, "POST", QStringLiteral("/api/v1/cart/add"), QString(),
                                  QByteArray::fromStdString(Json{{"id", 112}, {"quantity", 1}, {"color", "#102D40"}}.dump()), "application/json", token, "en");
        QVERIFY2(added.status == 200, added.body.constData());
        const Answer cart = send(base, "GET", QStringLiteral("/api/v1/cart"), QString(), QByteArray(), QByteArray(), token, "en");
        // Starts as null, so a cart without product 112 fails the is_object check. If several
        // lines have it, the last one is used.
        Json line;
        for (const Json &each : Json::parse(cart.body.toStdString(), nullptr, false))
            if (each.is_object() && each.value("product_id", qint64(0)) == 112)
                line = each;
        QVERIFY2(line.is_object(), cart.body.left(300).constData());
        // The line names the picture twice, in its own thumbnail and in the product inside it, and
        // both have to be the navy one.
        QCOMPARE(QString::fromStdString(line.value("thumbnail", std::string())), navyShirt);
        QCOMPARE(keyOf(line.value("product", Json::object()).value("thumbnail_full_url", Json())), navyShirt);
        // And what the shop serves there is navy.
        const QString path =
            QString::fromStdString(line["product"]["thumbnail_full_url"].value("path", std::string()));
        // The path in the answer is already a whole address, so it goes in as the base and the
        // path is left empty.
        const Answer served = send(path, "GET", QString(), QString(), QByteArray(), QByteArray(), QByteArray(), "en");
        QCOMPARE(served.status, 200);
        // At least 3 percent navy and less than 0.1 percent red, so a red shirt's picture served
        // under the navy one's name would fail.
        QVERIFY(shareOf(QImage::fromData(served.body), QColor(QStringLiteral("#102D40"))) >= 0.03);
        QVERIFY(shareOf(QImage::fromData(served.body), QColor(QStringLiteral("#B83A3A"))) < 0.001);

        // The customer's restock request for the white T-shirt (its first picture is teal).
        const Answer restock = send(base, "GET", QStringLiteral("/api/v1/customer/restock-requests/list"),
                                    QStringLiteral("limit=100&offset=1"), QByteArray(), QByteArray(), token, "en");
        const QString whiteShirt = colourPictureKey(114, QStringLiteral("#F2F2F2"));
        // keyOf gives an empty key for a missing picture, which an empty expected key would match
        // by mistake.
        QVERIFY(!whiteShirt.isEmpty());
        bool whiteRequest = false;
        // value returns a copy of the list, so the loop does not point into the parsed answer,
        // which is gone once the range is set up.
        for (const Json &request : Json::parse(restock.body.toStdString(), nullptr, false).value("data", Json::array())) {
            // rfind at position 0 tests for a prefix: "White-M" gives 0, while "Off-White-M" gives
            // npos and is skipped.
            if (request.value("product_id", qint64(0)) != 114 || request.value("variant", std::string()).rfind("White-", 0) != 0)
                continue;
            whiteRequest = true;
            QCOMPARE(keyOf(request.value("product", Json::object()).value("thumbnail_full_url", Json())), whiteShirt);
        }
        QVERIFY2(whiteRequest, restock.body.left(300).constData());

        // An order's line of the rose watch.
        qint64 roseOrder = 0;
        // Looks for product 107 in the variant Rose among the stored orders. The last match wins,
        // and 0 means there is none.
        for (const Json &order : sample.shop().orders())
            for (const Json &ordered : order.value("details", Json::array()))
                if (ordered.value("product_id", qint64(0)) == 107 && ordered.value("variant", std::string()) == "Rose")
                    roseOrder = order.value("id", qint64(0));
        QVERIFY(roseOrder);
        const Answer details = send(base, "GET", QStringLiteral("/api/v1/customer/order/details"),
                                    QStringLiteral("order_id=%1").arg(roseOrder), QByteArray(), QByteArray(), token, "en");
        const QString roseWatch = colourPictureKey(107, QStringLiteral("#C98B8B"));
        QVERIFY(!roseWatch.isEmpty());
        bool roseLine = false;
        // The variant is not looked at here, so a second line of product 107 in this order would
        // have to show the rose picture too.
        for (const Json &ordered : Json::parse(details.body.toStdString(), nullptr, false)) {
            if (!ordered.is_object() || ordered.value("product_id", qint64(0)) != 107)
                continue;
            roseLine = true;
            QCOMPARE(keyOf(ordered.value("product_details", Json::object()).value("thumbnail_full_url", Json())), roseWatch);
        }
        QVERIFY2(roseLine, details.body.left(300).constData());
        QVERIFY(sample.backend().serverErrors().isEmpty());
    }

    // The sample customer places the cart's order by cash and opens the orders list:
    // each order placed stores every key the shop's own orders carry (the customer's
    // phone among them), and the list answers with them.
    void aPlacedOrderIsStoredAsTheShopsOwnAndListed()
    {
        SampleShopFixture sample{{registerSampleShop}};
        QVERIFY(sample.listen());
        const QString base = sample.baseUrl();
        const QByteArray token = signInSampleCustomer(base);
        QVERIFY(!token.isEmpty());
        // common ends as the keys found in all the orders the shop starts with, and before as
        // their ids, which later tell new orders from old.
        std::set<std::string> common;
        std::set<qint64> before;
        for (const Json &order : sample.shop().orders()) {
            std::set<std::string> keys;
            for (auto it = order.begin(); it != order.end(); ++it)
                keys.insert(it.key());
            // before is empty in the first round alone, as an id is added at the end of each. That
            // round takes the keys as they are; intersecting with an empty set would leave
            // nothing.
            if (before.empty()) {
                common = keys;
            } else {
                // set_intersection needs sorted input, which std::set gives, and must not write
                // into a set it is reading. From {details, id, note} and {details, id} it leaves
                // {details, id}.
                std::set<std::string> both;
                std::set_intersection(common.begin(), common.end(), keys.begin(), keys.end(),
                                      std::inserter(both, both.begin()));
                common = both;
            }
            before.insert(order.value("id", qint64(0)));
        }
        // Without this the key check below could run over an empty set and pass.
        QVERIFY(common.count("customer_phone") && common.count("details"));

        // Nothing is put into the cart first: the order is made from what the sample customer's
        // cart holds at the start.
        const Answer placed = send(base, "GET", QStringLiteral("/api/v1/customer/order/place"),
                                   QStringLiteral("address_id=1&billing_address_id=1"), QByteArray(), QByteArray(), token,
                                   "en");
        QVERIFY2(placed.status == 200, placed.body.constData());
        std::set<qint64> placedIds;
        for (const Json &order : sample.shop().orders()) {
            const qint64 id = order.value("id", qint64(0));
            if (before.count(id))
                continue;
            placedIds.insert(id);
            for (const std::string &key : common)
                QVERIFY2(order.contains(key), key.c_str());
        }
        QVERIFY(!placedIds.empty());

        const Answer list = send(base, "GET", QStringLiteral("/api/v1/customer/order/list"),
                                 QStringLiteral("limit=50&offset=1&status=ongoing"), QByteArray(), QByteArray(), token, "en");
        QCOMPARE(list.status, 200);
        std::set<qint64> listed;
        for (const Json &order : Json::parse(list.body.toStdString(), nullptr, false).value("orders", Json::array()))
            listed.insert(order.value("id", qint64(0)));
        // The list may hold other ongoing orders as well; the new ones have to be among them.
        for (const qint64 id : placedIds)
            QVERIFY2(listed.count(id), qPrintable(QString::number(id)));
        QVERIFY(sample.backend().serverErrors().isEmpty());
        QVERIFY(sample.backend().isRunning());
    }

    // Started with another symbol for its own currency, or the symbol on the other side,
    // the shop's configuration says so, and only that: its own currency keeps its code
    // and exchange rate (the amounts shown are the ones charged), the others stay.
    void theConfigurationCarriesTheChosenCurrencySymbolAndSide_data()
    {
        // An empty option leaves that half as the data file has it, which the first row shows as $
        // and left. The two options work apart from each other, so rows set both, one or neither.
        QTest::addColumn<QString>("symbolOption");
        QTest::addColumn<QString>("positionOption");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("position");
        QTest::newRow("as written") << QString() << QString() << QStringLiteral("$") << QStringLiteral("left");
        QTest::newRow("dinar on the left") << QStringLiteral("د.ع") << QStringLiteral("left") << QStringLiteral("د.ع")
                                           << QStringLiteral("left");
        QTest::newRow("dinar on the right") << QStringLiteral("د.ع") << QStringLiteral("right")
                                            << QStringLiteral("د.ع") << QStringLiteral("right");
        QTest::newRow("dinar, side as written") << QStringLiteral("د.ع") << QString() << QStringLiteral("د.ع")
                                                << QStringLiteral("left");
        QTest::newRow("dollar on the right") << QString() << QStringLiteral("right") << QStringLiteral("$")
                                             << QStringLiteral("right");
    }

    void theConfigurationCarriesTheChosenCurrencySymbolAndSide()
    {
        QFETCH(QString, symbolOption);
        QFETCH(QString, positionOption);
        QFETCH(QString, symbol);
        QFETCH(QString, position);
        SampleShop::Options options;
        options.currencySymbol = symbolOption;
        options.currencyPosition = positionOption;
        SampleShopFixture sample{{registerConfig}, options};
        QVERIFY(sample.listen());
        const Answer answer = send(sample.baseUrl(), "GET", QStringLiteral("/api/v1/config"), QString(), QByteArray(),
                                   QByteArray(), QByteArray(), "ar");
        QCOMPARE(answer.status, 200);
        const Json config = Json::parse(answer.body.toStdString(), nullptr, false);
        QVERIFY(config.is_object() && config.value("currency_list", Json()).is_array());
        QCOMPARE(QString::fromStdString(config.value("currency_symbol_position", std::string())), position);
        QFile file(SampleShopFixture::dataDir() + QStringLiteral("/api/v1/config.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json written = Json::parse(file.readAll().toStdString(), nullptr, false);
        QVERIFY(written.is_object());
        const Json ownId = config.value("system_default_currency", Json());
        // Equal lengths are checked first, because the loop reads both lists with the same index.
        QCOMPARE(config["currency_list"].size(), written["currency_list"].size());
        bool ownSeen = false;
        for (size_t i = 0; i < config["currency_list"].size(); ++i) {
            Json served = config["currency_list"][i];
            Json asWritten = written["currency_list"][i];
            // The symbol is compared and then taken out of both copies, so the rest can be
            // compared whole with the file. ordered_json keeps the order of keys, so that counts
            // too.
            if (served.value("id", Json()) == ownId) {
                ownSeen = true;
                QCOMPARE(QString::fromStdString(served.value("symbol", std::string())), symbol);
                served.erase("symbol");
                asWritten.erase("symbol");
            }
            QCOMPARE(QString::fromStdString(served.dump()), QString::fromStdString(asWritten.dump()));
        }
        QVERIFY(ownSeen);
        // The shop's own view of the currency has to agree with the configuration it serves.
        const SampleShop::ShownCurrency shown = sample.shop().shownCurrency();
        QCOMPARE(shown.symbol, symbol);
        QCOMPARE(shown.left, position == QLatin1String("left"));
    }

    // A handler that fails answers 500 with an error list, and the server goes on.
    void aFailingHandlerAnswers500AndTheServerGoesOn()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on("GET", QStringLiteral("/api/v1/broken"), [](const RecordedRequest &) -> FakeResponse {
            // at throws for a key that is not there, so the handler leaves by an exception and
            // returns no answer of its own.
            const Json record = Json::object();
            return FakeResponse::json(record.at("missing"));
        });
        // Has to stand before the request, as it announces the warning to come; if no such message
        // appears, Qt Test fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GET .*/api/v1/broken.*failed")));
        const Answer broken = send(backend.baseUrl(), "GET", QStringLiteral("/api/v1/broken"), QString(), QByteArray(),
                                   QByteArray(), QByteArray(), "en");
        QCOMPARE(broken.status, 500);
        const Json body = Json::parse(broken.body.toStdString(), nullptr, false);
        QVERIFY(body.is_object() && body["errors"].is_array() && body["errors"].size() == 1);
        QVERIFY(body["errors"][0]["code"].is_string() && body["errors"][0]["message"].is_string());
        QCOMPARE(backend.serverErrors(), QStringList{QStringLiteral("GET /api/v1/broken answered 500")});
        // Added to the running server after the failure, so a good answer shows that the exception
        // did not stop it.
        backend.onJson("GET", QStringLiteral("/api/v1/fine"), Json{{"ok", true}});
        QCOMPARE(send(backend.baseUrl(), "GET", QStringLiteral("/api/v1/fine"), QString(), QByteArray(), QByteArray(),
                      QByteArray(), "en")
                     .status,
                 200);
    }

    // The link is registered under sampleOrigin and has to come back under the address this server
    // listens on, with its path unchanged.
    void placeholderLinksBecomeTheServersOwn()
    {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.onJson("GET", QStringLiteral("/api/v1/pictures"),
                       Json{{"picture", (QLatin1String(FakeBackend::sampleOrigin) + QStringLiteral("/images/a.png")).toStdString()}});
        const DioResult result = get(backend.baseUrl(), QStringLiteral("/api/v1/pictures"));
        QVERIFY(result.ok());
        QCOMPARE(result.response->data.root()["picture"].toString(),
                 backend.baseUrl() + QStringLiteral("/images/a.png"));
    }

    void everyPictureOfTheSampleShopLoads()
    {
        // Started from the data directory with no handler registered here, so the configuration is
        // the stored one.
        FakeBackend shop(SampleShopFixture::dataDir());
        QVERIFY(shop.start());
        const DioResult config = get(shop.baseUrl(), QStringLiteral("/api/v1/config"));
        QVERIFY(config.ok());
        QStringList links;
        collectLinks(config.response->data.root(), shop.baseUrl(), &links);
        // No link leads anywhere but to the sample shop itself.
        QStringList elsewhere;
        // The prefix http takes in https too. Both walks go through the same record in the same
        // order, so the lists are equal when no link leads to another host.
        collectLinks(config.response->data.root(), QStringLiteral("http"), &elsewhere);
        QCOMPARE(elsewhere, links);

        int pictures = 0;
        for (const QString &link : links) {
            if (!isPicture(link))
                continue;
            ++pictures;
            const DioResult picture = get(shop.baseUrl(), link);
            QVERIFY2(picture.ok(), qPrintable(link));
            // A good status is not enough: the bytes have to decode as an image, which an error
            // page sent with 200 would not.
            const QByteArray bytes = picture.response->rawBody;
            QVERIFY2(!QImage::fromData(bytes).isNull(), qPrintable(link));
        }
        // Keeps the test from passing on a configuration with no pictures in it.
        QVERIFY(pictures >= 3);
    }
};

QORVEL_TEST_MAIN(SampleShopTest)
#include "tst_sample_shop.moc"
