/*
 * Draws the pieces the sign-in pages are built from: a two-part text link, a card around a form, a
 * divider with text, and small factories for a scroll area, a back arrow and a logo. The link and
 * the divider paint their own text, so each setter asks for a new layout and a repaint, and
 * paintEvent measures with the same fonts as sizeHint. The card compares the window's width with
 * its breakpoint and keeps the outcome in m_card, which decides whether anything is painted behind
 * the form.
 */
#include "features/auth/widgets/auth_form_parts.h"
#include "common/basewidget/custom_asset_image_widget.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"

#include <QEvent>
#include <algorithm>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------

TextLinkButton::TextLinkButton(Emphasis emphasis, QWidget *parent) : QAbstractButton(parent), m_emphasis(emphasis)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextLinkButton::setTexts(const QString &lead, const QString &emphasised)
{
    m_lead = lead;
    m_emphasised = emphasised;
    setText(lead.isEmpty() ? emphasised : lead + QLatin1Char(' ') + emphasised);
    setAccessibleName(text());
    updateGeometry();
    update();
}

QFont TextLinkButton::leadFont() const { return WidgetStyle::font(WidgetStyle::fontSizeDefault()); }

QFont TextLinkButton::emphasisFont() const
{
    QFont f = WidgetStyle::font(WidgetStyle::fontSizeDefault(),
                                m_emphasis == Emphasis::bold ? QFont::Bold : QFont::Medium);
    f.setUnderline(m_emphasis == Emphasis::underlinedPrimary);
    return f;
}

// The width is the lead, one blank in the lead's font and the emphasised part, plus 8 as room
// around them: widths of 60, 4 and 50 give 122.
QSize TextLinkButton::sizeHint() const
{
    const QFontMetrics lead(leadFont());
    const QFontMetrics emphasis(emphasisFont());
    const int gap = m_lead.isEmpty() ? 0 : lead.horizontalAdvance(QLatin1Char(' '));
    return {lead.horizontalAdvance(m_lead) + gap + emphasis.horizontalAdvance(m_emphasised) + 8,
            std::max(lead.height(), emphasis.height()) + 10};
}

void TextLinkButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetrics leadMetrics(leadFont());
    const QFontMetrics emphasisMetrics(emphasisFont());
    const int gap = m_lead.isEmpty() ? 0 : leadMetrics.horizontalAdvance(QLatin1Char(' '));
    const int leadWidth = leadMetrics.horizontalAdvance(m_lead);
    const int total = leadWidth + gap + emphasisMetrics.horizontalAdvance(m_emphasised);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The two parts read in the page's direction: the lead first.
    int x = (width() - total) / 2;
    // With those widths in 122 pixels, x is 4. Left to right, the lead starts at 4 and the
    // emphasised part at 68; right to left, the lead starts at 58 and the emphasised part at 4.
    QRect leadBox(rtl ? x + total - leadWidth : x, 0, leadWidth, height());
    QRect emphasisBox(rtl ? x : x + leadWidth + gap, 0, total - leadWidth - gap, height());
    p.setLayoutDirection(layoutDirection());
    p.setFont(leadFont());
    p.setPen(WidgetStyle::textColor(this));
    p.drawText(leadBox, Qt::AlignCenter, m_lead);
    QColor accent = m_emphasis == Emphasis::bold ? WidgetStyle::textColor(this) : WidgetStyle::schemePrimary(this);
    if (isDown())
        accent = accent.darker(120);
    p.setFont(emphasisFont());
    p.setPen(accent);
    p.drawText(emphasisBox, Qt::AlignCenter, m_emphasised);
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 1.0, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TextLinkButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::LayoutDirectionChange)
        update();
}

// ---------------------------------------------------------------------------------

namespace {
constexpr int kRadius = 10;
constexpr int kShadowBlur = 30;
constexpr int kShadowOffset = 10;
} // namespace

// The row layout must be in place before relayout runs, because that casts layout() to a
// QHBoxLayout; adding m_inner to the row also gives it its parent.
AuthCard::AuthCard(int cardWidth, int breakpoint, int padding, QWidget *parent)
    : QWidget(parent), m_cardWidth(cardWidth), m_breakpoint(breakpoint), m_padding(padding), m_inner(new QWidget)
{
    m_inner->setObjectName(QStringLiteral("authCardInner"));
    m_content = new QVBoxLayout(m_inner);
    m_content->setSpacing(0);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    // m_inner has the only stretch factor, so it fills a narrow window; once relayout fixes its
    // width, the spacers share what is left and centre it.
    row->addWidget(m_inner, 1);
    row->addStretch();
    relayout();
}

void AuthCard::relayout()
{
    const int windowWidth = window() ? window()->width() : width();
    m_card = windowWidth > m_breakpoint;
    auto *row = static_cast<QHBoxLayout *>(layout());
    if (m_card) {
        m_inner->setFixedWidth(m_cardWidth);
        // These margins make room for the shadow: paintEvent reaches 15 - 10 = 5 pixels above the
        // card and 15 + 10 = 25 below it, within the 15 and 30 kept free.
        row->setContentsMargins(0, kShadowBlur / 2, 0, kShadowBlur);
        m_content->setContentsMargins(m_padding, m_padding, m_padding, m_padding);
    } else {
        // Lifts both limits set by setFixedWidth; otherwise the form would keep the card's width
        // after the window narrows.
        m_inner->setMinimumWidth(0);
        m_inner->setMaximumWidth(QWIDGETSIZE_MAX);
        row->setContentsMargins(0, 0, 0, 0);
        m_content->setContentsMargins(16, 8, 16, 8);
    }
    update();
}

void AuthCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int windowWidth = window() ? window()->width() : width();
    // Acts only when the width crosses the breakpoint, so ordinary resizes don't set the margins
    // again. A width equal to the breakpoint counts as narrow.
    if ((windowWidth > m_breakpoint) != m_card)
        relayout();
}

// Being shown or given a new parent can change which window() the card belongs to, so the choice
// made in the constructor is taken again.
bool AuthCard::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        relayout();
    return QWidget::event(event);
}

void AuthCard::paintEvent(QPaintEvent *)
{
    if (!m_card)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(m_inner->geometry());
    // A soft shadow: the body colour at 7 % spread over the blur, 10 below.
    QColor shade = WidgetStyle::textColor(this);
    constexpr int steps = 10;
    p.setPen(Qt::NoPen);
    // Goes from the widest rectangle, grown by 15, to the narrowest, grown by 1.5, so the faint
    // layers overlap and the shade deepens toward the card.
    for (int i = steps; i >= 1; --i) {
        const qreal grow = kShadowBlur / 2.0 * i / steps;
        shade.setAlphaF(0.07 / steps * 1.6);
        p.setBrush(shade);
        p.drawRoundedRect(card.adjusted(-grow, -grow + kShadowOffset, grow, grow + kShadowOffset), kRadius + grow,
                          kRadius + grow);
    }
    p.setBrush(WidgetStyle::cardColor(this));
    p.drawRoundedRect(card, kRadius, kRadius);
}

// ---------------------------------------------------------------------------------

QScrollArea *makeVerticalScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the content's background filling on; the page behind
    // would otherwise be covered.
    content->setAutoFillBackground(false);
    return scroll;
}

QWidget *fillWithVerticalScroll(QWidget *owner)
{
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(makeVerticalScroll(content));
    return content;
}

QToolButton *makeBackArrow(QWidget *parent)
{
    auto *back = new QToolButton(parent);
    back->setObjectName(QStringLiteral("backArrow"));
    back->setAutoRaise(true);
    back->setFixedSize(40, 40);
    back->setIconSize(QSize(22, 22));
    back->setCursor(Qt::PointingHandCursor);
    // Colour and direction are fixed into the icon here, so a page that changes either has to set
    // the icon again.
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), WidgetStyle::textColor(parent), 22,
                                      QGuiApplication::layoutDirection()));
    return back;
}

QWidget *makeAuthLogo(QWidget *parent)
{
    auto *logo = new CustomAssetImageWidget(QStringLiteral("assets/images/qorvel_logo.png"),
                                            {.height = 50, .width = 140, .fit = ImageFit::contain}, parent);
    logo->setObjectName(QStringLiteral("authLogo"));
    logo->setLayoutDirection(Qt::LeftToRight);
    return logo;
}

// ---------------------------------------------------------------------------------

TextDivider::TextDivider(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TextDivider::setText(const QString &text)
{
    m_text = text;
    updateGeometry();
    update();
}

QSize TextDivider::sizeHint() const
{
    const QFontMetrics fm(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
    // The 80 leaves 40 on each side of the text: a gap of 10 and a line of 30.
    return {fm.horizontalAdvance(m_text) + 80, fm.height() + 12};
}

void TextDivider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = WidgetStyle::font(WidgetStyle::fontSizeSmall());
    const QFontMetrics fm(font);
    const int textWidth = fm.horizontalAdvance(m_text);
    const int gap = 10;
    const int middle = height() / 2;
    const int textLeft = (width() - textWidth) / 2;
    p.setPen(QPen(WidgetStyle::hintColor(this), 0.6));
    // In 200 pixels a text of 40 starts at 80, so the lines run from 0 to 70 and from 130 to 200.
    // When the text is wider than the widget, the clamps shrink both lines to a point at the
    // edges.
    p.drawLine(0, middle, std::max(0, textLeft - gap), middle);
    p.drawLine(std::min(width(), textLeft + textWidth + gap), middle, width(), middle);
    p.setFont(font);
    p.setPen(WidgetStyle::hintColor(this));
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

#include "moc_auth_form_parts.cpp"
