/*
 * Shows a titled page with one HTML text below an app bar. The constructor does the work: it
 * colours the page, hands the text to the browser and stacks the two widgets.
 */
#include "features/more/screens/html_view_screen.h"

#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/more/widgets/html_text_browser.h"

#include <QPalette>
#include <QVBoxLayout>

HtmlViewScreen::HtmlViewScreen(const HtmlViewArgs &args, QWidget *parent)
    : QWidget(parent), m_appBar(new CustomAppBar(CustomAppBar::Params{.title = args.title})), m_browser(new HtmlTextBrowser)
{
    setObjectName(QStringLiteral("HtmlViewScreen"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, WidgetStyle::cardColor(this));
    // Window paints the page itself, Base is the role Qt text views fill with; setting both keeps
    // the text area from standing out.
    palette.setColor(QPalette::Base, WidgetStyle::cardColor(this));
    setPalette(palette);
    m_browser->setObjectName(QStringLiteral("htmlContent"));
    // A page without content gets an empty string.
    m_browser->setContent(args.content.value_or(QString()));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->addWidget(m_browser, 1);
    layout->addLayout(body, 1);
}

#include "moc_html_view_screen.cpp"
