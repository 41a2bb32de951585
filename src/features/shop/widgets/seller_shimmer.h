#pragma once
#include <QList>
#include <QWidget>

class ShimmerWidget;

// The loading grid of the seller lists: tiles of one kind, each a card whose upper
// seven tenths and a bar in its lower part shimmer. It does not scroll and takes the
// height its rows need. TopSellerShimmer and SellerShimmer are its two bands.
class SellerShimmerGrid : public QWidget
{
    Q_OBJECT
public:
    SellerShimmerGrid(int columns, qreal widthPerHeight, int tiles, QWidget *parent = nullptr);

    int columns() const { return m_columns; }
    qreal widthPerHeight() const { return m_widthPerHeight; }
    QList<QWidget *> tiles() const { return m_tiles; }
    // Every shimmering block of every tile.
    QList<ShimmerWidget *> blocks() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_columns;
    qreal m_widthPerHeight;
    QList<QWidget *> m_tiles;
};

// The all-shops list's placeholder: one column of twelve wide tiles (4 : 1).
class SellerShimmer final : public SellerShimmerGrid
{
    Q_OBJECT
public:
    explicit SellerShimmer(QWidget *parent = nullptr);
};
