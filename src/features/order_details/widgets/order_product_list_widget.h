#pragma once
#include <QPointer>
#include <QWidget>

#include <optional>

class OrderDetailsController;
class OrderDetailsWidget;
class QVBoxLayout;

// The lines of the order on its page, one card each in the controller's order, in the
// page's own column (the page scrolls). A sent review is said with a green toast.
class OrderProductListWidget final : public QWidget
{
    Q_OBJECT
public:
    OrderProductListWidget(QString orderType, QString orderId, qint64 temporaryClose, QWidget *parent = nullptr);

    QList<OrderDetailsWidget *> cards() const { return m_cards; }

private:
    void redraw();

    QString m_orderType;
    QString m_orderId;
    qint64 m_temporaryClose;
    QPointer<OrderDetailsController> m_details;
    QVBoxLayout *m_column;
    QList<OrderDetailsWidget *> m_cards;
    std::optional<quint64> m_drawnVersion;
};
