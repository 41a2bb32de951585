/*
 * Lets the customer type a coupon code or copy one from the offered coupons, then hands it to the
 * coupon controller. The offered list is only read from the controller: refresh runs at
 * construction and at each reported change, and shows a spinner, an empty view or the cards.
 * Copying a card fills the field but applies nothing. The button and the field's submit both lead
 * to apply, which passes the code on and closes the sheet through the navigator that shows it.
 */
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/layout_items.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/sheet_drag_handle.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_item_widget.h"
#include "helper/fire_and_forget.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

CouponBottomSheetWidget::CouponBottomSheetWidget(QWidget *parent)
    : QWidget(parent), m_coupons(runController<CouponController>()), m_heading(new QLabel),
      m_body(new QStackedWidget), m_list(new QWidget), m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("CouponBottomSheetWidget"));
    // Dragging the handle leads to closeSheet, the same way out that apply takes, and sends no
    // code.
    m_handle = new SheetDragHandle([this] { closeSheet(); });

    m_field = new CustomTextFieldWidget({.inputAction = TextInputAction::done,
                                         .prefixIcon = QStringLiteral("assets/images/e_coupon.png"),
                                         .styledLabel = false});
    m_field->setObjectName(QStringLiteral("couponCodeField"));
    connect(m_field, &CustomTextFieldWidget::submitted, this, [this] { apply(); });
    m_apply = new CustomButton({.onTap = [this] { apply(); }});
    m_apply->setObjectName(QStringLiteral("couponApply"));
    m_apply->setFixedWidth(100);
    auto *fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(8);
    fieldRow->addWidget(m_field, 1);
    // Bottom alignment keeps the button level with the input if the field grows taller than it.
    fieldRow->addWidget(m_apply, 0, Qt::AlignBottom);

    m_heading->setObjectName(QStringLiteral("availablePromo"));
    m_heading->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));

    auto *spinnerPage = new QWidget;
    auto *spinnerColumn = new QVBoxLayout(spinnerPage);
    m_spinner = new SpinnerWidget(nullptr, 28);
    m_spinner->setObjectName(QStringLiteral("couponSpinner"));
    m_spinner->setColor(WidgetStyle::primary(this));
    spinnerColumn->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_empty = new NoInternetOrDataScreenWidget;
    m_list->setAutoFillBackground(false);
    m_cardLayout = new QVBoxLayout(m_list);
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(10);
    // The order gives the indexes that refresh sets and body() reads: 0 for the spinner, 1 for the
    // empty view, 2 for the cards. A page added in between means changing both.
    m_body->addWidget(spinnerPage);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);
    column->addWidget(m_body);
    column->addStretch(1);
    m_scroll->setObjectName(QStringLiteral("couponSheetScroll"));
    m_scroll->setWidget(content);
    // The content takes the width of the viewport, which is what lets the cards fit without a
    // horizontal scroll bar.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(10);
    outer->addWidget(m_handle);
    auto *top = new QVBoxLayout;
    top->setContentsMargins(16, 0, 16, 0);
    top->setSpacing(14);
    top->addLayout(fieldRow);
    top->addWidget(m_heading);
    outer->addLayout(top);
    // The scroll area alone takes the spare height, so the handle, field and heading stay in place
    // while the coupons scroll.
    outer->addWidget(m_scroll, 1);

    if (m_coupons)
        connect(m_coupons, &ChangeNotifier::changed, this, &CouponBottomSheetWidget::refresh);
    retranslate();
    // The controller may already hold the list, and then no change would be reported to fill the
    // sheet.
    refresh();
}

CouponBottomSheetWidget::Body CouponBottomSheetWidget::body() const
{
    return m_body->currentIndex() == 0 ? Body::spinner : m_body->currentIndex() == 1 ? Body::empty : Body::coupons;
}

void CouponBottomSheetWidget::refresh()
{
    // The conditional yields a temporary copy, kept alive by the reference, so the loop below does
    // not read the controller's own vector.
    const std::optional<std::vector<Coupons>> &list =
        m_coupons ? m_coupons->availableCouponList : std::optional<std::vector<Coupons>>();
    // The old cards go before the list is looked at, so cards() is empty whenever the spinner or
    // the empty view stands.
    LayoutItems::clear(m_cardLayout);
    m_cards.clear();
    // No list means it has not come; an empty one means there is nothing to offer. The two must
    // stay apart, or a loading sheet would claim that there are no coupons.
    if (!list) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (list->empty()) {
        m_body->setCurrentIndex(1);
        return;
    }
    for (const Coupons &coupon : *list) {
        // The callback holds a bare pointer to the sheet. The cards are its children, so they do
        // not outlive it.
        auto *card = new CouponItemWidget(coupon, true, [this](const QString &code) { m_field->setText(code); });
        m_cards << card;
        m_cardLayout->addWidget(card);
    }
    m_body->setCurrentIndex(2);
}

void CouponBottomSheetWidget::apply()
{
    // Blanks are text too: the backend says what it makes of them.
    const QString code = m_field->text();
    // Without a controller the sheet stays open, so the typed code is not lost.
    if (code.isEmpty() || !m_coupons)
        return;
    // The code was read into a local string above, and the request is the controller's, so closing
    // the sheet next does not wait for an answer.
    fireAndForget(m_coupons->applyCoupon(code), "Coupon apply");
    closeSheet();
}

void CouponBottomSheetWidget::closeSheet()
{
    // The navigator closes the sheet only when the sheet sits inside it. Shown any other way, for
    // instance as its own window, the sheet closes as a plain widget.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

QSize CouponBottomSheetWidget::sizeHint() const
{
    // Between half and three quarters of the window's height.
    const int windowHeight = window() && window() != this ? window()->height() : 800;
    const int natural = layout()->totalSizeHint().height() + m_scroll->widget()->sizeHint().height();
    // In a window 800 high the limits are 400 and 600: a natural height of 350 becomes 400, one of
    // 520 stays, and one of 900 becomes 600 with the rest scrolled.
    return {480, std::clamp(natural, windowHeight / 2, windowHeight * 3 / 4)};
}

void CouponBottomSheetWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawPath(WidgetStyle::topRoundedPath(QRectF(rect()), 20));
}

void CouponBottomSheetWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The cards are left out because each rewrites its own texts on this event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}

void CouponBottomSheetWidget::retranslate()
{
    m_field->setHintText(getTranslated("enter_coupon"));
    m_apply->setButtonLabel(getTranslated("apply"));
    m_heading->setText(getTranslated("available_promo"));
}

#include "moc_coupon_bottom_sheet_widget.cpp"
