#pragma once
#include <QPointer>
#include <QWidget>

class ChangeNotifier;
class Session;
class TickBox;
class CheckoutController;
class CustomButton;
class CustomCheckBoxWidget;
class NoInternetOrDataScreenWidget;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SheetDragHandle;
class ShopConfiguration;
struct ConfigModel;
struct InstallmentPreview;
struct OfflinePaymentModel;

// Which ways of paying the shop offers this checkout, as the payment sheet decides
// them: cash on delivery, the wallet (signed in), any gateway, an offline method, an
// instalment plan. A configuration without "cash_on_delivery", "wallet_status" or
// "digital_payment" has that one off.
namespace PaymentAvailability {
bool cashOnDelivery(const ConfigModel *config);
bool wallet(const ConfigModel *config, bool loggedIn);
bool digitalPayment(const ConfigModel *config);
bool hasGateways(const ConfigModel *config);
bool hasOfflineMethods(const std::optional<OfflinePaymentModel> &offline);
bool installment(const std::optional<InstallmentPreview> &preview);
// Whether the sheet has anything to offer at all (whatever the order holds).
bool any(const ConfigModel *config, bool loggedIn, const std::optional<OfflinePaymentModel> &offline,
         const std::optional<InstallmentPreview> &preview);
} // namespace PaymentAvailability

// The sheet in which the shopper picks how to pay: cash on delivery and the wallet as
// two buttons, an instalment plan, the gateways, and an offline method with its chips.
// Every tap goes to the checkout, which keeps the one choice; the sheet only shows it.
// "save" closes it. Opening it asks for a fresh instalment offer (signed in only).
class PaymentMethodBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit PaymentMethodBottomSheetWidget(bool onlyDigitalGroup, QWidget *parent = nullptr);

    bool onlyDigitalGroup() const { return m_onlyDigitalGroup; }
    // False: the sheet shows "no_payment_method_available_right_now".
    bool isPaymentMethodsAvailable() const;
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    NoInternetOrDataScreenWidget *noMethodView() const { return m_none; }
    bool showsMethods() const;
    CustomButton *codButton() const { return m_cod; }
    CustomButton *walletButton() const { return m_wallet; }
    QWidget *installmentTile() const { return m_installment; }
    QLabel *installmentLine() const { return m_installmentLine; }
    QWidget *gatewaySection() const { return m_gateways; }
    QList<CustomCheckBoxWidget *> gatewayRows() const { return m_gatewayRows; }
    QWidget *offlineBox() const { return m_offline; }
    TickBox *offlineTick() const { return m_offlineTick; }
    QWidget *offlineChipStrip() const;
    QList<QAbstractButton *> offlineChips() const { return m_chips; }
    CustomButton *saveButton() const { return m_save; }

    void closeSheet();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const ConfigModel *config() const;
    bool isLoggedIn() const;
    void buildGateways();
    void refresh();
    // The offer's line, when there is an offer: the monthly amount, the months.
    void writeInstallmentLine();
    void refreshChips();
    void retranslate();
    void loadPreviewIfShown();

    bool m_onlyDigitalGroup;
    QPointer<ShopConfiguration> m_splash;
    QPointer<CheckoutController> m_checkout;
    QPointer<ChangeNotifier> m_installments; // InstallmentFeature::run()
    QPointer<Session> m_auth;

    SheetDragHandle *m_handle;
    QLabel *m_title;
    QLabel *m_subtitle;
    QStackedWidget *m_body;
    NoInternetOrDataScreenWidget *m_none;
    QScrollArea *m_scroll;
    CustomButton *m_cod;
    CustomButton *m_wallet;
    QWidget *m_installment;
    QLabel *m_installmentTitle;
    QLabel *m_installmentLine;
    QWidget *m_gateways;
    QLabel *m_gatewayHeading;
    QLabel *m_gatewayNote;
    QVBoxLayout *m_gatewayLayout;
    QList<CustomCheckBoxWidget *> m_gatewayRows;
    QWidget *m_offline;
    TickBox *m_offlineTick;
    QLabel *m_offlineText;
    QScrollArea *m_chipStrip;
    QHBoxLayout *m_chipLayout;
    QList<QAbstractButton *> m_chips;
    QStringList m_chipNames;
    CustomButton *m_save;
};
