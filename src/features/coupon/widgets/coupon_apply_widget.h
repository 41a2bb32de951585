#pragma once
#include <QPointer>
#include <QWidget>

class CouponController;
class CustomAssetImageWidget;
class QLabel;
class QToolButton;

// The checkout's coupon row. Without a coupon: "add_coupon" and "add_more", and a tap
// opens the coupon sheet. With one: its code, the discount taken off, and a clear
// button that removes it.
class CouponApplyWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CouponApplyWidget(QWidget *parent = nullptr);

    // True while a coupon with a discount above 0 is applied.
    bool showsCoupon() const;
    QLabel *addCouponLabel() const { return m_add; }
    QLabel *addMoreLabel() const { return m_addMore; }
    QLabel *codeLabel() const { return m_code; }
    QLabel *discountLabel() const { return m_discount; }
    QToolButton *removeButton() const { return m_remove; }

    // The tap on the row without a coupon: the coupon sheet.
    void openSheet();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void applyStyle();

    QPointer<CouponController> m_coupons;
    QWidget *m_empty;
    QWidget *m_applied;
    QLabel *m_add;
    QLabel *m_addMore;
    CustomAssetImageWidget *m_picture;
    QLabel *m_code;
    QLabel *m_discount;
    QToolButton *m_remove;
};
