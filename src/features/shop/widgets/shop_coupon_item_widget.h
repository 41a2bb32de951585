#pragma once
#include "common/basewidget/copied_bubble.h"
#include "common/models/coupon_model.h"

#include <QWidget>

class CustomAssetImageWidget;
class QLabel;
class QToolButton;

// One coupon of a shop's carousel: its kind, headline and minimum purchase on one half,
// the code (with a copy button) and the last day on the other.
class ShopCouponItem final : public QWidget
{
    Q_OBJECT
public:
    explicit ShopCouponItem(const Coupons &coupon, QWidget *parent = nullptr);

    // "free_delivery"; the percentage as a decimal ("10.0"), " % " and "off"; or the
    // amount as money, a blank and "OFF".
    static QString headlineText(const Coupons &coupon);
    // The icon by the coupon's kind.
    static QString iconPath(const Coupons &coupon);
    // A percentage as a decimal fixed to the shop's decimals: 10 gives "10.0" with the
    // default one decimal.
    static QString decimalText(const Money &value);

    QLabel *headline() const { return m_headline; }
    QLabel *kindLine() const { return m_kind; }
    QLabel *minimumLine() const { return m_minimum; }
    QLabel *codeLabel() const { return m_code; }
    // None when the coupon has no readable last day.
    QLabel *expiryLine() const { return m_expiry; }
    QToolButton *copyButton() const { return m_copy; }
    CopiedBubble *copiedTip() const { return m_tip; }

    // Puts the code ("" without one) on the clipboard and says "copied".
    void copyCode();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The headline and the minimum purchase, as amounts are written now.
    void rewriteAmounts();
    void applyStyle();
    void placeOverlays();

    Coupons m_coupon;
    CustomAssetImageWidget *m_icon;
    QLabel *m_headline;
    QLabel *m_kind;
    QLabel *m_minimum;
    QWidget *m_codeBox;
    QLabel *m_codeTag;
    QLabel *m_code;
    QLabel *m_expiry = nullptr;
    QToolButton *m_copy;
    CopiedBubble *m_tip;
};
