/*
 * Draws the parts of the instalment pages from plan and payment data. Status strings are turned
 * into a colour and a text by InstallmentLook, and the badge, bar, card and row take theirs from
 * there. Amounts go through InstallmentAmountLabel, which converts them for display, follows
 * currency changes and refits its font whenever its text or width changes. The card, summary and
 * row build their child widgets once in their constructors, so a changed plan needs a new widget.
 * Their backgrounds are painted by hand under those children.
 */
#include "features/installment/widgets/installment_parts.h"

#include "common/basewidget/elided_label.h"
#include "common/basewidget/shimmer_band.h"
#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "helper/money.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QColor kGreen(0x15, 0x80, 0x3D);
const QColor kRed(0xB9, 0x1C, 0x1C);
const QColor kBlue(0x0D, 0x56, 0x70);

// Opacities of a status colour: the first is for the badge's background, the second for the bar's
// track and for a schedule row's border and number square.
constexpr qreal kStatusTint = 0.10;
constexpr qreal kRowTint = 0.18;

// The label is made without a parent, so the caller must put it in a layout, which gives it one.
// `style` is only asked for the hint colour.
QLabel *hintLabel(const QString &text, const QWidget *style)
{
    auto *label = new QLabel(text);
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, WidgetStyle::hintColor(style));
    label->setPalette(palette);
    return label;
}

// A label over an amount, as the card and the summary show their figures.
QWidget *labelledAmount(const char *key, qint64 amount, int pixelSize, const QWidget *style,
                        QList<InstallmentAmountLabel *> &amounts, const char *name)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(hintLabel(getTranslated(key), style));
    auto *value = new InstallmentAmountLabel(pixelSize, QFont::DemiBold);
    value->setObjectName(QString::fromLatin1(name));
    value->setAmount(Money(amount));
    column->addWidget(value);
    // The list is only for reaching the labels later. The box owns them through its layout.
    amounts << value;
    return box;
}

QLabel *orderLine(qint64 orderId)
{
    // The id is a piece of its own: the "#" stays before it in the sentence's order rather
    // than joining its digits.
    auto *label = new QLabel(getTranslated("order") + QStringLiteral(" #") + TextDirection::isolate(QString::number(orderId)));
    label->setObjectName(QStringLiteral("orderLabel"));
    label->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    return label;
}

} // namespace

// ---- looks ----

QColor InstallmentLook::planColour(const QString &status)
{
    if (status == QLatin1String("completed"))
        return kGreen;
    if (status == QLatin1String("cancelled"))
        return kRed;
    return kBlue;
}

QColor InstallmentLook::paymentColour(const QString &status)
{
    if (status == QLatin1String("paid"))
        return kGreen;
    if (status == QLatin1String("overdue"))
        return kRed;
    return kBlue;
}

// A missing translation is recognised by getting the key back. With no text for "paused", the
// lookup returns "installment_status_paused", equal to the key, and "paused" is shown.
QString InstallmentLook::statusText(const QString &status)
{
    const QString key = QStringLiteral("installment_status_") + status;
    const QString text = getTranslated(key);
    return text == key ? status : text;
}

QString InstallmentLook::percentageText(const QString &percentage)
{
    // Read as an exact decimal: "12.50" shows 12.5 and "10.0" 10, never 12.499999.
    const std::optional<Money> number = Money::fromText(percentage);
    return number ? number->exactText() : percentage;
}

// The colour comes by value, so the caller's own keeps its opacity.
QColor InstallmentLook::tint(QColor colour, qreal alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

// ---- an amount ----

InstallmentAmountLabel::InstallmentAmountLabel(int pixelSize, QFont::Weight weight, QWidget *parent)
    : QLabel(parent), m_pixelSize(pixelSize), m_weight(weight)
{
    setFont(WidgetStyle::font(m_pixelSize, m_weight));
    placeAtStart();
}

void InstallmentAmountLabel::placeAtStart()
{
    // A label aligns a text without letters (an amount) by the text's direction, which is
    // left to right: on an Arabic page it would stand at the wrong side of its column.
    setAlignment(TextDirection::absolute(Qt::AlignLeading | Qt::AlignVCenter, layoutDirection()));
}

// The alignment set by placeAtStart() is absolute and does not turn with the page, so it is worked
// out again when the direction changes.
void InstallmentAmountLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        placeAtStart();
}

void InstallmentAmountLabel::setAmount(const QString &text)
{
    // The caller's text from now on, not an amount of before written again.
    ShownAmounts::unfollow(this);
    showText(text);
}

// The amount is captured by value, since the function runs again at later currency changes, when
// the caller's object may be gone.
void InstallmentAmountLabel::setAmount(const Money &amount)
{
    showText(PriceConverter::convertPrice(amount));
    ShownAmounts::follow(this, [this, amount] { showText(PriceConverter::convertPrice(amount)); });
}

void InstallmentAmountLabel::showText(const QString &text)
{
    setText(text);
    // Both size hints are measured from the text, so the layout has to ask for them again. The fit
    // that follows is still needed: if the width stays the same, no resize event comes to do it.
    updateGeometry();
    fit();
}

// Whole-number division: 18 gives 12 and 14 gives 9. A size of 10 would give 6 and is held at 8.
int InstallmentAmountLabel::floorSize() const { return qMax(8, m_pixelSize * 2 / 3); }

// Measured with the full-size font, not the one in use. A shrunk label therefore still asks for
// its full width and can grow back when there is room. The 2 spare pixels are the ones fit() takes
// off the width.
QSize InstallmentAmountLabel::sizeHint() const
{
    const QFontMetrics full(WidgetStyle::font(m_pixelSize, m_weight));
    return {full.horizontalAdvance(text()) + 2, full.height()};
}

QSize InstallmentAmountLabel::minimumSizeHint() const
{
    // As narrow as the amount at its smallest size, never narrower: it shrinks, it is
    // never cut.
    const QFontMetrics smallest(WidgetStyle::font(floorSize(), m_weight));
    const QFontMetrics full(WidgetStyle::font(m_pixelSize, m_weight));
    // The height stays that of the full size, so an amount that shrinks does not change the height
    // of its line.
    return {smallest.horizontalAdvance(text()) + 2, full.height()};
}

void InstallmentAmountLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

// The search always starts from the full size, so the font grows as well as shrinks. The width is
// held at 1 or more for a label not laid out yet.
void InstallmentAmountLabel::fit()
{
    const QFont fitted = WidgetStyle::fittingFont(WidgetStyle::font(m_pixelSize, m_weight), m_pixelSize, floorSize(),
                                                  text(), qMax(1, contentsRect().width() - 2));
    // Setting a font makes the label ask for a new layout, which can lead back here through a
    // resize. An unchanged font is therefore not set again.
    if (fitted != font())
        setFont(fitted);
}

// ---- a status ----

InstallmentStatusBadge::InstallmentStatusBadge(const QString &status, const QColor &colour, QWidget *parent)
    : QLabel(InstallmentLook::statusText(status), parent), m_colour(colour)
{
    setObjectName(QStringLiteral("statusBadge"));
    setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    setAlignment(Qt::AlignCenter);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, colour);
    setPalette(palette);
}

// Leaves 10 pixels on each side of the centred text and 3 above and below: a text of 40 by 16
// gives a chip of 60 by 22, whose ends are rounded with a radius of 11.
QSize InstallmentStatusBadge::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 20, metrics.height() + 6};
}

// The inner block ends the painter before QLabel paints the text over the chip. Two painters must
// not be active on one widget at the same time.
void InstallmentStatusBadge::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(InstallmentLook::tint(m_colour, kStatusTint));
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
    QLabel::paintEvent(event);
}

// ---- the bar ----

InstallmentProgressBar::InstallmentProgressBar(qreal fraction, const QColor &colour, QWidget *parent)
    : QWidget(parent), m_fraction(qBound<qreal>(0, fraction, 1)), m_colour(colour)
{
    setObjectName(QStringLiteral("progressBar"));
    setFixedHeight(8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The amounts are turned into reals before the division, as whole numbers would give 0 for any
// part payment. 250 of 1000 gives 0.25, and 1200 of 1000 is held at 1. The check for 0 avoids a
// division by zero.
qreal InstallmentProgressBar::fractionOf(qint64 paid, qint64 total)
{
    if (total == 0)
        return 0;
    return qBound<qreal>(0, qreal(paid) / qreal(total), 1);
}

void InstallmentProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track(rect());
    const qreal radius = track.height() / 2;
    p.setBrush(InstallmentLook::tint(m_colour, kRowTint));
    p.drawRoundedRect(track, radius, radius);
    if (m_fraction <= 0)
        return;
    QRectF filled = track;
    // The filled part is at least as wide as the bar is high, so its round ends keep their shape.
    // On a bar 200 wide and 8 high, 1 % would be 2 pixels and is drawn as 8. Nothing paid has
    // already returned above and shows the bare track.
    filled.setWidth(qMax(track.height(), track.width() * m_fraction));
    // It fills from the page's start: the right in Arabic.
    if (layoutDirection() == Qt::RightToLeft)
        filled.moveRight(track.right());
    p.setBrush(m_colour);
    p.drawRoundedRect(filled, radius, radius);
}

// ---- a plan's card ----

InstallmentAgreementCard::InstallmentAgreementCard(const InstallmentAgreement &plan, QWidget *parent)
    : QWidget(parent), m_plan(plan), m_order(orderLine(plan.order_id)),
      m_badge(new InstallmentStatusBadge(plan.status, InstallmentLook::planColour(plan.status))),
      m_bar(new InstallmentProgressBar(InstallmentProgressBar::fractionOf(plan.paid_amount, plan.total_price),
                                       InstallmentLook::planColour(plan.status)))
{
    setObjectName(QStringLiteral("InstallmentAgreementCard"));
    setCursor(Qt::PointingHandCursor);
    // The Tab key can reach the card, which keyPressEvent() needs to get any keys. A mouse click
    // does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    // The order line takes the spare width, which keeps the badge and the chevron at the end of
    // the row.
    head->addWidget(m_order, 1);
    head->addWidget(m_badge);
    auto *chevron = new QLabel;
    chevron->setObjectName(QStringLiteral("chevron"));
    chevron->setPixmap(MaterialIcons::pixmap(QStringLiteral("chevron_right"), 22, WidgetStyle::hintColor(this),
                                             devicePixelRatioF(), layoutDirection()));
    head->addWidget(chevron);
    column->addLayout(head);
    column->addWidget(m_bar);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(12);
    const int size = WidgetStyle::fontSizeDefault();
    // Equal stretch gives the three figures equal shares of the row. The calls also fix the order
    // in which amounts() returns them: total, paid, remaining.
    figures->addWidget(labelledAmount("installment_total", plan.total_price, size, this, m_amounts, "totalAmount"), 1);
    figures->addWidget(labelledAmount("paid", plan.paid_amount, size, this, m_amounts, "paidAmount"), 1);
    figures->addWidget(labelledAmount("remaining", plan.remaining_amount, size, this, m_amounts, "remainingAmount"), 1);
    column->addLayout(figures);

    // Without a next payment, m_divider and m_next stay null, so users of their getters have to
    // check.
    if (plan.next_installment) {
        m_divider = new QFrame;
        m_divider->setObjectName(QStringLiteral("divider"));
        m_divider->setFixedHeight(1);
        m_divider->setAutoFillBackground(true);
        QPalette line = m_divider->palette();
        line.setColor(QPalette::Window, WidgetStyle::dividerColor(this));
        m_divider->setPalette(line);
        column->addWidget(m_divider);
        // A copy, because the function below is kept to write the sentence again later, after
        // `plan` may have gone.
        const InstallmentScheduleItem next = *plan.next_installment;
        // The amount and the shop's date keep their own order inside our sentence, written
        // again whole in the currency chosen.
        m_next = new QLabel;
        ShownAmounts::show(m_next, [next] {
            return getTranslated("next_installment") + QStringLiteral(": ")
                   + PriceConverter::convertPrice(Money(next.amount)) + QStringLiteral(" - ")
                   + TextDirection::isolate(next.due_date);
        });
        m_next->setObjectName(QStringLiteral("nextPayment"));
        m_next->setWordWrap(true);
        m_next->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::Medium));
        column->addWidget(m_next);
    }
}

void InstallmentAgreementCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ShimmerBand::paintCard(p, this, QRectF(rect()).adjusted(1, 1, -1, -4), 10.0, true);
}

// Only a left button let go inside the card counts, so pressing and then dragging off it cancels
// the click. The position is in the card's own coordinates, as is rect().
void InstallmentAgreementCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_plan.id);
    QWidget::mouseReleaseEvent(event);
}

// Return, the keypad's Enter and Space do what a click does and stop here. Other keys go on to the
// base class, which leaves them for the parent widgets.
void InstallmentAgreementCard::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT clicked(m_plan.id);
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- a plan's head ----

InstallmentSummary::InstallmentSummary(const InstallmentAgreement &plan, QWidget *parent)
    : QWidget(parent), m_order(orderLine(plan.order_id))
{
    setObjectName(QStringLiteral("InstallmentSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->addWidget(m_order, 1);
    head->addWidget(new InstallmentStatusBadge(plan.status, InstallmentLook::planColour(plan.status)));
    column->addLayout(head);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    const int size = WidgetStyle::fontSizeLarge();
    // Two columns of equal width: cash price and total above, paid and remaining below. amounts()
    // returns them in the order of these calls.
    grid->addWidget(labelledAmount("cash_price", plan.base_price, size, this, m_amounts, "cashPrice"), 0, 0);
    grid->addWidget(labelledAmount("installment_total", plan.total_price, size, this, m_amounts, "totalAmount"), 0, 1);
    grid->addWidget(labelledAmount("paid", plan.paid_amount, size, this, m_amounts, "paidAmount"), 1, 0);
    grid->addWidget(labelledAmount("remaining", plan.remaining_amount, size, this, m_amounts, "remainingAmount"), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    // A percentage of "12.50" over 6 months reads "12.5% - 6 " and the word for months. The number
    // and its sign are kept left to right as one piece, so the sign does not change sides on an
    // Arabic page.
    m_terms = new QLabel(TextDirection::leftToRight(InstallmentLook::percentageText(plan.percentage) + QLatin1Char('%'))
                         + QStringLiteral(" - ") + QString::number(plan.months) + QLatin1Char(' ')
                         + getTranslated("months"));
    m_terms->setObjectName(QStringLiteral("termsLine"));
    m_terms->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Medium));
    QPalette blue = m_terms->palette();
    // An empty status matches neither "completed" nor "cancelled", so this gives the plain blue
    // whatever the plan's own status is.
    blue.setColor(QPalette::WindowText, InstallmentLook::planColour(QString()));
    m_terms->setPalette(blue);
    column->addWidget(m_terms);

    // Trimming is only for the test: a caption of nothing but spaces gets no label, while any
    // other is shown with its spacing as it came.
    const QString caption = plan.caption.value_or(QString());
    if (!caption.trimmed().isEmpty()) {
        m_caption = hintLabel(caption, this);
        m_caption->setObjectName(QStringLiteral("caption"));
        column->addWidget(m_caption);
    }
}

void InstallmentSummary::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    ShimmerBand::paintCard(p, this, QRectF(rect()).adjusted(1, 1, -1, -4), 10.0, true);
}

// ---- a payment ----

InstallmentScheduleRow::InstallmentScheduleRow(const InstallmentScheduleItem &payment, QWidget *parent)
    : QWidget(parent), m_colour(InstallmentLook::paymentColour(payment.status)),
      m_number(new QLabel(QString::number(payment.number))),
      m_amount(new InstallmentAmountLabel(WidgetStyle::fontSizeDefault(), QFont::DemiBold)),
      m_due(new ElidedLabel(payment.due_date)), m_status(new QLabel(InstallmentLook::statusText(payment.status)))
{
    setObjectName(QStringLiteral("InstallmentScheduleRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);

    m_number->setObjectName(QStringLiteral("paymentNumber"));
    m_number->setFixedSize(36, 36);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::Bold));
    // The tinted square behind the number is painted by the row itself, in paintEvent(). A label
    // that filled its own background would cover it.
    m_number->setAutoFillBackground(false);
    QPalette numberText = m_number->palette();
    numberText.setColor(QPalette::WindowText, m_colour);
    m_number->setPalette(numberText);
    row->addWidget(m_number);

    // The amount on one line, shrunk rather than cut; the date cut with an ellipsis.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_amount->setObjectName(QStringLiteral("paymentAmount"));
    m_amount->setAmount(Money(payment.amount));
    texts->addWidget(m_amount);
    m_due->setObjectName(QStringLiteral("dueDate"));
    m_due->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    QPalette hint = m_due->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_due->setPalette(hint);
    texts->addWidget(m_due);
    // The amount and date take the width the number and status leave. When that gets narrow, it is
    // here that the amount shrinks and the date is cut.
    row->addLayout(texts, 1);

    m_status->setObjectName(QStringLiteral("paymentStatus"));
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    m_status->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    QPalette statusText = m_status->palette();
    statusText.setColor(QPalette::WindowText, m_colour);
    m_status->setPalette(statusText);
    // Room for two lines and 2 pixels more: a line spacing of 16 gives 34. The font has to be set
    // before this, as the height is measured from it.
    m_status->setMaximumHeight(QFontMetrics(m_status->font()).lineSpacing() * 2 + 2);
    row->addWidget(m_status);
}

// The limit follows the window, not the row: a window 400 wide allows 112, and one of 120 would
// allow 33, raised to 40. The limit is set only when it differs, since setting it starts a new
// layout that can resize the row and come back here.
void InstallmentScheduleRow::limitStatus()
{
    const QWidget *page = window();
    const int limit = qMax(40, int((page ? page->width() : width()) * kStatusShare));
    if (m_status->maximumWidth() != limit)
        m_status->setMaximumWidth(limit);
}

void InstallmentScheduleRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    limitStatus();
}

// Until the row is placed in a page, window() is not the real page and the limit is taken from the
// wrong width. By the time it is shown the window is known, even if no resize follows.
void InstallmentScheduleRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    limitStatus();
}

void InstallmentScheduleRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(InstallmentLook::tint(m_colour, kRowTint), 1));
    p.setBrush(WidgetStyle::cardColor(this));
    // The half-pixel inset puts the middle of the 1-pixel border on pixel centres, so the line
    // stays sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(InstallmentLook::tint(m_colour, kRowTint));
    // The label is a child of the row, so its geometry is already in the row's coordinates, and
    // the square follows it to the right side on an Arabic page.
    p.drawRoundedRect(QRectF(m_number->geometry()), 8, 8);
}

#include "moc_installment_parts.cpp"
