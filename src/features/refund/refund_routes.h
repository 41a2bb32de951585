#pragma once
#include "features/order_details/domain/models/order_details_model.h"

#include <QString>
#include <QtGlobal>

class RouteTable;

namespace RefundRoutes {
// The page that asks for a line's refund (a page, whatever its name says).
inline const QString request = QStringLiteral("RefundBottomSheet");
// The page of a line's refund request: its status, amounts, reason, pictures and log.
inline const QString details = QStringLiteral("RefundDetailsWidget");
} // namespace RefundRoutes

// The line whose refund is asked for (its own id) and its order's id.
struct RefundRequestArgs
{
    qint64 orderLineId = 0;
    QString orderId;
};

// The line whose refund is shown (its own id) and the line itself (its order's id and
// its date).
struct RefundDetailsArgs
{
    qint64 orderLineId = 0;
    OrderDetailsModel line;
};

void registerRefundRoutes(RouteTable &table);
