#pragma once
#include "common/models/review_model.h"
#include "common/models/reviewed_order_line.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class RouteTable;

namespace ReviewRoutes {
inline const QString reviewScreen = QStringLiteral("ReviewScreen");
}

// The reviews the full list shows, in their order.
struct ReviewScreenArgs
{
    std::vector<ReviewModel> reviews;
};

void registerReviewRoutes(RouteTable &table);

// The review views other pages show, made by the review feature.
namespace ReviewViews {
// The dialog that reviews an ordered line (a ReviewDialog over the run's reviews);
// `lines` are the order's lines it reads, `callback` runs once the review is sent.
QWidget *orderLineDialog(QString productId, std::function<void()> callback, ReviewedOrderLine line,
                         QString orderType, QString orderId, OrderLinesSource *lines, QWidget *parent = nullptr);
} // namespace ReviewViews

// What other features read of the run's reviews and ask of them, done by the review
// feature. Without reviews in the run: nothing loading, no review, nothing loaded.
namespace ReviewFeature {
// The run's reviews; it tells every change of what it holds.
ChangeNotifier *run();
bool isLoading();
// The review of one ordered line, the last one asked for, and whose it is.
const std::optional<ReviewModel> &orderWiseReview();
bool holdsOrderWiseReviewOf(const QString &productId, const QString &orderId);
QCoro::Task<bool> loadOrderWiseReview(QString productId, QString orderId, bool showLoading = false);
// Forgets what a review being written held (its pictures, rating and text).
void removeData();
} // namespace ReviewFeature
