/*
 * Shows one line of an order as a card and starts what can be done with it: download, review,
 * refund request and refund status. OrderLineRules turns the line and a fresh context into
 * m_parts, and refresh shows or hides the buttons by it whenever one of the watched controllers
 * changes. Texts follow the language through retranslate, and amounts follow the currency through
 * rewriteAmounts. Clicks check their conditions again and then start work that may outlast the
 * card, so that work gets copies and guarded pointers. The discount tag lies outside the layout
 * and is placed by hand.
 */
#include "features/order_details/widgets/order_details_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/elided_label.h"
#include "helper/message_sink.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/order/order_routes.h"
#include "core/config/shop_configuration.h"
#include "core/session/session.h"
#include "features/order_details/controllers/order_details_controller.h"
#include "features/order_details/widgets/review_reply_widget.h"
#include "features/refund/refund_routes.h"
#include "features/review/review_routes.h"
#include "helper/date_converter.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kPicture = 72;
constexpr int kButtonHeight = 30;
constexpr int kIcon = 16;

// Without a registered MessageSink the text is dropped, as the sink is not asked for before the
// check.
void sayError(const QString &text)
{
    if (sl.isRegistered<MessageSink>())
        sl.get<MessageSink>()->showError(text);
}

// The card of a line: the card colour, rounded corners, a soft shadow.
void paintCard(QPainter &p, const QWidget *card)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    // The body stops 3 pixels above the bottom to leave room for the shadow, which is the same
    // shape 2 pixels lower: in a card 100 high the body ends at 97 and the shadow at 99. A dark
    // theme gets no shadow.
    body.addRoundedRect(QRectF(card->rect()).adjusted(1, 1, -1, -3), 10, 10);
    if (!WidgetStyle::isDark(card))
        p.fillPath(body.translated(0, 2), QColor(0, 0, 0, 16));
    p.fillPath(body, WidgetStyle::cardColor(card));
}

// Gathers the fields the review dialog is given. A missing quantity becomes 0; the other fields
// are passed on as they are.
ReviewedOrderLine reviewedLine(const OrderDetailsModel &line)
{
    ReviewedOrderLine reviewed;
    reviewed.price = line.price;
    reviewed.tax = line.tax;
    reviewed.discount = line.discount;
    reviewed.qty = line.qty.value_or(0);
    reviewed.variant = line.variant;
    reviewed.product = line.product_details;
    return reviewed;
}

// A missing id becomes the word null and not an empty text. writeReview and readOpenPanelAgain
// both write their ids this way, so the two agree on a line without one.
QString idText(std::optional<qint64> id) { return id ? QString::number(*id) : QStringLiteral("null"); }

} // namespace

// ---- OrderLineButton ----

OrderLineButton::OrderLineButton(const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_icon(icon), m_spinner(new SpinnerWidget(this, 16))
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(kButtonHeight);
    m_spinner->hide();
}

void OrderLineButton::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    // The button stays enabled and merely lets the mouse through. A key press can still click it,
    // which is why the loading checks in askRefund and showRefund are needed as well.
    setAttribute(Qt::WA_TransparentForMouseEvents, loading);
    m_spinner->setColor(WidgetStyle::primary(this));
    m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    m_spinner->setVisible(loading);
    update();
}

QSize OrderLineButton::sizeHint() const
{
    // The font is the one paintEvent draws with, not the widget's own; if the two differ, the
    // measured width no longer fits. A text 50 wide gives 50 + 20 + 20 = 90 with an icon (16 and a
    // gap of 4) and 70 without.
    QFont font = WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold);
    const int text = QFontMetrics(font).horizontalAdvance(this->text());
    const int icon = m_icon.isEmpty() ? 0 : kIcon + 4;
    return {text + icon + 20, kButtonHeight};
}

void OrderLineButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor primary = WidgetStyle::primary(this);
    QColor fill = primary;
    fill.setAlphaF(isDown() ? 0.2f : underMouse() ? 0.14f : 0.08f);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(primary, hasFocus() ? 1.6 : 0.8));
    p.setBrush(fill);
    p.drawRoundedRect(box, 5, 5);
    if (m_loading) {
        // Centred again, because refresh fixes the button's width after setLoading has already
        // placed the spinner.
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
        return;
    }
    const QFont font = WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold);
    const QFontMetrics fm(font);
    const int iconWidth = m_icon.isEmpty() ? 0 : kIcon + 4;
    // At the hinted width nothing is cut: with a text of 50 and an icon, 90 - 12 - 20 leaves 58.
    // The floor of 0 covers a button narrower than its margins.
    const QString shown = fm.elidedText(text(), Qt::ElideRight, std::max(0, width() - 12 - iconWidth));
    const int total = iconWidth + fm.horizontalAdvance(shown);
    const int start = (width() - total) / 2;
    // Positions are worked out left to right and then mirrored for a right-to-left page: in a
    // button 90 wide with 70 of content the icon starts at 10, or at 90 - 10 - 16 = 64 when
    // mirrored, with the text on its other side.
    const QRect iconBox = QStyle::visualRect(layoutDirection(), rect(),
                                             QRect(start, (height() - kIcon) / 2, kIcon, kIcon));
    const QRect textBox = QStyle::visualRect(layoutDirection(), rect(),
                                             QRect(start + iconWidth, 0, total - iconWidth, height()));
    if (!m_icon.isEmpty())
        p.drawPixmap(iconBox, MaterialIcons::pixmap(m_icon, kIcon, primary, devicePixelRatioF()));
    p.setFont(font);
    p.setPen(primary);
    p.drawText(textBox, Qt::AlignCenter, shown);
}

// ---- OrderDetailsWidget ----

namespace {

// The line's quote, then `route` over the order's page `page`, while it is still open.
QCoro::Task<void> openRefundPage(QPointer<ChangeNotifier> refunds, qint64 orderLineId, QPointer<Navigator> navigator,
                                 QPointer<QWidget> page, QString route, RouteArgs args)
{
    // The parameters are taken by value because the caller returns at the first wait; the
    // coroutine then lives on its own copies.
    if (!refunds)
        co_return;
    // The user may leave during this wait. A destroyed navigator or page shows as a null pointer,
    // and a page that still exists but has left the navigator is caught by the search in pages().
    // A failed quote opens nothing.
    const bool quoted = co_await RefundFeature::loadQuote(orderLineId);
    if (!quoted || !navigator || !page || !navigator->pages().contains(page.data()))
        co_return;
    navigator->pushNamed(route, args);
}

} // namespace

OrderDetailsWidget::OrderDetailsWidget(Params params, QWidget *parent)
    : QWidget(parent), m_params(std::move(params)), m_details(runController<OrderDetailsController>()),
      m_orders(OrderFeature::run()), m_refunds(RefundFeature::run())
{
    setObjectName(QStringLiteral("OrderDetailsWidget"));
    const OrderDetailsModel &line = m_params.line;
    const std::optional<Product> &product = line.product_details;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 14);
    outer->setSpacing(8);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // A missing product or thumbnail gives an empty path; the box keeps its 72 by 72 size, so the
    // texts beside it do not shift.
    const QString picture =
        product && product->thumbnail_full_url ? product->thumbnail_full_url->pathOrEmpty() : QString();
    auto *image = new CustomImageWidget(
        picture, CustomImageWidget::Params{.height = kPicture, .width = kPicture, .fit = ImageFit::cover, .radius = 8});
    image->setObjectName(QStringLiteral("orderLinePicture"));
    image->setFixedSize(kPicture, kPicture);
    row->addWidget(image, 0, Qt::AlignTop);

    auto *info = new QVBoxLayout;
    info->setSpacing(4);
    m_name = new ElidedLabel(product ? product->name.value_or(QString()) : QString());
    m_name->setObjectName(QStringLiteral("orderLineName"));
    m_name->setMaximumLines(2);
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    info->addWidget(m_name);
    // Wrapped, never cut: an amount cut short reads as another amount.
    m_price = new QLabel;
    m_price->setObjectName(QStringLiteral("orderLinePrice"));
    m_price->setWordWrap(true);
    m_price->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    info->addWidget(m_price);
    m_qty = new QLabel;
    m_qty->setObjectName(QStringLiteral("orderLineQty"));
    m_qty->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    info->addWidget(m_qty);
    // A line without a variant gets no label at all, so code that touches m_variant has to test it
    // first.
    if (line.variant && !line.variant->isEmpty()) {
        m_variant = new QLabel;
        m_variant->setObjectName(QStringLiteral("orderLineVariant"));
        m_variant->setWordWrap(true);
        m_variant->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        info->addWidget(m_variant);
    }

    CustomButton::Params downloadParams;
    downloadParams.leftIcon = QStringLiteral("assets/images/cloud-download.png");
    downloadParams.fontSize = WidgetStyle::fontSizeSmall();
    downloadParams.radius = 5;
    downloadParams.onTap = [this] { download(); };
    m_download = new CustomButton(downloadParams);
    m_download->setObjectName(QStringLiteral("orderLineDownload"));
    m_download->setFixedHeight(34);
    info->addWidget(m_download, 0, Qt::AlignLeading);

    m_actionRow = new QWidget;
    auto *actions = new QHBoxLayout(m_actionRow);
    actions->setContentsMargins(0, 2, 0, 0);
    actions->setSpacing(8);
    // The stretch pushes the buttons to the end side of the card.
    actions->addStretch(1);
    m_review = new OrderLineButton(QStringLiteral("star"));
    m_review->setObjectName(QStringLiteral("orderLineReview"));
    connect(m_review, &QAbstractButton::clicked, this, &OrderDetailsWidget::writeReview);
    // Made without an icon, so sizeHint and paintEvent keep no room for one.
    m_refundRequest = new OrderLineButton;
    m_refundRequest->setObjectName(QStringLiteral("orderLineRefundRequest"));
    connect(m_refundRequest, &QAbstractButton::clicked, this, &OrderDetailsWidget::askRefund);
    m_refundStatus = new OrderLineButton;
    m_refundStatus->setObjectName(QStringLiteral("orderLineRefundStatus"));
    connect(m_refundStatus, &QAbstractButton::clicked, this, &OrderDetailsWidget::showRefund);
    actions->addWidget(m_review);
    actions->addWidget(m_refundRequest);
    actions->addWidget(m_refundStatus);
    info->addWidget(m_actionRow);
    row->addLayout(info, 1);
    outer->addLayout(row);

    // Needed before the first refresh, because whether the review panel exists is decided here
    // once. refresh works m_parts out again but neither creates nor removes the panel. context()
    // reads m_params and m_orders, which the initialiser list has already set.
    m_parts = OrderLineRules::of(line, context());
    if (m_parts.reviewPanel) {
        m_panel = new ReviewReplyWidget(line, m_params.index);
        outer->addWidget(m_panel);
    }

    // The tag is a direct child outside the layout, so it takes no room and can lie over the
    // corner. It is not placed here, as the card's width is not settled yet; the first resize does
    // that.
    if (OrderLineRules::discountTag(line)) {
        m_tag = new QLabel(this);
        m_tag->setObjectName(QStringLiteral("orderLineDiscount"));
        m_tag->setFont(WidgetStyle::font(WidgetStyle::fontSizeExtraSmall(), QFont::DemiBold));
        // An amount reads left to right on either page: -$5.00, never 5.00$-.
        m_tag->setLayoutDirection(Qt::LeftToRight);
        m_tag->setAlignment(Qt::AlignCenter);
    }

    if (m_details)
        connect(m_details, &ChangeNotifier::changed, this, &OrderDetailsWidget::refresh);
    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, &OrderDetailsWidget::refresh);
    // refresh reads two loading states, the quote's and the refund's, so it is hooked to the
    // quote's own callback as well as to the controller's signal.
    if (m_refunds) {
        connect(m_refunds, &ChangeNotifier::changed, this, &OrderDetailsWidget::refresh);
        RefundFeature::onQuoteLoadingChanged(this, [this] { refresh(); });
    }
    // The card stays as the list keeps it; another currency rewrites its amounts here.
    ShownAmounts::follow(this, [this] { rewriteAmounts(); });
    retranslate();
    refresh();
}

OrderLineContext OrderDetailsWidget::context() const
{
    // Built anew for each evaluation, so that the rules get the current time, the order tab as it
    // is now and the configuration once it has arrived. Without an orders controller the tab
    // counts as 0; without a configuration the refund limit keeps its default.
    OrderLineContext context;
    context.orderType = m_params.orderType;
    context.paymentStatus = m_params.paymentStatus;
    context.orderTypeIndex = m_orders ? OrderFeature::orderTypeIndex() : 0;
    const ShopConfiguration *splash = runController<ShopConfiguration>();
    if (splash && splash->configModel)
        context.refundDayLimit = splash->configModel->refund_day_limit;
    context.now = DateConverter::now();
    return context;
}

void OrderDetailsWidget::refresh()
{
    m_parts = OrderLineRules::of(m_params.line, context());
    m_download->setVisible(m_parts.download);
    // The index tells the cards apart: with downloadingIndex at 2, the card made with index 2
    // spins and its neighbours stay idle.
    m_download->setLoading(m_details && m_details->isDownloading && m_details->downloadingIndex == m_params.index);
    m_review->setVisible(m_parts.review);
    m_review->setText(getTranslated(m_parts.reviewed ? "reviewed" : "review"));
    m_refundRequest->setVisible(m_parts.refundRequest);
    m_refundStatus->setVisible(m_parts.refundStatus);
    // Every line's request button spins during any line's lookup.
    m_refundRequest->setLoading(m_refunds && RefundFeature::isQuoteLoading());
    m_refundStatus->setLoading(m_refunds && RefundFeature::isLoading());
    // A hidden row takes no room in the layout, so a card without actions has no gap at its foot.
    m_actionRow->setVisible(m_parts.review || m_parts.refundRequest || m_parts.refundStatus);
    // Comes after the texts are set, since sizeHint measures the current text: going from "review"
    // to "reviewed" changes the width needed. retranslate does the same for the same reason.
    for (OrderLineButton *button : {m_review, m_refundRequest, m_refundStatus})
        button->setFixedWidth(button->sizeHint().width());
}

void OrderDetailsWidget::retranslate()
{
    const OrderDetailsModel &line = m_params.line;
    rewriteAmounts();
    m_qty->setText(getTranslated("qty") + QStringLiteral(": ") + QString::number(line.qty.value_or(0)));
    // The variant is data and may run in the other direction than the translated label; isolating
    // it keeps the two from reordering each other.
    if (m_variant)
        m_variant->setText(getTranslated("variations") + QStringLiteral(": ")
                           + TextDirection::isolate(line.variant.value_or(QString())));
    m_download->setButtonLabel(getTranslated("download"));
    m_refundRequest->setText(getTranslated("refund_request"));
    m_refundStatus->setText(getTranslated("refund_status_btn"));
    m_review->setText(getTranslated(m_parts.reviewed ? "reviewed" : "review"));
    for (OrderLineButton *button : {m_review, m_refundRequest, m_refundStatus})
        button->setFixedWidth(button->sizeHint().width());
}

// Runs both on a currency change and from retranslate, so it writes the translated word and the
// amount together.
void OrderDetailsWidget::rewriteAmounts()
{
    const OrderDetailsModel &line = m_params.line;
    m_price->setText(getTranslated("price") + QStringLiteral(": ") + PriceConverter::convertPrice(line.price)
                     + QLatin1Char(' ') + OrderLineRules::taxText(line));
    if (!m_tag)
        return;
    // U+2066 and U+2069 open and close a left-to-right isolate, which keeps the sign, the symbol
    // and the digits in order within the text itself.
    m_tag->setText(QChar(0x2066) + OrderLineRules::discountTag(line).value_or(QString()) + QChar(0x2069));
    // Another currency writes a tag of another width: it stays in its corner (once it
    // has been placed there).
    if (m_tagStyled) {
        // The size has to come first: on a right-to-left page placeTag works out the position from
        // the tag's width.
        m_tag->adjustSize();
        placeTag();
    }
}

void OrderDetailsWidget::download()
{
    const OrderDetailsModel &line = m_params.line;
    const Session *auth = runController<Session>();
    // The rules choose the way from the line, the login state and the temporary closing, and each
    // way ends here. A missing controller, or for the shop's way a missing line id, ends the tap
    // quietly.
    switch (OrderLineRules::downloadWay(line, auth && auth->isLoggedIn(), m_params.temporaryClose)) {
    case LineDownload::notUploaded:
        sayError(getTranslated("product_not_uploaded_yet"));
        return;
    case LineDownload::direct: {
        if (!m_details)
            return;
        const LineFile file = OrderLineRules::fileOf(line);
        // The page that asked closes once the file is in, and only that page.
        PageHandle page;
        Navigator *navigator = StartRoutes::navigatorFor(this);
        // If no page of the navigator holds this card, the handle stays empty and the download is
        // started all the same.
        if (QWidget *asking = pageOf(navigator))
            page = navigator->pageHandleOf(asking);
        // The index passed here is the one refresh compares with downloadingIndex to choose the
        // card that spins.
        fireAndForget(m_details->productDownload(file.name, m_params.index, file.url, page), "Digital product");
        return;
    }
    case LineDownload::throughShop:
        if (m_details && line.id)
            fireAndForget(m_details->downloadDigitalProduct(*line.id), "Digital product by the shop");
        return;
    }
}

void OrderDetailsWidget::writeReview()
{
    // m_parts dates from the last refresh, so the tab is read afresh at the tap. With an orders
    // controller a tab other than 1 stops here; without one the tab is not tested.
    if (!m_parts.review || (m_orders && OrderFeature::orderTypeIndex() != 1))
        return;
    // Also the receiver of the queued connection below: should the review controller be destroyed
    // first, Qt drops the call. The card is not the receiver, so the call still comes when the
    // card has gone before the dialog.
    ChangeNotifier *reviews = ReviewFeature::run();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    if (!reviews || !navigator)
        return;
    // Done before the dialog is built, so the data is not removed from under an open one.
    ReviewFeature::removeData();
    const OrderDetailsModel &line = m_params.line;
    const QString productId = line.product_details ? idText(line.product_details->id) : QStringLiteral("null");
    QWidget *dialog = ReviewViews::orderLineDialog(productId, m_params.callback, reviewedLine(line), m_params.orderType,
                                                   m_params.orderId, m_details ? m_details->linesSource() : nullptr);
    // Once the dialog is wholly gone: while it is being taken apart it still hears the
    // review controller.
    connect(dialog, &QObject::destroyed, reviews, [] { readOpenPanelAgain(); }, Qt::QueuedConnection);
    navigator->showDialog(dialog);
}

// Looks through the controller's lines for the first one with its review panel open and loads that
// line's review, unless ReviewFeature already holds it. It uses no card, only the shared
// controllers, so it can run after the card that opened the dialog is gone.
void OrderDetailsWidget::readOpenPanelAgain()
{
    OrderDetailsController *details = runController<OrderDetailsController>();
    if (!details || !ReviewFeature::run() || !details->orderDetails)
        return;
    for (const OrderDetailsModel &held : *details->orderDetails) {
        if (!held.isReviewExpanded)
            continue;
        const QString productId = idText(held.product_id);
        const QString orderId = idText(held.order_id);
        if (!ReviewFeature::holdsOrderWiseReviewOf(productId, orderId))
            fireAndForget(ReviewFeature::loadOrderWiseReview(productId, orderId, true), "Order line review");
        // Stops at the first open panel, whether or not a load was needed; later lines are not
        // looked at.
        return;
    }
}

// Gives the navigator's page that contains this card, or null without a navigator or when no page
// contains it. With null, openRefundPage still fetches the quote but opens nothing.
QWidget *OrderDetailsWidget::pageOf(Navigator *navigator) const
{
    if (!navigator)
        return nullptr;
    for (QWidget *page : navigator->pages())
        if (page->isAncestorOf(this))
            return page;
    return nullptr;
}

void OrderDetailsWidget::askRefund()
{
    const std::optional<qint64> lineId = m_params.line.id;
    // Checked again at the click, because a key press gets past the mouse block of a loading
    // button. The quote's state is shared by the lines, so a lookup for one line holds back a
    // request on another.
    if (!m_parts.refundRequest || !lineId || !m_refunds || RefundFeature::isQuoteLoading())
        return;
    ReviewFeature::removeData();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // The task is given copies and guarded pointers, never the card itself, so the card may be
    // destroyed while the quote is on its way.
    fireAndForget(openRefundPage(m_refunds, *lineId, navigator, pageOf(navigator), RefundRoutes::request,
                                 RefundRequestArgs{*lineId, m_params.orderId}),
                  "Refund request");
}

void OrderDetailsWidget::showRefund()
{
    const std::optional<qint64> lineId = m_params.line.id;
    // One condition more than askRefund: this button also spins while refund data is loading, and
    // a click must not start a second lookup then.
    if (!m_parts.refundStatus || !lineId || !m_refunds || RefundFeature::isQuoteLoading() || RefundFeature::isLoading())
        return;
    ReviewFeature::removeData();
    Navigator *navigator = StartRoutes::navigatorFor(this);
    fireAndForget(openRefundPage(m_refunds, *lineId, navigator, pageOf(navigator), RefundRoutes::details,
                                 RefundDetailsArgs{*lineId, m_params.line}),
                  "Refund status");
}

void OrderDetailsWidget::placeTag()
{
    if (!m_tag)
        return;
    // Over the card's corner where reading starts.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The style is written at the first placing and when the direction turns; a plain resize only
    // moves the tag. m_tagStyled also tells rewriteAmounts that the tag has a place to return to.
    if (m_tagRightToLeft != rtl || !m_tagStyled) {
        m_tagStyled = true;
        m_tagRightToLeft = rtl;
        // Rounds the corner on the card's own corner and the one diagonally opposite: top left and
        // bottom right, or top right and bottom left when mirrored. The 10 pixels match the radius
        // in paintCard.
        m_tag->setStyleSheet(QStringLiteral("background: %1; color: white; border-top-%2-radius: 10px; "
                                            "border-bottom-%3-radius: 10px; padding: 2px 8px;")
                                 .arg(WidgetStyle::primary(this).name(), rtl ? QStringLiteral("right")
                                                                             : QStringLiteral("left"),
                                      rtl ? QStringLiteral("left") : QStringLiteral("right")));
        m_tag->adjustSize();
    }
    // One pixel in, like the body in paintCard: on a right-to-left card 300 wide, a tag of 60 goes
    // to 239 and ends at 299. raise keeps it above the picture and the texts.
    m_tag->move(rtl ? width() - m_tag->width() - 1 : 1, 1);
    m_tag->raise();
}

void OrderDetailsWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintCard(p, this);
}

void OrderDetailsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first resize also gives the tag its style and place; later ones matter on a
    // right-to-left page, where its position depends on the card's width.
    placeTag();
}

void OrderDetailsWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new language rewrites the texts, and a new direction moves the tag to the other corner and
    // swaps its rounded corners. The two events are handled apart, as one can come without the
    // other.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTag();
}

#include "moc_order_details_widget.cpp"
