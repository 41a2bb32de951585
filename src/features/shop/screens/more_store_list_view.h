#pragma once
#include "features/shop/shop_routes.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CustomAppBar;
class MoreStoreWidget;
class QGridLayout;
class QScrollArea;
class ShopController;

// Every more store on a page of its own: a grid of four columns of store tiles, each
// cell 0.8 as wide as it is high. Titled with the opener's title, or "other_store"
// without one. It redraws whenever ShopController notifies and loads nothing.
class MoreStoreViewListView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kSpacing = 5;

    explicit MoreStoreViewListView(const MoreStoreListArgs &args, QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    QGridLayout *grid() const { return m_grid; }
    QList<MoreStoreWidget *> tiles() const { return m_tiles; }
    // The number of tiles in each row, top to bottom.
    QList<int> rowLengths() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void sizeCells();
    QString titleText() const;

    std::optional<QString> m_title;
    QPointer<ShopController> m_shop;
    CustomAppBar *m_appBar;
    QScrollArea *m_area;
    QWidget *m_content;
    QGridLayout *m_grid;
    QList<QWidget *> m_cells;
    QList<MoreStoreWidget *> m_tiles;
};
