#pragma once
#include "features/order/order_routes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class CustomAppBar;
class OrderController;
class OrderRetryView;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class StatusStepperWidget;

// One order's progress as a timeline of five steps: placed, confirmed, preparing for
// shipment, on the way, delivered. It shows the controller's tracking record only when
// that record is this order's: a spinner until it comes, and "no_data_found" with a way
// to ask again when it did not.
class TrackingResultScreen final : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, timeline, failed };

    // The statuses the steps after the first follow, in order.
    static const QStringList statusOrder;

    explicit TrackingResultScreen(const TrackingArgs &args = {}, QWidget *parent = nullptr);

    // Which of the five steps a status makes active: the first always; step k (2 to 5)
    // when the status is statusOrder's entry k-1 or a later one. A status outside the
    // list ("canceled", "failed", "returned") lights the first alone.
    static QList<bool> activeSteps(const QString &status);

    const TrackingArgs &args() const { return m_args; }
    State state() const;
    QList<StatusStepperWidget *> steps() const { return m_steps; }
    // "your_order" and, beside it, "#" and the order's id.
    QLabel *header() const { return m_header; }
    QLabel *orderNumber() const { return m_number; }
    CustomAppBar *appBar() const { return m_appBar; }
    OrderRetryView *retryView() const { return m_retry; }

Q_SIGNALS:
    // A load of the record ended, whatever it brought.
    void loaded();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> load();
    void startLoad();
    // The controller's record is this screen's order.
    bool holdsOwnOrder() const;
    void redraw();
    void retranslate();
    void applyStyle();

    TrackingArgs m_args;
    QPointer<OrderController> m_orders;
    bool m_loading = false;
    bool m_failed = false;
    bool m_shownOnce = false;
    CustomAppBar *m_appBar;
    QStackedWidget *m_states;
    QLabel *m_header;
    QLabel *m_number;
    QWidget *m_stepBox;
    QVBoxLayout *m_stepLayout;
    QList<StatusStepperWidget *> m_steps;
    // The status and date the steps were drawn for.
    QString m_drawnFor;
    OrderRetryView *m_retry;
};
