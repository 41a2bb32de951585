#pragma once
#include "common/models/reviewed_order_line.h"

#include <QWidget>

class QLabel;

// The read-only summary of the order line under review: picture, name, price with tax,
// quantity, variant, and a discount tag when there is one.
class OrderDetails : public QWidget
{
    Q_OBJECT
public:
    explicit OrderDetails(const ReviewedOrderLine &line, QWidget *parent = nullptr);

    QLabel *variantLabel() const { return m_variant; }
    QLabel *discountTag() const { return m_discount; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeDiscount();

    QLabel *m_name;
    QLabel *m_variant = nullptr;
    QLabel *m_discount = nullptr;
};
