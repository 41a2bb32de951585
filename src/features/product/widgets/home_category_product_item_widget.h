#pragma once
#include "features/product/domain/models/home_category_product.h"
#include "features/product/widgets/scroll_position_store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>
#include <vector>

class FittedProductCard;
class QScrollArea;
class TitleRowWidget;

// One category block of the home: its name with a link to all the category's products,
// then its products in a strip of two rows that scrolls sideways. The first time the
// shopper scrolls the strip, the block asks for the category's products and adds those
// it did not have (a failed try is tried again at the next scroll).
class HomeCategoryProductItemWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSide = 16;
    static constexpr int kGap = 8;
    static constexpr int kLoaderStrip = 16;

    HomeCategoryProductItemWidget(const HomeCategoryProduct &block, bool isHomePage,
                                  ScrollPositionStore *positions = nullptr, QWidget *parent = nullptr);

    // Shows another block: a merged list of the one before is dropped.
    void setBlock(const HomeCategoryProduct &block);
    const HomeCategoryProduct &block() const { return m_block; }

    // The products on show: the merged list, else the block's own.
    const std::vector<Product> &products() const;
    const std::optional<std::vector<Product>> &mergedList() const { return m_merged; }
    bool isLoading() const { return m_loading; }
    // "home-category-" and the block's id.
    QString positionKey() const;

    // The item width and the strip's height for an available width and a text scale.
    static int itemWidthFor(int availableWidth);
    // The cards' width for a grid of `columns` columns: itemWidthFor, or wider when so
    // few products would leave the rest of a wide window empty (a third wider at most;
    // the grid then stands centred).
    static int cardWidthFor(int availableWidth, int columns);
    static int gridHeightFor(int itemWidth, double textScale);

    QScrollArea *strip() const { return m_strip; }
    TitleRowWidget *titleRow() const { return m_title; }
    QList<FittedProductCard *> cards() const { return m_cards; }
    QWidget *loader() const { return m_loaderBar; }

    // The top-up a shopper's scroll starts.
    void topUp();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> runTopUp();
    void rebuildCards();
    void placeCards();
    void restorePosition();
    void applyPendingPosition();
    void openCategory();

    HomeCategoryProduct m_block;
    ScrollPositionStore *m_positions;
    std::optional<std::vector<Product>> m_merged;
    bool m_loading = false;
    bool m_restoring = false;
    // A kept position the strip could not take yet (its range was still too short).
    std::optional<int> m_pendingPosition;
    TitleRowWidget *m_title;
    QScrollArea *m_strip;
    QWidget *m_stripContent;
    QWidget *m_loaderBar;
    QList<FittedProductCard *> m_cards;
};
