#pragma once
#include "common/models/product.h"
#include "helper/money.h"

#include <QObject>
#include <QCoro/QCoroTask>

// The order line a review is written for, as its summary card shows it.
struct ReviewedOrderLine
{
    Money price;
    Money tax;
    Money discount;
    qint64 qty = 0;
    std::optional<QString> variant;
    std::optional<Product> product; // the order's "product_details"
};

// The lines of the order the review dialog belongs to: whether they are loaded, and
// reloading them after a review went in. The order-details feature implements it with
// its controller.
class OrderLinesSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool linesLoaded() const = 0;
    virtual QCoro::Task<> reload(QString orderId) = 0;

Q_SIGNALS:
    void linesLoadedChanged();
};
