/*
 * Draws the checkout's coupon row and keeps it in step with the coupon controller, which holds the
 * code and the discount. Two child widgets, one for each state, share the row, and refresh shows
 * one and hides the other. A tap or a key opens the sheet, where a code is entered; the clear
 * button asks the controller to remove the coupon. Neither path changes the row directly: it
 * follows when the controller reports a change.
 */
#include "features/coupon/widgets/coupon_apply_widget.h"

#include "app_context.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/widgets/coupon_bottom_sheet_widget.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {

// Plain text keeps a code such as "<b>10" readable as typed; with automatic format detection the
// label could take it for markup.
QLabel *text(const char *name, QWidget *parent = nullptr)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    return label;
}

} // namespace

CouponApplyWidget::CouponApplyWidget(QWidget *parent)
    : QWidget(parent), m_coupons(runController<CouponController>()), m_empty(new QWidget), m_applied(new QWidget),
      m_add(text("addCoupon")), m_addMore(text("addMore")), m_code(text("appliedCode")),
      m_discount(text("appliedDiscount")), m_remove(new QToolButton)
{
    setObjectName(QStringLiteral("CouponApplyWidget"));
    // Strong focus lets the row be reached by Tab as well as by click, which keyPressEvent needs
    // to open the sheet from the keyboard.
    setFocusPolicy(Qt::StrongFocus);

    auto *emptyRow = new QHBoxLayout(m_empty);
    emptyRow->setContentsMargins(0, 0, 0, 0);
    m_add->setWordWrap(true);
    emptyRow->addWidget(m_add, 1);
    emptyRow->addWidget(m_addMore);

    auto *appliedRow = new QHBoxLayout(m_applied);
    appliedRow->setContentsMargins(0, 0, 0, 0);
    appliedRow->setSpacing(8);
    m_picture = new CustomAssetImageWidget(QStringLiteral("assets/images/applied_coupon.png"), {.height = 24, .width = 24});
    appliedRow->addWidget(m_picture);
    m_code->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
    appliedRow->addWidget(m_code);
    appliedRow->addWidget(m_discount, 1);
    m_remove->setObjectName(QStringLiteral("removeCoupon"));
    m_remove->setAutoRaise(true);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setIconSize(QSize(20, 20));
    // The controller is held by a QPointer, which turns null when the controller is destroyed, so
    // the click checks it first.
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (m_coupons)
            m_coupons->removeCoupon();
    });
    appliedRow->addWidget(m_remove);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(m_empty);
    row->addWidget(m_applied);

    if (m_coupons)
        connect(m_coupons, &ChangeNotifier::changed, this, &CouponApplyWidget::refresh);
    // "(-$5.00 off)" is written again whole in the currency chosen.
    ShownAmounts::follow(this, [this] { refresh(); });
    applyStyle();
    // This has to come after both halves are in the row's layout: until then they have no parent,
    // and setVisible(true) would open one as a window of its own.
    refresh();
}

// A true answer also proves that the controller exists; refresh relies on this when it reads the
// code and the discount without another check.
bool CouponApplyWidget::showsCoupon() const { return m_coupons && m_coupons->hasDiscount(); }

void CouponApplyWidget::refresh()
{
    // The state is read once, so the two halves are always switched to opposite values.
    const bool applied = showsCoupon();
    m_empty->setVisible(!applied);
    m_applied->setVisible(applied);
    // The hand cursor stands only while a tap on the row does something, matching the early return
    // in openSheet.
    setCursor(applied ? Qt::ArrowCursor : Qt::PointingHandCursor);
    m_add->setText(getTranslated("add_coupon"));
    m_addMore->setText(getTranslated("add_more"));
    // Without a coupon the code and discount labels keep their last texts, which is harmless
    // because their half is hidden.
    if (applied) {
        m_code->setText(m_coupons->couponCode);
        m_discount->setText(QStringLiteral("(") + PriceConverter::signedPrice(QLatin1Char('-'), m_coupons->discount)
                            + QStringLiteral(" off)"));
    }
    m_remove->setToolTip(getTranslated("remove"));
    m_remove->setAccessibleName(getTranslated("remove"));
}

void CouponApplyWidget::openSheet()
{
    // An applied coupon has to be removed before another can be entered: the tap and the keys both
    // end here.
    if (showsCoupon())
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->showBottomSheet(new CouponBottomSheetWidget);
}

void CouponApplyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must fall inside the row, so pressing and then dragging away cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openSheet();
    else
        QWidget::mouseReleaseEvent(event);
}

void CouponApplyWidget::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter are separate keys in Qt, the second being the one on the number pad.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        openSheet();
    else
        QWidget::keyPressEvent(event);
}

void CouponApplyWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset keeps the 1-pixel focus line inside the widget: in a row 300 wide
        // it runs from 0.5 to 299.5, and no edge is cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }
}

void CouponApplyWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A language change needs only the texts and a palette change only the colours, so each runs
    // its own half of the set-up again.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    else if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

void CouponApplyWidget::applyStyle()
{
    const QColor primary = WidgetStyle::primary(this);
    // The palette is set on the child labels, so the change event it causes goes to them and does
    // not bring this widget back into applyStyle.
    for (QLabel *label : {m_addMore, m_discount}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, primary);
        label->setPalette(palette);
    }
    m_remove->setIcon(MaterialIcons::icon(QStringLiteral("clear"), WidgetStyle::errorColor(this), 20));
}

#include "moc_coupon_apply_widget.cpp"
