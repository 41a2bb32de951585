/*
 * Shows a product's pictures as a pager card with a thumbnail strip below, and lays buttons,
 * badge, counter and dots over the card. showImage() is the way to another picture: arrows,
 * thumbnails and sideways drags all end there, and it passes the index to the controller.
 * followIndex() then brings the arrows, counter, dots and thumbnail ring into line. No layout
 * manages the overlays: place() positions them by hand, and has to run again whenever the widget,
 * the window or a label's text changes size. Heights follow the window's width, so the window is
 * watched through an event filter.
 */
#include "features/product_details/widgets/product_image_widget.h"

#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "app_context.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "features/compare/compare_routes.h"
#include "core/session/session.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "core/config/shop_configuration.h"
#include "helper/fire_and_forget.h"
#include "features/product_details/product_details_routes.h"
#include "common/basewidget/overlay_route.h"
#include "features/product_details/widgets/preview_dialog.h"
#include "features/wishlist/wishlist_routes.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kButton = 40;
constexpr int kEdge = 12;

// A radius of half the side makes the square button a circle. The fill is the parent's card colour
// at the time of the call and is not updated later.
QToolButton *roundButton(const QString &icon, const QString &name, const QColor &colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(MaterialIcons::icon(icon, colour, 20));
    button->setFixedSize(kButton, kButton);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; border: 1px solid rgba(0,0,0,25); }")
                              .arg(WidgetStyle::cardColor(parent).name())
                              .arg(kButton / 2));
    return button;
}

} // namespace

PageDots::PageDots(int count, QWidget *parent) : QWidget(parent), m_count(count)
{
    setObjectName(QStringLiteral("pageDots"));
    // Lets presses on the dots through to the pager, which handles clicks and drags.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PageDots::setCurrent(int index)
{
    // Avoids a repaint when the controller announces a change that leaves the index alone.
    if (index == m_current)
        return;
    m_current = index;
    update();
}

QSize PageDots::sizeHint() const
{
    // Each dot takes 10 (6 wide and a gap of 4) and the current one 14 more. Five dots give 64,
    // slightly more than the 60 that paintEvent() fills; no dots give a width of 0.
    return {m_count > 0 ? m_count * 10 + 14 : 0, 6};
}

void PageDots::paintEvent(QPaintEvent *)
{
    if (m_count <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The row is measured first so that it can be centred. Five dots take 4 * 10 + 20 = 60 with a
    // current one among them, and 4 * 10 + 6 = 46 when no index is chosen.
    const int total = (m_count - 1) * 10 + (m_current >= 0 && m_current < m_count ? 20 : 6);
    qreal x = (width() - total) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        const bool current = i == m_current;
        const qreal w = current ? 20 : 6;
        painter.setBrush(current ? WidgetStyle::primary(this) : WidgetStyle::hintColor(this));
        painter.drawRoundedRect(QRectF(x, 0, w, 6), 3, 3);
        x += w + 4;
    }
}

// Keeps one path for each entry, in the same order, so an index means the same picture in the
// pager, the strip and the gallery. A product without the list gives an empty one.
QStringList ProductImageWidget::imagePaths(const ProductDetailsModel &product)
{
    QStringList paths;
    for (const ImageFullUrl &image : product.images_full_url.value_or(std::vector<ImageFullUrl>()))
        paths << image.pathOrEmpty();
    return paths;
}

bool ProductImageWidget::showsDiscountBadge(const ProductDetailsModel &product)
{
    // Only a discount that takes something off: a clearance sale of 0 beside no discount
    // of the product's own would read "-0.00 %".
    return product.discount > 0 || (product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0);
}

// Builds all children, fills in what depends on the product, and connects the signals before the
// first picture is set. Nearly everything on the card is a child of m_pager, so place() can give
// positions relative to the card.
ProductImageWidget::ProductImageWidget(const ProductDetailsModel &product, ProductDetailsController *details,
                                       QWidget *parent)
    : QWidget(parent), m_details(details), m_name(product.name.value_or(QString())), m_paths(imagePaths(product)),
      m_allEmpty(product.allImagesEmpty.value_or(true)), m_pager(new QWidget(this)),
      m_picture(new CustomImageWidget(QString(), {}, m_pager)), m_counter(new QLabel(m_pager)),
      m_dots(new PageDots(int(m_paths.size()), m_pager)), m_badge(new QLabel(m_pager)),
      m_share(roundButton(QStringLiteral("share"), QStringLiteral("shareButton"), WidgetStyle::primary(this), m_pager)),
      m_compare(roundButton(QStringLiteral("share"), QStringLiteral("compareButton"), WidgetStyle::primary(this), m_pager)),
      m_productId(product.id),
      m_previous(roundButton(QStringLiteral("chevron_left"), QStringLiteral("previousImage"), WidgetStyle::textColor(this), m_pager)),
      m_next(roundButton(QStringLiteral("chevron_right"), QStringLiteral("nextImage"), WidgetStyle::textColor(this), m_pager)),
      m_heartSlot(new QWidget(m_pager)), m_strip(new QScrollArea(this))
{
    setObjectName(QStringLiteral("productImages"));
    m_pager->setObjectName(QStringLiteral("imagePager"));
    m_pager->setAttribute(Qt::WA_StyledBackground);
    const QColor border = WidgetStyle::isDark(this) ? WidgetStyle::hintColor(this) : WidgetStyle::primary(this);
    m_pager->setStyleSheet(QStringLiteral("#imagePager { background: %1; border: 1px solid rgba(%2,%3,%4,64); border-radius: 10px; }")
                               .arg(WidgetStyle::cardColor(this).name())
                               .arg(border.red())
                               .arg(border.green())
                               .arg(border.blue()));
    m_pager->setCursor(m_allEmpty ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // The pager is a plain QWidget without handlers of its own, so its presses and releases are
    // read in eventFilter().
    m_pager->installEventFilter(this);
    m_picture->setObjectName(QStringLiteral("pagerPicture"));
    m_picture->setCornerRadius(10);
    // Without this the picture, which covers the card, would receive the clicks meant for the
    // pager.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A product without a picture list hides both parts, and heightForWidth() then returns 0
    // because the strip is hidden.
    m_pager->setVisible(product.images_full_url.has_value());
    m_strip->setVisible(product.images_full_url.has_value());

    m_heartSlot->setObjectName(QStringLiteral("favouriteSlot"));
    auto *heartBox = new QHBoxLayout(m_heartSlot);
    heartBox->setContentsMargins(0, 0, 0, 0);
    if (product.id) {
        m_heart = WishlistViews::favouriteButton(int(*product.id), false);
        m_heart->setObjectName(QStringLiteral("productHeart"));
        heartBox->addWidget(m_heart);
    }
    // The slot is at least a button in size even when there is no heart, so the buttons stacked
    // under it in place() never move up.
    m_heartSlot->setFixedSize(m_heart ? m_heart->sizeHint().expandedTo(QSize(kButton, kButton)) : QSize(kButton, kButton));

    m_counter->setObjectName(QStringLiteral("imageCounter"));
    // Keeps "2/5" in that order in a right-to-left language.
    m_counter->setLayoutDirection(Qt::LeftToRight);
    m_counter->setStyleSheet(QStringLiteral("QLabel { color: %1; padding: 2px 4px; }").arg(WidgetStyle::textColor(this).name()));
    m_badge->setObjectName(QStringLiteral("discountBadge"));
    m_badge->setLayoutDirection(Qt::LeftToRight);
    m_badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 6px; padding: 3px 8px; }")
                               .arg(WidgetStyle::primary(this).name()));
    if (showsDiscountBadge(product)) {
        // A clearance sale above 0 wins over the product's own discount: with 5 on the product and
        // 10 on the sale, the badge is made from 10 and the sale's type. The test repeats the one
        // in showsDiscountBadge(), and the two must stay in step.
        const bool clearance = product.clearance_sale && product.clearance_sale->discount_amount.value_or(0) > 0;
        const Money amount = clearance ? *product.clearance_sale->discount_amount : product.discount;
        const QString type = clearance ? product.clearance_sale->discount_type.value_or(QString())
                                       : product.discount_type.value_or(QString());
        m_badge->setText(PriceConverter::percentageCalculation(amount, type));
        // An amount off is written again in another currency, the badge sized and placed
        // anew for it.
        ShownAmounts::follow(this, [this, amount, type] {
            m_badge->setText(PriceConverter::percentageCalculation(amount, type));
            place();
        });
    }
    m_badge->setVisible(showsDiscountBadge(product));
    connect(m_share, &QToolButton::clicked, this, &ProductImageWidget::share);
    m_share->setToolTip(getTranslated("share"));
    // Takes the place of the icon set by roundButton(). It is rendered at 40 and shown at 20,
    // which leaves pixels to spare on a high-density screen.
    m_share->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/share.png"), QSize(40, 40),
                                                WidgetStyle::primary(this))));
    m_share->setIconSize(QSize(20, 20));
    if (showsPreviewChip(product)) {
        // The chip: 81x35, the eye and "preview"; it opens the sample file's dialog.
        auto *chip = new QToolButton(m_pager);
        chip->setObjectName(QStringLiteral("previewChip"));
        chip->setFixedSize(81, 35);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setText(getTranslated("preview"));
        chip->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/preview_eye_icon.png"), QSize(36, 36),
                                                 WidgetStyle::primary(this))));
        chip->setIconSize(QSize(18, 18));
        chip->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: %2; border: 1px solid rgba(0,0,0,25);"
                                           " border-radius: 8px; padding: 0 4px; }")
                                .arg(WidgetStyle::cardColor(this).name(), WidgetStyle::textColor(this).name()));
        // showsPreviewChip() has already established that the optional holds a value.
        const ImageFullUrl &file = *product.preview_file_full_url;
        const QString path = file.path.value_or(QString());
        const QString name = product.name.value_or(QString());
        const QString key = file.key.value_or(QString());
        // The strings are captured by value because the product is only a reference parameter and
        // may be gone by the time of the click.
        connect(chip, &QToolButton::clicked, this, [this, path, name, key] { showPreview(path, name, key); });
        m_previewChip = chip;
    }
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    // Without a loaded configuration, or with the theme "default", the compare button stays
    // hidden, and place() moves the share button up into its row.
    const bool compareOffered = splash && splash->configModel
                                && splash->configModel->active_theme != QLatin1String("default");
    m_compare->setVisible(compareOffered && product.id.has_value());
    m_compare->setIconSize(QSize(20, 20));
    m_compare->setToolTip(getTranslated("compare_products"));
    connect(m_compare, &QToolButton::clicked, this, &ProductImageWidget::toggleCompare);
    // The button's look follows this notifier, so an item added or removed elsewhere shows here
    // too.
    if (ChangeNotifier *compare = CompareFeature::run())
        connect(compare, &ChangeNotifier::changed, this, &ProductImageWidget::redrawCompare);
    // Gives the button its own icon and fill before it is first seen.
    redrawCompare();
    connect(m_previous, &QToolButton::clicked, this, [this] { showImage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { showImage(m_page + 1); });

    // The thumbnails: one per entry, their pictures asked for only once scrolled into view.
    m_strip->setObjectName(QStringLiteral("thumbnailStrip"));
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setFixedHeight(kStripHeight + 10);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setWidgetResizable(true);
    m_strip->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *row = new QWidget;
    auto *thumbs = new QHBoxLayout(row);
    thumbs->setContentsMargins(16, 5, 16, 5);
    thumbs->setSpacing(10);
    for (int i = 0; i < m_paths.size(); ++i) {
        auto *thumb = new QToolButton;
        thumb->setObjectName(QStringLiteral("thumbnail"));
        thumb->setFixedSize(kThumb, kThumb);
        thumb->setCursor(Qt::PointingHandCursor);
        // The index is captured by value; thumbnail i belongs to path i for the life of the
        // widget.
        connect(thumb, &QToolButton::clicked, this, [this, i] { showImage(i); });
        thumbs->addWidget(thumb);
        m_thumbs << thumb;
    }
    // Gathers a short row of thumbnails at the start edge instead of spreading them out.
    thumbs->addStretch(1);
    // The scroll area takes ownership of the row and, through it, of the thumbnails.
    m_strip->setWidget(row);
    connect(m_strip->horizontalScrollBar(), &QScrollBar::valueChanged, this, &ProductImageWidget::loadVisibleThumbnails);

    // A new page starts at its first picture with no index chosen, whatever an earlier
    // page left in the controller.
    if (m_details) {
        // The reset comes before the connection, so it cannot call followIndex() while the
        // constructor is still at work.
        m_details->resetImageSliderIndex();
        connect(m_details, &ChangeNotifier::changed, this, &ProductImageWidget::followIndex);
    }
    // value(0) gives an empty path when there are no pictures, where at(0) would be out of range.
    m_picture->setImage(m_paths.value(0));
    followIndex();
}

// Moves the pager to a picture and tells the controller. Callers may pass an index one step
// outside the range.
void ProductImageWidget::showImage(int index)
{
    // Must come before qBound(), whose upper limit would be -1 for an empty list.
    if (m_paths.isEmpty())
        return;
    // With five pictures, 5 becomes 4 and -1 becomes 0, so paging past an end stays on the last or
    // first picture. m_page is set before the controller is told, because a change signal can lead
    // straight into followIndex(), which reads it.
    m_page = qBound(0, index, int(m_paths.size()) - 1);
    m_picture->setImage(m_paths.at(m_page));
    if (m_details)
        m_details->setImageSliderIndex(m_page);
    // Called directly as well, so the arrows are right even without a controller.
    followIndex();
    // Scrolling the strip moves its scroll bar, and that in turn loads the thumbnails that come
    // into view.
    if (QToolButton *thumb = m_thumbs.value(m_page))
        m_strip->ensureWidgetVisible(thumb, 10, 0);
}

// Works with two numbers: m_page is the picture in the pager, while the controller's index is the
// one chosen, or -1 when there is none. The arrows depend on m_page and are refreshed on every
// call; the rest is redone only when the chosen index has changed.
void ProductImageWidget::followIndex()
{
    const int index = m_details && m_details->imageSliderIndex ? *m_details->imageSliderIndex : -1;
    m_previous->setVisible(m_paths.size() > 1 && m_page > 0);
    m_next->setVisible(m_paths.size() > 1 && m_page < m_paths.size() - 1);
    if (index == m_shownIndex)
        return;
    m_shownIndex = index;
    m_counter->setVisible(index >= 0 && !m_paths.isEmpty());
    // The index counts from 0 and the label from 1: index 0 of five pictures reads "1/5".
    m_counter->setText(QStringLiteral("%1/%2").arg(index + 1).arg(m_paths.size()));
    m_counter->adjustSize();
    m_dots->setCurrent(index);
    const QString primary = WidgetStyle::primary(this).name();
    for (int i = 0; i < m_thumbs.size(); ++i)
        m_thumbs.at(i)->setStyleSheet(i == index ? QStringLiteral("QToolButton { border: 2px solid %1; border-radius: 6px; padding: 0; }").arg(primary)
                                                 : QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 0; }"));
    // The counter is aligned by its end edge, so a change in its width means a new position.
    place();
}

// Opens the full-screen pictures at the chosen index, or at the first one when none has been
// chosen. Returns false, with nothing opened, when the pictures are all empty or no navigator is
// found; m_allEmpty also holds when the product does not say.
bool ProductImageWidget::openGallery()
{
    if (m_allEmpty || m_paths.isEmpty())
        return false;
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!navigator)
        return false;
    const int start = m_details && m_details->imageSliderIndex ? *m_details->imageSliderIndex : 0;
    navigator->pushNamed(ProductDetailsRoutes::productImage,
                         ProductImageArgs{getTranslated("product_image"), m_paths, start});
    return true;
}

// Swaps the two colours to show the state: a product in the comparison has a primary circle with a
// card-coloured icon, and any other the reverse.
void ProductImageWidget::redrawCompare()
{
    m_compareFilled = CompareFeature::contains(m_productId);
    const QColor circle = m_compareFilled ? WidgetStyle::primary(this) : WidgetStyle::cardColor(this);
    const QColor icon = m_compareFilled ? WidgetStyle::cardColor(this) : WidgetStyle::primary(this);
    m_compare->setIcon(QIcon(AssetPicture::render(QStringLiteral("assets/images/compare.png"), QSize(40, 40), icon)));
    m_compare->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; border: 1px solid rgba(0,0,0,25); }")
                                 .arg(circle.name())
                                 .arg(kButton / 2));
}

// Guests get the login sheet and nothing is added. For a logged-in user the request is started
// without waiting; the button is not changed here but in redrawCompare(), when the notifier
// reports a change.
void ProductImageWidget::toggleCompare()
{
    const Session *auth = runController<Session>();
    if (!auth || !auth->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    if (CompareFeature::run() && m_productId)
        fireAndForget(CompareFeature::add(*m_productId), "Compare a product");
}

void ProductImageWidget::share()
{
    // Before the link has come there is nothing to hand on.
    if (!m_details || !m_details->sharableLink || m_details->sharableLink->isEmpty())
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(*m_details->sharableLink);
    // The cast gives null both when there is no navigator and when the navigator cannot show
    // messages. The copying is already done by then, so only the notice is skipped.
    if (auto *sink = dynamic_cast<MessageSink *>(StartRoutes::navigatorFor(this)))
        sink->showSuccess(getTranslated("link_copied"));
}

// Asks for a digital product with a non-empty file path; a missing type counts as not digital. The
// constructor relies on this before it dereferences the file.
bool ProductImageWidget::showsPreviewChip(const ProductDetailsModel &product)
{
    return product.product_type.value_or(QString()) == QLatin1String("digital") && product.preview_file_full_url
           && !product.preview_file_full_url->path.value_or(QString()).isEmpty();
}

QWidget *ProductImageWidget::showPreview(const QString &path, const QString &name, const QString &key)
{
    // By route, so that a download started in it closes exactly this dialog.
    OverlayOptions options;
    options.kind = OverlayOptions::Kind::dialog;
    return showOverlayRoute<PreviewDialog>(ProductDetailsRoutes::previewDialog, ProductPreviewArgs{path, name, key},
                                           options);
}

// Counts thumbnails whose picture widget has been created, whether or not the picture itself has
// arrived.
int ProductImageWidget::loadedThumbnails() const
{
    int loaded = 0;
    for (QToolButton *thumb : m_thumbs)
        loaded += thumb->findChild<CustomImageWidget *>() ? 1 : 0;
    return loaded;
}

// Creates picture widgets for the thumbnails in or near view. It can be called as often as needed,
// since a thumbnail that already has its picture is passed over.
void ProductImageWidget::loadVisibleThumbnails()
{
    // Before the strip is on screen its geometry says nothing about what is in view; showEvent()
    // calls again.
    if (!m_strip->isVisible())
        return;
    // The visible part in the row's own coordinates: the scroll offset gives its left edge, the
    // viewport its size.
    const QRect view(QPoint(m_strip->horizontalScrollBar()->value(), 0), m_strip->viewport()->size());
    for (int i = 0; i < m_thumbs.size(); ++i) {
        QToolButton *thumb = m_thumbs.at(i);
        // The view is widened by one thumbnail on both sides, so the next picture is requested
        // shortly before it scrolls in.
        if (thumb->findChild<CustomImageWidget *>() || !view.adjusted(-kThumb, 0, kThumb, 0).intersects(thumb->geometry()))
            continue;
        auto *image = new CustomImageWidget(m_paths.at(i), {.height = kThumb - 4, .width = kThumb - 4, .radius = 5}, thumb);
        // The margin of 2 leaves room for the 2 px ring that followIndex() draws around the chosen
        // thumbnail.
        image->setGeometry(2, 2, kThumb - 4, kThumb - 4);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        image->show();
    }
}

// Falls back to the widget's own width when it has no window other than itself.
int ProductImageWidget::windowWidth() const
{
    const QWidget *top = window();
    return top && top != this ? top->width() : width();
}

// Ignores the width it is given, because the pager's height comes from the window. A layout cannot
// notice that dependency, so updateGeometry() has to be called when the window changes.
int ProductImageWidget::heightForWidth(int) const
{
    // isHidden() tells whether the strip was hidden on purpose. isVisible() would also be false
    // before the page is first shown, and the height would then be 0.
    const bool list = !m_strip->isHidden();
    return (list ? pagerHeight(windowWidth()) + kStripHeight + 10 : 0);
}

QSize ProductImageWidget::sizeHint() const
{
    return {400, heightForWidth(400)};
}

void ProductImageWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    // The window is looked up on show because the widget may not have been placed in one when it
    // was built. If it has moved to another window, the filter moves along, so only the current
    // window is followed.
    if (top && top != this && m_watchedWindow != top) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
        updateGeometry();
    }
    loadVisibleThumbnails();
}

void ProductImageWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
    loadVisibleThumbnails();
}

// Watches the window for resizes and the pager for clicks and drags. It only observes: the events
// go on to the base class and are not swallowed here.
bool ProductImageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize) {
        // The pager follows the window's width, not the page body's.
        updateGeometry();
        place();
    } else if (watched == m_pager) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_pressed = true;
                m_pressAt = mouse->position();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            // Only the sideways distance matters. Pressing at 300 and releasing at 250 gives -50
            // and shows the next picture; exactly 40 either way still counts as a click.
            const qreal dx = static_cast<QMouseEvent *>(event)->position().x() - m_pressAt.x();
            // A sideways drag pages (towards the finger, as on a phone); a click opens the gallery.
            if (dx < -40)
                showImage(m_page + 1);
            else if (dx > 40)
                showImage(m_page - 1);
            else
                openGallery();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lays out the card, the strip and all overlays from the current sizes. Since the label texts and
// the compare button's visibility feed into it, it must run after a change to either.
void ProductImageWidget::place()
{
    const int pagerHeight = ProductImageWidget::pagerHeight(windowWidth());
    const int inset = 16;
    const int cardWidth = qMax(0, width() - 2 * inset);
    m_pager->setGeometry(inset, 0, cardWidth, pagerHeight);
    // Stays 1 inside the card so that the picture does not cover its border.
    m_picture->setGeometry(1, 1, cardWidth - 2, pagerHeight - 2);
    m_strip->setGeometry(0, pagerHeight, width(), kStripHeight + 10);
    // Wide windows show the whole picture; narrow ones fill the card with it.
    const ImageFit fit = windowWidth() >= kWideFrom ? ImageFit::contain : ImageFit::cover;
    // Passed on only when it changes, as place() runs on each step of a resize.
    if (m_fit != fit) {
        m_fit = fit;
        m_picture->setFit(fit);
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Turns a distance from the start edge into an x. On a card 368 wide, a button of 40 placed at
    // 316 keeps 12 from the right edge; from right to left it gets 368 - 316 - 40 = 12, the
    // mirrored spot.
    const auto atStart = [&](int x, int w) { return rtl ? cardWidth - x - w : x; };
    m_badge->adjustSize();
    m_badge->move(atStart(kEdge, m_badge->width()), kEdge);
    m_heartSlot->move(atStart(cardWidth - kEdge - m_heartSlot->width(), m_heartSlot->width()), kEdge);
    // The end column runs downwards with gaps of 10. With a heart slot 40 high the next button
    // sits at 62 and the one after it at 112; when compare is hidden, share takes 62.
    int below = kEdge + m_heartSlot->height() + 10;
    if (!m_compare->isHidden()) {
        m_compare->move(atStart(cardWidth - kEdge - m_compare->width(), m_compare->width()), below);
        below += m_compare->height() + 10;
    }
    m_share->move(atStart(cardWidth - kEdge - m_share->width(), m_share->width()), below);
    m_counter->adjustSize();
    const int bottom = pagerHeight - 10;
    m_counter->move(atStart(cardWidth - kEdge - m_counter->width(), m_counter->width()), bottom - m_counter->height() + 4);
    const QSize dots = m_dots->sizeHint();
    m_dots->setGeometry((cardWidth - dots.width()) / 2, bottom - 6, dots.width(), 6);
    // Pictures page towards the reading direction: "next" sits at the end edge.
    m_previous->move(atStart(8, m_previous->width()), (pagerHeight - m_previous->height()) / 2);
    m_next->move(atStart(cardWidth - 8 - m_next->width(), m_next->width()), (pagerHeight - m_next->height()) / 2);
    if (m_previewChip) {
        // The chip ends 12 above the counter's top. The counter's height is used even while it is
        // hidden, so the chip does not jump when an index is first chosen.
        m_previewChip->move(atStart(cardWidth - kEdge - m_previewChip->width(), m_previewChip->width()),
                            bottom - m_counter->height() - 8 - m_previewChip->height());
        m_previewChip->raise();
    }
    // Raised last so that these buttons lie above the picture and the other overlays and receive
    // their own clicks.
    m_heartSlot->raise();
    m_share->raise();
    m_compare->raise();
}

#include "moc_product_image_widget.cpp"
