/*
 * Stacks an app bar above a text browser and fills that browser with the product's description as
 * HTML.
 */
#include "features/product_details/screens/description_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "features/product_details/widgets/product_description_widget.h"
#include "localization/language_constrants.h"

#include <QTextBrowser>
#include <QVBoxLayout>

DescriptionScreen::DescriptionScreen(const QString &description, QWidget *parent)
    : QWidget(parent), m_browser(makeSellerMarkupBrowser())
{
    setObjectName(QStringLiteral("descriptionScreen"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    column->addWidget(new CustomAppBar({.title = getTranslated("description")}));
    m_browser->setObjectName(QStringLiteral("descriptionBrowser"));
    m_browser->setHtml(description);
    m_browser->setContentsMargins(15, 0, 15, 0);
    // Stretch 1 gives the browser the height the app bar leaves; the 10 at the foot comes from the
    // column's bottom margin.
    column->addWidget(m_browser, 1);
}
