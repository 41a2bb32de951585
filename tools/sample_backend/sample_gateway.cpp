// The sample shop's payment gateway, so that a gateway payment runs end to end without
// an outside service. It listens on a port of its own (another origin than the shop's,
// as a real gateway is): "/api/v1/digital-payment" (an order) and "/api/v1/add-to-fund"
// (a wallet top-up) open a payment there and answer its page as "redirect_link". The
// page, in the request's language, carries the shop's return addresses in its query,
// as gateways do, and offers "Pay", "Decline" and "Cancel"; each answers 302 to the
// shop's small return pages: <base>/payment-success ("new_user=1" when a guest's order
// made an account), <base>/payment-fail and <base>/payment-cancel. Paying places the
// order as the other placements do (SampleShop::placeGatewayOrder), or puts the top-up
// into the wallet with the bonus of the shop's add-fund offer for that amount (one
// "add_fund" entry of its history, the bonus as its "admin_bonus"). A top-up outside the
// configuration's limits answers 202 with them. A payment can be paid, declined or
// cancelled once.
#include "fake_backend.h"
#include "core/money/price_converter.h"
#include "sample_modules.h"
#include "sample_requests.h"
#include "sample_shop.h"

#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <cmath>
#include <map>
#include <memory>

using SampleRequests::member;

using Json = nlohmann::ordered_json;

namespace {

// The top-up's limits when the configuration names none, in the shop's own currency.
constexpr double kMinimumTopUp = 10;
constexpr double kMaximumTopUp = 5000;

struct Payment
{
    enum class Kind { order, topUp };
    Kind kind = Kind::order;
    // The request that opened it: who pays (token or guest id) and, for an order, what.
    RecordedRequest request;
    bool arabic = false;
    double amount = 0; // in the shop's own currency
    bool newUser = false;
    bool open = true;
    std::string method; // a top-up's gateway
};

using Payments = std::map<std::string, Payment>;

std::string text(const Json &body, const char *key)
{
    return body.contains(key) && member(body, key).is_string() ? member(body, key).get<std::string>() : std::string();
}

FakeResponse refused(const RecordedRequest &request, const char *code, const char *english, const char *arabicText,
                     int status)
{
    const bool arabic = request.header("lang") == "ar";
    return FakeResponse::json(
        Json{{"errors", Json::array({Json{{"code", code}, {"message", arabic ? arabicText : english}}})}}, status);
}

bool offered(const SampleShop &shop, const std::string &method)
{
    const Json config = shop.json(QStringLiteral("api/v1/config.json"));
    for (const Json &gateway : config.value("payment_methods", Json::array()))
        if (gateway.value("key_name", std::string()) == method)
            return true;
    return false;
}

// The exchange rate of a currency of the configuration (1 for the shop's own, or one
// it does not list).
// The configuration's limit of a top-up ("minimum_add_fund_amount", ...), or `fallback`.
double topUpLimit(const SampleShop &shop, const char *key, double fallback)
{
    const Json config = shop.json(QStringLiteral("api/v1/config.json"));
    return config.contains(key) && member(config, key).is_number() ? member(config, key).get<double>() : fallback;
}

double exchangeRate(const SampleShop &shop, const std::string &code)
{
    const Json config = shop.json(QStringLiteral("api/v1/config.json"));
    for (const Json &currency : config.value("currency_list", Json::array())) {
        if (currency.value("code", std::string()) == code) {
            const double rate = SampleRequests::numberOf(member(currency, "exchange_rate"));
            return rate > 0 ? rate : 1;
        }
    }
    return 1;
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The gateway's mark: a card with a gold chip and a check, ours alone.
const char *kLogo =
    "<svg width='56' height='56' viewBox='0 0 56 56' aria-hidden='true'>"
    "<rect x='2' y='8' width='52' height='40' rx='9' fill='#1B5B70'/>"
    "<rect x='2' y='17' width='52' height='7' fill='#102D40'/>"
    "<rect x='9' y='30' width='12' height='9' rx='2' fill='#C9AE53'/>"
    "<circle cx='41' cy='36' r='8' fill='#C9AE53'/>"
    "<path d='M37 36l3 3l5-6' fill='none' stroke='#fff' stroke-width='2.4' stroke-linecap='round' "
    "stroke-linejoin='round'/></svg>";

QByteArray page(const QString &title, const QString &body, bool arabic)
{
    const QString html =
        QStringLiteral(
            "<!doctype html><html lang='%1' dir='%2'><head><meta charset='utf-8'>"
            "<meta name='viewport' content='width=device-width, initial-scale=1'><title>%3</title><style>"
            "body{margin:0;background:#EEF3F5;font-family:'Cairo','Noto Sans','Noto Sans Arabic',sans-serif;color:#102D40}"
            "main{max-width:420px;margin:24px auto;padding:24px;background:#fff;border-radius:16px;"
            "box-shadow:0 4px 18px rgba(16,45,64,.12)}"
            "header{display:flex;align-items:center;gap:12px}h1{font-size:22px;margin:0}"
            ".note{color:#648475;font-size:13px;margin:4px 0 0}"
            ".amount{margin:22px 0;padding:16px;border-radius:12px;background:#F5F9FA;display:flex;"
            "justify-content:space-between;align-items:center;flex-wrap:wrap;gap:8px}"
            ".amount strong{font-size:24px;direction:ltr}"
            ".card{border:1px solid #D5E1E5;border-radius:10px;padding:12px;margin-bottom:18px;font-size:14px}"
            ".card b{direction:ltr;unicode-bidi:isolate}"
            "button{width:100%;font:inherit;font-size:16px;padding:12px;border-radius:10px;margin-top:10px;cursor:pointer}"
            ".pay{background:#1B5B70;color:#fff;border:0}.decline{background:#fff;color:#B3261E;border:1px solid #B3261E}"
            ".cancel{background:none;border:0;color:#1B5B70;text-decoration:underline}"
            "</style></head><body><main>%4</main></body></html>")
            .arg(arabic ? QStringLiteral("ar") : QStringLiteral("en"),
                 arabic ? QStringLiteral("rtl") : QStringLiteral("ltr"), htmlEscaped(title), body);
    return html.toUtf8();
}

QString says(bool arabic, const char *english, const char *arabicText)
{
    return QString::fromUtf8(arabic ? arabicText : english);
}

// The amount as the program shows it: the shop's currency on its side, cents, thousands
// grouped. The page writes it left to right; the symbol is an isolate of its own, so that
// digits after a symbol in Arabic letters stay on its right.
QString amountText(const SampleShop::ShownCurrency &currency, double amount)
{
    const QString number = PriceConverter::groupThousands(PriceConverter::fixedText(Money::fromDouble(amount), 2));
    const QString symbol = QStringLiteral("<bdi>%1</bdi>").arg(htmlEscaped(currency.symbol));
    return currency.left ? symbol + number : number + symbol;
}

QByteArray checkoutPage(const std::string &id, const Payment &payment, const SampleShop::ShownCurrency &currency)
{
    const bool ar = payment.arabic;
    const QString title = says(ar, "Qorvel Pay", "بوابة قورفل للدفع");
    const QString what = payment.kind == Payment::Kind::order ? says(ar, "Order at the Qorvel sample shop", "طلب من متجر قورفل التجريبي")
                                                              : says(ar, "Top-up of your Qorvel wallet", "شحن محفظتك في قورفل");
    const QString session = QStringLiteral("<input type='hidden' name='session' value='%1'>")
                                .arg(htmlEscaped(QString::fromStdString(id)));
    const QString body =
        QStringLiteral("<header>%1<div><h1>%2</h1><p class='note'>%3</p></div></header>"
                       "<div class='amount'><span>%4</span><strong id='amount'>%5</strong></div>"
                       "<div class='card'>%6 <b>4242 4242 4242 4242</b></div>"
                       "<form method='post' action='/pay'>%7<button id='pay' class='pay'>%8</button></form>"
                       "<form method='post' action='/decline'>%7<button id='decline' class='decline'>%9</button></form>"
                       "<form method='post' action='/cancel'>%7<button id='cancel' class='cancel'>%10</button></form>")
            .arg(QString::fromLatin1(kLogo), title,
                 says(ar, "A sample gateway: no real money moves here.", "بوابة تجريبية: لا تنتقل هنا أي أموال حقيقية."),
                 htmlEscaped(what), amountText(currency, payment.amount),
                 says(ar, "Sample card", "بطاقة تجريبية"), session, says(ar, "Pay", "ادفع"),
                 says(ar, "Decline", "ارفض"), says(ar, "Cancel and go back to the shop", "ألغِ وعُد إلى المتجر"));
    return page(title, body, ar);
}

QByteArray endedPage(bool arabic)
{
    return page(says(arabic, "Qorvel Pay", "بوابة قورفل للدفع"),
                QStringLiteral("<header>%1<div><h1>%2</h1><p class='note'>%3</p></div></header>")
                    .arg(QString::fromLatin1(kLogo), says(arabic, "This payment has ended", "انتهت عملية الدفع هذه"),
                         says(arabic, "Go back to the shop to start again.", "عُد إلى المتجر لتبدأ من جديد.")),
                arabic);
}

// The shop's return page, which the program closes its window on (a browser shows it).
QByteArray returnPage(const char *english, const char *arabicText)
{
    return page(QStringLiteral("Qorvel"),
                QStringLiteral("<h1>%1</h1><p class='note'>%2</p>")
                    .arg(QString::fromUtf8(english), QString::fromUtf8(arabicText)),
                false);
}

QString returnAddress(const SampleShop &shop, const char *path, const char *flag)
{
    return shop.baseUrl() + QString::fromLatin1(path) + QStringLiteral("?flag=") + QString::fromLatin1(flag);
}

// The gateway's page for a payment: the shop's three return addresses in its query.
QString linkTo(const FakeBackend &gateway, const SampleShop &shop, const std::string &id, bool arabic)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("session"), QString::fromStdString(id));
    query.addQueryItem(QStringLiteral("lang"), arabic ? QStringLiteral("ar") : QStringLiteral("en"));
    query.addQueryItem(QStringLiteral("success_url"), shop.baseUrl() + QStringLiteral("/payment-success"));
    query.addQueryItem(QStringLiteral("fail_url"), shop.baseUrl() + QStringLiteral("/payment-fail"));
    query.addQueryItem(QStringLiteral("cancel_url"), shop.baseUrl() + QStringLiteral("/payment-cancel"));
    return gateway.baseUrl() + QStringLiteral("/checkout?") + query.toString(QUrl::FullyEncoded);
}

std::string newPaymentId()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(20).toStdString();
}

// The payment a form of the page names, while it is open.
Payment *openPayment(Payments &payments, const RecordedRequest &request)
{
    const QUrlQuery form(QString::fromUtf8(request.body));
    const auto found = payments.find(form.queryItemValue(QStringLiteral("session")).toStdString());
    return found != payments.end() && found->second.open ? &found->second : nullptr;
}

} // namespace

void registerGateway(FakeBackend &backend, SampleShop &shop)
{
    // Lives as long as the shop's own server; not as its child, whose listening sockets
    // the server takes for its own.
    auto *gateway = new FakeBackend(QString());
    QObject::connect(&backend, &QObject::destroyed, [gateway] { delete gateway; });
    if (!gateway->start())
        qWarning("sample gateway: no port to listen on");
    auto payments = std::make_shared<Payments>();
    SampleShop *owner = &shop;

    backend.on("POST", QStringLiteral("/api/v1/digital-payment"), [owner, gateway, payments](const RecordedRequest &request) {
        const Json body = request.json();
        if (!offered(*owner, text(body, "payment_method")))
            return refused(request, "payment_method", "This payment method is not available",
                           "طريقة الدفع هذه غير متاحة", 400);
        // Whatever would keep the order from being placed is said now, before the
        // shopper pays.
        const auto [status, checked] = owner->placeGatewayOrder(request, true);
        if (status != 200) {
            FakeResponse answer = FakeResponse::json(checked, status);
            return answer;
        }
        Payment payment;
        payment.request = request;
        payment.arabic = request.header("lang") == "ar";
        payment.amount = SampleRequests::numberOf(member(checked, "order_amount"));
        const bool guest = body.contains("is_guest") && member(body, "is_guest").is_boolean() && member(body, "is_guest").get<bool>();
        payment.newUser = guest && text(body, "is_check_create_account") == "1" && text(body, "password").size() >= 8;
        const std::string id = newPaymentId();
        (*payments)[id] = payment;
        return FakeResponse::json(Json{{"redirect_link", linkTo(*gateway, *owner, id, payment.arabic).toStdString()}});
    });

    backend.on("POST", QStringLiteral("/api/v1/add-to-fund"), [owner, gateway, payments](const RecordedRequest &request) {
        const Json body = request.json();
        if (!owner->customerRecordOf(request).is_object())
            return refused(request, "auth", "Sign in to add money to your wallet", "سجّل الدخول لإضافة المال إلى محفظتك",
                           403);
        if (!offered(*owner, text(body, "payment_method")))
            return refused(request, "payment_method", "This payment method is not available",
                           "طريقة الدفع هذه غير متاحة", 400);
        // The amount typed, as a text or a number; nothing else (nor "nan") is one.
        const Json &sent = member(body, "amount");
        bool number = sent.is_number();
        const double typed = number ? sent.get<double>() : QString::fromStdString(text(body, "amount")).toDouble(&number);
        const double amount = number ? typed / exchangeRate(*owner, text(body, "current_currency_code")) : 0;
        const double minimum = topUpLimit(*owner, "minimum_add_fund_amount", kMinimumTopUp);
        const double maximum = topUpLimit(*owner, "maximum_add_fund_amount", kMaximumTopUp);
        if (!number || !std::isfinite(amount) || amount < minimum || amount > maximum)
            return FakeResponse::json(Json{{"minimum_amount", minimum}, {"maximum_amount", maximum}}, 202);
        Payment payment;
        payment.kind = Payment::Kind::topUp;
        payment.method = text(body, "payment_method");
        payment.request = request;
        payment.arabic = request.header("lang") == "ar";
        payment.amount = SampleRequests::cents(amount);
        const std::string id = newPaymentId();
        (*payments)[id] = payment;
        return FakeResponse::json(Json{{"redirect_link", linkTo(*gateway, *owner, id, payment.arabic).toStdString()}});
    });

    gateway->on("GET", QStringLiteral("/checkout"), [owner, payments](const RecordedRequest &request) {
        const auto found = payments->find(request.queryValue(QStringLiteral("session")).toStdString());
        if (found == payments->end() || !found->second.open)
            return FakeResponse::text(endedPage(request.queryValue(QStringLiteral("lang")) == QLatin1String("ar")), 404,
                                      "text/html; charset=utf-8");
        return FakeResponse::text(checkoutPage(found->first, found->second, owner->shownCurrency()), 200, "text/html; charset=utf-8");
    });

    gateway->on("POST", QStringLiteral("/pay"), [owner, payments](const RecordedRequest &request) {
        Payment *payment = openPayment(*payments, request);
        if (!payment)
            return FakeResponse::text(endedPage(false), 404, "text/html; charset=utf-8");
        payment->open = false;
        if (payment->kind == Payment::Kind::topUp) {
            // The shop's add-fund offer for this amount comes on top, in the same entry.
            const double bonus =
                owner->topUpBonus(Money::fromDouble(payment->amount)).rounded(2).exactText().toDouble();
            const bool credited = owner->creditWallet(payment->request, payment->amount + bonus);
            if (credited)
                owner->recordWalletEntry(payment->request, {"add_fund", payment->amount, 0, bonus, payment->method, std::string(), std::nullopt});
            return FakeResponse::redirect(credited ? returnAddress(*owner, "/payment-success", "success")
                                                   : returnAddress(*owner, "/payment-fail", "fail"));
        }
        const auto [status, answer] = owner->placeGatewayOrder(payment->request, false);
        if (status != 200)
            return FakeResponse::redirect(returnAddress(*owner, "/payment-fail", "fail"));
        QString success = returnAddress(*owner, "/payment-success", "success");
        if (payment->newUser && answer.value("new_user", false))
            success += QStringLiteral("&new_user=1");
        return FakeResponse::redirect(success);
    });

    gateway->on("POST", QStringLiteral("/decline"), [owner, payments](const RecordedRequest &request) {
        Payment *payment = openPayment(*payments, request);
        if (!payment)
            return FakeResponse::text(endedPage(false), 404, "text/html; charset=utf-8");
        payment->open = false;
        return FakeResponse::redirect(returnAddress(*owner, "/payment-fail", "fail"));
    });

    gateway->on("POST", QStringLiteral("/cancel"), [owner, payments](const RecordedRequest &request) {
        Payment *payment = openPayment(*payments, request);
        if (!payment)
            return FakeResponse::text(endedPage(false), 404, "text/html; charset=utf-8");
        payment->open = false;
        return FakeResponse::redirect(returnAddress(*owner, "/payment-cancel", "cancel"));
    });

    backend.on("GET", QStringLiteral("/payment-success"), [](const RecordedRequest &) {
        return FakeResponse::text(returnPage("Payment received. You can close this window.",
                                             "تم استلام الدفعة. يمكنك إغلاق هذه النافذة."),
                                  200, "text/html; charset=utf-8");
    });
    backend.on("GET", QStringLiteral("/payment-fail"), [](const RecordedRequest &) {
        return FakeResponse::text(returnPage("The payment did not go through.", "لم تتم عملية الدفع."), 200,
                                  "text/html; charset=utf-8");
    });
    backend.on("GET", QStringLiteral("/payment-cancel"), [](const RecordedRequest &) {
        return FakeResponse::text(returnPage("The payment was cancelled.", "أُلغيت عملية الدفع."), 200,
                                  "text/html; charset=utf-8");
    });
}
