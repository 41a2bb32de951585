// The sample shop's cart and its shipping choice, kept in memory for the run: one cart
// per signed-in customer (by the request's token) and one per guest id otherwise. A new
// guest's cart is empty; the sample customer's starts with ten lines in five shop groups
// (fillWithCustomerSample: a shop under its minimum, free delivery reached and on its
// way, a shop on vacation, included tax, a digital line, one above its stock, one no
// longer sold), and suites that read a whole cart give a guest the five-line sample cart
// (the shop's own goods, a seller with one line above its stock, a digital book). A sign-in that names a guest id moves that
// guest's lines into the customer's cart. Every seller offers two or three shipping
// methods, costs as numbers and as texts, as the backend writes them; a choice is kept
// per cart group.
#include "fake_backend.h"
#include "core/money/price_converter.h"
#include "sample_catalogue.h"
#include "sample_pricing.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

// The product whose buy now asks for a shipping method first (a seller's cotton
// T-shirt in three colours and three sizes).
constexpr qint64 kChooseShippingProduct = 114;
// A product its shop no longer sells (the printed Baghdad Cookbook): a line of it says
// so, and it cannot be added again.
constexpr qint64 kNoLongerSold = 129;
// No line holds more, whatever the stock (a digital product has none).
constexpr qint64 kMostOfOneLine = 10000;

bool arabic(const RecordedRequest &request)
{
    return request.header("lang") == "ar";
}

std::string says(const RecordedRequest &request, const char *english, const char *arabicText)
{
    return arabic(request) ? arabicText : english;
}

std::string stamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

double money(const Money &value)
{
    return SamplePricing::cents(value).exactText().toDouble();
}

const Json *catalogueProduct(qint64 id)
{
    for (const Json &entry : member(SampleCatalogue::source(), "products")) {
        if (entry.value("id", qint64(-1)) == id)
            return &entry;
    }
    return nullptr;
}

const Json *catalogueSeller(qint64 id)
{
    for (const Json &entry : member(SampleCatalogue::source(), "sellers")) {
        if (entry.value("id", qint64(-1)) == id)
            return &entry;
    }
    return nullptr;
}

// One line as kept: what the shopper put in the cart.
struct Line
{
    qint64 id = 0;
    qint64 productId = 0;
    qint64 quantity = 1;
    bool checked = true;
    std::string colorName; // "" without colours
    std::string colorCode;
    Json choices = Json::object(); // option name -> chosen text
    std::string digitalKey;        // a digital product's file chosen ("pdf-Standard")
};

// Who sells a catalogue product, as a cart line names it: the shop's own goods are
// the admin's (seller id 1, "admin").
struct LineSeller
{
    qint64 catalogueId = 0; // 0: the shop itself
    qint64 sellerId = 1;
    std::string sellerIs = "admin";
    std::string groupKey() const { return sellerIs + "-" + std::to_string(sellerId); }
};

LineSeller sellerOf(const Json &entry)
{
    const qint64 id = member(entry, "meta").value("seller_id", qint64(0));
    if (id == 0)
        return LineSeller{};
    return LineSeller{id, id, "seller"};
}

// A method's duration is its days as the backend writes them ("3-5"); the program puts
// "days" after it.
struct Method
{
    qint64 id;
    Json title; // {"en", "ar"}
    Json cost;  // a number or a text, as the backend writes them
    Json duration;
    std::string creator;
};

// The methods a seller offers ("admin": the shop's own).
std::vector<Method> methodsOf(qint64 sellerId, const std::string &sellerIs)
{
    if (sellerIs == "admin") {
        return {
            {1, {{"en", "Qorvel standard delivery"}, {"ar", "توصيل قورفل العادي"}}, 5, {{"en", "3-5"}, {"ar", "3-5"}}, "admin"},
            {2, {{"en", "Qorvel express"}, {"ar", "توصيل قورفل السريع"}}, "12.50", {{"en", "1"}, {"ar", "1"}}, "admin"},
            {3, {{"en", "Pick up at our Baghdad store"}, {"ar", "الاستلام من متجرنا في بغداد"}}, 0, {{"en", "1"}, {"ar", "1"}}, "admin"},
        };
    }
    std::vector<Method> methods{
        {sellerId * 10 + 1, {{"en", "Standard delivery"}, {"ar", "توصيل عادي"}}, 4 + sellerId, {{"en", "4-6"}, {"ar", "4-6"}}, "seller"},
        {sellerId * 10 + 2, {{"en", "Express courier"}, {"ar", "بريد سريع"}}, "9.75", {{"en", "2"}, {"ar", "2"}}, "seller"},
    };
    if (sellerId % 2 == 1)
        methods.push_back({sellerId * 10 + 3, {{"en", "Pick up at the shop"}, {"ar", "الاستلام من المتجر"}}, "0", {{"en", "1"}, {"ar", "1"}}, "seller"});
    return methods;
}

// The catalogue writes some counts as texts, as the backend does.
qint64 countOf(const Json &value, qint64 fallback)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
        return ok ? n : fallback;
    }
    return fallback;
}

class Carts
{
public:
    // `owner` is a cart's key (ownerOf): a guest id, or a customer's.
    std::vector<Line> &cartOf(const std::string &owner)
    {
        auto found = m_carts.find(owner);
        if (found == m_carts.end()) {
            found = m_carts.emplace(owner, std::vector<Line>()).first;
            if (owner == customerKey(SampleRequests::kSampleCustomer))
                fillWithCustomerSample(owner);
        }
        return found->second;
    }

    // The sample cart: three groups, one line above its stock, the shop's own group with
    // a shipping method chosen.
    void fillWithSample(const std::string &owner)
    {
        m_carts[owner] = {
            {next(), 152, 2, true, {}, {}, Json::object(), {}},
            {next(), 153, 1, false, {}, {}, Json::object(), {}},
            {next(), 101, 1, true, "Teal", "#1B5B70", Json::object(), {}},
            {next(), 111, 7, true, {}, {}, Json::object(), {}},
            {next(), 125, 1, true, {}, {}, Json::object(), {}},
        };
        m_chosen[owner][groupId(owner, LineSeller{})] = 1;
    }

    // The sample customer's cart, a line or two in five shops: the shop's own goods at
    // 60 % of its free delivery (their tax included in the price) beside a tea above its
    // stock; Nadir Electronics under its minimum order of 50 with a line unchecked and no
    // shipping method chosen; Sportive Zone past its free delivery; a cushion of Home &
    // Hearth, which is on vacation; a digital book and a printed one no longer sold. The
    // shop's own group and Sportive Zone have a method chosen.
    void fillWithCustomerSample(const std::string &owner)
    {
        m_carts[owner] = {
            {next(), 168, 1, true, {}, {}, Json::object(), {}},
            {next(), 165, 1, true, {}, {}, Json::object(), {}},
            {next(), 164, 10, false, {}, {}, Json::object(), {}},
            {next(), 109, 1, true, {}, {}, Json::object(), {}},
            {next(), 182, 1, false, {}, {}, Json::object(), {}},
            {next(), 141, 2, true, {}, {}, Json::object(), {}},
            {next(), 142, 2, true, {}, {}, Json::object(), {}},
            {next(), 137, 1, false, {}, {}, Json::object(), {}},
            {next(), 125, 1, true, {}, {}, Json::object(), {}},
            {next(), kNoLongerSold, 1, false, {}, {}, Json::object(), {}},
        };
        m_chosen[owner][groupId(owner, LineSeller{})] = 1;
        m_chosen[owner][groupId(owner, LineSeller{5, 5, "seller"})] = 51;
    }

    // What a guest put in the cart goes to the customer who signed in: a line of the
    // same product and choices adds its quantity, any other line moves as it is, and
    // the guest's shipping choices go along where the customer has made none.
    void moveGuestCart(const std::string &guest, const std::string &customer)
    {
        auto found = m_carts.find(guest);
        if (guest == customer || found == m_carts.end())
            return;
        std::vector<Line> moving = std::move(found->second);
        m_carts.erase(found);
        std::vector<Line> &lines = cartOf(customer);
        for (Line &line : moving) {
            auto same = std::find_if(lines.begin(), lines.end(), [&line](const Line &l) {
                return l.productId == line.productId && l.colorCode == line.colorCode && l.choices == line.choices
                       && l.digitalKey == line.digitalKey;
            });
            if (same != lines.end()) {
                same->quantity += line.quantity;
                same->checked = same->checked || line.checked;
            } else {
                lines.push_back(std::move(line));
            }
        }
        const std::string guestGroups = "cg" + guest + "-";
        std::map<std::string, qint64> &chosen = m_chosen[customer];
        for (const auto &[group, method] : m_chosen[guest]) {
            if (group.rfind(guestGroups, 0) == 0)
                chosen.emplace("cg" + customer + "-" + group.substr(guestGroups.size()), method);
        }
        m_chosen.erase(guest);
    }

    std::map<std::string, qint64> &chosenOf(const std::string &owner)
    {
        cartOf(owner);
        return m_chosen[owner];
    }

    // The cart that holds a line (the selection call names no guest).
    std::vector<Line> *cartHolding(qint64 lineId)
    {
        for (auto &[owner, lines] : m_carts) {
            for (const Line &line : lines) {
                if (line.id == lineId)
                    return &lines;
            }
        }
        return nullptr;
    }

    qint64 next() { return m_nextLine++; }

    static std::string customerKey(const std::string &phone)
    {
        return "customer" + std::to_string(SampleRequests::customerNumber(phone));
    }

    static std::string groupId(const std::string &owner, const LineSeller &seller)
    {
        return "cg" + owner + "-" + seller.groupKey();
    }

private:
    std::map<std::string, std::vector<Line>> m_carts;
    std::map<std::string, std::map<std::string, qint64>> m_chosen;
    qint64 m_nextLine = 5001;
};

// The guest id a request names in its query or its body; empty when it names none.
std::string namedGuestOf(const RecordedRequest &request)
{
    QString guest = request.queryValue(QStringLiteral("guest_id"));
    if (guest.isEmpty()) {
        const Json body = request.json();
        if (body.is_object() && body.contains("guest_id"))
            guest = member(body, "guest_id").is_string() ? QString::fromStdString(member(body, "guest_id").get<std::string>())
                                                 : QString::fromStdString(member(body, "guest_id").dump());
    }
    return guest.toStdString();
}

// Whose cart a request works on: the signed-in customer's, else the guest's it names
// (a request without a guest id is guest "1", as the backend takes it).
std::string ownerOf(const SampleShop &shop, const RecordedRequest &request)
{
    const std::string customer = shop.customerOf(request);
    if (!customer.empty())
        return Carts::customerKey(customer);
    const std::string guest = namedGuestOf(request);
    return guest.empty() ? std::string("1") : guest;
}

QString languageOf(const RecordedRequest &request)
{
    return arabic(request) ? QStringLiteral("ar") : QStringLiteral("en");
}

// The digital variation of a catalogue product that `key` names ("pdf-Standard"), or ""
// when it names none.
std::string digitalKeyOf(const Json &entry, const std::string &key)
{
    const Json &variations = member(member(entry, "details"), "digital_variation");
    for (const Json &variation : variations.is_array() ? variations : Json::array())
        if (!key.empty() && member(variation, "variant_key") == Json(key))
            return key;
    return std::string();
}

// The variant of a line as the catalogue names its variations: the colour's name and
// the chosen options ("Red-M-Linen"), or a digital product's chosen file.
std::string variantOf(const Line &line)
{
    if (!line.digitalKey.empty())
        return line.digitalKey;
    std::string variant = line.colorName;
    for (const Json &chosen : line.choices)
        if (chosen.is_string())
            variant += (variant.empty() ? "" : "-") + chosen.get<std::string>();
    return variant;
}

// The cost of a shipping method by its id (0 for one no shop offers).
Money methodCost(qint64 methodId)
{
    for (const Method &method : methodsOf(methodId / 10, methodId < 10 ? "admin" : "seller"))
        if (method.id == methodId)
            return SamplePricing::moneyOf(method.cost);
    return Money();
}

// The picture of a line's colour (the product page shows it for that colour), or the
// product's thumbnail for a line without one.
Json pictureOf(const Json &entry, const Line &line)
{
    const Json &list = member(entry, "list");
    if (!line.colorCode.empty()) {
        const std::string code = line.colorCode.substr(line.colorCode.rfind('#') + 1);
        const Json &pictures = member(member(entry, "details"), "color_images_full_url");
        for (const Json &picture : pictures.is_array() ? pictures : Json::array())
            if (QString::fromStdString(member(picture, "color").is_string() ? member(picture, "color").get<std::string>()
                                                                          : std::string())
                    .compare(QString::fromStdString(code), Qt::CaseInsensitive)
                == 0)
                return member(picture, "image_name");
    }
    return member(list, "thumbnail_full_url");
}

std::string dayFromToday(int days)
{
    return QDate::currentDate().addDays(days).toString(Qt::ISODate).toStdString();
}

// A line's shop as the backend sends it today: a vacation is set around today, as the
// seller lists set it, so that a shop on vacation stays on it.
Json shopOf(const LineSeller &seller, const QString &language)
{
    if (seller.catalogueId == 0)
        return SampleCatalogue::inLanguage(member(member(SampleCatalogue::source(), "inhouse"), "shop"), language);
    const Json *entry = catalogueSeller(seller.catalogueId);
    if (!entry)
        return Json::object();
    Json shop = SampleCatalogue::inLanguage(member(member(*entry, "seller"), "shop"), language);
    const Json meta = entry->value("meta", Json::object());
    const Json days = meta.is_object() ? meta.value("vacation_days", Json()) : Json();
    if (days.is_array() && days.size() == 2 && days[0].is_number_integer() && days[1].is_number_integer()) {
        shop["vacation_start_date"] = dayFromToday(days[0].get<int>());
        shop["vacation_end_date"] = dayFromToday(days[1].get<int>());
    }
    return shop;
}

// The lines of one cart as the backend answers them, each group's free-delivery
// progress counted from its checked lines. Prices are the product page's: the
// variant's price, the discount in force (a clearance sale in place of the product's
// own), the tax; free delivery, once reached, saves the group's whole shipping (its
// chosen method, while the order holds a physical line, and its lines' own costs).
// `owner` is the cart's key, `customerId` the signed-in customer's number (0: a guest),
// `chosen` the shipping method chosen per group.
Json cartAnswer(const std::string &owner, qint64 customerId, const std::vector<Line> &lines,
                const std::map<std::string, qint64> &chosen, const QString &language)
{
    std::map<std::string, Money> checkedAmount;
    std::map<std::string, Money> groupShipping;
    bool physicalChecked = false;
    for (const Line &line : lines) {
        const Json *entry = catalogueProduct(line.productId);
        if (!entry || !line.checked)
            continue;
        const Json &product = member(*entry, "details");
        const SamplePricing::Line priced = SamplePricing::lineOf(product, line.quantity, variantOf(line));
        const std::string key = sellerOf(*entry).groupKey();
        checkedAmount[key] += priced.items() - priced.discount;
        const bool physical = product.value("product_type", std::string()) == "physical";
        physicalChecked = physicalChecked || physical;
        if (physical)
            groupShipping[key] += SamplePricing::moneyOf(member(product, "shipping_cost"));
    }
    if (physicalChecked) {
        for (auto &[key, shipping] : groupShipping) {
            const auto method = chosen.find("cg" + owner + "-" + key);
            if (method != chosen.end())
                shipping += methodCost(method->second);
        }
        for (const auto &[key, amount] : checkedAmount) {
            const auto method = chosen.find("cg" + owner + "-" + key);
            if (!groupShipping.count(key) && method != chosen.end())
                groupShipping[key] = methodCost(method->second);
        }
    }

    Json answer = Json::array();
    for (const Line &line : lines) {
        const Json *entry = catalogueProduct(line.productId);
        if (!entry)
            continue;
        const Json product = SampleCatalogue::inLanguage(member(*entry, "list"), language);
        const LineSeller seller = sellerOf(*entry);
        const Json shop = shopOf(seller, language);
        const Json *sellerEntry = seller.catalogueId ? catalogueSeller(seller.catalogueId) : nullptr;
        // The page's form holds every price the page shows (the digital variations too).
        const Json &page = member(*entry, "details");
        const Money price = SamplePricing::unitPrice(page, variantOf(line));
        const bool digital = product.value("product_type", std::string()) == "digital";
        const Json picture = pictureOf(*entry, line);

        Json json = Json::object();
        json["id"] = line.id;
        json["customer_id"] = customerId;
        json["cart_group_id"] = Carts::groupId(owner, seller);
        json["product_id"] = line.productId;
        json["product_type"] = member(product, "product_type");
        json["digital_product_type"] = member(product, "digital_product_type");
        json["color"] = line.colorCode.empty() ? Json(nullptr) : Json(line.colorCode);
        json["choices"] = line.choices;
        json["variations"] = Json::object();
        json["variant"] = variantOf(line);
        // The backend writes some counts as texts.
        json["quantity"] = line.id % 2 ? Json(line.quantity) : Json(std::to_string(line.quantity));
        json["price"] = SamplePricing::amountJson(price);
        json["tax"] = SamplePricing::amountJson(SamplePricing::taxOn(price, page));
        json["discount"] =
            SamplePricing::amountJson(SamplePricing::discountOn(price, SamplePricing::discountInForce(page)));
        json["tax_model"] = member(product, "tax_model");
        json["is_checked"] = line.checked ? 1 : 0;
        json["slug"] = member(product, "slug");
        json["name"] = member(product, "name");
        json["thumbnail"] = member(picture, "key").is_string() ? member(picture, "key") : member(product, "thumbnail");
        json["seller_id"] = std::to_string(seller.sellerId);
        json["seller_is"] = seller.sellerIs;
        json["shop_info"] = shop.value("name", Json(""));
        const Money shipping = digital ? Money() : SamplePricing::moneyOf(member(product, "shipping_cost"));
        json["shipping_cost"] = line.productId % 2 ? SamplePricing::amountJson(shipping)
                                                   : Json(PriceConverter::fixedText(shipping, 2).toStdString());
        json["shipping_type"] = "order_wise";
        json["is_guest"] = customerId == 0 ? 1 : 0;
        json["created_at"] = stamp();
        json["updated_at"] = stamp();
        json["product"] = {{"id", member(product, "id")},
                           {"name", member(product, "name")},
                           {"minimum_order_qty", product.value("minimum_order_qty", Json(1))},
                           {"total_current_stock", product.value("current_stock", 0)},
                           {"thumbnail_full_url", picture}};
        const Money reached = checkedAmount[seller.groupKey()];
        const Money saved = groupShipping.count(seller.groupKey()) ? groupShipping[seller.groupKey()] : Money();
        if (sellerEntry) {
            const Json &sellerRecord = member(*sellerEntry, "seller");
            json["minimum_order_amount_info"] = sellerRecord.value("minimum_order_amount", Json(0));
            const Money over = SamplePricing::moneyOf(member(sellerRecord, "free_delivery_over_amount"));
            json["free_delivery_order_amount"] = {
                {"status", sellerRecord.value("free_delivery_status", 0)},
                {"amount", SamplePricing::amountJson(over)},
                {"percentage", over > Money() ? std::min(100, int(money(reached) * 100.0 / money(over))) : 0},
                {"shipping_cost_saved", reached >= over ? money(saved) : 0.0},
                {"amount_need", money(std::max(Money(), over - reached))}};
        } else {
            // The shop's own minimum, written as a text as the backend does.
            json["minimum_order_amount_info"] = "25";
            const Money over = Money(150);
            json["free_delivery_order_amount"] = {
                {"status", "1"},
                {"amount", 150},
                {"percentage", std::to_string(std::min(100, int(money(reached) * 100.0 / 150.0)))},
                {"shipping_cost_saved", reached >= over ? money(saved) : 0.0},
                {"amount_need", money(std::max(Money(), over - reached))}};
        }
        json["shop"] = shop;
        json["is_product_available"] = line.productId == kNoLongerSold ? 0 : 1;
        json["choice_options"] = member(product, "choice_options");
        answer.push_back(std::move(json));
    }
    return answer;
}

FakeResponse refused(const std::string &message)
{
    return FakeResponse::json({{"status", 0}, {"message", message}});
}

// The number the cart's lines give a signed-in customer (0 for a guest).
qint64 customerIdOf(const SampleShop &shop, const RecordedRequest &request)
{
    const std::string customer = shop.customerOf(request);
    return customer.empty() ? 0 : SampleRequests::customerNumber(customer);
}

// The shipping methods chosen for a cart's groups, as the backend answers them; a
// group with a checked line says so.
Json chosenAnswer(Carts &carts, const std::string &owner)
{
    const std::vector<Line> &lines = carts.cartOf(owner);
    Json answer = Json::array();
    qint64 recordId = 700;
    for (const auto &[group, methodId] : carts.chosenOf(owner)) {
        bool checkedLine = false;
        for (const Line &line : lines) {
            const Json *entry = catalogueProduct(line.productId);
            if (entry && line.checked && Carts::groupId(owner, sellerOf(*entry)) == group)
                checkedLine = true;
        }
        // Ids and costs come as texts here, as the backend stores them.
        answer.push_back({{"id", ++recordId},
                          {"cart_group_id", group},
                          {"shipping_method_id", std::to_string(methodId)},
                          {"shipping_cost", PriceConverter::fixedText(methodCost(methodId), 2).toStdString()},
                          {"created_at", stamp()},
                          {"updated_at", stamp()},
                          {"is_check_item_exist", checkedLine ? 1 : 0}});
    }
    return answer;
}

} // namespace

void registerCart(FakeBackend &backend, SampleShop &shop)
{
    auto carts = std::make_shared<Carts>();
    const SampleShop *owners = &shop;
    shop.setSignInListener([carts](const RecordedRequest &request, const std::string &phone) {
        const std::string guest = namedGuestOf(request);
        if (!guest.empty())
            carts->moveGuestCart(guest, Carts::customerKey(phone));
    });
    shop.setSampleCartGiver([carts](const std::string &guest) { carts->fillWithSample(guest); });
    // An order bought again: its lines as the order wrote their variants.
    shop.setCartAdder([carts, owners](const RecordedRequest &request, qint64 productId, qint64 quantity,
                                      const std::string &variant) {
        const Json *entry = catalogueProduct(productId);
        if (!entry || productId == kNoLongerSold || quantity < 1)
            return false;
        const Json &product = member(*entry, "list");
        if (product.value("product_type", std::string()) == "physical" && product.value("current_stock", 0) < quantity)
            return false;
        Line wanted;
        wanted.productId = productId;
        wanted.quantity = quantity;
        const QStringList parts = variant.empty() ? QStringList()
                                                  : QString::fromStdString(variant).split(QLatin1Char('-'));
        qsizetype next = 0;
        for (const Json &colour : product.value("colors_formatted", Json::array())) {
            const std::string name =
                SampleCatalogue::inLanguage(colour, QStringLiteral("en")).value("name", std::string());
            if (!parts.isEmpty() && name == parts.first().toStdString()) {
                wanted.colorName = name;
                wanted.colorCode = colour.value("code", std::string());
                next = 1;
            }
        }
        for (const Json &option : product.value("choice_options", Json::array())) {
            if (next < parts.size())
                wanted.choices[option.value("name", std::string())] = parts[next++].toStdString();
        }
        wanted.digitalKey = digitalKeyOf(*entry, variant);
        std::vector<Line> &lines = carts->cartOf(ownerOf(*owners, request));
        auto same = std::find_if(lines.begin(), lines.end(), [&wanted](const Line &l) {
            return l.productId == wanted.productId && l.colorCode == wanted.colorCode && l.choices == wanted.choices
                   && l.digitalKey == wanted.digitalKey;
        });
        if (same != lines.end()) {
            same->quantity += quantity;
            same->checked = true;
        } else {
            wanted.id = carts->next();
            lines.push_back(wanted);
        }
        return true;
    });

    backend.on("GET", QStringLiteral("/api/v1/cart"), [carts, owners](const RecordedRequest &request) {
        const std::string owner = ownerOf(*owners, request);
        return FakeResponse::json(
            cartAnswer(owner, customerIdOf(*owners, request), carts->cartOf(owner), carts->chosenOf(owner),
                       languageOf(request)));
    });

    backend.on("POST", QStringLiteral("/api/v1/cart/update"), [carts, owners](const RecordedRequest &request) {
        const Json body = request.json();
        std::vector<Line> &lines = carts->cartOf(ownerOf(*owners, request));
        const qint64 key = SampleRequests::integerIn(body, "key", 0);
        const qint64 quantity = SampleRequests::integerIn(body, "quantity", 0);
        auto line = std::find_if(lines.begin(), lines.end(), [key](const Line &l) { return l.id == key; });
        if (line == lines.end())
            return refused(says(request, "This item is no longer in your cart", "لم يعد هذا المنتج في سلتك"));
        const Json *entry = catalogueProduct(line->productId);
        const Json product = entry ? member(*entry, "list") : Json::object();
        if (quantity < countOf(product.value("minimum_order_qty", Json(1)), 1))
            return refused(says(request, "The minimum order quantity is not met", "لم تبلغ الكمية الحد الأدنى للطلب"));
        if ((product.value("product_type", std::string()) == "physical" && quantity > product.value("current_stock", 0))
            || quantity > kMostOfOneLine)
            return refused(says(request, "Sorry, not enough stock for that quantity", "عذرًا، المخزون لا يكفي لهذه الكمية"));
        line->quantity = quantity;
        return FakeResponse::json({{"status", 1},
                                   {"qty", quantity},
                                   {"message", says(request, "Quantity updated", "تم تحديث الكمية")}});
    });

    backend.on("POST", QStringLiteral("/api/v1/cart/remove"), [carts, owners](const RecordedRequest &request) {
        const Json body = request.json();
        std::vector<Line> &lines = carts->cartOf(ownerOf(*owners, request));
        const qint64 key = SampleRequests::integerIn(body, "key", 0);
        lines.erase(std::remove_if(lines.begin(), lines.end(), [key](const Line &l) { return l.id == key; }), lines.end());
        return FakeResponse::json({{"message", says(request, "Item removed from your cart", "تمت إزالة المنتج من سلتك")}});
    });

    backend.on("POST", QStringLiteral("/api/v1/cart/select-cart-items"), [carts](const RecordedRequest &request) {
        const Json body = request.json();
        const bool checked = SampleRequests::textIn(body, "action") == "checked";
        const Json &ids = member(body, "ids");
        for (const Json &id : ids.is_array() ? ids : Json::array()) {
            if (!id.is_number_integer())
                continue;
            if (std::vector<Line> *lines = carts->cartHolding(id.get<qint64>())) {
                for (Line &line : *lines) {
                    if (line.id == id.get<qint64>())
                        line.checked = checked;
                }
            }
        }
        return FakeResponse::json({{"message", says(request, "Cart updated", "تم تحديث السلة")}});
    });

    backend.on("POST", QStringLiteral("/api/v1/cart/add"), [carts, owners](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string owner = ownerOf(*owners, request);
        const qint64 productId = SampleRequests::integerIn(body, "id", 0);
        const Json *entry = catalogueProduct(productId);
        if (!entry)
            return refused(says(request, "Product not found", "المنتج غير موجود"));
        if (productId == kNoLongerSold)
            return refused(says(request, "This product is no longer sold", "لم يعد هذا المنتج معروضًا للبيع"));
        const Json &product = member(*entry, "list");
        const qint64 quantity = std::max<qint64>(1, SampleRequests::integerIn(body, "quantity", 1));
        if ((product.value("product_type", std::string()) == "physical" && product.value("current_stock", 0) < quantity)
            || quantity > kMostOfOneLine)
            return refused(says(request, "Out of stock", "غير متوفر في المخزون"));

        // One product asks buy now for a shipping method first: the shopper's choice
        // comes back with "shipping_method_exist" 1 and its id.
        const bool buyNow = body.contains("buy_now") && member(body, "buy_now") == 1;
        const bool asksForMethod = productId == kChooseShippingProduct && buyNow;
        const std::string sellerIs = product.value("added_by", std::string()) == "admin" ? "admin" : "seller";
        const std::vector<Method> offered = methodsOf(product.value("user_id", qint64(0)), sellerIs);
        std::optional<Method> chosenMethod;
        if (asksForMethod && body.contains("shipping_method_exist") && member(body, "shipping_method_exist") == 1) {
            for (const Method &method : offered)
                if (body.contains("shipping_method_id") && member(body, "shipping_method_id") == method.id)
                    chosenMethod = method;
        }
        if (asksForMethod && !chosenMethod) {
            Json methods = Json::array();
            const QString language = languageOf(request);
            for (size_t i = 0; i < offered.size() && i < 2; ++i)
                methods.push_back({{"id", offered[i].id},
                                   {"title", SampleCatalogue::inLanguage(offered[i].title, language)},
                                   {"cost", offered[i].cost},
                                   {"duration", SampleCatalogue::inLanguage(offered[i].duration, language)}});
            return FakeResponse::json({{"status", 2},
                                       {"message", says(request, "Choose a shipping method", "اختر طريقة الشحن")},
                                       {"shipping_method_list", methods}});
        }

        Line wanted;
        wanted.productId = productId;
        wanted.quantity = quantity;
        if (body.contains("color") && member(body, "color").is_string()) {
            wanted.colorCode = member(body, "color").get<std::string>();
            for (const Json &colour : product.value("colors_formatted", Json::array())) {
                if (colour.value("code", std::string()) == wanted.colorCode)
                    wanted.colorName = SampleCatalogue::inLanguage(colour, QStringLiteral("en")).value("name", std::string());
            }
        }
        for (const Json &option : product.value("choice_options", Json::array())) {
            const std::string name = option.value("name", std::string());
            if (body.contains(name) && member(body, name).is_string())
                wanted.choices[name] = member(body, name);
        }
        wanted.digitalKey = digitalKeyOf(*entry, SampleRequests::textIn(body, "variant_key"));
        std::vector<Line> &lines = carts->cartOf(owner);
        auto same = std::find_if(lines.begin(), lines.end(), [&wanted](const Line &l) {
            return l.productId == wanted.productId && l.colorCode == wanted.colorCode && l.choices == wanted.choices
                   && l.digitalKey == wanted.digitalKey;
        });
        const Line *added = nullptr;
        if (same != lines.end()) {
            same->quantity += quantity;
            same->checked = true;
            added = &*same;
        } else {
            wanted.id = carts->next();
            lines.push_back(wanted);
            added = &lines.back();
        }
        Json answer = {{"status", 1}, {"message", says(request, "Added to your cart", "تمت الإضافة إلى سلتك")}};
        if (buyNow) {
            const Json all = cartAnswer(owner, customerIdOf(*owners, request), lines, carts->chosenOf(owner), languageOf(request));
            for (const Json &line : all) {
                if (member(line, "id") == added->id)
                    answer["cart"] = line;
            }
            if (chosenMethod) {
                const Json &cost = chosenMethod->cost;
                answer["cart_shipping_cost"] = cost.is_string() ? cost.get<std::string>() : cost.dump();
            }
        }
        return FakeResponse::json(answer);
    });

    const SampleShop *restockOwner = &shop;
    backend.on("POST", QStringLiteral("/api/v1/cart/product-restock-request"), [restockOwner](const RecordedRequest &request) {
        restockOwner->recordRestockRequest(request);
        return FakeResponse::json(
            {{"status", 1},
             {"message", says(request, "We will tell you when it is back in stock", "سنخبرك عندما يعود إلى المخزون")}});
    });

    backend.on("GET", QStringLiteral("/api/v1/shipping-method/chosen"), [carts, owners](const RecordedRequest &request) {
        return FakeResponse::json(chosenAnswer(*carts, ownerOf(*owners, request)));
    });

    backend.on("GET", QStringLiteral("/api/v1/shipping-method/by-seller/*"), [](const RecordedRequest &request) {
        const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 sellerId = segments.value(4).toLongLong(&ok); // api v1 shipping-method by-seller <id> <type>
        const std::string type = segments.value(5).toStdString();
        if (!ok || (type != "admin" && type != "seller") || (type == "seller" && !catalogueSeller(sellerId)))
            return FakeResponse::json({{"message", "Seller not found"}}, 404);
        Json answer = Json::array();
        const QString language = languageOf(request);
        for (const Method &method : methodsOf(sellerId, type)) {
            answer.push_back({{"id", method.id},
                              {"creator_type", method.creator},
                              {"title", SampleCatalogue::inLanguage(method.title, language)},
                              {"cost", method.cost},
                              {"duration", SampleCatalogue::inLanguage(method.duration, language)},
                              {"created_at", "2024-01-10T10:00:00.000000Z"},
                              {"updated_at", "2025-02-01T10:00:00.000000Z"}});
        }
        return FakeResponse::json(answer);
    });

    backend.on("POST", QStringLiteral("/api/v1/shipping-method/choose-for-order"), [carts, owners](const RecordedRequest &request) {
        const Json body = request.json();
        const std::string group = SampleRequests::textIn(body, "cart_group_id");
        const qint64 id = SampleRequests::integerIn(body, "id", 0);
        if (group.empty() || id <= 0)
            return FakeResponse::json({{"message", says(request, "Choose a shipping method", "اختر طريقة شحن")}}, 403);
        carts->chosenOf(ownerOf(*owners, request))[group] = id;
        return FakeResponse::json({{"message", says(request, "Shipping method saved", "تم حفظ طريقة الشحن")}});
    });

    // What the checkout charges for the cart: its totals, by the rules the program shows.
    shop.setCheckoutTotals([carts, owners](const RecordedRequest &request) {
        const std::string owner = ownerOf(*owners, request);
        const Json lines = cartAnswer(owner, customerIdOf(*owners, request), carts->cartOf(owner),
                                      carts->chosenOf(owner), languageOf(request));
        return SamplePricing::checkoutTotals(lines, chosenAnswer(*carts, owner));
    });

    // What the checkout reads of the cart: its checked lines, which an order then takes.
    shop.setCheckedCartLines(
        [carts, owners](const RecordedRequest &request) {
            const std::string owner = ownerOf(*owners, request);
            Json checked = Json::array();
            for (const Json &line :
                 cartAnswer(owner, customerIdOf(*owners, request), carts->cartOf(owner), carts->chosenOf(owner),
                       languageOf(request)))
                if (line.value("is_checked", 0) == 1)
                    checked.push_back(line);
            return checked;
        },
        [carts, owners](const RecordedRequest &request) {
            std::vector<Line> &lines = carts->cartOf(ownerOf(*owners, request));
            lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line &l) { return l.checked; }), lines.end());
        });
}
