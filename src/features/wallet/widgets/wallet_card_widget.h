#pragma once
#include "helper/money.h"

#include <QWidget>
#include <optional>

class QLabel;
class QToolButton;
class ShrinkToFitLabel;

// The wallet's balance card: "wallet_amount" over the balance in large figures, an
// information button beside it, and, where the shop takes top-ups, a round "+" at the
// end. The page says what it shows and what its buttons do.
class WalletCardWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit WalletCardWidget(QWidget *parent = nullptr);

    // The balance in the currency shown, written again whenever that changes.
    void setBalance(const Money &balance);
    void setAddFundShown(bool shown);

    QLabel *captionLabel() const { return m_caption; }
    ShrinkToFitLabel *balanceLabel() const { return m_balance; }
    QToolButton *infoButton() const { return m_info; }
    QToolButton *addButton() const { return m_add; }

    // A third of its width high, within what a card of a phone or a desktop page needs:
    // it takes that height whenever its width changes.
    static int heightFor(int width);

Q_SIGNALS:
    void infoClicked();
    void addFundClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void restyle();
    void writeBalance();

    std::optional<Money> m_shownBalance;
    QLabel *m_caption;
    ShrinkToFitLabel *m_balance;
    QToolButton *m_info;
    QToolButton *m_add;
};
