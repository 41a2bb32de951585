/*
 * Draws two kinds of banner card and passes their taps on. Both cards keep a copy of their banner,
 * paint a rounded background themselves and lay the picture over it. A tap goes through BannerTap,
 * which fetches the current lists from the banner controller and has it choose the page. The
 * picture card is tapped as a whole and needs a resource id, while the colour card reacts through
 * its button and passes the banner on as it is.
 */
#include "features/banner/widgets/banner_cards.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/widget_style.h"
#include "features/banner/controllers/banner_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal kRadius = 10;

} // namespace

void BannerTap::pass(const QWidget *, const std::optional<BannerModel> &banner)
{
    // The widget argument is not used: the controller is read from the navigator's context, and
    // without one the tap is dropped.
    RootContext *context = navigatorKey.currentContext();
    if (!context)
        return;
    BannerController *banners = context->read<BannerController>();
    const BannerRedirectLists lists = banners->redirectLists();
    if (!banner) {
        // Without a type the controller returns at once, so this opens nothing.
        banners->clickBannerRedirect(lists, std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    // The product is handed over just for product banners; other types are found by their resource
    // id.
    const bool isProduct = banner->resourceType == QLatin1String("product");
    banners->clickBannerRedirect(lists, banner->resourceId, isProduct ? banner->product : std::nullopt,
                                 banner->resourceType);
}

void BannerTap::passWhenTargeted(const QWidget *from, const BannerModel &banner)
{
    if (banner.resourceId)
        pass(from, banner);
}

BannerPictureCard::BannerPictureCard(const BannerModel &banner, bool desktop, QWidget *parent)
    : QWidget(parent), m_banner(banner)
{
    setObjectName(QStringLiteral("BannerPictureCard"));
    setCursor(Qt::PointingHandCursor);
    CustomImageWidget::Params params;
    // On a desktop the whole picture is shown and the tint painted behind it may be seen around
    // it; elsewhere the picture is cropped to fill the card.
    params.fit = desktop ? ImageFit::contain : ImageFit::cover;
    params.radius = kRadius;
    m_picture = new CustomImageWidget(banner.photoFullUrl ? banner.photoFullUrl->path.value_or(QString()) : QString(),
                                      params, this);
    // Lets the mouse through to the card, whose release handler decides about the tap.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BannerPictureCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = WidgetStyle::primary(this);
    tint.setAlphaF(WidgetStyle::isDark(this) ? 0.10 : 0.05);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, tint);
}

void BannerPictureCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // There is no layout here, so the picture has to follow the card's size by hand.
    m_picture->setGeometry(rect());
}

void BannerPictureCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the card and released outside does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        BannerTap::passWhenTargeted(this, m_banner);
    QWidget::mouseReleaseEvent(event);
}

// Puts a square picture beside a centred column of title, subtitle and button. The picture's side
// comes from the screen width and not the card's: a screen 400 wide gives 400 / 2.5 = 160.
BannerColourCard::BannerColourCard(const BannerModel &banner, int screenWidth, QWidget *parent)
    : QWidget(parent), m_banner(banner), m_background(backgroundOf(banner.backgroundColor)),
      m_pictureSide(int(screenWidth / 2.5))
{
    setObjectName(QStringLiteral("BannerColourCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    CustomImageWidget::Params params;
    params.fit = ImageFit::cover;
    params.radius = kRadius;
    m_picture = new CustomImageWidget(banner.photoFullUrl ? banner.photoFullUrl->path.value_or(QString()) : QString(),
                                      params, this);
    const int side = m_pictureSide;
    m_picture->setFixedSize(side, side);
    row->addWidget(m_picture, 0, Qt::AlignVCenter);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(5, 0, 5, 0);
    column->setSpacing(0);
    // The light text by palette: a style sheet per label costs a parse and a restyle.
    QPalette light = palette();
    light.setColor(QPalette::WindowText, QColor::fromRgba(0xFFE9EEF4));
    m_title = new QLabel(this);
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    m_title->setPalette(light);
    m_title->setAlignment(Qt::AlignCenter);
    // The title is cut once, to the full picture side, and is not cut anew when the card is
    // resized.
    m_title->setText(QFontMetrics(m_title->font()).elidedText(banner.title.value_or(QString()), Qt::ElideRight, side));
    // At most two lines, the last cut with an ellipsis.
    auto *subTitle = new ElidedLabel(banner.subTitle.value_or(QString()), this);
    subTitle->setMaximumLines(2);
    m_subTitle = subTitle;
    m_subTitle->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Light));
    m_subTitle->setPalette(light);
    m_subTitle->setAlignment(Qt::AlignCenter);
    CustomButton::Params button;
    // The button reads "Check Now" in every language, as the shop writes it.
    button.buttonLabel = banner.buttonText.value_or(QStringLiteral("Check Now"));
    button.backgroundColor = QColor::fromRgba(0xFFE9EEF4);
    button.textColor = QColor(0, 0, 0, int(0.45 * 255));
    button.radius = 5;
    button.fontSize = WidgetStyle::fontSizeDefault();
    // Calls pass directly, so a product banner that carries its product but no resource id can
    // still open.
    button.onTap = [this] { BannerTap::pass(this, m_banner); };
    m_button = new CustomButton(button, this);
    m_button->setFixedSize(100, 30);
    // This stretch and the one after the button share the spare height equally, which centres the
    // group vertically.
    column->addStretch();
    column->addWidget(m_title);
    column->addSpacing(10);
    column->addWidget(m_subTitle);
    column->addSpacing(10);
    column->addWidget(m_button, 0, Qt::AlignCenter);
    column->addStretch();
    row->addLayout(column, 1);
}

// Accepts exactly a hash and six hex digits and makes the colour opaque: "#FF8800" becomes
// 0xFFFF8800. Short forms such as "#F80", eight digits or an absent code give the fallback colour.
QColor BannerColourCard::backgroundOf(const std::optional<QString> &code)
{
    static const QRegularExpression hex(QStringLiteral("^#([0-9A-Fa-f]{6})$"));
    const QRegularExpressionMatch match = code ? hex.match(*code) : QRegularExpressionMatch();
    if (!match.hasMatch())
        return QColor::fromRgba(kFallbackColour);
    return QColor::fromRgba(0xFF000000u | match.captured(1).toUInt(nullptr, 16));
}

void BannerColourCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A card beside the centre is drawn smaller: its picture shrinks with it rather than
    // run out of its bottom.
    const int side = std::min(m_pictureSide, height());
    // Setting the fixed size makes the layout run again, so it is skipped when the side is
    // unchanged.
    if (m_picture->width() != side)
        m_picture->setFixedSize(side, side);
}

void BannerColourCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, m_background);
}

#include "moc_banner_cards.cpp"
