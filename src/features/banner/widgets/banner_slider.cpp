/*
 * Draws a turning carousel of banners with its page marks, and swaps it for a placeholder, one
 * banner or nothing as the list demands. The controller holds the state: a page change is written
 * to it, and its changed signal leads back to redraw(), which reads the list and the page index
 * anew. redraw() picks the view and fills it, then placeParts() gives the slider a height to suit
 * that view. A new width takes the same path. The marks are painted from the index and count last
 * handed to the indicator.
 */
#include "features/banner/widgets/banner_slider.h"

#include "app_context.h"
#include "common/basewidget/carousel_widget.h"
#include "common/basewidget/widget_style.h"
#include "features/banner/controllers/banner_controller.h"
#include "features/banner/widgets/banner_cards.h"
#include "features/banner/widgets/banner_shimmer.h"
#include "features/banner/widgets/single_banners_widget.h"
#include "helper/responsive_helper.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVariant>

namespace {

// A dot's side; being odd, it is halved downwards when a dot is centred, so 3 rows lie above its
// middle row and 3 below.
constexpr int kDot = 7;
// The room a desktop's outer box keeps under its carousel.
constexpr int kDesktopIndicatorRoom = 24;
constexpr int kMarkGap = 5;
constexpr int kFashionIndicatorLift = 20;

// Sums a list up as one string per banner, for setPages() to tell one set of pages from another. A
// banner with picture path "a.png", id 7, type "product" and title "Sale" gives
// "a.png|7|product|Sale||". A missing id counts as -1 and a missing text as empty, so a missing
// title and an empty one make the same key. A field that a card starts to show has to be added
// here too.
QVariant identityOf(const std::vector<BannerModel> &banners)
{
    QStringList keys;
    for (const BannerModel &banner : banners)
        keys << (banner.photoFullUrl ? banner.photoFullUrl->pathOrEmpty() : QString())
                    + QLatin1Char('|') + QString::number(banner.resourceId.value_or(-1))
                    + QLatin1Char('|') + banner.resourceType.value_or(QString())
                    + QLatin1Char('|') + banner.title.value_or(QString())
                    + QLatin1Char('|') + banner.subTitle.value_or(QString())
                    + QLatin1Char('|') + banner.buttonText.value_or(QString());
    return keys;
}

} // namespace

// ---- BannerPageIndicator ------------------------------------------------------------

BannerPageIndicator::BannerPageIndicator(Style style, QWidget *parent) : QWidget(parent), m_style(style)
{
    // The strip spans the slider's whole width and, in the fashion carousel, lies over the cards;
    // without this it would take the clicks meant for what is under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BannerPageIndicator::setPage(std::optional<int> index, int count)
{
    m_index = index;
    m_count = count;
    updateGeometry();
    update();
}

QString BannerPageIndicator::pillText() const
{
    // Index and count come from separate places in the controller, so an index may be left over
    // from a longer list. Index 1 of 5 gives "2/ 5"; index 5 of 5 gives no text.
    if (!m_index || *m_index < 0 || *m_index >= m_count)
        return QString();
    return QStringLiteral("%1/ %2").arg(*m_index + 1).arg(m_count);
}

QSize BannerPageIndicator::sizeHint() const
{
    QFont font = WidgetStyle::font(12);
    const QFontMetrics metrics(font);
    // The 6 and 4 are twice the padY of paintEvent() for the same style; they have to change
    // together, or the pill no longer fits the height placeParts() takes from here.
    const int pillHeight = metrics.height() + (m_style == Style::threeMarks ? 6 : 4);
    return {200, std::max(kDot, pillHeight)};
}

void BannerPageIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    QColor faint = primary;
    faint.setAlphaF(0.2);
    QFont font = WidgetStyle::font(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString pill = pillText();
    const bool main = m_style == Style::threeMarks;
    const int padX = main ? 10 : 5;
    const int padY = main ? 3 : 2;
    const qreal radius = main ? 50 : 10;
    const int pillWidth = pill.isEmpty() ? 0 : metrics.horizontalAdvance(pill) + 2 * padX;
    const int pillHeight = metrics.height() + 2 * padY;
    // The marks stand at the bottom edge: the pill fills the height, the dots sit on its
    // middle; without a pill the dots come down to the edge, so that no empty strip is
    // left under them.
    const int centreY = pill.isEmpty() ? height() - (kDot + 1) / 2 - 1 : height() / 2;

    // The marks from the reading side: main and footer a dot, the pill, a dot; the
    // fashion carousel a dot per banner with the current one as the pill.
    struct Mark { bool pill; };
    QList<Mark> marks;
    if (main) {
        marks << Mark{false};
        if (!pill.isEmpty())
            marks << Mark{true};
        marks << Mark{false};
    } else {
        // A pill text exists just when m_index holds a valid page, so testing it first keeps an
        // empty m_index from being read.
        for (int i = 0; i < m_count; ++i)
            marks << Mark{!pill.isEmpty() && i == *m_index};
    }
    // Each mark adds a gap after itself and the last gap is taken off again. Two dots around a
    // pill 40 wide make 7 + 5 + 40 + 5 + 7 = 64, so in a width of 300 they start at 118.
    int total = 0;
    for (const Mark &mark : marks)
        total += (mark.pill ? pillWidth : kDot) + kMarkGap;
    total -= kMarkGap;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = (width() - total) / 2;
    QList<QRect> boxes;
    for (const Mark &mark : marks) {
        const int w = mark.pill ? pillWidth : kDot;
        const int h = mark.pill ? pillHeight : kDot;
        boxes << QRect(x, centreY - h / 2, w, h);
        x += w + kMarkGap;
    }
    for (int i = 0; i < marks.size(); ++i) {
        QRect box = boxes[i];
        // Mirrors the box across the strip. right() is the last column inside the box, hence the
        // extra 1: in a width of 300 a dot over columns 118 to 124 moves to 175 to 181.
        if (rtl)
            box.moveLeft(width() - box.right() - 1);
        painter.setPen(Qt::NoPen);
        if (marks[i].pill) {
            painter.setBrush(primary);
            // The radius is capped at half the height, so the 50 of the three-mark style means
            // fully round ends: 10 for a pill 20 high.
            painter.drawRoundedRect(box, std::min<qreal>(radius, box.height() / 2.0), std::min<qreal>(radius, box.height() / 2.0));
            painter.setPen(Qt::white);
            painter.drawText(box, Qt::AlignCenter, pill);
        } else {
            painter.setBrush(faint);
            painter.drawEllipse(box);
        }
    }
}

// ---- BannerSlider -------------------------------------------------------------------

BannerSlider::BannerSlider(Kind kind, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_controller(navigatorKey.currentContext()->read<BannerController>())
{
    setObjectName(kind == Kind::main      ? QStringLiteral("BannersWidget")
                  : kind == Kind::fashion ? QStringLiteral("FashionBannersWidget")
                                          : QStringLiteral("FooterBannerSliderWidget"));
    m_stack = new QStackedLayout(this);
    m_nothing = new QWidget(this);
    m_stack->addWidget(m_nothing);
    // The footer has no placeholder, and the other kinds have no single banner. The pointer left
    // null is what makes redraw() show the empty widget for a footer still loading.
    if (kind != Kind::footer) {
        m_shimmer = new BannerShimmer(this);
        m_stack->addWidget(m_shimmer);
    } else {
        m_single = new SingleBannersWidget(std::nullopt, std::nullopt, false, this);
        m_stack->addWidget(m_single);
    }
    m_box = new QWidget(this);
    CarouselOptions options;
    options.initialPage = 0;
    options.enableInfiniteScroll = true;
    options.autoPlay = true;
    options.autoPlayInterval = std::chrono::milliseconds(4000);
    options.autoPlayAnimationDuration = std::chrono::milliseconds(800);
    options.enlargeCenterPage = true;
    options.enlargeFactor = 0.2;
    options.height = 100;
    m_carousel = new CarouselWidget(options, m_box);
    m_indicator = new BannerPageIndicator(kind == Kind::fashion ? BannerPageIndicator::Style::dotPerBanner
                                                                : BannerPageIndicator::Style::threeMarks,
                                          m_box);
    // The indicator is not touched here: it gets its page from the controller in redraw(), once
    // the controller signals a change.
    connect(m_carousel, &CarouselWidget::pageChanged, this, [this](int index, CarouselPageChangedReason) {
        if (m_kind == Kind::footer)
            m_controller->onChangeFooterBannerIndex(index);
        else
            m_controller->setCurrentIndex(index);
    });
    m_stack->addWidget(m_box);
    connect(m_controller, &ChangeNotifier::changed, this, &BannerSlider::redraw);
    // Comes last because redraw() uses every view built above; it also picks up a list the
    // controller already holds.
    redraw();
}

// No value means not loaded, an empty list means loaded with nothing to show; redraw() treats the
// two differently. Footer banners A, B, C give B, C. The size test also keeps begin() + 1 within
// an empty list.
std::optional<std::vector<BannerModel>> BannerSlider::banners() const
{
    if (m_kind != Kind::footer)
        return m_controller->mainBannerList;
    const std::optional<std::vector<BannerModel>> &footer = m_controller->footerBannerList;
    if (!footer)
        return std::nullopt;
    if (footer->size() < 2)
        return std::vector<BannerModel>();
    return std::vector<BannerModel>(footer->begin() + 1, footer->end());
}

// The main and fashion carousels read and write the same index.
std::optional<int> BannerSlider::controllerIndex() const
{
    return m_kind == Kind::footer ? m_controller->footerBannerIndex : m_controller->currentIndex;
}

// Fractions are cut to whole pixels. A basis of 400 off the desktop gives a carousel of 132 in an
// outer box of 160, a desktop basis of 1000 gives 340 in 364, and a fashion basis of 400 gives 160
// with no outer box.
BannerSlider::Boxes BannerSlider::boxesFor(Kind kind, int basis, bool desktop)
{
    Boxes boxes;
    if (kind == Kind::fashion) {
        boxes.viewportFraction = 0.8;
        boxes.carouselHeight = int(0.4 * basis);
        return boxes;
    }
    boxes.viewportFraction = desktop ? 0.88 : 0.8;
    boxes.carouselHeight = int((desktop ? 0.34 : 0.33) * basis);
    boxes.outerHeight = int(desktop ? 0.34 * basis + 24 : 0.4 * basis);
    return boxes;
}

QWidget *BannerSlider::shownView() const { return m_stack->currentWidget(); }

void BannerSlider::redraw()
{
    const std::optional<std::vector<BannerModel>> list = banners();
    const bool desktop = ResponsiveHelper::isDesktop(this);
    if (!list) {
        m_stack->setCurrentWidget(m_shimmer ? static_cast<QWidget *>(m_shimmer) : m_nothing);
    } else if (list->empty()) {
        m_stack->setCurrentWidget(m_nothing);
    } else if (m_kind == Kind::footer && list->size() == 1) {
        m_single->setBanner(list->front());
        m_stack->setCurrentWidget(m_single);
    } else {
        // m_builtForDesktop has to be compared before it is overwritten below, or a change of
        // width class would go unnoticed.
        QVariant identity = identityOf(*list);
        // Pages are drawn for a width class; crossing into another builds them again.
        if (desktop != m_builtForDesktop)
            identity = QVariant();
        m_builtForDesktop = desktop;
        const int screen = ResponsiveHelper::windowWidth(this);
        // The builder reads the list at the time it is called, so the index is checked against
        // that list; one past its end gets a blank banner. The screen width is the one at this
        // redraw.
        m_carousel->setPages(int(list->size()), [this, screen](int index) -> QWidget * {
            const std::optional<std::vector<BannerModel>> now = banners();
            const BannerModel banner = now && size_t(index) < now->size() ? (*now)[size_t(index)] : BannerModel();
            if (m_kind == Kind::fashion)
                return new BannerColourCard(banner, screen);
            return new BannerPictureCard(banner, ResponsiveHelper::isDesktop(this));
        }, identity);
        m_indicator->setPage(controllerIndex(), int(list->size()));
        m_stack->setCurrentWidget(m_box);
    }
    placeParts();
}

// Sets the slider's fixed height from the view on show, so it must run after the view is chosen.
// With nothing to show the height is 0, without even the gap.
void BannerSlider::placeParts()
{
    const QWidget *shown = m_stack->currentWidget();
    if (shown == m_nothing) {
        setFixedHeight(0);
        return;
    }
    if (shown == m_shimmer) {
        setFixedHeight(m_shimmer->height() + kGapAfter);
        return;
    }
    const int w = width();
    if (shown == m_single) {
        setFixedHeight(SingleBannersWidget::heightFor(w, ResponsiveHelper::isDesktop(this), std::nullopt) + kGapAfter);
        return;
    }
    const bool desktop = ResponsiveHelper::isDesktop(this);
    // Fashion heights follow the window's width, though the carousel is still laid across the
    // slider's own width.
    const int basis = m_kind == Kind::fashion ? ResponsiveHelper::windowWidth(this) : w;
    const Boxes boxes = boxesFor(m_kind, basis, desktop);
    const CarouselOptions &options = m_carousel->options();
    if (options.height != boxes.carouselHeight || !qFuzzyCompare(options.viewportFraction, boxes.viewportFraction))
        m_carousel->setSize(boxes.carouselHeight, boxes.viewportFraction);
    // For 1000 wide off the desktop the carousel is 330 and the outer box 400; with an indicator
    // 20 high the box shrinks to 330 + 24 = 354. A fashion slider has no outer box and ends with
    // its carousel.
    const int indicatorHeight = m_indicator->sizeHint().height();
    // The room under the carousel grows with the width (0.07 of it on a tablet): beyond
    // what the indicator needs it would be an empty band between the banners and the dots.
    const int outer = qMin(boxes.outerHeight.value_or(boxes.carouselHeight),
                           boxes.carouselHeight + qMax(indicatorHeight, kDesktopIndicatorRoom));
    // m_box has no layout, so its two children are placed by hand.
    m_carousel->setGeometry(0, 0, w, boxes.carouselHeight);
    if (m_kind == Kind::fashion)
        m_indicator->setGeometry(0, boxes.carouselHeight - kFashionIndicatorLift - indicatorHeight, w, indicatorHeight);
    else
        m_indicator->setGeometry(0, outer - indicatorHeight, w, indicatorHeight);
    // The fashion marks overlap the cards and would be hidden beneath the carousel if it were on
    // top.
    m_indicator->raise();
    setFixedHeight(outer + kGapAfter);
    // The page just made current may not have had the slider's size laid on it yet.
    m_stack->setGeometry(QRect(0, 0, w, outer + kGapAfter));
}

void BannerSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // placeParts() changes the height itself; reacting to widths alone keeps that change from
    // starting another redraw.
    if (event->oldSize().width() != event->size().width())
        redraw();
}

#include "moc_banner_slider.cpp"
