#include "features/product/widgets/home_category_product_widget.h"

#include "app_context.h"
#include "features/product/controllers/product_controller.h"

#include <QVBoxLayout>

HomeCategoryProductWidget::HomeCategoryProductWidget(bool, QWidget *parent)
    : QWidget(parent), m_controller(navigatorKey.currentContext()->read<ProductController>())
{
    setObjectName(QStringLiteral("HomeCategoryProductWidget"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // The blocks follow one another directly: each ends with its loading strip.
    m_layout->setSpacing(0);
    connect(m_controller, &ChangeNotifier::changed, this, &HomeCategoryProductWidget::redraw);
    redraw();
}

namespace {

QStringList productsShown(const std::optional<std::vector<Product>> &products)
{
    return products ? Product::listIdentity(*products) : QStringList();
}

bool sameBlock(const HomeCategoryProduct &a, const HomeCategoryProduct &b)
{
    return a.id == b.id && a.name == b.name && productsShown(a.products) == productsShown(b.products);
}

} // namespace

void HomeCategoryProductWidget::redraw()
{
    const std::vector<HomeCategoryProduct> &blocks = m_controller->homeCategoryProductList;
    // Other lists of the controller change too: blocks that stay as they were keep
    // their widgets, and with them what they topped up.
    while (m_items.size() > qsizetype(blocks.size()))
        delete m_items.takeLast();
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (qsizetype(i) < m_items.size()) {
            if (!sameBlock(m_items[qsizetype(i)]->block(), blocks[i]))
                m_items[qsizetype(i)]->setBlock(blocks[i]);
        } else {
            auto *item = new HomeCategoryProductItemWidget(blocks[i], true, &m_positions, this);
            m_layout->addWidget(item);
            m_items << item;
        }
    }
}

#include "moc_home_category_product_widget.cpp"
