#pragma once
#include "features/product/widgets/home_category_product_item_widget.h"

#include <QList>
#include <QWidget>

class ProductController;
class QVBoxLayout;

// The home's category blocks, one under the other, in the order the backend gives
// them; nothing without blocks. It keeps each block's scroll position so that a block
// drawn anew stands where the shopper left it.
class HomeCategoryProductWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit HomeCategoryProductWidget(bool isHomePage = true, QWidget *parent = nullptr);

    QList<HomeCategoryProductItemWidget *> items() const { return m_items; }

    // Where the block of that key was left; none before it was scrolled.
    std::optional<int> scrollPosition(const QString &key) const { return m_positions.positionOf(key); }
    // The positions the blocks keep, handed to each block this list makes.
    ScrollPositionStore *positions() { return &m_positions; }

private:
    void redraw();

    ProductController *m_controller;
    QVBoxLayout *m_layout;
    QList<HomeCategoryProductItemWidget *> m_items;
    ScrollPositionStore m_positions;
};
