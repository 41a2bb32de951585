#pragma once
#include "common/basewidget/copied_bubble.h"
#include "common/models/coupon_model.h"

#include <QWidget>
#include <functional>

class CustomAssetImageWidget;
class QLabel;
class QToolButton;

// A coupon drawn as a ticket: its picture, headline and shop on the narrow part, the
// code, last day and minimum purchase on the wide one, between them a dotted line with
// a round notch at each end; a copy button in the top corner puts the code on the
// clipboard (and hands it to `onCopied`, the checkout's code field).
class CouponItemWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnCopied = std::function<void(const QString &code)>;

    CouponItemWidget(const Coupons &coupon, bool fromCheckout, OnCopied onCopied = {}, QWidget *parent = nullptr);

    // The picture by the coupon's kind.
    static QString iconPath(const Coupons &coupon);
    // "free_delivery"; a percentage as its decimal number ("10.0"), " % " and "off"; or
    // the amount as money.
    static QString headlineText(const Coupons &coupon);
    // The shop's name for a seller's coupon; "on_all_shop" for seller 0; else the
    // in-house shop's name.
    static QString shopText(const Coupons &coupon);
    // "valid_till" and the last day (dd-MM-yyyy); empty for a missing or unreadable date.
    static QString expiryText(const Coupons &coupon);
    // "available_from" and the minimum purchase as money.
    static QString minimumText(const Coupons &coupon);

    const Coupons &coupon() const { return m_coupon; }
    bool fromCheckout() const { return m_fromCheckout; }
    CustomAssetImageWidget *picture() const { return m_icon; }
    QLabel *headline() const { return m_headline; }
    QLabel *shopLine() const { return m_shop; }
    QLabel *codeLabel() const { return m_code; }
    // None when the coupon has no readable last day.
    QLabel *expiryLine() const { return m_expiry; }
    QLabel *minimumLine() const { return m_minimum; }
    QToolButton *copyButton() const { return m_copy; }
    CopiedBubble *copiedTip() const { return m_tip; }

    // The copy button's tap: "copied" under the button, the code to `onCopied` (when
    // the coupon has one), and the code ("" without one) on the clipboard.
    void copyCode();

    // The x of the dotted line between the parts, from the leading edge.
    qreal dividerOffset() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void retranslate();
    // The headline (an amount coupon's) and the minimum, in the currency shown.
    void rewriteAmounts();
    void placeOverlays();
    QRectF ticketRect() const;

    Coupons m_coupon;
    bool m_fromCheckout;
    OnCopied m_onCopied;
    CustomAssetImageWidget *m_icon;
    QLabel *m_headline;
    QLabel *m_shop;
    QWidget *m_codeBox;
    QLabel *m_code;
    QLabel *m_expiry = nullptr;
    QLabel *m_minimum;
    QToolButton *m_copy;
    CopiedBubble *m_tip;
};
