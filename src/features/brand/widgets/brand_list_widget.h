#pragma once
#include <QFrame>
#include <QHash>
#include <memory>
#include <vector>
#include <QWidget>

class BrandController;
class CustomImageWidget;
class ElidedLabel;
class PaginatedListView;
class QScrollArea;
class QStackedWidget;
class StaggeredGridView;
struct BrandModel;

// The loading placeholder laid out like the brand grid: 4 columns of 10 : 13 cells.
class BrandShimmerWidget final : public QWidget
{
    Q_OBJECT
public:
    explicit BrandShimmerWidget(bool isHomePage, QWidget *parent = nullptr);
    int cellCount() const { return m_cells; }
    // How high the placeholder of `cells` cells stands in a width.
    static int heightFor(int width, int cells);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    int m_cells;
    QList<QWidget *> m_boxes;
};

// One brand of the grid: its picture, cropped to fill, above its name.
class BrandCell final : public QFrame
{
    Q_OBJECT
public:
    explicit BrandCell(QWidget *parent = nullptr);
    void setBrand(const BrandModel &brand);
    QString name() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    CustomImageWidget *m_image;
    ElidedLabel *m_name;
};

// The brands: a row of pictures on a home page, else a paged grid of 4 columns. Both
// open a brand's products; both show the placeholder while there are no brands.
class BrandListWidget final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    // Cells keep this width at most on wide windows; the grid then stands centred.
    static constexpr int kMaxCellWidth = 180;

    explicit BrandListWidget(bool isHomePage, QWidget *parent = nullptr);

    // Side of a home row's picture on a window `width` wide.
    static int homeTileSize(int width);
    // Height of a grid cell `cellWidth` wide.
    static int cellHeight(int cellWidth);

    bool isHomePage() const { return m_isHomePage; }
    QWidget *shownView() const;
    BrandShimmerWidget *shimmer() const { return m_shimmer; }
    StaggeredGridView *grid() const { return m_grid; }
    // A home row's pictures, in list order.
    QList<QWidget *> homeRowTiles() const;
    PaginatedListView *pager() const { return m_pager; }
    QScrollArea *scrollArea() const { return m_area; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void redraw();
    // A home's placeholder does not scroll: the row stands as high as it while it shows.
    void fitHomePlaceholder();
    void drawHomeRow();
    void open(const BrandModel &brand);

    bool m_isHomePage;
    BrandController *m_brands;
    QStackedWidget *m_stack;
    BrandShimmerWidget *m_shimmer;
    QScrollArea *m_shimmerArea;
    QScrollArea *m_area;
    QWidget *m_row = nullptr;
    StaggeredGridView *m_grid = nullptr;
    PaginatedListView *m_pager = nullptr;
    QHash<QWidget *, std::shared_ptr<BrandModel>> m_bound;
    std::vector<std::shared_ptr<BrandModel>> m_drawn;
};
