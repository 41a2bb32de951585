#pragma once
#include <QPointer>
#include <QWidget>

#include <functional>

class OrderDetailsController;
class QLabel;
class QToolButton;

// The page's app bar: a back button at the start and, once the order is in, its number
// ("order# " and the id, larger), "your_order_is" and its status in the status
// colour, and the date it was placed. Redraws itself when the controller changes.
class OrderDetailsStatusWidget final : public QWidget
{
    Q_OBJECT
public:
    OrderDetailsStatusWidget(OrderDetailsController *details, std::function<void()> onBack,
                             QWidget *parent = nullptr);

    // The texts for the controller's record; none shown until `shown` is set.
    void setShown(bool shown);

    QToolButton *backButton() const { return m_back; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *numberLabel() const { return m_number; }
    QLabel *statusPrefixLabel() const { return m_yourOrder; }
    QLabel *statusLabel() const { return m_status; }
    QLabel *dateLabel() const { return m_date; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void applyStyle();

    QPointer<OrderDetailsController> m_details;
    std::function<void()> m_onBack;
    bool m_shown = false;
    QToolButton *m_back;
    QWidget *m_texts;
    QLabel *m_title;
    QLabel *m_number;
    QLabel *m_yourOrder;
    QLabel *m_status;
    QLabel *m_date;
};
