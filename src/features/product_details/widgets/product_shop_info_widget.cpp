#include "features/product_details/widgets/product_shop_info_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/not_logged_in_bottom_sheet_widget.h"
#include "common/basewidget/rating_bar.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/shop/controllers/shop_controller.h"
#include "helper/fire_and_forget.h"
#include "helper/number_text.h"
#include "localization/language_constrants.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

bool ProductShopInfoWidget::isRecordOf(const SellerInfoModel &info, const QString &sellerId)
{
    const qint64 held = info.seller ? info.seller->id.value_or(-1) : 0;
    return QString::number(held) == sellerId;
}

double ProductShopInfoWidget::rating(const SellerInfoModel &info)
{
    bool ok = false;
    const double value = info.avgRating.value_or(QString()).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

ProductShopInfoWidget::ProductShopInfoWidget(const QString &sellerId, QWidget *parent)
    : QWidget(parent), m_sellerId(sellerId)
{
    setObjectName(QStringLiteral("productShopInfo"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 10, 16, 10);
    RootContext *context = navigatorKey.currentContext();
    if (!context || !sl.isRegistered<ShopController>())
        return;
    m_shops = context->read<ShopController>();
    connect(m_shops, &ChangeNotifier::changed, this, &ProductShopInfoWidget::redraw);
    redraw();
    fireAndForget(m_shops->getSellerInfo(sellerId), "Seller info");
}

void ProductShopInfoWidget::redraw()
{
    if (!m_shops || !m_shops->sellerInfoModel || !isRecordOf(*m_shops->sellerInfoModel, m_sellerId))
        return;
    const SellerInfoModel &info = *m_shops->sellerInfoModel;
    delete m_body;
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("shopCard"));
    m_body->setAttribute(Qt::WA_StyledBackground);
    m_body->setStyleSheet(QStringLiteral("#shopCard { background: %1; border-radius: 10px; }")
                              .arg(WidgetStyle::cardColor(this).name()));
    auto *row = new QHBoxLayout(m_body);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    const SellerInfoShop *shop = info.seller && info.seller->shop ? &*info.seller->shop : nullptr;
    auto *picture = new CustomImageWidget(shop && shop->imageFullUrl ? shop->imageFullUrl->path.value_or(QString())
                                                                     : QString(),
                                          {.height = 56, .width = 56, .radius = 28});
    picture->setFixedSize(56, 56);
    row->addWidget(picture);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_name = new QLabel(shop ? shop->name.value_or(QString()) : getTranslated("in_house_shop"));
    m_name->setObjectName(QStringLiteral("shopName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    texts->addWidget(m_name);
    auto *ratingRow = new QHBoxLayout;
    auto *stars = new RatingBar(rating(info), 14);
    stars->setObjectName(QStringLiteral("shopStars"));
    ratingRow->addWidget(stars);
    auto *counts = new QLabel(QStringLiteral("%1 %2 | %3 %4")
                                  .arg(info.totalReview.value_or(0))
                                  .arg(getTranslated("reviews"))
                                  .arg(NumberText::compact(info.totalProduct.value_or(0)))
                                  .arg(getTranslated("products")));
    counts->setObjectName(QStringLiteral("shopCounts"));
    ratingRow->addWidget(counts);
    ratingRow->addStretch(1);
    texts->addLayout(ratingRow);
    row->addLayout(texts, 1);
    m_visit = new QPushButton(getTranslated("visit_store"));
    m_visit->setObjectName(QStringLiteral("visitStore"));
    connect(m_visit, &QPushButton::clicked, this, &ProductShopInfoWidget::visit);
    row->addWidget(m_visit);
    m_chat = new QPushButton(getTranslated("chat"));
    m_chat->setObjectName(QStringLiteral("chatWithShop"));
    connect(m_chat, &QPushButton::clicked, this, &ProductShopInfoWidget::chat);
    row->addWidget(m_chat);
    layout()->addWidget(m_body);
}

void ProductShopInfoWidget::visit()
{
    if (RouteNavigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(QStringLiteral("TopSellerProductScreen"));
}

void ProductShopInfoWidget::chat()
{
    RootContext *context = navigatorKey.currentContext();
    if (context && sl.isRegistered<AuthController>() && !context->read<AuthController>()->isLoggedIn()) {
        NotLoggedInBottomSheetWidget::open(this);
        return;
    }
    const SellerInfoModel *info = m_shops && m_shops->sellerInfoModel ? &*m_shops->sellerInfoModel : nullptr;
    const SellerInfoShop *shop = info && info->seller && info->seller->shop ? &*info->seller->shop : nullptr;
    RouteNavigator *navigator = StartRoutes::navigatorFor(this);
    if (shop && m_sellerId != QStringLiteral("0") && (shop->temporaryClose || shop->vacationStatus)) {
        if (auto *sink = dynamic_cast<MessageSink *>(navigator))
            sink->showError(getTranslated("this_shop_is_close_now"));
        return;
    }
    if (navigator)
        navigator->pushNamed(QStringLiteral("ChatScreen"));
}
