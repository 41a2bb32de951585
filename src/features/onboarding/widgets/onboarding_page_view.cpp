/*
 * Builds one introduction page as a scroll area around a single column: a painted tile, a title
 * and a description. The page index picks the tile's icon and picture when it is constructed;
 * after that only size and theme change. resizeEvent passes the width on to the tile's compact
 * switch and to the column's margins. applyStyle writes fonts and colours into the labels and the
 * scroll bar, so it has to run again after a palette or style change, which changeEvent arranges.
 * The tile instead looks its colours up on each paint and only needs a repaint.
 */
#include "features/onboarding/widgets/onboarding_page_view.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "utill/dimensions.h"
#include "helper/color_helper.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Widest the text column gets; resizeEvent turns the rest of a wide page into side margins.
constexpr int kTextMaxWidth = 520;
constexpr int kSideMargin = 24;

// Code points of the page icons in the Material icon font.
char32_t iconCodePoint(const QString &name)
{
    if (name == QLatin1String("devices"))
        return 0xe1b1;
    if (name == QLatin1String("verified_user"))
        return 0xe8e8;
    if (name == QLatin1String("local_shipping"))
        return 0xe558;
    // No icon: paintEvent takes 0 as the sign to leave the badge out.
    return 0;
}

} // namespace

OnBoardingIconTile::OnBoardingIconTile(int pageIndex, QWidget *parent)
    : QWidget(parent), m_iconName(iconNameFor(pageIndex)), m_picturePath(picturePathFor(pageIndex))
{
    setObjectName(QStringLiteral("onBoardingIconTile"));
    // Presses on the tile go to the widget beneath it, so a drag may start on the picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(side(), side());
    setAccessibleName(m_iconName);
}

QString OnBoardingIconTile::iconNameFor(int pageIndex)
{
    static const QStringList names{QStringLiteral("devices"), QStringLiteral("verified_user"),
                                   QStringLiteral("local_shipping")};
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1 +
    // 3 = 2, the last name, and 4 gives 1.
    return names[((pageIndex % 3) + 3) % 3];
}

QString OnBoardingIconTile::picturePathFor(int pageIndex)
{
    // Wraps like iconNameFor, but the files count from 1: page 0 uses onboarding_1.png and page 4
    // uses onboarding_2.png.
    return QStringLiteral("assets/images/onboarding_%1.png").arg(((pageIndex % 3) + 3) % 3 + 1);
}

void OnBoardingIconTile::setCompact(bool compact)
{
    // The page calls this on every resize, so an unchanged state must not cause another layout and
    // paint.
    if (m_compact == compact)
        return;
    m_compact = compact;
    // side() depends on m_compact, so the flag has to be set before the size.
    setFixedSize(side(), side());
    update();
}

void OnBoardingIconTile::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        update();
}

void OnBoardingIconTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const bool dark = WidgetStyle::isDark(this);
    const QColor primary = WidgetStyle::primary(this);
    const qreal s = side();
    const QRectF box(0.5, 0.5, s - 1.0, s - 1.0);
    // All measures below are shares of the side, so both tile sizes keep the same proportions: a
    // radius of 44 at 200 and 30.8 at 140.
    const qreal radius = s * 0.22;

    // A soft wash of the brand colour; in the dark look over the card colour, with an outline.
    QColor fill = primary;
    fill.setAlpha(20);
    if (dark) {
        const QColor card = WidgetStyle::cardColor(this);
        const QColor tint = WidgetStyle::schemePrimary(this);
        const qreal t = 0.12;
        // Moves each channel 12% of the way from the card colour to the tint. The result is
        // opaque, unlike the light fill, which lets the background through.
        fill = QColor::fromRgbF(card.redF() + (tint.redF() - card.redF()) * t,
                                card.greenF() + (tint.greenF() - card.greenF()) * t,
                                card.blueF() + (tint.blueF() - card.blueF()) * t);
    }
    QPainterPath square;
    square.addRoundedRect(box, radius, radius);
    p.fillPath(square, fill);
    if (dark) {
        p.setPen(QPen(WidgetStyle::dividerColor(this), 1.0));
        p.drawPath(square);
    }

    // 168 on the large tile and 118 on the small one; the picture is centred in what is left.
    const int pictureSide = qRound(s * 0.84);
    const QPixmap picture = AssetPicture::render(m_picturePath, QSize(pictureSide, pictureSide), std::nullopt,
                                                 ImageFit::contain, devicePixelRatioF());
    // A picture that can't be rendered leaves the plain square, and the badge is still drawn.
    if (!picture.isNull())
        p.drawPixmap(QRectF((s - pictureSide) / 2.0, (s - pictureSide) / 2.0, pictureSide, pictureSide), picture,
                     QRectF(picture.rect()));

    // The page's icon in a round badge at the trailing lower corner.
    const char32_t code = iconCodePoint(m_iconName);
    // Returning here ends the painting, so anything that doesn't belong to the badge has to come
    // before this.
    if (code == 0 || !MaterialIcons::fontAvailable())
        return;
    const qreal badge = s * 0.27;
    const qreal inset = s * 0.04;
    // On the large tile the badge is 54 wide with an inset of 8, so x is 200 - 54 - 8 = 138, or 8
    // in a right-to-left layout.
    const qreal x = layoutDirection() == Qt::RightToLeft ? inset : s - badge - inset;
    const QRectF badgeBox(x, s - badge - inset, badge, badge);
    // The ring has the screen's background colour, which sets the badge off from the square and
    // picture under it.
    p.setPen(QPen(WidgetStyle::theme(this).scaffoldBackgroundColor, qMax(2.0, s * 0.02)));
    p.setBrush(dark ? WidgetStyle::schemePrimary(this) : primary);
    p.drawEllipse(badgeBox);
    MaterialIcons::paintCodePoint(p, code, badgeBox, qRound(badge * 0.56),
                                  dark ? WidgetStyle::theme(this).colorScheme.onPrimary : QColor(Qt::white));
}

OnBoardingPageView::OnBoardingPageView(int pageIndex, const QString &title, const QString &description,
                                       QWidget *parent)
    : QScrollArea(parent), m_tile(new OnBoardingIconTile(pageIndex)), m_title(new QLabel(title)),
      m_description(new QLabel(description))
{
    setObjectName(QStringLiteral("onBoardingPage"));
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size. Without this the stretches would have no spare
    // height to share and the labels would not wrap to the page's width.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The page shows the screen's background through it. (Not by a style sheet: that
    // would make the palette transparent, and the look is read from the palette.)
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("onBoardingPageContent"));
    m_column = new QVBoxLayout(content);
    QVBoxLayout *column = m_column;
    column->setContentsMargins(kSideMargin, 8, kSideMargin, 8);
    column->setSpacing(0);
    // This stretch and the one at the end share the spare height equally, which centres the page;
    // on a low window both shrink to nothing and scrolling takes over.
    column->addStretch(1);
    column->addWidget(m_tile, 0, Qt::AlignHCenter);
    column->addSpacing(32);
    m_title->setObjectName(QStringLiteral("onBoardingTitle"));
    m_description->setObjectName(QStringLiteral("onBoardingDescription"));
    for (QLabel *label : {m_title, m_description}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        // Characters that look like markup are shown as they are.
        label->setTextFormat(Qt::PlainText);
    }
    // The labels span the column (a centred label would wrap at its own preferred
    // width); resizeEvent narrows the column on wide pages.
    column->addWidget(m_title);
    column->addSpacing(12);
    column->addWidget(m_description);
    column->addStretch(1);
    setWidget(content);
    // setWidget turns filling on; the page stays see-through.
    content->setAutoFillBackground(false);
    applyStyle();
}

void OnBoardingPageView::applyStyle()
{
    m_title->setFont(WidgetStyle::font(Dimensions::fontSizeOverLarge(), QFont::Bold));
    m_description->setFont(WidgetStyle::font(Dimensions::fontSizeLarge()));
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
    m_title->setPalette(pal);
    // The same palette copy serves the description; only the text colour differs from the title's.
    pal.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_description->setPalette(pal);
    // A slim bar, only there when the window is too low for the page.
    QColor handle = WidgetStyle::hintColor(this);
    handle.setAlpha(110);
    verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(ColorHelper::css(handle)));
}

void OnBoardingPageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // For a scroll area this event carries the viewport's size, not the outer one.
    const int width = event->size().width();
    m_tile->setCompact(width < kWideFrom);
    // At 1000 wide the margins are (1000 - 520) / 2 = 240, leaving 520 for the text. At 500 the
    // share is negative, so the minimum of 24 holds and 452 is left.
    const int side = qMax(kSideMargin, (width - kTextMaxWidth) / 2);
    m_column->setContentsMargins(side, 8, side, 8);
}

void OnBoardingPageView::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    // applyStyle sets palettes on the labels, not on the page itself, so it does not set off this
    // handler again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

#include "moc_onboarding_page_view.cpp"
