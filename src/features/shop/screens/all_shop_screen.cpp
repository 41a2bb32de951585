/*
 * Builds the page that lists sellers of one type: an app bar with a type button above a scroll
 * area holding the seller view. Choosing a menu entry only hands the type to ShopController; the
 * page changes nothing itself and waits for the controller's notification, which redraws the
 * title. The controller is looked up once in the constructor and may be missing, in which case the
 * page still opens with a default title and a menu without effect.
 */
#include "features/shop/screens/all_shop_screen.h"

#include "app_context.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "common/basewidget/widget_style.h"
#include "features/shop/controllers/shop_controller.h"
#include "features/shop/widgets/top_seller_view.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The menu's picture is drawn at a third of its pixels.
constexpr int kMenuIconSize = 32;
// The style sheet takes 8 off this, so an entry's min-height is 40px.
constexpr int kEntryHeight = 48;
} // namespace

AllTopSellerScreen::AllTopSellerScreen(const AllTopSellerArgs &args, QWidget *parent)
    : QWidget(parent), m_title(args.title)
{
    setObjectName(QStringLiteral("AllTopSellerScreen"));
    RootContext *context = navigatorKey.currentContext();
    // Without a root context or a registered controller m_shop stays null, so each use of it is
    // guarded.
    if (context && sl.isRegistered<ShopController>())
        m_shop = context->read<ShopController>();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_typeButton = new QToolButton;
    m_typeButton->setObjectName(QStringLiteral("sellerTypeButton"));
    m_typeButton->setAutoRaise(true);
    m_typeButton->setCursor(Qt::PointingHandCursor);
    m_typeButton->setIconSize(QSize(kMenuIconSize, kMenuIconSize));
    m_typeButton->setIcon(QIcon(AssetPicture::render(WidgetStyle::assetPath(QStringLiteral("assets/images/dropdown.png")),
                                                     QSize(kMenuIconSize, kMenuIconSize), std::nullopt,
                                                     ImageFit::contain, devicePixelRatioF())));
    m_typeButton->setToolTip(getTranslated("shop_type"));
    connect(m_typeButton, &QToolButton::clicked, this, &AllTopSellerScreen::openTypeMenu);
    CustomAppBarParams bar;
    bar.showResetIcon = true;
    bar.reset = m_typeButton;
    m_appBar = new CustomAppBar(bar, this);
    layout->addWidget(m_appBar);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(10, 10, 10, 10);
    m_area = plainScrollArea(content, true);
    m_area->viewport()->setAutoFillBackground(false);
    m_view = new TopSellerView(false, m_area, content);
    body->addWidget(m_view);
    body->addStretch();
    layout->addWidget(m_area, 1);

    if (m_shop)
        connect(m_shop, &ChangeNotifier::changed, this, &AllTopSellerScreen::redraw);
    // The first title is set by hand, because later ones wait for a notification.
    redraw();
}

QList<AllTopSellerScreen::TypeEntry> AllTopSellerScreen::typeEntries()
{
    // The title key is what the menu shows once translated; the type is what the controller gets.
    // Choosing the second entry sends "all".
    return {{"new_seller", QStringLiteral("new")}, {"all_seller", QStringLiteral("all")},
            {"top_seller", QStringLiteral("top")}};
}

QMenu *AllTopSellerScreen::typeMenu() const
{
    return m_menu;
}

void AllTopSellerScreen::openTypeMenu()
{
    // popup returns at once and a closed menu stays alive as a child of the page, so the one
    // before is deleted here. On the first opening the pointer is null and the delete does
    // nothing.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("sellerTypeMenu"));
    QColor hint = WidgetStyle::hintColor(this);
    // The markers are filled in order: card colour, hint colour, 48 - 8 = 40 for the height, and
    // the hint colour again with an alpha of 40 out of 255. The last one needs the HexArgb form,
    // as a plain name would drop the alpha.
    m_menu->setStyleSheet(QStringLiteral("QMenu { background: %1; border-radius: 10px; padding: 4px 0; }"
                                         " QMenu::item { color: %2; min-height: %3px; padding: 0 24px; }"
                                         " QMenu::item:selected { background: %4; }")
                              .arg(WidgetStyle::cardColor(this).name(), hint.name())
                              .arg(kEntryHeight - 8)
                              .arg(QColor(hint.red(), hint.green(), hint.blue(), 40).name(QColor::HexArgb)));
    // The rounded corners of the style show only when the menu's window has neither an opaque
    // background nor a frame.
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_menu->setWindowFlag(Qt::FramelessWindowHint);
    for (const TypeEntry &entry : typeEntries()) {
        QAction *action = m_menu->addAction(getTranslated(entry.titleKey));
        // Copied for the lambda, since entry refers into a temporary list that is gone after the
        // loop.
        const QString type = entry.type;
        // The type on show is chosen again too: its list reloads from its first page.
        connect(action, &QAction::triggered, this, [this, type] {
            // Checked at the click and not when the menu is built, because the controller may go
            // while the menu is open.
            if (m_shop)
                m_shop->setSellerType(type);
        });
    }
    // The menu opens from the button's lower left corner, or its lower right one in a
    // right-to-left layout. For a button 40 wide and 36 high that is (0, 36) or (40, 36), mapped
    // to the screen because popup takes global coordinates.
    const QPoint below = m_typeButton->mapToGlobal(QPoint(layoutDirection() == Qt::RightToLeft ? m_typeButton->width() : 0,
                                                          m_typeButton->height()));
    m_menu->popup(below);
}

void AllTopSellerScreen::redraw()
{
    m_appBar->setTitle(getTranslated(m_shop ? m_shop->sellerTypeTitle : QStringLiteral("top_seller")));
}

void AllTopSellerScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Texts are translated when they are set, so both are set again here. The menu needs
        // nothing, as its next opening translates it anew.
        redraw();
        m_typeButton->setToolTip(getTranslated("shop_type"));
    }
}

void AllTopSellerScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The content and the viewport do not fill their own background, so this colour shows behind
    // the sellers.
    painter.fillRect(rect(), ColorResources::getIconBg());
}

#include "moc_all_shop_screen.cpp"
