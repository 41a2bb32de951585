#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/wallet/wallet_routes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class ChangeNotifier;
class CustomButton;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class WalletController;

// The top-up's dialog: the amount (digits and points only; it stays with the wallet page
// when the dialog closes) and the shop's gateways, whose choice is the checkout's. Its
// "add_fund" asks for the gateway's page of the top-up; the dialog stays while that runs
// and gives its place to the top-up page when the answer comes.
class AddFundDialogueWidget final : public QWidget
{
    Q_OBJECT
public:
    // What "add_fund" makes of the amount and the gateway chosen.
    enum class Verdict { send, noAmount, noGateway };

    explicit AddFundDialogueWidget(const AddFundDialogArgs &args, QWidget *parent = nullptr);

    // The handle the dialog was opened under: the top-up page takes exactly its place.
    void setOverlayHandle(OverlayHandle handle) { m_handle = handle; }
    OverlayHandle overlayHandle() const { return m_handle; }

    // A trimmed amount that may be sent: digits with at most one point, above 0 ("0012"
    // and "10.50" are, "", "0", "00", "0.0", "." and "1.2.3" are not).
    static bool isValidAmount(const QString &trimmed);

    QLineEdit *amountField() const { return m_amount; }
    QLabel *symbolLabel() const { return m_symbol; }
    CustomButton *addFundButton() const { return m_button; }
    QToolButton *closeButton() const { return m_close; }
    QList<QWidget *> gatewayRows() const { return m_rows; }

    // The button: the first gateway chosen when none is, then the amount checked and
    // the request sent (or the reason it cannot be, as a toast).
    Verdict addFund();

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void restyle();
    void redraw();

    std::shared_ptr<QString> m_typed;
    OverlayHandle m_handle;
    QPointer<WalletController> m_wallet;
    QPointer<ChangeNotifier> m_checkout; // CheckoutFeature::run()
    QToolButton *m_close;
    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_amountBox;
    QLabel *m_symbol;
    QLineEdit *m_amount;
    QLabel *m_via;
    QVBoxLayout *m_gateways;
    QList<QWidget *> m_rows;
    CustomButton *m_button;
};
