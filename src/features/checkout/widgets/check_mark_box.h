#pragma once
#include <QAbstractButton>

// A small rounded square with a check mark while ticked (the checkout's ticks: same as
// delivery, create an account, pay offline). It does not tick itself: the owner sets
// it from the checkout's state and acts on clicked().
class CheckMarkBox final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CheckMarkBox(QWidget *parent = nullptr);

    void setTicked(bool ticked);
    bool isTicked() const { return m_ticked; }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_ticked = false;
};
