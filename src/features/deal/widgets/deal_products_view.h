#pragma once
#include "common/models/product.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class CarouselWidget;
class ChangeNotifier;
class StaggeredGridView;
class QStackedLayout;
struct CarouselOptions;

// What the flash deal's and the featured deals' product lists share. On the home: the
// loading placeholder before the first load, nothing for a list without products, else
// a carousel of deal cards whose page the controller keeps. On the deal's own screen: a
// grid of product cards (two name lines, at most 260 a column), or the kind's view for
// a list without products. Both redraw on their controller's changes; an equal list
// keeps the carousel's pages and the grid's items.
//
// A kind sets itself up in its constructor (setUpHome or setUpScreen) and says where
// its list is, how a card is made and how the view fits its width.
class DealProductsView : public QWidget
{
    Q_OBJECT
public:
    bool isHome() const { return m_home; }
    CarouselWidget *carousel() const { return m_carousel; }
    StaggeredGridView *grid() const { return m_grid; }
    // The view shown now: the placeholder, the kind's empty view, the carousel, the grid
    // or an empty widget.
    QWidget *shownView() const;
    QWidget *placeholder() const { return m_placeholder; }

protected:
    DealProductsView(ChangeNotifier *controller, bool isHome, QWidget *parent);

    // The home's views: the kind's placeholder (owned) and its carousel.
    void setUpHome(QWidget *placeholder, const CarouselOptions &options);
    // The screen's views: the grid in `columns` columns, and the view shown without
    // products (none: the empty grid).
    void setUpScreen(int columns, QWidget *emptyView);

    // The list held; none while nothing is loaded (the home shows its placeholder).
    virtual const std::vector<Product> *products() const = 0;
    // The home's card for the product at `index`, drawn selected when it is the
    // controller's page; how a card shows that it stands in the centre.
    virtual QWidget *makeCard(const Product &product, int index) const = 0;
    virtual void decorateCard(QWidget *card, bool isCentre) const = 0;
    // The carousel moved to `index`: the controller keeps it.
    virtual void carouselMoved(int index) = 0;
    // Fits the view to its width after each redraw and resize.
    virtual void fitToWidth() {}
    // The grid's columns at the current width.
    virtual int gridColumns() const { return 2; }

    void redraw();
    void resizeEvent(QResizeEvent *event) override;

    QStackedLayout *stack() const { return m_stack; }
    QWidget *nothing() const { return m_nothing; }

private:
    bool m_home;
    QStackedLayout *m_stack;
    QWidget *m_nothing;
    QWidget *m_placeholder = nullptr;
    QWidget *m_emptyView = nullptr;
    CarouselWidget *m_carousel = nullptr;
    StaggeredGridView *m_grid = nullptr;
    QStringList m_shownIds; // Product::listIdentity of the cards shown
};
