#pragma once
#include <QWidget>

class BrandController;
class BrandListWidget;
class CustomAppBar;
class QAction;
class QMenu;
class QToolButton;

// All brands in a paged grid, with a menu of three sort orders.
class BrandsView final : public QWidget
{
    Q_OBJECT
public:
    // How far below its button the sort menu opens.
    static constexpr int kMenuOffset = 45;

    explicit BrandsView(QWidget *parent = nullptr);

    CustomAppBar *appBar() const { return m_appBar; }
    QToolButton *sortButton() const { return m_sortButton; }
    BrandListWidget *list() const { return m_list; }
    // The menu as it would open now: the disabled header, then the three sorts.
    QMenu *sortMenu();

protected:
    void changeEvent(QEvent *event) override;

private:
    void openSortMenu();

    BrandController *m_brands;
    CustomAppBar *m_appBar;
    QToolButton *m_sortButton;
    BrandListWidget *m_list;
    QMenu *m_menu = nullptr;
};
