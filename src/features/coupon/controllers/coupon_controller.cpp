#include "features/coupon/controllers/coupon_controller.h"

#include "common/basewidget/message_sink.h"
#include "helper/api_checker.h"

#include <QPointer>

CouponController::CouponController(std::shared_ptr<CouponServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

QCoro::Task<void> CouponController::getSellerWiseCouponList(qint64 sellerId)
{
    QPointer<CouponController> self(this);
    const quint64 ticket = m_sellerLoads.start();
    ApiResponse response = co_await m_service->getSellerCouponList(sellerId);
    if (!self || !m_sellerLoads.isCurrent(ticket))
        co_return;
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
    m_sellerLoads.start();
    couponItemModel.reset();
    currentIndex = 0;
}
