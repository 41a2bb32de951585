/*
 * Draws a title row in a home and a shop look: a decorated background at the reading start, with
 * the title and a link placed by hand instead of by a layout. applyStyle sets texts, fonts and
 * colours and ends in layoutParts, which measures them; a resize or a change of direction goes
 * straight to layoutParts. paintEvent draws the image that background() builds and caches: a
 * ribbon for the shop look from left to right, else a scaled picture.
 */
#include "features/clearance_sale/widgets/clearance_title_row_widget.h"

#include "common/basewidget/elided_label.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
// All four divide the row's width. At 390 the home row is 65 high with a picture 186 wide, the
// shop row 30 high with a background 177 wide.
constexpr qreal kHomeHeightDivisor = 6.0;
constexpr qreal kShopHeightDivisor = 13.0;
constexpr qreal kHomePictureDivisor = 2.1;
constexpr qreal kShopPictureDivisor = 2.2;
// Used for both the background and the title, so that the two move together when an inset changes.
constexpr int kHomeInset = 15;
constexpr int kShopInset = 20;
} // namespace

ClearanceTitleRowWidget::ClearanceTitleRowWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params))
{
    setObjectName(QStringLiteral("ClearanceTitleRowWidget"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_viewAll = new QToolButton(this);
    m_viewAll->setObjectName(QStringLiteral("viewAll"));
    m_viewAll->setAutoRaise(true);
    m_viewAll->setCursor(Qt::PointingHandCursor);
    connect(m_viewAll, &QToolButton::clicked, this, [this] {
        if (m_params.onTap)
            m_params.onTap();
    });
    // Only the home look has this label, so applyStyle and layoutParts test the pointer first.
    if (m_params.isHome) {
        m_saveMore = new QLabel(this);
        m_saveMore->setObjectName(QStringLiteral("saveMore"));
    }
    applyStyle();
}

// The outline is given in shares of the size: rounded corners at the left and a notch cut into the
// right side. At 200 by 30 the notch reaches in to x 184, between y 14.4 and 15.9.
QPainterPath ClearanceTitleRowWidget::ribbonPath(const QSizeF &size)
{
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(0.97 * w, 0);
    // Control points that coincide with the ends make a straight line; many of the curves here are
    // such lines.
    path.cubicTo(0.97 * w, 0, 0.02 * w, 0, 0.02 * w, 0);
    path.cubicTo(0.01 * w, 0, 0, 0.06 * h, 0, 0.13 * h);
    path.cubicTo(0, 0.13 * h, 0, 0.88 * h, 0, 0.88 * h);
    path.cubicTo(0, 0.94 * h, 0.01 * w, h, 0.02 * w, h);
    path.cubicTo(0.02 * w, h, w, h, w, h);
    path.cubicTo(w, h, w, 0.94 * h, w, 0.94 * h);
    path.cubicTo(w, 0.94 * h, 0.92 * w, 0.53 * h, 0.92 * w, 0.53 * h);
    path.cubicTo(0.92 * w, 0.53 * h, 0.92 * w, 0.48 * h, 0.92 * w, 0.48 * h);
    path.cubicTo(0.92 * w, 0.48 * h, 0.98 * w, 0.06 * h, 0.98 * w, 0.06 * h);
    path.cubicTo(0.98 * w, 0.03 * h, 0.98 * w, 0, 0.97 * w, 0);
    path.closeSubpath();
    return path;
}

int ClearanceTitleRowWidget::heightForWidth(int width) const
{
    return qMax(1, qRound(width / (m_params.isHome ? kHomeHeightDivisor : kShopHeightDivisor)));
}

QSize ClearanceTitleRowWidget::sizeHint() const
{
    return {400, heightForWidth(400)};
}

bool ClearanceTitleRowWidget::showsRibbon() const
{
    // The ribbon's shape is fixed with its rounded start at the left, so right to left the shop
    // look takes the picture, which can be mirrored.
    return !m_params.isHome && layoutDirection() == Qt::LeftToRight;
}

int ClearanceTitleRowWidget::ribbonHeight() const
{
    // One line of empty text with 5 above and below.
    return QFontMetrics(WidgetStyle::font(WidgetStyle::fontSizeDefault())).height() + 10;
}

QImage ClearanceTitleRowWidget::background() const
{
    const int boxWidth = qMax(1, qRound(width() / (m_params.isHome ? kHomePictureDivisor : kShopPictureDivisor)));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The key holds what can change the image after construction; the look itself is fixed by the
    // params. Row widths that round to one box width share an image: in the shop look 400 and 401
    // both give 182.
    const QString key = QStringLiteral("%1/%2/%3").arg(boxWidth).arg(rtl).arg(devicePixelRatioF());
    // A picture that failed to load is not taken as cached, so the next call tries again.
    if (key == m_backgroundKey && !m_backgroundCache.isNull())
        return m_backgroundCache;
    QImage image;
    if (showsRibbon()) {
        const qreal ratio = devicePixelRatioF();
        // At a pixel ratio of 2 a box 182 wide gets 364 real pixels. The ratio must be set before
        // the painter opens, so that the path can be given in logical units, and the fill is
        // needed because a new QImage holds undefined pixels.
        image = QImage(QSize(boxWidth, ribbonHeight()) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(ribbonPath(QSizeF(boxWidth, ribbonHeight())), QColor::fromRgba(kRibbonColor));
    } else {
        const QImage picture(WidgetStyle::assetPath(m_params.isHome ? kHomePicture : kShopPicture));
        if (!picture.isNull()) {
            // At its natural height for the width it is given.
            image = picture.scaledToWidth(boxWidth, Qt::SmoothTransformation);
            if (rtl)
                image = image.mirrored(true, false);
        }
    }
    m_backgroundCache = image;
    m_backgroundKey = key;
    return image;
}

QRect ClearanceTitleRowWidget::backgroundRect() const
{
    const QImage image = background();
    // The logical size, as the ribbon's pixel size is larger on a high-density screen.
    const QSize size = image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    const int inset = m_params.isHome ? kHomeInset : kShopInset;
    // Right to left the inset counts from the right edge: a home row 390 wide puts its picture of
    // 186 at x 189.
    const int x = layoutDirection() == Qt::LeftToRight ? inset : width() - inset - size.width();
    // The ribbon is one line high while the row grows with the width: it stands level
    // with the title (centred in the row), so the title always lies on it.
    const int y = showsRibbon() ? qMax(0, (height() - size.height()) / 2) : 0;
    return {QPoint(x, y), size};
}

void ClearanceTitleRowWidget::paintEvent(QPaintEvent *)
{
    const QImage image = background();
    if (image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(backgroundRect(), image);
}

void ClearanceTitleRowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void ClearanceTitleRowWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    // Both need applyStyle: the palette changes the colours, the language the texts and so their
    // widths.
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
        applyStyle();
        break;
    case QEvent::LayoutDirectionChange:
        m_backgroundKey.clear();
        layoutParts();
        // The background is painted by the row itself, so moving the children does not redraw it
        // on its new side.
        update();
        break;
    default:
        break;
    }
}

void ClearanceTitleRowWidget::applyStyle()
{
    const AppTheme theme = WidgetStyle::theme(this);
    // A key wins over the fixed title and is translated anew at each call, so a language change
    // reaches it.
    m_title->setText(m_params.titleKey.isEmpty() ? m_params.title : getTranslated(m_params.titleKey));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_title->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme.highlightColor.name()));
    m_viewAll->setText(getTranslated("VIEW_ALL"));
    m_viewAll->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // The shop look lies on the shop's dark band, where the primary colour hardly reads:
    // its link takes the band's counterpart, the secondary colour.
    const QColor link = m_params.isHome ? WidgetStyle::primary(this) : theme.colorScheme.secondary;
    m_viewAll->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; }")
                                 .arg(link.name()));
    if (m_saveMore) {
        m_saveMore->setText(getTranslated("save_more"));
        m_saveMore->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
        m_saveMore->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(WidgetStyle::primary(this).name()));
    }
    // Must follow the settings above, because it measures their texts and fonts.
    layoutParts();
}

void ClearanceTitleRowWidget::layoutParts()
{
    const int w = width();
    const int h = height();
    const bool ltr = layoutDirection() == Qt::LeftToRight;

    if (m_saveMore) {
        // 25 above the bottom, an eighth of the width in from the reading start.
        const int inset = w / 8;
        const QSize hint = m_saveMore->sizeHint();
        const int available = qMax(0, w - inset);
        const int labelWidth = qMin(hint.width(), available);
        const QString text = QFontMetrics(m_saveMore->font()).elidedText(getTranslated("save_more"), Qt::ElideRight,
                                                                          labelWidth);
        m_saveMore->setText(text);
        const int x = ltr ? inset : w - inset - labelWidth;
        // In a row of 400 by 67 a label 15 high stands at y 27, and left to right at x 50. In a
        // very low row y stops at 0.
        m_saveMore->setGeometry(x, qMax(0, h - 25 - hint.height()), labelWidth, hint.height());
    }

    // The title and the link side by side; left to right with equal space around them,
    // right to left with the space between them only.
    const QSize linkHint = m_viewAll->sizeHint();
    const int titleHeight = m_title->sizeHint().height();
    const int rowHeight = qMax(titleHeight, linkHint.height());
    const int titleNatural = m_title->fontMetrics().horizontalAdvance(m_title->text()) + 2;
    // When space is short the title gives way and the link keeps its full width. A home row of 400
    // with a link of 60 leaves the title at most 290.
    const int titleWidth = qMin(titleNatural, qMax(0, w - linkHint.width() - 2 * ((m_params.isHome ? kHomeInset : kShopInset) + 10)));
    const int spare = qMax(0, w - titleWidth - linkHint.width());
    // The title stays on the background, clear of its rounded start.
    const int minimumStart = (m_params.isHome ? kHomeInset : kShopInset) + 10;
    int titleStart = 0;
    int linkStart = 0;
    if (ltr) {
        // A quarter of the spare width goes on each outer side and half between the two. With 400,
        // a title of 120 and a link of 60, the spare is 220 and the gap 55: the title starts at 55
        // and the link at 285. Once the gap falls below minimumStart, the title stops there.
        const int gap = spare / 4;
        titleStart = qMax(gap, minimumStart);
        linkStart = w - gap - linkHint.width();
    } else {
        // The link keeps the row's inset from the far edge instead of touching it.
        titleStart = minimumStart;
        // Both starts are distances from the right edge here and are turned into x values below.
        // For a home row of 400 and a link of 60 this gives 325, which becomes x 15; qMax keeps
        // the link from covering the title.
        linkStart = qMax(titleStart + titleWidth, w - linkHint.width() - (m_params.isHome ? kHomeInset : kShopInset));
    }
    int top = 0;
    // The home look stands the pair on the bottom edge; the shop look centres it, as
    // backgroundRect does with the ribbon.
    if (m_params.isHome)
        top = h - rowHeight;
    else
        top = (h - rowHeight) / 2;
    // Over the background: the title sits inside the decorated part at the start.
    if (!ltr) {
        // Mirror: the title at the right end, the link at the left.
        const int titleX = w - titleStart - titleWidth;
        const int linkX = w - linkStart - linkHint.width();
        // Each part is centred within the common row height, so a title of 24 and a link of 20
        // share one middle line. The left-to-right branch does the same.
        m_title->setGeometry(titleX, top + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
        m_viewAll->setGeometry(linkX, top + (rowHeight - linkHint.height()) / 2, linkHint.width(), linkHint.height());
    } else {
        m_title->setGeometry(titleStart, top + (rowHeight - titleHeight) / 2, titleWidth, titleHeight);
        m_viewAll->setGeometry(linkStart, top + (rowHeight - linkHint.height()) / 2, linkHint.width(),
                               linkHint.height());
    }
}

#include "moc_clearance_title_row_widget.cpp"
