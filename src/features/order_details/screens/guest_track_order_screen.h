#pragma once
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class OrderDetailsController;

// Anyone looks an order up by its number and the phone it was placed with; a lookup the
// shop answers opens the order's page as the tracking form's (with that phone). The
// fields keep what was typed when the page comes back, and after a failed lookup.
class GuestTrackOrderScreen final : public QWidget
{
    Q_OBJECT
public:
    // More digits than an order number has: the number always reads.
    static constexpr int kMaxDigits = 18;

    explicit GuestTrackOrderScreen(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    CustomTextFieldWidget *orderIdField() const { return m_orderId; }
    CustomTextFieldWidget *phoneField() const { return m_phone; }
    CustomButton *searchButton() const { return m_search; }

    // The button: checks both fields and, when both hold something, asks the shop.
    void search();

Q_SIGNALS:
    // A lookup ended, whatever it brought.
    void searched(bool found);

protected:
    void changeEvent(QEvent *event) override;

private:
    QCoro::Task<void> lookUp(QString orderId, QString phone);
    void refresh();
    void retranslate();

    QPointer<OrderDetailsController> m_details;
    CustomAppBar *m_appBar;
    CustomTextFieldWidget *m_orderId;
    CustomTextFieldWidget *m_phone;
    CustomButton *m_search;
};
