/*
 * Switches between a placeholder, a titled carousel and nothing, depending on the model a subclass
 * passes to showModel. The subclass also supplies the page maker and, through sizeCarousel, the
 * carousel's size, which is worked out again on each resize.
 */
#include "features/clearance_sale/widgets/clearance_carousel_section.h"

#include "common/shimmer/find_what_you_need_shimmer.h"
#include "common/models/product_model.h"

#include <QResizeEvent>
#include <QVBoxLayout>

// Does not size anything: sizeCarousel is pure virtual and cannot be reached from this
// constructor, so sizing waits for the first resize.
ClearanceCarouselSection::ClearanceCarouselSection(Parts parts, QWidget *parent) : QWidget(parent)
{
    setObjectName(parts.name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_placeholder = new FindWhatYouNeedShimmer(this);
    layout->addWidget(m_placeholder);

    m_content = new QWidget(this);
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(parts.contentMargins);
    content->setSpacing(10);
    m_title = new ClearanceTitleRowWidget(std::move(parts.title), m_content);
    content->addWidget(m_title);
    m_carousel = new CarouselWidget(parts.carousel, m_content);
    m_carousel->setObjectName(parts.carouselName);
    content->addWidget(m_carousel);
    layout->addWidget(m_content);
}

void ClearanceCarouselSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySize();
}

void ClearanceCarouselSection::applySize()
{
    sizeCarousel();
    // The title's height depends on its width; at least 1 is passed so that a section not yet laid
    // out never asks for width 0.
    m_title->setFixedHeight(m_title->heightForWidth(qMax(1, width())));
}

bool ClearanceCarouselSection::showModel(const std::optional<ProductModel> &model, const PageMaker &makePage)
{
    // No model means the list is still awaited; a model without products means there is nothing to
    // show. Only the second clears the pages, so the same products can return without a rebuild.
    if (!model || !model->products || model->products->empty()) {
        m_shown = model ? Shown::nothing : Shown::placeholder;
        m_content->hide();
        m_placeholder->setVisible(!model);
        if (model) {
            m_shownIds.clear();
            m_carousel->setPages(0, {});
        }
        return false;
    }
    m_shown = Shown::products;
    m_placeholder->hide();
    m_content->show();
    // A copy, because the page function below may run after the model has been replaced.
    const std::vector<Product> products = *model->products;
    const QStringList shown = Product::listIdentity(products);
    if (shown != m_shownIds || m_carousel->count() != int(products.size())) {
        m_shownIds = shown;
        m_carousel->setPages(
            int(products.size()),
            [products, makePage](int index) -> QWidget * { return makePage(products[size_t(index)], index); },
            shown);
    }
    return true;
}

#include "moc_clearance_carousel_section.cpp"
