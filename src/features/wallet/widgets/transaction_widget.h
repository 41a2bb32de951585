#pragma once
#include "features/wallet/domain/models/transaction_model.h"

#include <QWidget>

class CustomAssetImageWidget;
class QLabel;

// One line of a history row: the coin, the signed amount over what it was, and at the
// end the date over "Credit" or "Debit".
class TransactionLine final : public QWidget
{
    Q_OBJECT
public:
    TransactionLine(const QString &picture, const QString &signedAmount, const QString &what, const QString &date,
                    bool credit, QWidget *parent = nullptr);

    CustomAssetImageWidget *picture() const { return m_picture; }
    QLabel *amountLabel() const { return m_amount; }
    QLabel *whatLabel() const { return m_what; }
    QLabel *dateLabel() const { return m_date; }
    QLabel *wordLabel() const { return m_word; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void restyle();

    bool m_credit;
    CustomAssetImageWidget *m_picture;
    QLabel *m_amount;
    QLabel *m_what;
    QLabel *m_date;
    QLabel *m_word;
};

// One entry of the wallet history: a bonus line first when the shop added one, then the
// entry's own line, and a thin divider under every row but the last.
class TransactionWidget final : public QWidget
{
    Q_OBJECT
public:
    TransactionWidget(const WalletTransactioList &entry, bool isLastIndex, QWidget *parent = nullptr);

    // The bonus line (none without a bonus above 0) and the entry's line.
    TransactionLine *bonusLine() const { return m_bonusLine; }
    TransactionLine *mainLine() const { return m_mainLine; }
    bool hasDivider() const { return m_divider != nullptr; }

    // The amount with its sign on the language's side: "+" or "-" before it left to
    // right, after it in Arabic (the amount kept whole as one left-to-right run).
    static QString signedAmount(const QString &amount, bool credit, bool rightToLeft);
    // What the entry was: its type translated and, for a gateway's top-up, " via " and
    // the gateway's words ("_" as blanks).
    static QString description(const WalletTransactioList &entry);
    // "dd-MM-yyyy" of "created_at" in its own zone; empty when it does not read.
    static QString dateOf(const WalletTransactioList &entry);

private:
    TransactionLine *m_bonusLine = nullptr;
    TransactionLine *m_mainLine = nullptr;
    QWidget *m_divider = nullptr;
};
