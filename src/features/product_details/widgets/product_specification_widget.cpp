/*
 * Shows the seller's markup at its full height, or cut to a fixed height under a fade with a
 * button that opens the whole text. The constructor decides once, from the markup's length, and
 * from then on the presence of m_fade means "long". Each resize fits the height again, since a new
 * width wraps the text differently. makeSellerMarkupBrowser() also serves callers outside this
 * widget.
 */
#include "features/product_details/widgets/product_specification_widget.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/product_details/product_details_routes.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// A browser that can leave the wheel to the page around it.
class SellerMarkupBrowser final : public QTextBrowser
{
public:
    SellerMarkupBrowser(bool scrolls, QWidget *parent) : QTextBrowser(parent), m_scrolls(scrolls) {}

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // An ignored wheel event travels on to the parent widget, so the page keeps scrolling
        // while the pointer is over the text.
        if (m_scrolls)
            QTextBrowser::wheelEvent(event);
        else
            event->ignore();
    }

private:
    bool m_scrolls;
};

} // namespace

QTextBrowser *makeSellerMarkupBrowser(QWidget *parent, bool scrolls)
{
    auto *browser = new SellerMarkupBrowser(scrolls, parent);
    // The browser would follow links itself (files included): every link goes through
    // the one gate instead.
    browser->setOpenLinks(false);
    browser->setOpenExternalLinks(false);
    browser->setFrameShape(QFrame::NoFrame);
    // With link opening switched off, a click does no more than emit this signal. The browser is
    // also the connection's context, so the two end together.
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, [](const QUrl &url) { UrlOpener::open(url); });
    return browser;
}

namespace {

// The cut text's last lines fade into the page's background.
class Fade final : public QWidget
{
public:
    explicit Fade(QWidget *parent) : QWidget(parent)
    {
        // The fade lies over the text, and links under it must still get their clicks.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("specificationFade"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Both ends use the same base colour and differ only in alpha, from 0 at the top to 255 at
        // the bottom, so the text fades without a tint of another colour.
        QColor base = palette().color(QPalette::Base);
        QLinearGradient gradient(0, 0, 0, height());
        base.setAlpha(0);
        gradient.setColorAt(0, base);
        base.setAlpha(255);
        gradient.setColorAt(1, base);
        painter.fillRect(rect(), gradient);
    }
};

} // namespace


ProductSpecificationWidget::ProductSpecificationWidget(const QString &specification, QWidget *parent)
    : QWidget(parent), m_specification(specification), m_browser(makeSellerMarkupBrowser(this, false))
{
    setObjectName(QStringLiteral("productSpecification"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(15, 10, 15, 0);
    column->setSpacing(0);
    m_browser->setObjectName(QStringLiteral("specificationBrowser"));
    m_browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *heading = new QLabel(getTranslated("product_specification"));
    heading->setFont(WidgetStyle::font(14, QFont::Medium));
    column->addWidget(heading);
    column->addSpacing(5);
    m_browser->setHtml(specification);
    column->addWidget(m_browser);
    // The markup's tags count too: 401 units are long however little text they show, 400 are not.
    if (isLong(specification)) {
        m_viewFull = new QPushButton(getTranslated("view_full_detail"));
        m_viewFull->setObjectName(QStringLiteral("viewFullDetail"));
        m_viewFull->setFlat(true);
        m_viewFull->setCursor(Qt::PointingHandCursor);
        connect(m_viewFull, &QPushButton::clicked, this, [this] {
            if (RouteNavigator *navigator = StartRoutes::navigatorFor(this))
                navigator->pushNamed(ProductDetailsRoutes::specification, SpecificationArgs{m_specification});
        });
        column->addWidget(m_viewFull, 0, Qt::AlignHCenter);
        // A child of the browser outside any layout, so fitHeight() has to place it.
        m_fade = new Fade(m_browser);
    }
}

void ProductSpecificationWidget::fitHeight()
{
    // A long description shows its start, cut to a fixed height, and never scrolls here.
    // Its markup may be pages long: it is not laid out in full for a height nobody
    // uses (the browser lays out what it shows).
    int height = kCutHeight;
    if (!m_fade) {
        // The document's height is known only for a given width, so the width is set before the
        // size is read. int() drops the fraction and the 4 pixels more than make up for it: 203.6
        // becomes 207.
        m_browser->document()->setTextWidth(m_browser->viewport()->width());
        height = int(m_browser->document()->size().height()) + 4;
    }
    // A new height makes the layout run again and can lead back here through another resize;
    // leaving an equal height alone ends that round.
    if (m_browser->height() != height)
        m_browser->setFixedHeight(height);
    if (m_fade) {
        // With a cut of 150 and a fade of 55 the fade starts at 95 and ends at the lower edge.
        // raise() keeps it above the browser's viewport, which is its sibling.
        m_fade->setGeometry(0, qMax(0, height - kFadeHeight), m_browser->width(), kFadeHeight);
        m_fade->raise();
    }
}

void ProductSpecificationWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

#include "moc_product_specification_widget.cpp"
