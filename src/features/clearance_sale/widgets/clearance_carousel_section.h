#pragma once
#include "common/basewidget/carousel_widget.h"
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"

#include <QList>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

struct Product;
struct ProductModel;

// What the clearance sections (the home's and a shop's) are made of: a placeholder until
// the first list comes, then the section's title over a carousel of the products, or
// nothing at all (no title either) for a list without products.
class ClearanceCarouselSection : public QWidget
{
    Q_OBJECT
public:
    enum class Shown { placeholder, nothing, products };

    Shown shown() const { return m_shown; }
    QWidget *placeholder() const { return m_placeholder; }
    ClearanceTitleRowWidget *titleRow() const { return m_title; }
    CarouselWidget *carousel() const { return m_carousel; }

protected:
    struct Parts
    {
        QString name;
        QMargins contentMargins;
        ClearanceTitleRowWidgetParams title;
        CarouselOptions carousel;
        QString carouselName;
    };
    using PageMaker = std::function<QWidget *(const Product &product, int index)>;

    ClearanceCarouselSection(Parts parts, QWidget *parent);

    void resizeEvent(QResizeEvent *event) override;
    // Sizes the carousel to the section's width (its height and page fraction).
    virtual void sizeCarousel() = 0;
    // Sizes the carousel and the title to the section's width.
    void applySize();

    // Shows what `model` holds; the pages are made anew (by `makePage`) only when the
    // products are not the ones shown already. Whether products are shown.
    bool showModel(const std::optional<ProductModel> &model, const PageMaker &makePage);

private:
    Shown m_shown = Shown::placeholder;
    QWidget *m_placeholder;
    QWidget *m_content;
    ClearanceTitleRowWidget *m_title;
    CarouselWidget *m_carousel;
    // What the pages show (Product::listIdentity).
    QStringList m_shownIds;
};
