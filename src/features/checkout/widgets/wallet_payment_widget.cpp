/*
 * Builds a fixed-width card with three titled amounts between a header and two equally wide
 * buttons. The constructor creates the widgets, hands each amount to ShownAmounts as a conversion
 * to run, and then calls retranslate() and applyStyle(), which changeEvent() calls again when the
 * language or palette changes. The close icon and the cancel button both leave through
 * closeDialog(), while the submit button only runs the caller's action. The amounts are set at
 * construction and not updated afterwards.
 */
#include "features/checkout/widgets/wallet_payment_widget.h"

#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/dialog_frame.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/shrink_to_fit_label.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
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

constexpr int kWidth = 380;
constexpr int kRadius = 16;

// A full-width box with one amount in it.
class AmountBox final : public QWidget
{
public:
    // Adding the label to the box's layout makes the box its parent, so the label, created without
    // one, is owned from here on.
    explicit AmountBox(ShrinkToFitLabel *amount)
    {
        setObjectName(QStringLiteral("walletAmountBox"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->addWidget(amount, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = WidgetStyle::primary(this);
        fill.setAlphaF(0.06);
        QColor border = WidgetStyle::primary(this);
        border.setAlphaF(0.25);
        p.setPen(QPen(border, 1));
        p.setBrush(fill);
        // The half-pixel inset centres the one-pixel border on pixel centres and keeps it inside
        // the widget: a box 340 wide is outlined from 0.5 to 339.5.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

ShrinkToFitLabel *amountLabel(const char *objectName)
{
    auto *label = new ShrinkToFitLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    return label;
}

QLabel *partTitle(const char *objectName)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(objectName));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault()));
    // A long translation grows downwards instead of widening the card, which makes the dialog's
    // height depend on its width; sizeHint() allows for that.
    label->setWordWrap(true);
    return label;
}

} // namespace

WalletPaymentWidget::WalletPaymentWidget(std::function<void()> onTap, Money orderAmount, Money walletBalance,
                                         QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_orderAmount(orderAmount), m_walletBalance(walletBalance),
      m_title(new QLabel), m_close(new QToolButton), m_balanceTitle(partTitle("balanceTitle")),
      m_amountTitle(partTitle("orderAmountTitle")), m_remainingTitle(partTitle("remainingTitle")),
      m_balance(amountLabel("walletBalance")), m_amount(amountLabel("orderAmount")),
      m_remaining(amountLabel("remainingBalance"))
{
    setObjectName(QStringLiteral("WalletPaymentWidget"));

    m_title->setObjectName(QStringLiteral("walletPaymentTitle"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    m_title->setWordWrap(true);
    m_close->setObjectName(QStringLiteral("walletPaymentClose"));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setIconSize(QSize(20, 20));
    connect(m_close, &QToolButton::clicked, this, &WalletPaymentWidget::closeDialog);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(m_title, 1);
    header->addWidget(m_close, 0, Qt::AlignTop);

    // Capturing this is sound because the button becomes a child of the dialog and does not
    // outlive it.
    m_cancel = new CustomButton({.onTap = [this] { closeDialog(); }});
    m_cancel->setObjectName(QStringLiteral("walletCancel"));
    // An empty action makes a tap do nothing. The dialog does not close itself here, so closing
    // after a successful order is left to the caller.
    m_submit = new CustomButton({.onTap = [this] {
        if (m_onTap)
            m_onTap();
    }});
    m_submit->setObjectName(QStringLiteral("walletSubmit"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_submit, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 20);
    column->setSpacing(6);
    column->addLayout(header);
    column->addSpacing(10);
    // The order of the calls below is the order on the card.
    const auto addPart = [&](QLabel *title, ShrinkToFitLabel *amount) {
        column->addWidget(title);
        auto *box = new AmountBox(amount);
        m_boxes << box;
        column->addWidget(box);
        column->addSpacing(8);
    };
    addPart(m_balanceTitle, m_balance);
    addPart(m_amountTitle, m_amount);
    addPart(m_remainingTitle, m_remaining);
    column->addSpacing(6);
    column->addLayout(buttons);

    // An amount reads left to right on an Arabic page too: "-$20.00", not "$20.00-". The
    // dialog may stay open while the currency changes under it.
    const auto showAmount = [](ShrinkToFitLabel *label, const Money &amount) {
        // The amount is captured by value because remainingBalance() returns a temporary that is
        // gone when this call ends, while the conversion can run again later.
        ShownAmounts::show(label, [amount] { return PriceConverter::convertPrice(amount); });
    };
    showAmount(m_balance, m_walletBalance);
    showAmount(m_amount, m_orderAmount);
    // The difference is passed on without clamping: a balance of 50 and an order of 70 give -20.
    showAmount(m_remaining, remainingBalance());
    // The titles and button labels have no text until this call, which needs both buttons to exist
    // already.
    retranslate();
    applyStyle();
}

// The busy state lives in the submit button alone, so there is no second flag to keep in step.
// Cancel and the close icon are not touched by it.
void WalletPaymentWidget::setBusy(bool busy) { m_submit->setLoading(busy); }

bool WalletPaymentWidget::isBusy() const { return m_submit->isLoading(); }

void WalletPaymentWidget::closeDialog()
{
    // As an overlay the dialog has to be taken down by the navigator that holds it. The ancestor
    // test rules out a navigator that was found but does not contain this widget; the plain
    // close() then applies.
    if (Navigator *navigator = StartRoutes::navigatorFor(this); navigator && navigator->isAncestorOf(this)) {
        navigator->closeOverlay(this);
        return;
    }
    close();
}

QSize WalletPaymentWidget::sizeHint() const
{
    // With wrapping titles the right height is known only for a given width, so the layout is
    // asked for its height at 380. The plain hint serves a layout whose height does not depend on
    // width.
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(kWidth)
                                                     : layout()->totalSizeHint().height();
    return {kWidth, height};
}

bool WalletPaymentWidget::event(QEvent *event)
{
    // The dialog draws its own rounded card over the dimmed page.
    if (event->type() == QEvent::ParentChange)
        DialogFrame::seeThrough(this);
    return QWidget::event(event);
}

void WalletPaymentWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen there is no outline to keep inside the widget, so the rectangle needs no
    // half-pixel inset as in AmountBox.
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
}

void WalletPaymentWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

void WalletPaymentWidget::retranslate()
{
    m_title->setText(getTranslated("wallet_payment"));
    m_close->setToolTip(getTranslated("close"));
    m_close->setAccessibleName(getTranslated("close"));
    m_balanceTitle->setText(getTranslated("your_current_balance"));
    m_amountTitle->setText(getTranslated("order_amount"));
    m_remainingTitle->setText(getTranslated("remaining_balance"));
    m_cancel->setButtonLabel(getTranslated("cancel"));
    m_submit->setButtonLabel(getTranslated("submit"));
}

void WalletPaymentWidget::applyStyle()
{
    // The icon and the cancel button are given a fixed colour, so they must be set again after a
    // palette change; the card itself reads its colour at each paint.
    m_close->setIcon(MaterialIcons::icon(QStringLiteral("close"), WidgetStyle::textColor(this), 20));
    // "cancel" stands back in the hint colour.
    m_cancel->setBackgroundColor(WidgetStyle::hintColor(this));
}

#include "moc_wallet_payment_widget.cpp"
