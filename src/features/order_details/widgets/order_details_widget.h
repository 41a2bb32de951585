#pragma once
#include "common/models/order_details_model.h"
#include "features/order_details/domain/services/order_line_rules.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

#include <functional>

class CustomButton;
class ElidedLabel;
class Navigator;
class ChangeNotifier;
class OrderDetailsController;
class QLabel;
class ReviewReplyWidget;
class SpinnerWidget;

// A small action of an order line: its label (with a star for the review) on a faint
// primary box; a spinner in the label's place while its work runs, when taps do nothing.
class OrderLineButton final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit OrderLineButton(const QString &icon = {}, QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_loading = false;
    SpinnerWidget *m_spinner;
};

// One line of an order on its page: the product's picture and name, its price with the
// tax, the quantity, the variant, a corner tag for a discount, and the line's own
// actions as OrderLineRules decide them: download its file, write a review, ask for a
// refund or see the refund's state; under a delivered line, the customer's review and
// the seller's reply. It keeps nothing of its own and follows the controllers it reads.
//
// The refund buttons look the line's quote up first and open their page on a 200,
// over the order's page and only while it is still open; while any lookup runs they
// spin and take no tap, so a double click asks once and opens one page.
class OrderDetailsWidget final : public QWidget
{
    Q_OBJECT
public:
    struct Params
    {
        OrderDetailsModel line;
        QString orderType;
        QString orderId;
        QString paymentStatus;
        // Run once a review of the line has gone in.
        std::function<void()> callback;
        qint64 temporaryClose = 0;
        int index = 0;
    };

    explicit OrderDetailsWidget(Params params, QWidget *parent = nullptr);

    const OrderDetailsModel &line() const { return m_params.line; }
    OrderLineParts parts() const { return m_parts; }
    QLabel *priceLabel() const { return m_price; }
    QLabel *discountTag() const { return m_tag; }
    ElidedLabel *nameLabel() const { return m_name; }
    QLabel *variantLabel() const { return m_variant; }
    CustomButton *downloadButton() const { return m_download; }
    OrderLineButton *reviewButton() const { return m_review; }
    OrderLineButton *refundRequestButton() const { return m_refundRequest; }
    OrderLineButton *refundStatusButton() const { return m_refundStatus; }
    ReviewReplyWidget *reviewPanel() const { return m_panel; }

    // The buttons' taps.
    void download();
    void writeReview();
    void askRefund();
    void showRefund();

    // When the review dialog of a line closes, an open panel that lost its line's
    // review to the dialog's load reads it again.
    static void readOpenPanelAgain();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    OrderLineContext context() const;
    // The page of `navigator` this card stands on.
    QWidget *pageOf(Navigator *navigator) const;
    void refresh();
    void retranslate();
    // The price with its tax and the discount tag, as amounts are written now.
    void rewriteAmounts();
    void placeTag();

    Params m_params;
    QPointer<OrderDetailsController> m_details;
    // The run's orders and refunds (OrderFeature::run(), RefundFeature::run()).
    QPointer<ChangeNotifier> m_orders;
    QPointer<ChangeNotifier> m_refunds;
    OrderLineParts m_parts;
    ElidedLabel *m_name;
    QLabel *m_price;
    QLabel *m_qty;
    QLabel *m_variant = nullptr;
    QLabel *m_tag = nullptr;
    CustomButton *m_download;
    OrderLineButton *m_review;
    OrderLineButton *m_refundRequest;
    OrderLineButton *m_refundStatus;
    QWidget *m_actionRow;
    ReviewReplyWidget *m_panel = nullptr;
    bool m_tagStyled = false;
    bool m_tagRightToLeft = false;
};
