#pragma once
#include "common/models/order_details_model.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtGlobal>
#include <functional>

class QObject;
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

// What other features read of the run's refunds and ask of them, done by the refund
// feature. Without refunds in the run: nothing loading, no quote.
namespace RefundFeature {
// The run's refunds; it tells every change of what they hold.
ChangeNotifier *run();
// A line's quote is loading; a request is being sent or a line's details are loading.
bool isQuoteLoading();
bool isLoading();
// `onChange` runs, while `receiver` lives, as the quote's loading flag rises and falls.
void onQuoteLoadingChanged(QObject *receiver, std::function<void()> onChange);
// Looks the line's quote up; true when the shop answered it.
QCoro::Task<bool> loadQuote(qint64 orderLineId);
} // namespace RefundFeature
