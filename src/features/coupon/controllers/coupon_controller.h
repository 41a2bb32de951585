#pragma once
#include "common/models/coupon_model.h"
#include "features/coupon/coupon_routes.h"
#include "features/coupon/domain/services/coupon_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/money.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The coupons for the run: the applied coupon (a code and the discount the backend
// answered for it; no discount or 0 is no coupon), the customer's coupon list, the
// coupons the checkout offers, and the page last loaded (the coupon screen's or a
// shop's) with the coupon a shop's carousel shows.
//
// Applying, removing and clearing follow each other: the latest wins, and an answer to
// an apply that something later overtook changes and says nothing. A page answered for
// an earlier request than the latest one is dropped, so one shop's coupons never show
// under another.
class CouponController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CouponController(std::shared_ptr<CouponServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     QObject *parent = nullptr);

    std::optional<Money> discount;
    QString couponCode;
    std::optional<std::vector<Coupons>> couponList;
    std::optional<CouponItemModel> couponItemModel;
    std::optional<std::vector<Coupons>> availableCouponList;
    int currentIndex = 0;

    // True while a discount above 0 is applied.
    bool hasDiscount() const { return discount && discount->sign() > 0; }
    // What an order sends for the applied coupon.
    CouponPair pairToSend() const { return CouponPair::of(discount, couponCode); }

    // Shows no coupon at once, then the code's discount when the backend accepts it.
    QCoro::Task<void> applyCoupon(QString code);
    void removeCoupon();
    // The discount goes without a redraw; the code stays (nothing reads it without one).
    void clearDiscount();
    // The coupon screen's list; a failure keeps the list shown and says nothing.
    QCoro::Task<void> getCouponList();
    // The checkout's offer, emptied first; a failure leaves it empty and says nothing.
    QCoro::Task<void> getAvailableCouponList();

    // A new page starts the carousel at its first coupon; a failure keeps the page.
    QCoro::Task<void> getSellerWiseCouponList(qint64 sellerId);
    void setCurrentIndex(int index);
    // Another shop opens: its coupons are not known yet, and answers under way are
    // for the shop before. Does not notify.
    void clearSellerCoupons();

    // A sign-in ended: the coupon applied and the lists were the person's who left;
    // answers still on their way are theirs too.
    void forgetSignedOutPersonsData();

private:
    std::shared_ptr<CouponServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_applies;
    RequestGeneration m_lists;
    RequestGeneration m_availableLoads;
    RequestGeneration m_sellerLoads;
};
