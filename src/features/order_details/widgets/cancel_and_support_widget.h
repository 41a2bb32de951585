#pragma once
#include "features/order_details/domain/services/order_details_rules.h"

#include <QWidget>

#include <functional>
#include <optional>

class ChangeNotifier;
class CustomButton;
class QLabel;

// The end of the order's page: the way to the support tickets and at most one button,
// as OrderActions::of decides from the order, the sign-in and the customer's id:
// cancel the order, order it again, or follow it on its timeline. It follows the
// sign-in and the profile as they change.
class CancelAndSupportWidget final : public QWidget
{
    Q_OBJECT
public:
    // What cancelling and ordering again do, with the order's id; the order actions
    // fill them. Until they do, those buttons show but take no tap.
    struct Actions
    {
        std::function<void(qint64 orderId, QWidget *context)> cancel;
        std::function<void(qint64 orderId, QWidget *context)> reorder;
        // Who tells a change of the orders being ordered again, and whether this one is.
        std::function<ChangeNotifier *()> reorders;
        std::function<bool(qint64 orderId)> isReordering;
    };
    static Actions &actions();

    explicit CancelAndSupportWidget(const std::optional<Orders> &order, QWidget *parent = nullptr);

    OrderAction action() const { return m_action; }
    // None when no button applies.
    CustomButton *actionButton() const { return m_button; }
    QLabel *supportLink() const { return m_support; }
    void openSupport();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void showBusy();
    void retranslate();

    std::optional<Orders> m_order;
    OrderAction m_action = OrderAction::none;
    QLabel *m_support;
    CustomButton *m_button = nullptr;
    class QVBoxLayout *m_column;
};
