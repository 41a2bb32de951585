/*
 * Draws the points page's header and keeps its number in step with the customer's profile.
 * redraw() sets the texts and runs on profile and language changes, restyle() sets icons, fonts
 * and colours on theme and direction changes, and placeCorners() positions the two buttons, which
 * no layout manages. The background, the faint picture and the box behind the points are painted
 * by hand beneath the child widgets. Button clicks are only passed on as signals, and the owner
 * decides what they do.
 */
#include "features/loyalty_point/widgets/loyalty_point_info_widget.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "core/profile/customer_profile.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCorner = 40;

// The button comes without a parent; the caller has to give it one.
QToolButton *cornerButton(const char *name)
{
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(kCorner, kCorner);
    button->setIconSize(QSize(24, 24));
    return button;
}

} // namespace

LoyaltyPointInfoWidget::LoyaltyPointInfoWidget(QWidget *parent)
    : QWidget(parent), m_profile(runController<CustomerProfile>()), m_back(cornerButton("loyaltyBack")),
      m_info(cornerButton("loyaltyInfo")), m_box(new QWidget), m_points(new QLabel), m_caption(new QLabel)
{
    setObjectName(QStringLiteral("loyaltyPointInfo"));
    setFixedHeight(kHeight);
    // The corner buttons are in no layout, so nothing else would adopt them, and without a parent
    // they would be windows of their own.
    m_back->setParent(this);
    m_info->setParent(this);
    connect(m_back, &QToolButton::clicked, this, &LoyaltyPointInfoWidget::backClicked);
    connect(m_info, &QToolButton::clicked, this, &LoyaltyPointInfoWidget::infoClicked);

    m_box->setObjectName(QStringLiteral("yourPointBox"));
    m_points->setObjectName(QStringLiteral("yourPoints"));
    m_caption->setObjectName(QStringLiteral("yourPointsCaption"));
    m_points->setAlignment(Qt::AlignCenter);
    m_caption->setAlignment(Qt::AlignCenter);
    auto *picture = new CustomAssetImageWidget(QStringLiteral("assets/images/your_point.png"), {.height = 44});
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_points);
    texts->addWidget(m_caption);
    auto *boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(16, 10, 20, 10);
    boxRow->setSpacing(12);
    boxRow->addWidget(picture, 0, Qt::AlignVCenter);
    boxRow->addLayout(texts);
    auto *column = new QVBoxLayout(this);
    // The top margin is 40 + 16 = 56, which keeps the points box clear of the corner buttons,
    // whose lower edge is at 8 + 40 = 48.
    column->setContentsMargins(20, kCorner + 16, 20, 20);
    column->addStretch(1);
    column->addWidget(m_box, 0, Qt::AlignHCenter);

    if (m_profile)
        connect(m_profile, &ChangeNotifier::changed, this, &LoyaltyPointInfoWidget::redraw);
    // Both run once by hand, as no change event or signal has arrived yet. The corners are placed
    // by the first resize.
    restyle();
    redraw();
}

QString LoyaltyPointInfoWidget::pointsText(const CustomerProfile *profile)
{
    // Until the user's details are loaded the balance is not read at all, and the header shows
    // zero.
    if (!profile || !profile->userInfoModel)
        return QStringLiteral("0");
    // A balance of 12.5 shows as 13.
    return PriceConverter::roundToDecimals(profile->loyaltyPoint, 0).exactText();
}

void LoyaltyPointInfoWidget::redraw()
{
    // m_profile turns null if the profile object is destroyed, and the text then falls back to
    // zero.
    m_points->setText(pointsText(m_profile));
    m_caption->setText(getTranslated("your_points"));
    m_back->setAccessibleName(getTranslated("back"));
    m_info->setAccessibleName(getTranslated("how_to_use"));
}

void LoyaltyPointInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCorners();
}

void LoyaltyPointInfoWidget::placeCorners()
{
    // The way back at the page's start corner, as on every page; the help at the other.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int start = 8;
    // At a width of 400 this is 400 - 40 - 8 = 352, leaving the same gap of 8 on the right as on
    // the left.
    const int end = width() - kCorner - 8;
    m_back->move(rtl ? end : start, 8);
    m_info->move(rtl ? start : end, 8);
}

void LoyaltyPointInfoWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = WidgetStyle::isDark(this) ? WidgetStyle::cardColor(this) : WidgetStyle::primary(this);
    p.fillRect(rect(), fill);
    // The picture is a square that leaves 20 above and below, or takes half the width on a narrow
    // page. At 230 high, a width of 960 gives min(190, 480) = 190 and a width of 300 gives 150.
    const int side = std::min(height() - 40, width() / 2);
    const QPixmap picture =
        AssetPicture::render(QStringLiteral("assets/images/loyality_point_bg_icon.png"), QSize(side, side));
    p.setOpacity(0.3);
    p.drawPixmap(QPointF((width() - side) / 2.0, (height() - side) / 2.0), picture);
    // Back to full strength, or the box below would be faded as well.
    p.setOpacity(1);
    // The box behind the points.
    const QRect box = m_box->geometry();
    // m_box paints no background itself. It is a direct child, so its geometry is already in this
    // widget's coordinates.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 38));
    p.drawRoundedRect(QRectF(box), 12, 12);
}

void LoyaltyPointInfoWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        redraw();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        restyle();
    } else if (event->type() == QEvent::LayoutDirectionChange) {
        // The arrow is drawn for one direction, so it needs a new icon. A change of direction
        // brings no resize with it, so the corners have to be moved here.
        restyle();
        placeCorners();
    }
}

// Touches only the children, so running it from changeEvent() does not set off another palette
// change on this widget.
void LoyaltyPointInfoWidget::restyle()
{
    // Pointing to the page's start, where it stands.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), Qt::white, 24, layoutDirection()));
    m_info->setIcon(MaterialIcons::icon(QStringLiteral("info_outline"), Qt::white, 24));
    m_points->setFont(WidgetStyle::font(30, QFont::Bold));
    m_caption->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // One palette serves both labels; the near-white ink is the same on the dark card and on the
    // primary colour.
    QPalette light = m_points->palette();
    light.setColor(QPalette::WindowText, QColor(0xF5, 0xF5, 0xF5));
    m_points->setPalette(light);
    m_caption->setPalette(light);
}

#include "moc_loyalty_point_info_widget.cpp"
