#pragma once
#include <QAbstractButton>

// A small square with rounded corners and a check mark while ticked. It does not tick
// itself: its owner sets the state from its controller and acts on clicked().
class TickBox final : public QAbstractButton
{
    Q_OBJECT
public:
    enum class Look
    {
        // The sign-in forms: the colour scheme's primary; takes the focus from Tab only,
        // so a click leaves it with the field being typed in.
        form,
        // The checkout's ticks (same as delivery, create an account, pay offline): the
        // brand's primary; a click takes the focus too.
        checkout,
    };

    explicit TickBox(Look look = Look::form, QWidget *parent = nullptr);

    void setTicked(bool ticked);
    bool isTicked() const { return m_ticked; }
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
    bool m_ticked = false;
};
