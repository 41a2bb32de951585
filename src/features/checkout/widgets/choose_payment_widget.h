#pragma once
#include <QPointer>
#include <QWidget>

class CheckoutController;
class CustomImageWidget;
class QLabel;
class QToolButton;
class ShopConfiguration;

// The checkout's payment card: "payment_method" with an edit button, and under it the
// way of paying chosen so far (a gateway with its picture, cash on delivery, offline,
// wallet, instalments), or "add_payment_method". The edit button and the prompt open
// the payment sheet.
class ChoosePaymentWidget final : public QWidget
{
    Q_OBJECT
public:
    enum class Shows { gateway, cashOnDelivery, offline, wallet, installment, nothing };

    explicit ChoosePaymentWidget(bool onlyDigitalGroup, QWidget *parent = nullptr);

    Shows shows() const { return m_shows; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *editButton() const { return m_edit; }
    QLabel *choiceLabel() const { return m_choice; }
    CustomImageWidget *gatewayPicture() const { return m_picture; }
    QWidget *addPrompt() const { return m_add; }

    // The sheet, given the card's onlyDigitalGroup.
    void openSheet();

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void refresh();

    bool m_onlyDigitalGroup;
    Shows m_shows = Shows::nothing;
    QPointer<CheckoutController> m_checkout;
    QPointer<ShopConfiguration> m_splash;
    QLabel *m_title;
    QToolButton *m_edit;
    CustomImageWidget *m_picture;
    QLabel *m_choice;
    QWidget *m_add;
    QLabel *m_addText;
};
