#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class ChangeNotifier;
class Session;
class TickBox;
class CheckoutController;
class CreateAccountWidget;
class CustomAssetImageWidget;
class ElidedLabel;
class QLabel;
class QToolButton;
struct AddressModel;

// One icon-and-text row of an address (the contact, the phone, the address itself): at
// most two lines of text, cut with an ellipsis.
class AddressInfoItem final : public QWidget
{
    Q_OBJECT
public:
    AddressInfoItem(const QString &icon, const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    QString icon() const { return m_iconPath; }
    ElidedLabel *titleLabel() const { return m_title; }

private:
    QString m_iconPath;
    CustomAssetImageWidget *m_icon;
    ElidedLabel *m_title;
};

// One address part of the checkout's card (where the order goes, where the bill goes):
// its mark, title and edit button, then the chosen address's type and rows, or the
// prompt to add an address when none is chosen or there are none.
class AddressPart final : public QWidget
{
    Q_OBJECT
public:
    AddressPart(const QString &icon, const char *titleKey, int typeLines, std::function<void()> onEdit,
                QWidget *parent = nullptr);

    // Shows the address (none: the prompt).
    void showAddress(const AddressModel *address);
    // The billing part while the tick is set: the title with "(same as delivery)", no
    // edit button and no address.
    void showSameAsDelivery(bool same);

    bool showsAddress() const { return m_showsAddress; }
    QLabel *titleLabel() const { return m_title; }
    QToolButton *editButton() const { return m_edit; }
    ElidedLabel *typeLabel() const { return m_type; }
    ElidedLabel *promptLabel() const { return m_prompt; }
    QList<AddressInfoItem *> rows() const { return m_rows; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    const char *m_titleKey;
    bool m_same = false;
    bool m_showsAddress = false;
    QLabel *m_title;
    QToolButton *m_edit;
    QWidget *m_body;
    ElidedLabel *m_type;
    ElidedLabel *m_prompt;
    QList<AddressInfoItem *> m_rows;
};

// The top of the checkout: where the order goes (for an order with physical products),
// where the bill goes (when the shop lets customers give a billing address) with the
// "same as delivery" tick, and a guest's offer to create an account with the order.
// It shows what the checkout and the address book hold and leads to their pickers.
class ShippingDetailsWidget final : public QWidget
{
    Q_OBJECT
public:
    ShippingDetailsWidget(bool hasPhysical, bool billingAddress, QWidget *parent = nullptr);

    // The parts in the order they stand; null when they never show on this card.
    AddressPart *deliveryPart() const { return m_delivery; }
    AddressPart *billingPart() const { return m_billing; }
    QWidget *sameAsDeliveryRow() const { return m_sameRow; }
    TickBox *sameAsDeliveryBox() const { return m_sameBox; }
    CreateAccountWidget *createAccount() const { return m_createAccount; }
    // The object names of the parts showing, top to bottom ("deliveryPart",
    // "createAccount", "sameAsDelivery", "billingPart").
    QStringList shownParts() const;

    // The edit buttons: the saved address pickers.
    void editDelivery();
    void editBilling();

protected:
    void changeEvent(QEvent *event) override;

private:
    void refresh();
    const AddressModel *addressAt(std::optional<int> index) const;
    bool isGuest() const;

    bool m_hasPhysical;
    bool m_billingAddress;
    QPointer<CheckoutController> m_checkout;
    QPointer<ChangeNotifier> m_addresses; // AddressFeature::run()
    QPointer<Session> m_auth;
    AddressPart *m_delivery = nullptr;
    AddressPart *m_billing = nullptr;
    QWidget *m_sameRow = nullptr;
    TickBox *m_sameBox = nullptr;
    QLabel *m_sameText = nullptr;
    CreateAccountWidget *m_createAccount = nullptr;
};
