#pragma once
#include "common/models/order_model.h"

#include <QWidget>

class QLabel;

// The outside delivery service that carries an order without a delivery man of the
// shop: its name and its tracking id.
class ShippingInfoWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit ShippingInfoWidget(const Orders &order, QWidget *parent = nullptr);

    QLabel *serviceLabel() const { return m_service; }
    QLabel *trackingLabel() const { return m_tracking; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    Orders m_order;
    QLabel *m_title;
    QLabel *m_service;
    QLabel *m_tracking;
};
