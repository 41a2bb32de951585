#pragma once
#include <QList>
#include <QScrollArea>

class SquareButtonWidget;

// The More menu's row of shortcut tiles (offers, wallet, loyalty points, orders, cart,
// wishlist), their values following the profile, the cart and the wishlist.
class MoreHorizontalSection final : public QScrollArea
{
    Q_OBJECT
public:
    explicit MoreHorizontalSection(QWidget *parent = nullptr);

    const QList<SquareButtonWidget *> &tiles() const { return m_tiles; }
    SquareButtonWidget *tile(const QString &route) const;
    void redraw();

private:
    void build();

    QList<SquareButtonWidget *> m_tiles;
    bool m_signedIn = false;
};
