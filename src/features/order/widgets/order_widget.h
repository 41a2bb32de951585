#pragma once
#include "common/models/order_model.h"

#include <QWidget>

class CustomImageWidget;
class ElidedLabel;
class QLabel;
struct ConfigModel;

// One order of the order list: the shop's picture (the marketplace's own icon for its
// own orders) with the number of lines at its outer top corner, "Order# id", the date,
// the amount and the status chip. A click opens the order's page.
class OrderWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPicture = 70;

    explicit OrderWidget(const Orders &order, const ConfigModel *config, QWidget *parent = nullptr);
    // A card without its order yet: the order list makes them ahead, while the event
    // loop is idle, and gives each its order when a page comes (setOrder).
    explicit OrderWidget(QWidget *parent = nullptr);
    // Takes the order and draws it (holdOrder, then drawOrder).
    void setOrder(const Orders &order, const ConfigModel *config);
    // Takes the order without drawing it yet: a card of a page that joins the list and
    // shows over the next turns of the event loop is drawn as it shows.
    void holdOrder(const Orders &order, const ConfigModel *config);
    // Draws the order held (its picture, texts and colours), once.
    void drawOrder();

    const Orders &order() const { return m_order; }
    // The picture the card shows: the configuration's "company_fav_icon" for an order of
    // the marketplace ("seller_is" "admin"), else the seller's shop logo; empty when
    // there is none (the placeholder shows).
    static QString pictureOf(const Orders &order, const ConfigModel *config);
    // The date as the card writes it; empty without a readable "created_at".
    static QString dateOf(const Orders &order);

    CustomImageWidget *picture() const { return m_picture; }
    ElidedLabel *titleLabel() const { return m_title; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *amountLabel() const { return m_amount; }
    QLabel *statusChip() const { return m_status; }
    QWidget *countBadge() const { return m_badge; }

    void open();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyStyle();
    void writeAmount();
    void retranslate();
    void placeBadge();

    Orders m_order;
    // The picture of the order held, until it is drawn.
    QString m_heldPicture;
    bool m_drawn = true;
    QWidget *m_pictureBox;
    CustomImageWidget *m_picture;
    QWidget *m_badge;
    ElidedLabel *m_title;
    QLabel *m_date;
    QLabel *m_amount;
    QLabel *m_status;
};
