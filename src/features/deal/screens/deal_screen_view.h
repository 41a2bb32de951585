#pragma once
#include <QCoro/QCoroTask>
#include <QWidget>

class QToolButton;

// What the flash deal's and the featured deals' screens share: opening one loads
// nothing (it shows what the controller holds); its refresh button and F5 await a new
// load, one at a time: while one runs the button is off, and a second refresh only
// reports the running one's end.
class DealScreenView : public QWidget
{
    Q_OBJECT
public:
    QToolButton *refreshButton() const { return m_refresh; }
    QCoro::Task<void> refresh();

Q_SIGNALS:
    void refreshed();

protected:
    // `what` names the refresh in the log when it breaks.
    DealScreenView(const char *what, QWidget *parent);

    // The kind's load, awaited by the refresh.
    virtual QCoro::Task<void> reload() = 0;
    // The kind's texts again, after a change of language (the button's tooltip is done).
    virtual void retranslate() {}
    void changeEvent(QEvent *event) override;

private:
    QToolButton *m_refresh;
    bool m_refreshing = false;
};
