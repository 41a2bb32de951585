/*
 * Paints a push button with an optional icon or, while loading, a spinner and a loading text in
 * place of its label. The presence of a tap callback decides whether it is enabled, and a click
 * passes through onClicked, which drops it while loading. Size hint, font fitting and painting
 * draw on the same text and the same lead and gap widths, so these must be changed together. The
 * spinner's animation runs only while the button is loading, visible and animations are allowed.
 */
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/asset_picture.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QtMath>

namespace {
constexpr int kIconSize = 20;
constexpr int kSpinnerSize = 18;
constexpr int kGap = 8;
constexpr int kPadding = 16;
constexpr int kMinimumFontPixels = 10;
} // namespace

CustomButton::CustomButton(const Params &params, QWidget *parent) : QAbstractButton(parent), m_params(params)
{
    setObjectName(QStringLiteral("customButton"));
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    m_spin.setStartValue(0.0);
    m_spin.setEndValue(360.0);
    m_spin.setDuration(900);
    // A loop count of -1 repeats without end; updateSpinner is what stops it.
    m_spin.setLoopCount(-1);
    connect(&m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_angle = v.toReal();
        update();
    });
    connect(this, &QAbstractButton::clicked, this, &CustomButton::onClicked);
    // Without a callback the button is disabled, so it takes neither clicks nor keyboard focus.
    setEnabled(bool(m_params.onTap));
    updateAccessibility();
}

void CustomButton::setOnTap(std::function<void()> onTap)
{
    m_params.onTap = std::move(onTap);
    // The enabled state follows the callback at each change, so a separate setEnabled call lasts
    // only until the next one here.
    setEnabled(bool(m_params.onTap));
    update();
}

void CustomButton::setButtonLabel(const QString &label)
{
    m_params.buttonLabel = label;
    updateAccessibility();
    updateGeometry();
    update();
}

void CustomButton::setLoading(bool loading)
{
    // An unchanged state returns early, which leaves a running spinner undisturbed.
    if (m_params.isLoading == loading)
        return;
    m_params.isLoading = loading;
    setCursor(loading ? Qt::BusyCursor : Qt::PointingHandCursor);
    updateSpinner();
    updateAccessibility();
    update();
}

void CustomButton::setBackgroundColor(std::optional<QColor> color)
{
    m_params.backgroundColor = color;
    update();
}

void CustomButton::setTextColor(std::optional<QColor> color)
{
    m_params.textColor = color;
    update();
}

void CustomButton::onClicked()
{
    // A loading button stays enabled and still emits clicked, so the repeated tap is stopped here
    // and not by the enabled state.
    if (m_params.isLoading || !m_params.onTap)
        return;
    // The tap may close the page that holds this button.
    QPointer<CustomButton> self{this};
    // The copy keeps the callback alive while it runs, even if it deletes the button or sets
    // another callback.
    const auto onTap = m_params.onTap;
    Q_EMIT tapped();
    // A slot connected to tapped may already have deleted the button; the callback is then
    // skipped.
    if (self)
        onTap();
}

QColor CustomButton::backgroundColor() const
{
    // The disabled colour wins over a colour set by the caller. Loading does not count as
    // disabled, so a busy button keeps its normal colour.
    if (!m_params.onTap || !isEnabled())
        return WidgetStyle::disabledColor(this);
    if (m_params.backgroundColor)
        return *m_params.backgroundColor;
    return m_params.isBuy ? QColor::fromRgba(kBuyColor) : WidgetStyle::primary(this);
}

QColor CustomButton::labelColor() const
{
    if (m_params.textColor)
        return *m_params.textColor;
    return WidgetStyle::isDark(this) ? QColor(Qt::white) : WidgetStyle::theme(this).highlightColor;
}

qreal CustomButton::cornerRadius() const
{
    if (m_params.radius)
        return *m_params.radius;
    return m_params.isBorder ? 5.0 : 10.0;
}

QString CustomButton::faceText() const
{
    return m_params.isLoading ? getTranslated("loading") : m_params.buttonLabel;
}

QFont CustomButton::labelFont() const
{
    const qreal size = m_params.fontSize.value_or(16.0);
    return WidgetStyle::font(qMax(1, qRound(size)), QFont::DemiBold);
}

QSize CustomButton::sizeHint() const
{
    // Rounded up: a width rounded down is a fraction short, and the label is cut.
    int content = qCeil(QFontMetricsF(labelFont()).horizontalAdvance(faceText()));
    if (m_params.isLoading)
        content += kSpinnerSize + kGap;
    else if (!m_params.leftIcon.isEmpty())
        content += kIconSize + kGap;
    return {content + 2 * kPadding, kHeight};
}

// Layouts may squeeze the button down to a square; the label then shrinks or is cut to fit.
QSize CustomButton::minimumSizeHint() const { return {kHeight, kHeight}; }

qreal CustomButton::textRoom() const
{
    const bool hasLead = m_params.isLoading || !m_params.leftIcon.isEmpty();
    const int leadWidth = m_params.isLoading ? kSpinnerSize : (hasLead ? kIconSize : 0);
    const int leadGap = leadWidth > 0 && !faceText().isEmpty() ? kGap : 0;
    // For a button 200 wide with an icon and a label this is 200 - 32 - 20 - 8 = 140, and with the
    // spinner 142. It stops at 0 when the button is narrower than its padding and lead.
    return qMax(0, width() - 2 * kPadding - leadWidth - leadGap);
}

QFont CustomButton::fittedFont() const
{
    // The label shrinks to the space left, then is cut.
    QFont font = labelFont();
    const QString text = faceText();
    const qreal room = textRoom();
    // Takes off one pixel at a time until the text fits or the minimum is reached, so from 16
    // pixels it makes at most six steps. A font already at or below the minimum is left as it is,
    // and shownText cuts what is still too wide.
    while (QFontMetricsF(font).horizontalAdvance(text) > room && font.pixelSize() > kMinimumFontPixels)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

QString CustomButton::shownText() const
{
    const QString text = faceText();
    const QFont font = fittedFont();
    // Measured with the same fractional metrics as in fittedFont, so a label that was made to fit
    // is not cut because of rounding.
    if (QFontMetricsF(font).horizontalAdvance(text) <= textRoom())
        return text;
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, int(textRoom()));
}

void CustomButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal radius = cornerRadius();
    // The half-pixel inset centres the one-pixel border on whole pixels, so it is drawn sharp and
    // not clipped at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

    QColor background = backgroundColor();
    // Press and hover shades apply only when a tap would have an effect; pressed takes precedence
    // over hovered.
    if (isEnabled() && !m_params.isLoading) {
        if (isDown())
            background = background.darker(112);
        else if (m_hovered)
            background = background.lighter(108);
    }
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, background);
    if (m_params.isBorder) {
        p.setPen(QPen(m_params.borderColor.value_or(WidgetStyle::primary(this)), 1.0));
        p.drawPath(shape);
    }
    if (hasFocus()) {
        p.setPen(QPen(WidgetStyle::secondary(this), 2.0));
        // The focus ring lies inside the border, and its radius shrinks by the same 1.5 so that
        // both curves run parallel.
        p.drawRoundedRect(box.adjusted(1.5, 1.5, -1.5, -1.5), qMax(0.0, radius - 1.5), qMax(0.0, radius - 1.5));
    }

    // The content row, centred; its order follows the reading direction.
    const bool loading = m_params.isLoading;
    const QString text = faceText();
    const bool hasIcon = !loading && !m_params.leftIcon.isEmpty();
    // Repeats the lead and gap rule of textRoom; if the two differ, the fitted text no longer fits
    // the space drawn here.
    const int leadWidth = loading ? kSpinnerSize : (hasIcon ? kIconSize : 0);
    const int leadGap = leadWidth > 0 && !text.isEmpty() ? kGap : 0;
    const QFont font = fittedFont();
    const QString shown = shownText();
    const int textWidth = qCeil(QFontMetricsF(font).horizontalAdvance(shown));
    const int total = leadWidth + leadGap + textWidth;
    // In a button 200 wide, an icon with a 60 wide text makes 20 + 8 + 60 = 88, so the row starts
    // at 56 and the text at 84.
    const int startX = (width() - total) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Positions are worked out left to right and then mirrored within the button. In the 200 wide
    // example the icon moves from 56 to 124 and the text from 84 to 56 when reading right to left.
    const QRect leadRect = QStyle::visualRect(layoutDirection(), rect(),
                                              QRect(startX, (height() - leadWidth) / 2, leadWidth, leadWidth));
    const QRect textRect = QStyle::visualRect(layoutDirection(), rect(),
                                              QRect(startX + leadWidth + leadGap, 0, textWidth, height()));
    const QColor foreground = loading ? m_params.loaderColor : labelColor();
    if (loading) {
        SpinnerWidget::paintArc(p, QRectF(leadRect), m_params.loaderColor, m_angle, 2.0);
    } else if (hasIcon) {
        // Rendered at the screen's pixel ratio so that the icon stays sharp on dense displays.
        const QPixmap icon = AssetPicture::render(m_params.leftIcon, QSize(kIconSize, kIconSize), std::nullopt,
                                                  ImageFit::contain, devicePixelRatioF());
        p.drawPixmap(leadRect, icon);
    }
    p.setFont(font);
    p.setPen(foreground);
    p.drawText(textRect, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}

void CustomButton::changeEvent(QEvent *event)
{
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange:
        updateAccessibility();
        // The loading text is translated and can change its width, so the layout has to ask for
        // the size hint again.
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::LayoutDirectionChange:
        update();
        break;
    default:
        break;
    }
}

void CustomButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // A button created in the loading state starts its spinner here, as the constructor does not
    // start it.
    updateSpinner();
}

void CustomButton::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    // Stops the animation while the button is hidden; showEvent starts it again if loading still
    // holds.
    updateSpinner();
}

void CustomButton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    m_hovered = true;
    update();
}

void CustomButton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    m_hovered = false;
    update();
}

void CustomButton::updateSpinner()
{
    const bool wanted = m_params.isLoading && isVisible() && WidgetStyle::animationsEnabled();
    // A spinner already running is left alone. Where animations are off, the arc is still painted
    // but stands still at its last angle.
    if (wanted && m_spin.state() != QAbstractAnimation::Running)
        m_spin.start();
    else if (!wanted)
        m_spin.stop();
}

void CustomButton::updateAccessibility()
{
    // Screen readers get the text on the face, so while loading they hear the loading text and not
    // the label.
    setAccessibleName(faceText());
}

#include "moc_custom_button_widget.cpp"
