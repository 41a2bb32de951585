#pragma once
#include "features/order_details/order_details_routes.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class CustomButton;
class ChangeNotifier;
class QLabel;
class QToolButton;

// Asks whether the order is to be cancelled: a cross, the picture, the question, "NO"
// and "YES". "YES" cancels through the order list's controller and shows that it
// runs; a second tap meanwhile sends nothing. A cancellation the shop takes closes
// this dialog and the order's page beneath it (each only while still open), reloads
// the first page of the order list's tab and says so; any other answer leaves the
// dialog as it is (the controller has said why).
class CancelOrderDialogWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit CancelOrderDialogWidget(const CancelOrderArgs &args, QWidget *parent = nullptr);

    // Opens the dialog over the order's page `page` (a page of the run's navigator).
    static CancelOrderDialogWidget *open(qint64 orderId, QWidget *page);
    // The cancellation of `orderId`, whatever becomes of the dialog meanwhile: true when
    // the shop took it.
    static QCoro::Task<bool> cancel(qint64 orderId, OverlayHandle dialog, PageHandle page);

    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }
    OverlayHandle overlayHandle() const { return m_handle; }
    qint64 orderId() const { return m_orderId; }

    QToolButton *closeButton() const { return m_close; }
    CustomButton *noButton() const { return m_no; }
    CustomButton *yesButton() const { return m_yes; }

    // "YES": starts the cancellation unless one runs.
    void confirm();
    // "NO" and the cross.
    void dismiss();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    void retranslate();

    qint64 m_orderId;
    PageHandle m_page;
    OverlayHandle m_handle;
    QPointer<ChangeNotifier> m_orders; // OrderFeature::run()
    QToolButton *m_close;
    QLabel *m_question;
    CustomButton *m_no;
    CustomButton *m_yes;
};
