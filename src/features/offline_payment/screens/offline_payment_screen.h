#pragma once
#include "common/basewidget/sideways_strip.h"
#include "features/offline_payment/offline_payment_routes.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class ChangeNotifier;
class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class OfflineCardWidget;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// Paying by an offline method: the shop's methods as cards (the chosen one marked, a
// click chooses another and starts its answers afresh), the amount to pay, one input
// per question of the chosen method and a payment note. "proceed" checks the required
// answers (a blank one counts as none) and places the order with the checkout's values
// and the answers; the page stays, everything typed kept, when the placement fails.
// The answers live in the checkout (CheckoutController), so they survive leaving the
// page by back; the note is the page's own.
class OfflinePaymentScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit OfflinePaymentScreen(const OfflinePaymentArgs &args, QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    QList<OfflineCardWidget *> cards() const { return m_cards; }
    QList<CustomTextFieldWidget *> answerFields() const { return m_fields; }
    CustomTextFieldWidget *noteField() const { return m_note; }
    QLabel *amountLabel() const { return m_amount; }
    CustomButton *proceedButton() const { return m_proceed; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QScrollArea *cardStrip() const { return m_cardStrip; }

    // The button's action.
    QCoro::Task<void> proceed();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void rebuildCards();
    void rebuildForm();
    void syncAnswers();
    bool validateForm();
    void retranslate();
    // "amount : " and what the order costs, in the currency shown.
    void writeAmount();
    void restyle();

    OfflinePaymentArgs m_args;
    QPointer<ChangeNotifier> m_checkout; // CheckoutFeature::run()
    CustomAppBar *m_appBar;
    QScrollArea *m_scroll;
    QLabel *m_helper;
    QWidget *m_cardRow;
    QHBoxLayout *m_cardLayout;
    // The method cards, with room for the scroll bar when they are wider than the page.
    SidewaysStrip *m_cardStrip;
    QLabel *m_amount;
    QLabel *m_heading;
    QVBoxLayout *m_formLayout;
    CustomTextFieldWidget *m_note;
    CustomButton *m_proceed;
    QList<OfflineCardWidget *> m_cards;
    QList<CustomTextFieldWidget *> m_fields;
    // What the cards and the form were built from: built again only when it changes.
    QString m_cardsBuiltFrom;
    QString m_formBuiltFrom;
};
