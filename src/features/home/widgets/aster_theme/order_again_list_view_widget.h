#pragma once
#include "common/models/order_model.h"
#include "helper/change_notifier.h"

#include <QPointer>
#include <QWidget>

class CustomButton;
class QLabel;
class QVBoxLayout;

// One delivered order the customer may buy again: when it came, up to three of its
// lines' pictures (and how many more there are), its number and total, and the button
// that puts its lines into the cart again (it shows while that runs).
class OrderAgainCard final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxThumbnails = 3;
    static constexpr int kThumbnail = 45;
    static constexpr int kStripHeight = 65;

    explicit OrderAgainCard(const Orders &order, QWidget *parent = nullptr);

    const Orders &order() const { return m_order; }
    QLabel *dateLabel() const { return m_date; }
    // None for an order without lines.
    QWidget *strip() const { return m_strip; }
    QList<QWidget *> thumbnails() const { return m_thumbnails; }
    // "+n more"; none for three lines or fewer.
    QLabel *moreLabel() const { return m_more; }
    QLabel *idLabel() const { return m_id; }
    QLabel *totalLabel() const { return m_total; }
    CustomButton *orderAgainButton() const { return m_button; }

    // The "+n more" text for `lines` lines; empty for three or fewer.
    static QString moreText(qsizetype lines);

    void orderAgain();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void retranslate();
    void refresh();
    // "Final total : $98.08" as amounts are written now.
    void writeTotal();

    Orders m_order;
    QPointer<ChangeNotifier> m_reorders;
    QLabel *m_delivered;
    QLabel *m_date;
    QWidget *m_strip = nullptr;
    QList<QWidget *> m_thumbnails;
    QLabel *m_more = nullptr;
    QLabel *m_id;
    QLabel *m_total;
    CustomButton *m_button;
};

// The Aster home's order-again panel: its title and line over the cards of the first
// two orders of the order-again page. It draws anew when the page changes.
class OrderAgainView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxCards = 2;

    explicit OrderAgainView(QWidget *parent = nullptr);

    QList<OrderAgainCard *> cards() const { return m_cards; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    QPointer<ChangeNotifier> m_orders;
    QLabel *m_title;
    QLabel *m_line;
    QVBoxLayout *m_list;
    QList<OrderAgainCard *> m_cards;
    // What the cards were drawn for: the orders' ids, dates, amounts and lines. The cards
    // write their totals again in another currency themselves.
    QString m_drawnFor;
};
