#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class PullToRefresh;
class QAbstractScrollArea;
class QToolButton;

// What the flash deal's and the featured deals' screens share: opening one loads
// nothing (it shows what the controller holds); its refresh (the button, F5, the wheel
// past the top of the list) awaits a new load, one at a time: while one runs the button
// is off and a further refresh starts nothing. refreshed() tells that a refresh ended.
class DealScreenView : public QWidget
{
    Q_OBJECT
public:
    QToolButton *refreshButton() const;
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    explicit DealScreenView(QWidget *parent);

    // The list's scroll area: the wheel pushed past its top refreshes.
    void refreshesFrom(QAbstractScrollArea *area);
    // The kind's load, awaited by the refresh.
    virtual QCoro::Task<void> reload() = 0;
    // The kind's texts again, after a change of language (the button's tooltip is done).
    virtual void retranslate() {}
    void changeEvent(QEvent *event) override;

private:
    PullToRefresh *m_pull;
};
