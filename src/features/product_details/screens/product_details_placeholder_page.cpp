/*
 * Shows the product page's placeholder and asks the shared controller for the product's record.
 * When a change finds that record in the controller, showRecord adds the product's name and the
 * purchase bar below the placeholder.
 */
#include "features/product_details/screens/product_details_placeholder_page.h"

#include "app_context.h"
#include "common/basewidget/placeholder_screens.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/product_details/widgets/bottom_cart_widget.h"
#include "helper/fire_and_forget.h"

#include "common/basewidget/widget_style.h"

#include <QLabel>
#include <QVBoxLayout>

ProductDetailsPlaceholderPage::ProductDetailsPlaceholderPage(const ProductDetailsArgs &args, QWidget *parent)
    : QWidget(parent), m_args(args), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("productDetailsPlaceholderPage"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(PlaceholderScreens::create(ProductDetailsRoutes::productDetails), 1);
    RootContext *context = navigatorKey.currentContext();
    // Without a root context, a registered controller or a slug nothing is asked for: the
    // placeholder stays alone and m_details stays null.
    if (!context || !sl.isRegistered<ProductDetailsController>() || args.slug.isEmpty())
        return;
    m_details = context->read<ProductDetailsController>();
    // Connected before the request starts, so a change sent during the call itself is not missed.
    connect(m_details, &ChangeNotifier::changed, this, &ProductDetailsPlaceholderPage::showRecord);
    fireAndForget(m_details->getProductDetails(QString::number(args.productId), args.slug), "Product details");
}

void ProductDetailsPlaceholderPage::showRecord()
{
    // The bar is made once, for the record this page asked for.
    if (m_bar || !m_details || !m_details->productDetailsModel)
        return;
    // The controller may hold another product's record; one without an id counts as 0.
    if (m_details->productDetailsModel->id.value_or(0) != m_args.productId)
        return;
    // Until the page shows the product, its name tells which one the bar buys.
    auto *name = new QLabel(m_details->productDetailsModel->name.value_or(QString()));
    name->setObjectName(QStringLiteral("productName"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignCenter);
    name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_column->addWidget(name);
    m_column->addSpacing(24);
    // Setting m_bar closes the guard at the top, so later changes cannot add a second name and
    // bar.
    m_bar = new BottomCartWidget(*m_details->productDetailsModel);
    m_column->addWidget(m_bar);
}
