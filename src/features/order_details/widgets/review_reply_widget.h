#pragma once
#include "common/models/order_details_model.h"

#include <QPointer>
#include <QWidget>

class HorizontalLoader;
class OrderDetailsController;
class QLabel;
class QToolButton;
class QVBoxLayout;
class ChangeNotifier;

// The "my review" panel under a delivered line: its header with an arrow, and while
// the line's panel is open, the customer's review of that product in that order with
// the seller's reply. Whether it is open is the line's own mark in the order details
// controller; what it shows is the review controller's order-wise review, and only
// while that review is this line's: another line's (a review dialog of another line
// loading meanwhile) shows the loading bar instead.
class ReviewReplyWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Content { closed, loading, none, review };

    ReviewReplyWidget(const OrderDetailsModel &line, int index, QWidget *parent = nullptr);

    Content content() const { return m_content; }
    bool isOpen() const;
    QToolButton *arrow() const { return m_arrow; }
    // The panel's body as last drawn (none while closed).
    QWidget *body() const { return m_body; }
    HorizontalLoader *loader() const { return m_loader; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *ratingLabel() const { return m_rating; }
    QWidget *replyBlock() const { return m_reply; }

    // The arrow's tap: this panel opens (every other closes) or closes, and the review
    // is read again either way.
    void toggle();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void clearBody();
    // The line as the controller holds it now (its open mark); the one given otherwise.
    OrderDetailsModel currentLine() const;
    QString productId() const;
    QString orderId() const;

    OrderDetailsModel m_line;
    int m_index;
    QPointer<OrderDetailsController> m_details;
    QPointer<ChangeNotifier> m_reviews; // ReviewFeature::run()
    Content m_content = Content::closed;
    QString m_drawnKey;
    QLabel *m_title;
    QToolButton *m_arrow;
    QVBoxLayout *m_bodyColumn;
    QWidget *m_body = nullptr;
    HorizontalLoader *m_loader = nullptr;
    QLabel *m_date = nullptr;
    QLabel *m_rating = nullptr;
    QWidget *m_reply = nullptr;
};
