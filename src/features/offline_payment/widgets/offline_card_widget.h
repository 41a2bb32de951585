#pragma once
#include "common/models/offline_payment_model.h"

#include <QFrame>
#include <QList>
#include <QPair>
#include <optional>

class QLabel;
class QVBoxLayout;

// The texts of the offline methods as the shopper reads them.
namespace OfflinePaymentTexts {
// A key made readable: every "_" a blank, then the first letter in capitals and the
// rest in lower case ("transaction_number" reads "Transaction number"); absent reads "".
// For the backend's keys only (labels, hints, the names of account details): the
// details themselves are shown as the shop wrote them.
QString readable(const std::optional<QString> &key);
} // namespace OfflinePaymentTexts

// One offline method as a card: its name, and each account detail as its readable name
// and, under it, its value as the shop gave it (selectable, to copy an account number).
// The chosen method's card has the card colour with a thin primary border and, at its
// top end, "pay_on_this_account" with a green check; the others are tinted with the
// primary colour. A click on the card chooses it (tapped).
class OfflineCardWidget final : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kWidth = 290;

    OfflineCardWidget(int index, OfflineMethods method, bool chosen, QWidget *parent = nullptr);

    int index() const { return m_index; }
    const OfflineMethods &method() const { return m_method; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);

    QLabel *nameLabel() const { return m_name; }
    // The "pay_on_this_account" row, shown on the chosen card.
    QWidget *marker() const { return m_marker; }
    QLabel *markerLabel() const { return m_markerText; }
    // Each detail's two lines as shown: "<readable name> : " and the value.
    QList<QPair<QLabel *, QLabel *>> detailLines() const { return m_details; }

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void retranslate();

    int m_index;
    OfflineMethods m_method;
    bool m_chosen;
    QWidget *m_marker;
    QLabel *m_markerIcon;
    QLabel *m_markerText;
    QLabel *m_name;
    QList<QPair<QLabel *, QLabel *>> m_details;
};
