#pragma once
#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

class QVBoxLayout;

// The tile of one shop group on the cart page: a rounded card whose colour changes
// over 500 ms, holding the body the page draws for the group (built anew on each
// redraw; the tile itself stays, so that its colour can move).
class CartGroupWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColourMs = 500;

    explicit CartGroupWidget(QString cartGroupId, QWidget *parent = nullptr);

    QString cartGroupId() const { return m_groupId; }
    // Replaces the body (the old one goes once the event loop turns: it may be handling
    // the click that caused this redraw).
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }

    // Moves to `colour` (at once the first time).
    void setColour(const QColor &colour);
    QColor colour() const { return m_colour; }
    QColor targetColour() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_groupId;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    QVariantAnimation m_animation;
    QColor m_colour;
    QColor m_target;
};
