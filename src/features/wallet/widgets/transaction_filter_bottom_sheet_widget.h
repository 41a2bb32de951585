#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class WalletController;

// The history's filter: the six labels of the wallet's filter table as the shop writes
// them, the chosen one marked. A tap closes the sheet and chooses that row, which loads
// its first page.
class TransactionFilterBottomSheetWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit TransactionFilterBottomSheetWidget(QWidget *parent = nullptr);

    QList<QAbstractButton *> rows() const { return m_rows; }
    void choose(int row);

private:
    void redraw();

    QPointer<WalletController> m_wallet;
    QList<QAbstractButton *> m_rows;
};
