/*
 * Builds the question whether to cancel an order and carries out the answer. open() shows it as an
 * overlay and passes along a handle to the order's page; "YES" goes through confirm() to the
 * static coroutine cancel(), which waits for the order feature and on success closes the dialog,
 * then the page, and shows a message. "NO" and the cross both end in dismiss(). The order
 * controller's change signal drives refresh(), which keeps the loading state of "YES" in step with
 * a running cancellation.
 */
#include "features/order_details/widgets/cancel_order_dialog_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/dialog_frame.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/overlay_route.h"
#include "common/basewidget/widget_style.h"
#include "features/order/order_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/material_icons.h"
#include "helper/message_sink.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kCloseSize = 32;

// The dialog's face: the card colour with rounded corners.
class DialogCard final : public QWidget
{
public:
    explicit DialogCard(QWidget *parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("cancelOrderCard")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        // Only the rounded box is filled; the four corners outside it stay unpainted, so what lies
        // behind shows there.
        box.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(box, WidgetStyle::cardColor(this));
    }
};

// The cross in a round of the card colour, half see-through.
class CloseButton final : public QToolButton
{
public:
    explicit CloseButton(QWidget *parent = nullptr) : QToolButton(parent)
    {
        setObjectName(QStringLiteral("cancelOrderClose"));
        setFixedSize(kCloseSize, kCloseSize);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Paints the whole button itself and does not call QToolButton's own painting, so no style
    // frame or text appears.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor round = WidgetStyle::cardColor(this);
        round.setAlphaF(underMouse() || hasFocus() ? 0.8f : 0.5f);
        p.setPen(Qt::NoPen);
        p.setBrush(round);
        // One pixel in on each side: the 32 px button carries a round of 30 px, with the 20 px
        // cross starting 6 px from the button's edge.
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const QPixmap cross = MaterialIcons::pixmap(QStringLiteral("close"), 20, WidgetStyle::textColor(this),
                                                    devicePixelRatioF());
        p.drawPixmap(QRect((width() - 20) / 2, (height() - 20) / 2, 20, 20), cross);
    }
};

} // namespace

CancelOrderDialogWidget::CancelOrderDialogWidget(const CancelOrderArgs &args, QWidget *parent)
    : QWidget(parent), m_orderId(args.orderId), m_page(args.page), m_orders(OrderFeature::run()),
      m_close(new CloseButton), m_question(new QLabel)
{
    setObjectName(QStringLiteral("CancelOrderDialogWidget"));
    connect(m_close, &QToolButton::clicked, this, &CancelOrderDialogWidget::dismiss);

    auto *card = new DialogCard;
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 24, 20, 20);
    cardColumn->setSpacing(16);
    auto *picture = new CustomAssetImageWidget(QStringLiteral("assets/images/cancel_order.png"),
                                               CustomAssetImageWidget::Params{.height = 60});
    picture->setObjectName(QStringLiteral("cancelOrderPicture"));
    cardColumn->addWidget(picture, 0, Qt::AlignHCenter);
    m_question->setObjectName(QStringLiteral("cancelOrderQuestion"));
    m_question->setWordWrap(true);
    m_question->setAlignment(Qt::AlignCenter);
    m_question->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    cardColumn->addWidget(m_question);

    QColor hint = WidgetStyle::hintColor(this);
    hint.setAlphaF(0.5f);
    CustomButton::Params noParams;
    noParams.backgroundColor = hint;
    noParams.textColor = WidgetStyle::textColor(this);
    noParams.onTap = [this] { dismiss(); };
    m_no = new CustomButton(noParams);
    m_no->setObjectName(QStringLiteral("cancelOrderNo"));
    CustomButton::Params yesParams;
    yesParams.onTap = [this] { confirm(); };
    m_yes = new CustomButton(yesParams);
    m_yes->setObjectName(QStringLiteral("cancelOrderYes"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    // Equal stretch lets "NO" and "YES" share the width evenly, whatever the length of their
    // labels.
    buttons->addWidget(m_no, 1);
    buttons->addWidget(m_yes, 1);
    cardColumn->addLayout(buttons);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // At the top right on either page.
    column->addWidget(m_close, 0, Qt::AlignRight | Qt::AlignAbsolute);
    column->addWidget(card);

    // Without the order controller the dialog still opens, but nothing updates "YES" and confirm()
    // sends nothing.
    if (m_orders)
        connect(m_orders, &ChangeNotifier::changed, this, &CancelOrderDialogWidget::refresh);
    retranslate();
    // A cancellation may already be running when the dialog opens; this shows it at once instead
    // of at the controller's next change.
    refresh();
}

CancelOrderDialogWidget *CancelOrderDialogWidget::open(qint64 orderId, QWidget *page)
{
    Navigator *root = navigatorKey.navigator();
    // The page is kept as a handle, not as a pointer, because it may be gone by the time the
    // cancellation ends. With no navigator or no page the handle stays empty.
    const PageHandle handle = root && page ? root->pageHandleOf(page) : PageHandle{};
    return showOverlayRoute<CancelOrderDialogWidget>(OrderDetailsRoutes::cancelOrderDialog,
                                                     CancelOrderArgs{orderId, handle},
                                                     {OverlayOptions::Kind::dialog, false, true});
}

// Static, with all its arguments taken by value: they live in the coroutine's own frame, so it can
// finish after the dialog has been destroyed. Keep it free of the dialog's members, which may no
// longer exist once co_await returns.
QCoro::Task<bool> CancelOrderDialogWidget::cancel(qint64 orderId, OverlayHandle dialog, PageHandle page)
{
    const bool cancelled = co_await OrderFeature::cancelOrder(orderId);
    if (!cancelled)
        co_return false;
    // Looked up after the wait, not before it, since what is registered may have changed
    // meanwhile. The shared pointer keeps the navigator alive through both calls.
    if (sl.isRegistered<RouteNavigator>()) {
        const std::shared_ptr<RouteNavigator> routes = sl.get<RouteNavigator>();
        // The dialog goes first, then the page beneath it.
        routes->closeOverlay(dialog);
        routes->closePage(page);
    }
    // The message is optional: without a sink the result is still true, because the order has been
    // cancelled.
    if (sl.isRegistered<MessageSink>())
        sl.get<MessageSink>()->showSuccess(getTranslated("order_cancelled_successfully"));
    co_return true;
}

void CancelOrderDialogWidget::confirm()
{
    // isCancelling() takes no order id, so a running cancellation of another order blocks this one
    // too.
    if (!m_orders || OrderFeature::isCancelling())
        return;
    // m_handle is read here, at the tap, because setOverlayHandle() can only fill it after the
    // constructor has run. The result is not used: cancel() itself closes the dialog and tells the
    // customer.
    fireAndForget(cancel(m_orderId, m_handle, m_page), "Cancel the order");
}

// Closes through the navigator when the dialog sits inside it, and as a plain widget otherwise.
// This does not stop a cancellation that has already started; cancel() runs on without the dialog.
void CancelOrderDialogWidget::dismiss()
{
    if (Navigator *navigator = navigatorKey.navigator(); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

// A missing controller counts as nothing running, so "YES" is then not shown as loading.
void CancelOrderDialogWidget::refresh() { m_yes->setLoading(m_orders && OrderFeature::isCancelling()); }

void CancelOrderDialogWidget::retranslate()
{
    m_close->setAccessibleName(getTranslated("close"));
    m_question->setText(getTranslated("are_you_sure_you_want_to_cancel_your_order"));
    m_no->setButtonLabel(getTranslated("NO"));
    m_yes->setButtonLabel(getTranslated("YES"));
}

// Asks for a fixed width of 380 and takes the height from the layout, so a longer question makes
// the dialog taller rather than wider.
QSize CancelOrderDialogWidget::sizeHint() const { return {380, QWidget::sizeHint().height()}; }

void CancelOrderDialogWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Its own card and cross over the dimmed page: the frame around them stays see-through.
    DialogFrame::seeThrough(this);
}

void CancelOrderDialogWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

#include "moc_cancel_order_dialog_widget.cpp"
