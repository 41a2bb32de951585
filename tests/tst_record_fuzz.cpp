// Each record reader on its own, fed the sample shop's real answers broken value by
// value: a key gone, a value of another JSON type, a number too large, a text that means
// nothing. A reader gives its record or nothing (readRecord's empty optional); it never
// throws past it, never crashes and, read here without the program around it (no
// registry, no window, no controller), never needs one: the only thing a record reads
// with besides its JSON is what it is handed (the cart's lines, the configuration).
#include "app_context.h"
#include "common/models/product_model.h"
#include "core/config/config_model.h"
#include "common/models/cart_model.h"
#include "features/chat/domain/models/chat_model.h"
#include "features/chat/domain/models/message_model.h"
#include "common/models/coupon_model.h"
#include "features/loyalty_point/domain/models/loyalty_point_model.h"
#include "features/notification/domain/models/notification_model.h"
#include "common/models/order_model.h"
#include "common/models/order_details_model.h"
#include "features/product_details/domain/models/product_details_model.h"
#include "core/profile/profile_model.h"
#include "features/wallet/domain/models/transaction_model.h"
#include "helper/json_document.h"
#include "helper/json_full.h"
#include "helper/json_reader.h"

#include "sample_shop_fixture.h"

#include <QCoro/QCoroNetworkReply>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <functional>
#include <random>

namespace {

struct Answer
{
    int status = 0;
    Json body;
};

// One request to the sample shop, as a client would send it.
Answer send(const QString &base, const QByteArray &method, const QString &pathAndQuery, const QByteArray &token,
            const QByteArray &body = QByteArray())
{
    static QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(base + pathAndQuery));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    request.setRawHeader("lang", "en");
    request.setTransferTimeout(60000);
    QNetworkReply *reply = manager.sendCustomRequest(request, method, body);
    QCoro::waitFor(qCoro(reply).waitForFinished());
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                  Json::parse(reply->readAll().toStdString(), nullptr, false)};
    reply->deleteLater();
    return answer;
}

// Values of every JSON type, and texts and numbers that no field means.
const QList<Json> &strangeValues()
{
    static const QList<Json> values{nullptr, true, false, -1, 0, 9223372036854775807LL, -9223372036854775807LL - 1,
                                    18446744073709551615ULL, 1e300, -0.5, "", "abc", "NaN", "-9999999999999999999",
                                    "1e400", "12.345.6", Json::array(), Json::array({1, "a", nullptr}),
                                    Json::object(), Json{{"a", Json::array()}}};
    return values;
}

// Every place of a JSON value, as JSON pointers, the root first.
void placesOf(const Json &value, const Json::json_pointer &at, std::vector<Json::json_pointer> &places)
{
    places.push_back(at);
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            placesOf(it.value(), at / it.key(), places);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            placesOf(value[i], at / i, places);
    }
}

// `seed` with one to three of its places broken: a value replaced by a strange one, or a
// key or list entry taken out.
Json broken(const Json &seed, std::mt19937 &random)
{
    Json json = seed;
    const int edits = 1 + int(random() % 3);
    for (int e = 0; e < edits; ++e) {
        std::vector<Json::json_pointer> places;
        placesOf(json, Json::json_pointer(), places);
        const Json::json_pointer at = places[random() % places.size()];
        if (!at.empty() && random() % 4 == 0) {
            Json &parent = json[at.parent_pointer()];
            if (parent.is_object())
                parent.erase(at.back());
            else if (parent.is_array())
                parent.erase(std::stoul(at.back()));
            continue;
        }
        const QList<Json> &values = strangeValues();
        json[at] = values[qsizetype(random() % quint32(values.size()))];
    }
    return json;
}

// One reader: the record's name, the answer it reads, and how (true: a record came out).
struct Reader
{
    const char *name;
    QString path;
    std::function<bool(const JsonValue &)> read;
};

template<typename T>
std::function<bool(const JsonValue &)> readerOf()
{
    return [](const JsonValue &json) { return readRecord<T>(json).has_value(); };
}

} // namespace

class RecordFuzzTest : public QObject
{
    Q_OBJECT

private:
    SampleShopFixture m_sample{{registerSampleShop}};
    QByteArray m_token;
    ConfigModel m_config;

    QByteArray signIn()
    {
        const Answer answer = send(m_sample.baseUrl(), "POST", QStringLiteral("/api/v1/auth/login"), QByteArray(),
                                   R"({"email_or_phone":"+9647801234567","password":"qorvel-sample"})");
        return answer.body.is_object() && answer.body.contains("token") && answer.body["token"].is_string()
                   ? QByteArray::fromStdString(answer.body["token"].get<std::string>())
                   : QByteArray();
    }

    // The first number under `key` anywhere in `json`, as text; "" when there is none.
    static QString firstOf(const Json &json, const char *key)
    {
        if (json.is_object()) {
            if (json.contains(key) && (json[key].is_number_integer() || json[key].is_string()))
                return json[key].is_string() ? QString::fromStdString(json[key].get<std::string>())
                                             : QString::number(json[key].get<qint64>());
            for (const Json &value : json)
                if (const QString found = firstOf(value, key); !found.isEmpty())
                    return found;
        } else if (json.is_array()) {
            for (const Json &value : json)
                if (const QString found = firstOf(value, key); !found.isEmpty())
                    return found;
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A refused read says so on the debug channel, thousands of times here.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
        QVERIFY2(m_sample.listen(), qPrintable(m_sample.error()));
        m_token = signIn();
        QVERIFY(!m_token.isEmpty());
        const Answer config = send(m_sample.baseUrl(), "GET", QStringLiteral("/api/v1/config"), QByteArray());
        const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(config.body.dump()));
        QVERIFY(doc);
        const std::optional<ConfigModel> read = readRecord<ConfigModel>(*doc);
        QVERIFY(read);
        m_config = *read;
    }

    void readersOutliveBrokenAnswers_data()
    {
        QTest::addColumn<int>("which");
        for (int i = 0; i < readers().size(); ++i)
            QTest::newRow(readers()[i].name) << i;
    }

    void readersOutliveBrokenAnswers()
    {
        QFETCH(int, which);
        const Reader &reader = readers()[which];
        const QString path = resolved(reader.path);
        const Answer seed = send(m_sample.baseUrl(), "GET", path, m_token);
        QVERIFY2(seed.status == 200 && !seed.body.is_discarded(),
                 qPrintable(path + QStringLiteral(": ") + QString::number(seed.status) + QLatin1Char(' ')
                            + QString::fromStdString(seed.body.dump()).left(300)));
        const auto readText = [&](const Json &json) {
            const std::optional<JsonDocument> doc = JsonDocument::parse(QByteArray::fromStdString(json.dump()));
            return doc && reader.read(doc->root());
        };
        // An answer with something in it to break.
        std::vector<Json::json_pointer> places;
        placesOf(seed.body, Json::json_pointer(), places);
        QVERIFY2(places.size() >= 10, qPrintable(path));
        // The answer as it came reads.
        QVERIFY2(readText(seed.body), qPrintable(reader.path));

        std::mt19937 random(20261217u + unsigned(which));
        int read = 0;
        int refused = 0;
        for (int round = 0; round < 400; ++round)
            (readText(broken(seed.body, random)) ? read : refused) += 1;
        // Both outcomes were met: breaks that a reader takes (an optional value gone) and
        // ones it refuses (a key of the wrong type).
        QVERIFY2(read > 0, reader.name);
        QVERIFY2(refused > 0, reader.name);
    }

    // Nothing above ever needed the program: no registration, no root context.
    void theReadersNeededNoProgram()
    {
        QCOMPARE(sl.size(), std::size_t(0));
        QVERIFY(!navigatorKey.currentContext());
    }

private:
    // A path with "{product}", "{order}" or "{seller}" filled from the shop's lists.
    QString resolved(QString path)
    {
        const QString base = m_sample.baseUrl();
        if (path.contains(QLatin1String("{product}"))) {
            const Answer list = send(base, "GET", QStringLiteral("/api/v1/products/latest?limit=10&offset=1"), m_token);
            path.replace(QLatin1String("{product}"), firstOf(list.body, "slug"));
        }
        if (path.contains(QLatin1String("{order}"))) {
            const Answer list = send(
                base, "GET", QStringLiteral("/api/v1/customer/order/list?limit=10&offset=1&status=delivered"), m_token);
            const Json orders = list.body.is_object() ? list.body.value("orders", Json::array()) : Json::array();
            path.replace(QLatin1String("{order}"), orders.empty() ? QString() : firstOf(orders.front(), "id"));
        }
        if (path.contains(QLatin1String("{seller}"))) {
            const Answer list = send(base, "GET", QStringLiteral("/api/v1/customer/chat/list/seller?limit=10&offset=1"),
                                     m_token);
            path.replace(QLatin1String("{seller}"), firstOf(list.body, "seller_id"));
        }
        return path;
    }

    const QList<Reader> &readers()
    {
        static const QList<Reader> all{
            {"configuration", QStringLiteral("/api/v1/config"), readerOf<ConfigModel>()},
            {"product page", QStringLiteral("/api/v1/products/latest?limit=10&offset=1"), readerOf<ProductModel>()},
            {"product details", QStringLiteral("/api/v1/products/details/{product}"), readerOf<ProductDetailsModel>()},
            {"cart", QStringLiteral("/api/v1/cart"),
             [this](const JsonValue &json) { return readRecord<CartList>(json, &m_config).has_value(); }},
            {"orders", QStringLiteral("/api/v1/customer/order/list?limit=10&offset=1&status=delivered"),
             readerOf<OrderModel>()},
            {"order lines", QStringLiteral("/api/v1/customer/order/details?order_id={order}"),
             readerOf<RecordList<OrderDetailsModel>>()},
            {"conversations", QStringLiteral("/api/v1/customer/chat/list/seller?limit=10&offset=1"),
             readerOf<ChatRecords::ChatModel>()},
            {"messages", QStringLiteral("/api/v1/customer/chat/get-messages/seller/{seller}?limit=10&offset=1"),
             readerOf<ChatRecords::MessageModel>()},
            {"wallet", QStringLiteral("/api/v1/customer/wallet/list?limit=10&offset=1"), readerOf<TransactionModel>()},
            {"loyalty points", QStringLiteral("/api/v1/customer/loyalty/list?limit=10&offset=1"),
             readerOf<LoyaltyPointModel>()},
            {"notifications", QStringLiteral("/api/v1/notifications?limit=10&offset=1"),
             readerOf<NotificationItemModel>()},
            {"coupons", QStringLiteral("/api/v1/coupon/list?limit=10&offset=1"), readerOf<CouponItemModel>()},
            {"profile", QStringLiteral("/api/v1/customer/info"), readerOf<ProfileModel>()},
        };
        return all;
    }
};

QTEST_MAIN(RecordFuzzTest)
#include "tst_record_fuzz.moc"
