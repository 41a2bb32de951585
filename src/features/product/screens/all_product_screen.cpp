/*
 * Lays out a page as a title bar over one scrolling product list and keeps the title in the
 * current language. The kind passed to the constructor picks both the title and the list's
 * products, and it is stored so that changeEvent can look the title up again. The list is handed
 * the scroll area it sits in, so the area is made before the list.
 */
#include "features/product/screens/all_product_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "features/product/widgets/product_list_widget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

AllProductScreen::AllProductScreen(ProductType productType, QWidget *parent) : QWidget(parent), m_type(productType)
{
    setObjectName(QStringLiteral("AllProductScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new CustomAppBar({.title = getTranslated(titleKeyFor(productType))}, this);
    layout->addWidget(m_appBar);
    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_area = plainScrollArea(content, true);
    m_list = new ProductListWidget(false, productType, m_area, content);
    contentLayout->addWidget(m_list);
    // Spare height goes to the stretch, so a short list stays at the top.
    contentLayout->addStretch();
    layout->addWidget(m_area, 1);
}

const char *AllProductScreen::titleKeyFor(ProductType productType)
{
    switch (productType) {
    case ProductType::featuredProduct:
        return "featured_product";
    case ProductType::justForYou:
        return "just_for_you";
    // latestProduct lands here, as does a kind without a case of its own.
    default:
        return "latest_product";
    }
}

void AllProductScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_appBar->setTitle(getTranslated(titleKeyFor(m_type)));
}

void AllProductScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), WidgetStyle::homeBackground(this));
}

#include "moc_all_product_screen.cpp"
