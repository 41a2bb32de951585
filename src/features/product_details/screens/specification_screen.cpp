/*
 * Puts an app bar with a translated title above a browser from makeSellerMarkupBrowser, which
 * shows the given text as HTML.
 */
#include "features/product_details/screens/specification_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "features/product_details/widgets/product_specification_widget.h"
#include "localization/language_constrants.h"

#include <QTextBrowser>
#include <QVBoxLayout>

SpecificationScreen::SpecificationScreen(const QString &specification, QWidget *parent)
    : QWidget(parent), m_browser(makeSellerMarkupBrowser())
{
    setObjectName(QStringLiteral("specificationScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = getTranslated("specification")}));
    m_browser->setObjectName(QStringLiteral("specificationBrowser"));
    m_browser->setHtml(specification);
    m_browser->setContentsMargins(15, 0, 15, 0);
    // Adding the browser to the layout makes this screen its parent and so its owner; the stretch
    // of 1 gives it the height the app bar leaves.
    column->addWidget(m_browser, 1);
}

#include "moc_specification_screen.cpp"
