#pragma once
#include <QHash>
#include <QSet>
#include <QWidget>

class CategoryController;
class CategoryItem;
class CustomAppBar;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The two-pane category browser: the categories on the left, the selected one's
// sub-categories (and their sub-sub-categories, in expandable tiles) on the right.
// Every entry opens that category's products.
class CategoryScreen final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLeftPaneWidth = 100;

    explicit CategoryScreen(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    // The progress ring while the list is empty, else the two panes.
    QWidget *shownView() const;
    QWidget *ringView() const { return m_ring; }
    QList<CategoryItem *> categoryItems() const;
    // The right pane's rows in order: row 0 is "all products".
    QList<QWidget *> rightRows() const;
    // The expandable tile of row k (from 1); none for a plain line.
    QWidget *tileBody(int row) const;
    bool isExpanded(int row) const;
    void setExpanded(int row, bool expanded);

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void drawLeft();
    void drawRight();
    void select(int index);
    void openProducts(qint64 id, const QString &name);
    QString tileKey(int row) const;

    CategoryController *m_categories;
    CustomAppBar *m_appBar;
    QStackedWidget *m_stack;
    QWidget *m_ring;
    QWidget *m_panes;
    QScrollArea *m_leftArea;
    QScrollArea *m_rightArea;
    QVBoxLayout *m_leftLayout = nullptr;
    QVBoxLayout *m_rightLayout = nullptr;
    QList<CategoryItem *> m_items;
    QList<QWidget *> m_rows;
    QSet<QString> m_expanded;
    QHash<int, QWidget *> m_bodies;
    QHash<int, QWidget *> m_headers;
};
