/*
 * Builds a shop's header: a banner placed by hand behind a laid-out card with the logo, name, chat
 * button and two lines of figures. The seller's name, pictures and vacation fields arrive once
 * through the constructor, while the figures are read from the shared ShopController at each
 * redraw. Controller changes and ShownAmounts lead to redrawFigures; a new palette or direction
 * goes through applyStyle, which ends in the same redraw; a resize only places the banner again.
 * Each redraw and each show also works out the closed mark on the logo.
 */
#include "features/shop/widgets/shop_info_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "core/config/shop_configuration.h"
#include "features/shop/controllers/shop_controller.h"
#include "common/shop/shop_closed_overlay.h"
#include "helper/date_converter.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/responsive_helper.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kLogo = 80;
constexpr int kCardRaise = 20;

QString separator(const QColor &primary)
{
    return QStringLiteral(" <span style=\"color:%1\">|</span> ").arg(primary.name());
}

// Escapes the text because the result goes into rich-text labels, where a translation holding "&"
// or "<" would be read as markup. Both values go through one arg call, so a "%1" inside the text
// is not replaced in turn.
QString coloured(const QString &text, const QColor &colour)
{
    return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour.name(), text.toHtmlEscaped());
}

// QTextDocument parses the markup, so tags vanish and entities, such as the star's, become their
// characters.
QString plainOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

} // namespace

QString ShopInfoWidget::ratingText(const std::optional<QString> &avgRating)
{
    bool ok = false;
    const double rating = avgRating ? avgRating->trimmed().toDouble(&ok) : 0.0;
    return QString::number(ok && std::isfinite(rating) ? rating : 0.0, 'f', 1);
}

int ShopInfoWidget::bannerHeight(const QWidget *context) { return ResponsiveHelper::isTab(context) ? 250 : 120; }

// The navigator's current context must exist and provide a ShopController, which redrawFigures
// reads directly. The configuration may be absent; null is then passed on to the picture paths.
ShopInfoWidget::ShopInfoWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_shop(navigatorKey.currentContext()->read<ShopController>())
{
    setObjectName(QStringLiteral("shopInfoWidget"));
    const ShopConfiguration *splash = navigatorKey.currentContext()->read<ShopConfiguration>();
    const ConfigModel *config = splash ? splash->config() : nullptr;

    m_column = new QVBoxLayout(this);
    m_column->setSpacing(0);
    QVBoxLayout *column = m_column;
    CustomImageWidget::Params bannerParams;
    bannerParams.placeholder = QStringLiteral("assets/images/placeholder_3x1.png");
    // A child of this widget but in no layout: placeBanner sets its geometry, which is what lets
    // the card overlap it.
    m_banner = new CustomImageWidget(ShopAvailability::bannerPath(m_params.sellerId, m_params.banner, config),
                                     bannerParams, this);
    m_banner->setObjectName(QStringLiteral("shopBanner"));

    m_card = new QWidget;
    m_card->setObjectName(QStringLiteral("shopInfoCard"));
    auto *cardRow = new QHBoxLayout(m_card);
    cardRow->setContentsMargins(10, 10, 10, 10);
    cardRow->setSpacing(10);
    CustomImageWidget::Params logoParams;
    logoParams.radius = 5;
    m_logo = new CustomImageWidget(ShopAvailability::logoPath(m_params.sellerId, m_params.image, config), logoParams);
    m_logo->setObjectName(QStringLiteral("shopLogo"));
    m_logo->setFixedSize(kLogo, kLogo);
    // The radius repeats the logo's 5, so the mark's corners follow the picture's.
    m_overlay = new ShopClosedOverlay(ShopClosedOverlay::Shape::roundedRect, 5,
                                      ShopClosedOverlay::Text::blanksAsLineBreaks, m_logo);
    cardRow->addWidget(m_logo, 0, Qt::AlignTop);

    auto *details = new QVBoxLayout;
    details->setSpacing(4);
    auto *nameRow = new QHBoxLayout;
    m_name = new QLabel(m_params.name);
    m_name->setObjectName(QStringLiteral("shopName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    // Caps the wrapped name at two lines of the large font plus 2 pixels, so a long name cannot
    // keep making the card taller.
    m_name->setMaximumHeight(QFontMetrics(WidgetStyle::font(WidgetStyle::fontSizeLarge())).lineSpacing() * 2 + 2);
    nameRow->addWidget(m_name, 1);
    m_chat = new QToolButton;
    m_chat->setObjectName(QStringLiteral("shopChatButton"));
    m_chat->setAutoRaise(true);
    m_chat->setCursor(Qt::PointingHandCursor);
    m_chat->setIcon(QIcon(WidgetStyle::assetPath(QStringLiteral("assets/images/chat.png"))));
    connect(m_chat, &QToolButton::clicked, this, &ShopInfoWidget::chatRequested);
    nameRow->addWidget(m_chat, 0, Qt::AlignTop);
    details->addLayout(nameRow);
    m_lineA = new QLabel;
    m_lineA->setObjectName(QStringLiteral("shopLineA"));
    m_lineA->setTextFormat(Qt::RichText);
    m_lineB = new QLabel;
    m_lineB->setObjectName(QStringLiteral("shopLineB"));
    m_lineB->setTextFormat(Qt::RichText);
    details->addWidget(m_lineA);
    details->addWidget(m_lineB);
    details->addStretch(1);
    cardRow->addLayout(details, 1);

    auto *cardHolder = new QHBoxLayout;
    cardHolder->setContentsMargins(10, 0, 10, 10);
    cardHolder->addWidget(m_card);
    // The card was made without a parent; adding its row to the widget's own layout makes it a
    // child here, so its geometry is in the coordinates that paintEvent draws in.
    column->addLayout(cardHolder);

    m_back = new QToolButton(this);
    m_back->setObjectName(QStringLiteral("shopBackButton"));
    m_back->setFixedSize(36, 36);
    m_back->setCursor(Qt::PointingHandCursor);
    connect(m_back, &QToolButton::clicked, this, &ShopInfoWidget::backRequested);

    connect(m_shop, &ChangeNotifier::changed, this, &ShopInfoWidget::redrawFigures);
    // The minimum order is an amount.
    ShownAmounts::follow(this, [this] { redrawFigures(); });
    // Comes after all the widgets are made, since these calls use the labels, buttons, card and
    // overlay directly.
    applyStyle();
    placeBanner();
    redrawFigures();
}

void ShopInfoWidget::refreshAvailability()
{
    m_overlay->setState(m_params.temporaryClose,
                        ShopAvailability::isVacationOn(m_params.vacationStartDate, m_params.vacationEndDate,
                                                       m_params.vacationStatus, DateConverter::now()));
}

// No timer drives the mark, so a header that was hidden while a vacation began or ended catches up
// when it is shown again.
void ShopInfoWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshAvailability();
}

void ShopInfoWidget::redrawFigures()
{
    refreshAvailability();
    const std::optional<SellerInfoModel> &info = m_shop->sellerInfoModel;
    m_lineA->setVisible(bool(info));
    m_lineB->setVisible(bool(info));
    // Both lines are cleared as well as hidden, so lineA() and lineB() return empty text instead
    // of the last figures.
    if (!info) {
        m_lineA->clear();
        m_lineB->clear();
        return;
    }
    const QColor primary = WidgetStyle::primary(this);
    const QString star = QStringLiteral("<span style=\"color:#FFA000\">&#9733;</span> ");
    const QString reviews = QString::number(info->totalReview.value_or(0)) + QLatin1Char(' ') + getTranslated("reviews");
    const QString products =
        QString::number(info->totalProduct.value_or(0)) + QLatin1Char(' ') + getTranslated("products");
    QString a = star + ratingText(info->avgRating).toHtmlEscaped();
    QString b;
    // A minimum order takes the first place in line B and moves the reviews up to line A. With
    // rating 4.5, 12 reviews and 30 products, A reads "★ 4.5 | 12 reviews" and B the amount, then
    // the products; without a minimum, A is "★ 4.5" and B "12 reviews | 30 products".
    if (info->minimumOrderAmount > 0) {
        a += separator(primary) + coloured(reviews, primary);
        b = coloured(PriceConverter::convertPrice(info->minimumOrderAmount) + QLatin1Char(' ')
                         + getTranslated("minimum_order"),
                     primary);
    } else {
        b = coloured(reviews, primary);
    }
    b += separator(primary) + coloured(products, primary);
    m_lineA->setText(a);
    m_lineB->setText(b);
}

QString ShopInfoWidget::lineA() const { return plainOf(m_lineA->text()).trimmed(); }

QString ShopInfoWidget::lineB() const { return plainOf(m_lineB->text()).trimmed(); }

void ShopInfoWidget::applyStyle()
{
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    const QFont small = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    m_lineA->setFont(small);
    m_lineB->setFont(small);
    const int chat = ResponsiveHelper::isTab(this) ? 32 : 24;
    m_chat->setIconSize(QSize(chat, chat));
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), WidgetStyle::textColor(this), 22,
                                        layoutDirection()));
    // The radius is half the button's fixed 36 pixels, which makes it a circle; change the two
    // together.
    m_back->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 18px; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    // The object name in the selector keeps the background and rounding off the labels and buttons
    // inside the card.
    m_card->setStyleSheet(QStringLiteral("#shopInfoCard { background: %1; border-radius: 10px; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    // The primary colour is written into the lines' markup, so they must be built again to take a
    // new one.
    redrawFigures();
}

void ShopInfoWidget::placeBanner()
{
    // The banner lies behind the card, whose top overlaps its lower edge.
    const int banner = bannerHeight(this);
    m_banner->setGeometry(0, 0, width(), banner);
    m_banner->lower();
    // The top margin pushes the card down to 20 pixels above the banner's lower edge: 120 - 20 =
    // 100, or 250 - 20 = 230 on tablet widths.
    m_column->setContentsMargins(0, banner - kCardRaise, 0, 0);
    // Keeps 12 pixels from the start edge: x is 12 left to right, and 400 - 36 - 12 = 352 in a
    // right-to-left header 400 wide.
    const int x = layoutDirection() == Qt::RightToLeft ? width() - m_back->width() - 12 : 12;
    m_back->move(x, 12);
    m_back->raise();
    m_card->raise();
}

void ShopInfoWidget::paintEvent(QPaintEvent *)
{
    if (WidgetStyle::isDark(this))
        return;
    // The card's soft shadow.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect card = m_card->geometry();
    // Four faint rounded rectangles, each a pixel larger and all moved 2 down, add up to a shadow
    // that is darkest near the card. The largest reaches 6 pixels below it, within the row's
    // bottom margin of 10. Children paint over their parent, so the banner covers the shadow's
    // upper part.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 6));
        p.drawRoundedRect(QRectF(card).adjusted(-i, -i + 2, i, i + 2), 10 + i, 10 + i);
    }
}

void ShopInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBanner();
}

void ShopInfoWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Colours are fixed in style sheets, the arrow icon and the lines' markup, so none of them
    // would follow a new palette unaided.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        applyStyle();
}

#include "moc_shop_info_widget.cpp"
