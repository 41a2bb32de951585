// The sample shop's product reviews, kept in memory for the run: each product starts
// with the reviews its catalogue record carries (none, two, up to seven with long
// comments, pictures, a seller's answers and one whose writer is gone). A signed-in
// customer writes and changes reviews with pictures; the pictures sent are kept and
// served under /storage/app/uploads/review/. The review of one product in one order is
// found by product and order alone; the lines the orders mark as reviewed (the first of
// every other delivered order) have the customer's review with the seller's reply,
// written when first asked for.
#include "fake_backend.h"
#include "sample_catalogue.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

// Answers the review routes from one shared in-memory store of reviews and uploaded pictures. A
// product's list is copied from the catalogue when first needed, and later writes change that
// copy, not the catalogue. Submitting and updating both read a multipart form, pass it through
// checkForm, and then let attachPictures store the files and link them to the review. Reading the
// review of an order line may itself add a review, built by orderedReview and kept so that the
// next read finds the same one. This prefix is used both for the picture links written into
// reviews and for the route that serves them, so the two stay in step.
const QString kUploads = QStringLiteral("/storage/app/uploads/review/");

// The content type is worked out at upload and kept beside the bytes, so serving needs no second
// look at them.
struct Picture
{
    QByteArray bytes;
    QByteArray contentType;
};

struct Reviews
{
    std::map<qint64, std::vector<Json>> byProduct; // filled from the catalogue on first use
    std::map<std::string, Picture> uploads;        // by key
    // Shared by submitted reviews and those made for order lines.
    qint64 nextId = 1000;

    // The product's key in the map marks it as loaded, even with an empty list, so the catalogue
    // is read once per product and later changes are not overwritten. The reference stays valid
    // while other products are added, but a pointer to a review inside the list does not survive
    // the list growing.
    std::vector<Json> &of(qint64 productId)
    {
        auto found = byProduct.find(productId);
        if (found != byProduct.end())
            return found->second;
        std::vector<Json> &list = byProduct[productId];
        for (const Json &entry : SampleCatalogue::source().value("products", Json::array())) {
            if (entry.value("id", qint64(-1)) != productId)
                continue;
            for (const Json &review : member(entry, "details").value("reviews", Json::array()))
                list.push_back(review);
        }
        return list;
    }

    // Searches only the lists that of() has already filled: a catalogue review is found once its
    // product has been read or written to in this run. The pointer is good until that product's
    // list grows.
    Json *byId(qint64 id)
    {
        for (auto &[product, list] : byProduct) {
            for (Json &review : list)
                if (review.value("id", qint64(-1)) == id)
                    return &review;
        }
        return nullptr;
    }
};

// Asks the catalogue directly instead of of(), which would create an empty list for an unknown id.
bool knownProduct(qint64 id)
{
    for (const Json &entry : SampleCatalogue::source().value("products", Json::array()))
        if (entry.value("id", qint64(-1)) == id)
            return true;
    return false;
}

// Empty, malformed or overflowing text gives -1, which the callers treat as no usable id or
// rating.
qint64 number(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : -1;
}

// Counts path parts from the end, 1 being the last: for "/api/v1/products/review/12/100", 1 gives
// "100" and 2 gives "12". Decoding comes after the split, so an encoded slash cannot shift the
// count.
QString segment(const RecordedRequest &request, int fromEnd)
{
    return QUrl::fromPercentEncoding(request.path.section(QLatin1Char('/'), -fromEnd, -fromEnd).toUtf8());
}

// UTC time with the fraction always written as zeros, the same form orderedReview uses for the
// reply's time.
std::string stamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

FakeResponse says(const std::string &message, int status = 200)
{
    return FakeResponse::json(Json{{"message", message}}, status);
}

// The review form as sent: its text fields by name, and its pictures in order.
struct Form
{
    std::map<QByteArray, QString> fields;
    std::vector<MultipartPart> files;

    // A part with a file name is a picture whatever its field is called. When a text field is
    // repeated, the last one wins.
    explicit Form(const RecordedRequest &request)
    {
        for (const MultipartPart &part : request.multipartParts()) {
            if (part.hasFileName())
                files.push_back(part);
            else
                fields[part.name()] = QString::fromUtf8(part.body);
        }
    }
    // A missing field reads as empty, so checkForm refuses both alike.
    QString field(const char *name) const
    {
        auto found = fields.find(QByteArray(name));
        return found == fields.end() ? QString() : found->second;
    }
};

// The reviewer as a review carries it: the customer's record without the account's own
// numbers (balance, points...).
Json reviewer(const Json &profile)
{
    // Keys the profile lacks are written as null rather than left out, so each reviewer has the
    // same set of keys. The address keys are null even when the profile has values for them.
    Json customer = Json::object();
    for (const char *key : {"id", "name", "f_name", "l_name", "phone", "image", "email", "email_verified_at",
                            "created_at", "updated_at"})
        customer[key] = profile.contains(key) ? member(profile, key) : Json(nullptr);
    for (const char *key : {"street_address", "country", "city", "zip", "house_no", "apartment_no"})
        customer[key] = nullptr;
    customer["image_full_url"] = profile.contains("image_full_url") ? member(profile, "image_full_url") : Json(nullptr);
    return customer;
}

// Keeps the form's pictures and adds them to the review's lists.
void attachPictures(Reviews &reviews, Json &review, const Form &form)
{
    // Reading a missing key with [] on a non-const object creates it as null, which this test then
    // turns into a list. Both lists must be arrays before push_back, and pictures already in them
    // are kept.
    if (!review["attachment"].is_array())
        review["attachment"] = Json::array();
    if (!review["attachment_full_url"].is_array())
        review["attachment_full_url"] = Json::array();
    for (const MultipartPart &file : form.files) {
        // Only a short lower-case suffix of letters and digits goes into the key: "photo.JPEG"
        // gives "jpeg", while no suffix or one over five characters gives "png".
        QString extension = QFileInfo(QString::fromUtf8(file.fileName())).suffix().toLower();
        if (extension.isEmpty() || extension.size() > 5 || !extension.contains(QRegularExpression(QStringLiteral("^[a-z0-9]+$"))))
            extension = QStringLiteral("png");
        // The count is taken over all uploads, not per review: with nothing stored, review 1000
        // gets "review-1000-1.png" and the next picture ends in 2. Keys stay unique because
        // uploads are never erased; removing entries from the map would let a number come round
        // again.
        const std::string key = "review-" + std::to_string(review.value("id", qint64(0))) + "-" +
                                std::to_string(reviews.uploads.size() + 1) + "." + extension.toStdString();
        // The type comes from the bytes, not the file name, so it may differ from the key's
        // extension.
        const QByteArray type = QMimeDatabase().mimeTypeForData(file.body).name().toLatin1();
        reviews.uploads[key] = Picture{file.body, type};
        review["attachment"].push_back(key);
        review["attachment_full_url"].push_back(
            Json{{"key", key},
                 {"path", std::string(FakeBackend::sampleOrigin) + kUploads.toStdString() + key},
                 {"status", 200}});
    }
}

// Returns the refusal to send, or nothing when the form may be used. The first failing test
// decides the answer, and a rating that is no number arrives as -1 and fails the range test.
std::optional<FakeResponse> checkForm(const Form &form, bool isUpdate)
{
    const qint64 rating = number(form.field("rating"));
    if (rating < 1 || rating > 5)
        return says("The rating must be between 1 and 5.", 403);
    if (form.field("comment").isEmpty())
        return says("The comment is required.", 403);
    if (!knownProduct(number(form.field("product_id"))))
        return says("Product not found.", 404);
    // An update is sent as a POST that names its real method in the "_method" field.
    if (isUpdate && form.field("_method") != QStringLiteral("put"))
        return says("The method is not allowed.", 405);
    return std::nullopt;
}

// The customer's review of `product` in `order` when the order marks that line as
// reviewed: four stars, in English or Arabic by the order's number, with the seller's
// reply a day later. Null otherwise.
Json orderedReview(const SampleShop &shop, const RecordedRequest &request, qint64 product, qint64 order, qint64 id)
{
    for (const Json &stored : shop.orders()) {
        if (stored.value("id", qint64(-1)) != order || stored.value("order_status", std::string()) != "delivered")
            continue;
        const Json details = stored.value("details", Json::array());
        // Only the order's first line can carry such a review, so a product further down the order
        // gives null.
        if (details.empty() || details[0].value("product_id", qint64(-1)) != product
            || !SampleRequests::isReviewedLine(order, 0))
            return nullptr;
        // Only even order numbers get here, so the number is halved before its parity is tested:
        // order 2 gives 1 and Arabic, order 4 gives 2 and English. The plain parity would choose
        // the same language each time.
        const bool arabic = (order / 2) % 2 == 1;
        const std::string when = stored.value("updated_at", stored.value("created_at", std::string()));
        // The first 19 characters are the date and time to the second, without the fraction and
        // "Z". If they cannot be parsed, the reply takes the review's own time instead of a day
        // later.
        const QDateTime written = QDateTime::fromString(QString::fromStdString(when).left(19), Qt::ISODate);
        const std::string replied = written.isValid()
                                        ? written.addDays(1).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString()
                                        : when;
        // Without a customer record the review is still built, with customer number 0 and a null
        // customer.
        const Json customer = shop.customerRecordOf(request);
        return Json{{"id", id},
                    {"product_id", product},
                    {"customer_id", customer.is_object() ? customer.value("id", qint64(0)) : qint64(0)},
                    {"order_id", order},
                    {"comment", arabic ? "وصل الطلب في موعده والتغليف ممتاز. الجودة أفضل مما توقعت، وسأطلبه مرة أخرى بالتأكيد."
                                       : "Arrived on time and well packed. The quality is better than I expected for the "
                                         "price, and it has held up nicely after a couple of weeks of daily use. I would "
                                         "order it again."},
                    {"attachment", Json::array()},
                    {"rating", 4},
                    {"status", 1},
                    {"created_at", when},
                    {"updated_at", when},
                    {"customer", customer.is_object() ? reviewer(customer) : Json(nullptr)},
                    {"reply",
                     {{"id", id},
                      {"review_id", id},
                      {"added_by_id", 1},
                      {"added_by", "seller"},
                      {"reply_text", arabic ? "شكرًا لك على تقييمك، يسعدنا أن الطلب نال إعجابك."
                                            : "Thank you for your kind words. We are glad it arrived safely!"},
                      {"created_at", replied},
                      {"updated_at", replied}}},
                    {"attachment_full_url", Json::array()}};
    }
    return nullptr;
}

} // namespace

void registerReviews(FakeBackend &backend, SampleShop &shop)
{
    // The handlers share ownership of the store and keep it after this function returns; the shop
    // is held by pointer and must outlive them.
    auto reviews = std::make_shared<Reviews>();
    SampleShop *owner = &shop;

    backend.on("GET", QStringLiteral("/api/v1/products/reviews/*"), [reviews](const RecordedRequest &request) {
        const qint64 product = number(segment(request, 1));
        Json list = Json::array();
        // A bad id is answered with an empty list without calling of(), which would otherwise
        // store a list under -1.
        if (product >= 0)
            for (const Json &review : reviews->of(product))
                list.push_back(review);
        return FakeResponse::json(list);
    });

    // One product in one order: the review, or an empty list when there is none.
    backend.on("GET", QStringLiteral("/api/v1/products/review/*"), [reviews, owner](const RecordedRequest &request) {
        // The path ends in the product and then the order, hence 2 and 1 from the end.
        const qint64 product = number(segment(request, 2));
        const qint64 order = number(segment(request, 1));
        if (product < 0)
            return FakeResponse::json(Json::array());
        // Kept reviews are searched first, so one made for an order line earlier, with any later
        // edits, is returned instead of a fresh copy.
        for (const Json &review : reviews->of(product))
            if (review.value("order_id", qint64(-1)) == order)
                return FakeResponse::json(review);
        // The next id is lent to the review and counted up only when one was made, so a null
        // result spends no number.
        Json ordered = orderedReview(*owner, request, product, order, reviews->nextId);
        if (ordered.is_null())
            return FakeResponse::json(Json::array());
        ++reviews->nextId;
        reviews->of(product).push_back(ordered);
        return FakeResponse::json(ordered);
    });

    backend.on("POST", QStringLiteral("/api/v1/products/reviews/submit"), [reviews, owner](const RecordedRequest &request) {
        const Json customer = owner->customerRecordOf(request);
        if (customer.is_null())
            return says("Unauthenticated.", 401);
        const Form form(request);
        if (std::optional<FakeResponse> refused = checkForm(form, false))
            return *refused;
        const qint64 product = number(form.field("product_id"));
        const qint64 order = number(form.field("order_id"));
        std::vector<Json> &list = reviews->of(product);
        // One review per product and order, whoever wrote it; the customer is not part of the
        // comparison.
        for (const Json &review : list)
            if (review.value("order_id", qint64(-1)) == order)
                return says("You have already reviewed this product in this order.", 403);
        const std::string now = stamp();
        // The id is taken only after every refusal has been passed, so a refused form uses up no
        // number.
        Json review{{"id", reviews->nextId++},
                    {"product_id", product},
                    {"customer_id", customer.value("id", qint64(0))},
                    {"order_id", order},
                    {"comment", form.field("comment").toStdString()},
                    {"attachment", Json::array()},
                    {"rating", number(form.field("rating"))},
                    {"status", 1},
                    {"created_at", now},
                    {"updated_at", now},
                    {"customer", reviewer(customer)},
                    {"reply", nullptr},
                    {"attachment_full_url", Json::array()}};
        // Pictures go on before the move into the list, as the local review must not be used
        // afterwards. The id must already be set, because the picture keys contain it.
        attachPictures(*reviews, review, form);
        list.push_back(std::move(review));
        return says("Successfully review submitted!");
    });

    backend.on("POST", QStringLiteral("/api/v1/products/review/update"), [reviews, owner](const RecordedRequest &request) {
        if (owner->customerRecordOf(request).is_null())
            return says("Unauthenticated.", 401);
        const Form form(request);
        if (std::optional<FakeResponse> refused = checkForm(form, true))
            return *refused;
        // The review is found by its own id; the form's product_id is checked for existence but
        // does not take part in the search.
        Json *review = reviews->byId(number(form.field("id")));
        if (!review)
            return says("Review not found.", 404);
        (*review)["comment"] = form.field("comment").toStdString();
        (*review)["rating"] = number(form.field("rating"));
        (*review)["updated_at"] = stamp();
        // New pictures are added to the old ones, which go only through the delete-image route.
        // The pointer is still valid here because no review list has grown since byId.
        attachPictures(*reviews, *review, form);
        return says("Review updated successfully!");
    });

    backend.on("POST", QStringLiteral("/api/v1/products/review/delete-image"), [reviews, owner](const RecordedRequest &request) {
        if (owner->customerRecordOf(request).is_null())
            return says("Unauthenticated.", 401);
        const Json body = request.json();
        const Json id = member(body, "id");
        // The id must be text, as in "1000"; a JSON number is answered as a review not found.
        Json *review = id.is_string() ? reviews->byId(number(QString::fromStdString(id.get<std::string>()))) : nullptr;
        if (!review)
            return says("Review not found.", 404);
        const Json name = member(body, "name");
        const std::string key = name.is_string() ? name.get<std::string>() : std::string();
        bool removed = false;
        // A picture may be listed under either name, and the one given is removed from each list
        // that has it. A review lacking a list, or holding something else there, is passed over.
        for (const char *list : {"attachment_full_url", "attachment_images_full_url"}) {
            if (!review->contains(list) || !(*review)[list].is_array())
                continue;
            Json &pictures = (*review)[list];
            for (auto it = pictures.begin(); it != pictures.end(); ++it) {
                if (it->value("key", Json()) == Json(key)) {
                    pictures.erase(it);
                    removed = true;
                    // Erasing invalidates the iterator, so the loop ends at once; at most one
                    // entry per list goes.
                    break;
                }
            }
        }
        // The plain list of keys is kept in step with the link lists. A match here alone does not
        // count as removed, so the answer is then still 404.
        if (review->contains("attachment") && (*review)["attachment"].is_array()) {
            Json &keys = (*review)["attachment"];
            for (auto it = keys.begin(); it != keys.end(); ++it) {
                if (*it == Json(key)) {
                    keys.erase(it);
                    break;
                }
            }
        }
        if (!removed)
            return says("Image not found.", 404);
        // Only the review's links are gone: the bytes stay in uploads and the picture's address
        // still answers.
        return says("Image removed successfully!");
    });

    backend.on("GET", kUploads + QLatin1Char('*'), [reviews](const RecordedRequest &request) {
        // The last path part is the key exactly as attachPictures built it. Catalogue pictures
        // never enter uploads, so only pictures sent during this run are found.
        auto found = reviews->uploads.find(segment(request, 1).toStdString());
        if (found == reviews->uploads.end())
            return says("Not found", 404);
        return FakeResponse::text(found->second.bytes, 200, found->second.contentType);
    });
}
