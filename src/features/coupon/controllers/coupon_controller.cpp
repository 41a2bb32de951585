/*
 * Keeps the applied coupon and the loaded coupon lists in step with the backend. Each kind of
 * request has its own generation counter: the request takes a ticket before it waits, and goes on
 * afterwards only if the controller still lives and the ticket is still the latest. Removing or
 * clearing takes a new ticket as well, which is how it overrules an answer under way. Results land
 * in the public fields before the listeners are told, so a listener reads the new state.
 */
#include "features/coupon/controllers/coupon_controller.h"

#include "helper/message_sink.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "core/money/price_converter.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QPointer>

CouponPair CouponPair::of(const std::optional<Money> &discount, const QString &code)
{
    // None, 0 (and an amount below it, which no coupon gives) is no coupon.
    if (!discount || discount->sign() <= 0)
        return {QString(), QStringLiteral("0")};
    // Rounded first, then written out. A whole amount can come without a point, as 10 does in
    // "10"; the next step makes that "10.0", while "12.5" passes unchanged.
    QString text = PriceConverter::roundToDecimals(*discount, PriceConverter::decimals()).exactText();
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return {code, text};
}

CouponController::CouponController(std::shared_ptr<CouponServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<void> CouponController::applyCoupon(QString code)
{
    QPointer<CouponController> self(this);
    const quint64 ticket = m_applies.start();
    // A discount of 0 counts as no coupon, so an order sent during the wait carries none.
    // couponCode still holds the earlier code meanwhile, but pairToSend() leaves it out.
    discount = Money(0);
    notifyListeners();
    ApiResponse response = co_await m_service->get(code);
    // self is tested first, because the counter belongs to the controller and is gone with it.
    if (!self || !m_applies.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        couponCode = code;
        // An accepted code whose answer has no readable amount keeps the 0 set above.
        if (std::optional<Money> answered = JsonRead::optLenientMoney(response.body(), "coupon_discount"))
            discount = *answered;
        if (m_messages)
            m_messages->showSuccess(getTranslated("you_got") + QLatin1Char(' ') + PriceConverter::convertPrice(discount)
                                    + QLatin1Char(' ') + getTranslated("discount"));
    } else if (response.response && response.body().isString() && !response.response->isHtmlBody()
               && !response.body().toString().trimmed().isEmpty()) {
        // The backend refuses a code with a success status and its reason as the body
        // (a proxy's page or an empty body is no reason to show).
        if (m_messages)
            m_messages->showError(response.body().toString());
    } else if (m_messages) {
        ApiChecker::checkApi(*m_messages, response);
    }
    // Reached after a refusal too, with the discount still 0.
    notifyListeners();
}

void CouponController::removeCoupon()
{
    // The ticket itself is not needed: starting one outdates an apply still waiting, which could
    // otherwise bring the coupon back after its removal.
    m_applies.start();
    discount.reset();
    couponCode.clear();
    notifyListeners();
}

void CouponController::clearDiscount()
{
    // Outdates a waiting apply, as in removeCoupon(), but tells no listener.
    m_applies.start();
    discount.reset();
}

QCoro::Task<void> CouponController::getCouponList()
{
    QPointer<CouponController> self(this);
    const quint64 ticket = m_lists.start();
    ApiResponse response = co_await m_service->getList();
    if (!self || !m_lists.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        // A body that cannot be read as a page leaves the list and the page as they were; the
        // listeners are told all the same.
        if (std::optional<CouponItemModel> page = readRecord<CouponItemModel>(response.body())) {
            // Copied out before the page is moved from below. A page without coupons gives an
            // empty list, which differs from the missing value that stands for no list loaded.
            couponList = page->coupons.value_or(std::vector<Coupons>());
            // The shared page: a shop's carousel starts again at its first coupon.
            couponItemModel = std::move(page);
            currentIndex = 0;
        }
    }
    notifyListeners();
}

QCoro::Task<void> CouponController::getAvailableCouponList()
{
    QPointer<CouponController> self(this);
    const quint64 ticket = m_availableLoads.start();
    // Emptied without telling the listeners, who hear of it only once the answer is in. It is an
    // empty list and not a missing one, so a failed load also ends with a list that has no
    // entries.
    availableCouponList = std::vector<Coupons>();
    ApiResponse response = co_await m_service->getAvailableCouponList();
    if (!self || !m_availableLoads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        if (std::optional<RecordList<Coupons>> list = readRecord<RecordList<Coupons>>(response.body()))
            availableCouponList = std::move(list->items);
    }
    notifyListeners();
}

QCoro::Task<void> CouponController::getSellerWiseCouponList(qint64 sellerId)
{
    QPointer<CouponController> self(this);
    const quint64 ticket = m_sellerLoads.start();
    ApiResponse response = co_await m_service->getSellerCouponList(sellerId);
    if (!self || !m_sellerLoads.isCurrent(ticket))
        co_return;
    // Unlike the two other loads, this one reports a failure to the user.
    if (!response.isOk()) {
        if (m_messages)
            ApiChecker::checkApi(*m_messages, response);
    } else if (std::optional<CouponItemModel> page = readRecord<CouponItemModel>(response.body())) {
        couponItemModel = std::move(page);
        // The index of the page before could point past this page's end.
        currentIndex = 0;
    }
    notifyListeners();
}

void CouponController::setCurrentIndex(int index)
{
    currentIndex = index;
    notifyListeners();
}

void CouponController::clearSellerCoupons()
{
    // Without this, a load begun for the shop before could fill the page again after it was
    // cleared.
    m_sellerLoads.start();
    couponItemModel.reset();
    currentIndex = 0;
}

void CouponController::forgetSignedOutPersonsData()
{
    // All four counters move on, one for each kind of request. Leaving one out would let a late
    // answer write the former person's coupons back into the cleared fields; a new kind of request
    // needs its counter here too.
    m_applies.start();
    m_lists.start();
    m_availableLoads.start();
    m_sellerLoads.start();
    discount.reset();
    couponCode.clear();
    couponList.reset();
    availableCouponList.reset();
    couponItemModel.reset();
    currentIndex = 0;
    notifyListeners();
}

#include "moc_coupon_controller.cpp"
