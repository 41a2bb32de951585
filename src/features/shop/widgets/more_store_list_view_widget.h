#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

class MoreStoreWidget;
class QHBoxLayout;
class QScrollArea;
class ShopController;

// Every store of ShopController's more-stores list in one row that scrolls sideways,
// each in a slot a fifth of the page's width (the view spans its page). It redraws
// whenever the controller notifies; the home's flag changes nothing of its look.
class MoreStoreView final : public QWidget
{
    Q_OBJECT
public:
    explicit MoreStoreView(bool isHomePage, QWidget *parent = nullptr);

    bool isHomePage() const { return m_isHomePage; }
    QList<MoreStoreWidget *> tiles() const { return m_tiles; }
    int slotWidth() const;
    QScrollArea *row() const { return m_area; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    void placeTiles();

    bool m_isHomePage;
    QPointer<ShopController> m_shop;
    QScrollArea *m_area;
    QHBoxLayout *m_row;
    QList<MoreStoreWidget *> m_tiles;
};
