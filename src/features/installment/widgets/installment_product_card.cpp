/*
 * Shows an instalment offer as a tinted card whose labels are created once and rewritten whenever
 * an input changes. The constructor makes the labels in build() and writes them in fill(); a new
 * base price, a language change and a change of the shown currency all lead back to fill(). That
 * method derives m_shown from m_preview, which stays as it was given. A card whose offer is not
 * available has no labels, so availability is checked before fill() is reached. The compact form
 * leaves both build() and fill() early, and the two must agree on which labels exist.
 */
#include "features/installment/widgets/installment_product_card.h"

#include "common/basewidget/shown_amounts.h"
#include "common/basewidget/widget_style.h"
#include "features/installment/widgets/installment_parts.h"
#include "helper/material_icons.h"
#include "core/money/price_converter.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The instalment blue of the statuses, for the card's accents.
QColor accent() { return InstallmentLook::planColour(QStringLiteral("active")); }

// The label starts without a parent; the card takes it over once the layout holding it belongs to
// the card.
QLabel *detailLabel(const char *name, int pixelSize)
{
    auto *label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setFont(WidgetStyle::font(pixelSize));
    return label;
}

} // namespace

// m_shown starts as a copy of the offer, so shown() has an answer even for an unavailable offer,
// where fill() does not run.
InstallmentProductCard::InstallmentProductCard(const InstallmentPreview &preview, std::optional<Money> basePrice,
                                               bool isCompact, QWidget *parent)
    : QWidget(parent), m_preview(preview), m_shown(preview), m_basePrice(std::move(basePrice)), m_compact(isCompact)
{
    setObjectName(QStringLiteral("InstallmentProductCard"));
    if (!m_preview.available) {
        // Nothing to offer: no room taken either.
        setFixedSize(0, 0);
        // Hidden explicitly, so showing the parent later does not bring the card up. The return
        // before build() leaves the label pointers null, and the getters hand out null.
        hide();
        return;
    }
    // Has to come before fill(), which uses the labels without checking them.
    build();
    fill();
    // Its amounts stand inside sentences: they are all written again in the currency chosen.
    ShownAmounts::follow(this, [this] { fill(); });
}

// An empty price brings back the backend's own amounts. For an unavailable offer the price is only
// stored, as there are no labels to write.
void InstallmentProductCard::setBasePrice(std::optional<Money> basePrice)
{
    m_basePrice = std::move(basePrice);
    if (m_preview.available)
        fill();
}

void InstallmentProductCard::build()
{
    const int pad = m_compact ? 10 : 14;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(pad, m_compact ? 8 : 12, pad, m_compact ? 8 : 12);
    column->setSpacing(m_compact ? 2 : 6);

    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("calendarIcon"));
    const int iconSize = m_compact ? 18 : 22;
    m_icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("calendar_today"), iconSize, accent(), devicePixelRatioF()));
    m_icon->setFixedSize(iconSize, iconSize);
    head->addWidget(m_icon, 0, Qt::AlignTop);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("offerTitle"));
    m_title->setWordWrap(true);
    m_title->setFont(WidgetStyle::font(m_compact ? WidgetStyle::fontSizeSmall() : WidgetStyle::fontSizeDefault(),
                                       QFont::DemiBold));
    head->addWidget(m_title, 1);
    column->addLayout(head);

    // The monthly amount in bold, then "a month (6 months)".
    auto *line = new QHBoxLayout;
    line->setSpacing(6);
    const int monthlySize = m_compact ? WidgetStyle::fontSizeDefault() : WidgetStyle::fontSizeExtraLarge();
    m_monthly = new InstallmentAmountLabel(monthlySize, QFont::Bold);
    m_monthly->setObjectName(QStringLiteral("monthlyAmount"));
    QPalette blue = m_monthly->palette();
    blue.setColor(QPalette::WindowText, accent());
    m_monthly->setPalette(blue);
    line->addWidget(m_monthly);
    m_months = detailLabel("monthsLine", m_compact ? WidgetStyle::fontSizeSmall() : WidgetStyle::fontSizeDefault());
    // The stretch gives this text the width the monthly amount leaves, and it wraps within that.
    line->addWidget(m_months, 1, Qt::AlignVCenter);
    column->addLayout(line);

    // The four labels below stay null on a compact card, which is why fill() stops at the same
    // point.
    if (m_compact)
        return;
    const int small = WidgetStyle::fontSizeSmall();
    m_cashPrice = detailLabel("cashPriceDetail", small);
    m_total = detailLabel("totalDetail", small);
    m_note = detailLabel("markupNote", small);
    QPalette hint = m_note->palette();
    hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
    m_note->setPalette(hint);
    column->addWidget(m_cashPrice);
    column->addWidget(m_total);
    column->addWidget(m_note);
    // The caption depends on neither price, currency nor language, so it is set once here and
    // fill() leaves it alone. One of spaces only counts as missing and gets no label.
    const QString caption = m_preview.caption.value_or(QString()).trimmed();
    if (!caption.isEmpty()) {
        m_caption = detailLabel("offerCaption", small);
        m_caption->setText(caption);
        m_caption->setPalette(hint);
        column->addWidget(m_caption);
    }
}

void InstallmentProductCard::fill()
{
    // Worked out from m_preview each time and not from the last m_shown, so a series of new prices
    // does not build one recomputation upon another.
    m_shown = m_basePrice ? m_preview.forBasePrice(*m_basePrice) : m_preview;
    m_title->setText(getTranslated("installment_your_order"));
    m_monthly->setAmount(PriceConverter::convertPrice(Money(m_shown.monthly_amount)));
    // The months come from m_shown, like the amounts, so the line and the figures belong to the
    // same offer. With 6 months the bracket holds "6", a space and the translated word.
    m_months->setText(getTranslated("monthly") + QStringLiteral(" (") + QString::number(m_shown.months)
                      + QLatin1Char(' ') + getTranslated("months") + QLatin1Char(')'));
    if (m_compact)
        return;
    // Amounts and the percentage keep their own order inside our sentences.
    m_cashPrice->setText(getTranslated("cash_price") + QStringLiteral(": ")
                         + PriceConverter::convertPrice(Money(m_shown.base_price)));
    m_total->setText(getTranslated("installment_total") + QStringLiteral(": ")
                     + PriceConverter::convertPrice(Money(m_shown.total_price)));
    // The percentage as the backend wrote it ("10.0" stays 10.0 here).
    m_note->setText(getTranslated("installment_markup_note") + QLatin1Char(' ')
                    + TextDirection::leftToRight(m_shown.percentage + QLatin1Char('%')) + QLatin1Char(' ') + getTranslated("for")
                    + QLatin1Char(' ') + QString::number(m_shown.months) + QLatin1Char(' ') + getTranslated("months")
                    + QLatin1Char('.'));
}

// An unavailable offer asks for no space, in keeping with the fixed size of zero set in the
// constructor.
QSize InstallmentProductCard::sizeHint() const
{
    return m_preview.available ? QWidget::sizeHint() : QSize(0, 0);
}

QSize InstallmentProductCard::minimumSizeHint() const
{
    return m_preview.available ? QWidget::minimumSizeHint() : QSize(0, 0);
}

void InstallmentProductCard::paintEvent(QPaintEvent *)
{
    if (!m_preview.available)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(InstallmentLook::tint(accent(), 0.18), 1));
    p.setBrush(InstallmentLook::tint(accent(), WidgetStyle::isDark(this) ? 0.18 : 0.06));
    // The pen is 1 wide and centred on the path, so the half-unit inset keeps the whole border
    // inside the widget. For a width of 200 the path runs from 0.5 to 199.5 and the stroke covers
    // 0 to 200.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

// Translated words are copied into the labels, so a language change needs them written again. The
// availability check keeps fill() away from labels that were not built.
void InstallmentProductCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_preview.available)
        fill();
}

#include "moc_installment_product_card.cpp"
