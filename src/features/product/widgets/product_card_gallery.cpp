/*
 * Builds sample sections for the widget gallery: two grids of product cards, a slider and the
 * loading placeholders. Products are picked from the given catalogue by id through findProduct,
 * and an id that is not there is left out. The cards and slides are made from the products during
 * or after the call, with the slider working on its own copies.
 */
#include "features/product/widgets/product_card_gallery.h"

#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/widget_gallery.h"
#include "common/product/product_shimmer.h"
#include "common/product/product_shimmer_item_widget.h"
#include "features/product/widgets/product_widget.h"
#include "common/product/slider_product_shimmer_widget.h"
#include "features/product/widgets/slider_product_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

// The result points into `products`, so it holds only while that vector lives and is not changed.
// It is null when no product has the id.
const Product *findProduct(const std::vector<Product> &products, qint64 id)
{
    for (const Product &product : products)
        if (product.id == id)
            return &product;
    return nullptr;
}

QWidget *cardGrid(const std::vector<Product> &products, const QList<qint64> &ids, int width, int nameLines,
                  bool compact, int columns)
{
    auto *holder = new QWidget;
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    int index = 0;
    // A missing id takes no cell: `index` grows only when a card is placed, so the grid has no
    // gaps. With 5 columns the seventh card has index 6 and stands in row 1, column 1, counted
    // from 0.
    for (qint64 id : ids) {
        const Product *product = findProduct(products, id);
        if (!product)
            continue;
        auto *card = new ProductWidget(*product, nameLines, compact);
        card->setFixedSize(width, ProductWidget::cardHeight(width, nameLines, compact));
        grid->addWidget(card, index / columns, index % columns, Qt::AlignTop);
        ++index;
    }
    // The unused column after the last one takes the spare width, which keeps the cards together
    // instead of spreading them out.
    grid->setColumnStretch(columns, 1);
    return holder;
}

} // namespace

namespace ProductCardGallery {

void addSections(WidgetGallery *gallery, const std::vector<Product> &products)
{
    // Percent, flat, clearance percent, clearance flat, a clearance of 0 over the
    // product's own discount, a rated product without discount, out of stock, digital,
    // no picture, a long name.
    gallery->addSection(QStringLiteral("ProductWidget"),
                        cardGrid(products, {101, 102, 110, 111, 144, 109, 105, 123, 158, 104}, 170, 2, false, 5));
    gallery->addSection(QStringLiteral("ProductWidget (compact, one name line)"),
                        cardGrid(products, {115, 136, 117, 150, 127, 146}, 140, 1, true, 6));

    // The slider: the centred card with its details, the others short.
    QList<Product> slides;
    for (qint64 id : {155, 110, 121, 133, 156})
        if (const Product *product = findProduct(products, id))
            slides << *product;
    // When the catalogue has none of these ids, the slider's section is left out altogether.
    if (!slides.isEmpty()) {
        auto *carousel = new CarouselWidget({.height = 360, .viewportFraction = 0.32, .enlargeCenterPage = true});
        // The builder captures the slides by value, so it needs neither the local list nor
        // `products` once this function has returned.
        carousel->setPages(int(slides.size()), [slides](int index) {
            return new SliderProductWidget(slides[index], false);
        }, QStringLiteral("gallery-slides"));
        // Passes the centre state on to each slide; the cast skips a page of any other type.
        carousel->setPageDecorator([](QWidget *page, int, bool isCentre) {
            if (auto *slide = qobject_cast<SliderProductWidget *>(page))
                slide->setCenterElement(isCentre);
        });
        gallery->addSection(QStringLiteral("SliderProductWidget"), carousel);
    }

    auto *shimmers = new QWidget;
    auto *row = new QHBoxLayout(shimmers);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *grid = new ProductShimmer;
    grid->setFixedWidth(340);
    row->addWidget(grid, 0, Qt::AlignTop);
    auto *slider = new SliderProductShimmerWidget;
    // Stretch 1 gives the slider placeholder the width that the fixed 340 of the grid placeholder
    // leaves free.
    row->addWidget(slider, 1, Qt::AlignTop);
    gallery->addSection(QStringLiteral("ProductShimmer / SliderProductShimmerWidget"), shimmers);
}

} // namespace ProductCardGallery
