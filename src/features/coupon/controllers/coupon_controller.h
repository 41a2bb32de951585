#pragma once
#include "features/coupon/domain/models/coupon_model.h"
#include "features/coupon/domain/services/coupon_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>

class MessageSink;

// The coupons for the run: the page last loaded (a shop's coupons) and the coupon a
// shop's carousel shows. A page answered for an earlier request than the latest one
// is dropped, so one shop's coupons never show under another.
class CouponController final : public ChangeNotifier
{
    Q_OBJECT
public:
    CouponController(std::shared_ptr<CouponServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     QObject *parent = nullptr);

    std::optional<CouponItemModel> couponItemModel;
    int currentIndex = 0;

    // A new page starts the carousel at its first coupon; a failure keeps the page.
    QCoro::Task<void> getSellerWiseCouponList(qint64 sellerId);
    void setCurrentIndex(int index);
    // Another shop opens: its coupons are not known yet, and answers under way are
    // for the shop before. Does not notify.
    void clearSellerCoupons();

private:
    std::shared_ptr<CouponServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    RequestGeneration m_sellerLoads;
};
