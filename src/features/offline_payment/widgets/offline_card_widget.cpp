/*
 * Builds and paints one card for a payment method, and reports clicks on it. The constructor makes
 * all labels once from the method record; retranslate and restyle then fill in what depends on
 * language and palette, and changeEvent runs them again when either changes. A click only emits
 * tapped with the card's index: the card does not mark itself as chosen, so whoever listens has to
 * call setChosen on the cards concerned. Both setChosen and paintEvent work from m_chosen, which
 * decides the marker row and the background.
 */
#include "features/offline_payment/widgets/offline_card_widget.h"

#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "utill/color_resources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace OfflinePaymentTexts {

QString readable(const std::optional<QString> &key)
{
    if (!key)
        return QString();
    QString text = *key;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return toCapitalized(text);
}

} // namespace OfflinePaymentTexts

namespace {

constexpr int kRadius = 10;

// A shop's text on one of our cards: laid out in its own direction, standing on the
// page's leading side.
void showShopText(QLabel *label, const QString &text, Qt::LayoutDirection page)
{
    label->setText(text);
    label->setLayoutDirection(TextDirection::of(text, page));
    // The label's direction may differ from the page's, and a label resolves leading against its
    // own direction. Without the absolute form, a right-to-left text on a left-to-right page would
    // stand at the right edge instead of the left.
    label->setAlignment(TextDirection::absolute(Qt::AlignLeading | Qt::AlignTop, page));
}

} // namespace

// The record is moved into m_method, so the body has to read m_method and not the parameter. The
// labels are made without a parent; the layouts they are added to hand them over to the card or to
// the marker row.
OfflineCardWidget::OfflineCardWidget(int index, OfflineMethods method, bool chosen, QWidget *parent)
    : QFrame(parent)
    , m_index(index)
    , m_method(std::move(method))
    , m_chosen(chosen)
    , m_marker(new QWidget)
    , m_markerIcon(new QLabel)
    , m_markerText(new QLabel)
    , m_name(new QLabel)
{
    setObjectName(QStringLiteral("offlineCard"));
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    auto *markerRow = new QHBoxLayout(m_marker);
    markerRow->setContentsMargins(0, 0, 0, 0);
    markerRow->setSpacing(4);
    markerRow->addStretch(1);
    markerRow->addWidget(m_markerText);
    markerRow->addWidget(m_markerIcon);
    m_markerText->setObjectName(QStringLiteral("payOnThisAccount"));

    m_name->setObjectName(QStringLiteral("offlineMethodName"));
    m_name->setWordWrap(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(4);
    column->addWidget(m_marker);
    column->addWidget(m_name);
    // Read once, after the base class has taken the parent, so the direction is inherited from
    // there. The shop's texts are aligned with it here and nowhere else.
    const Qt::LayoutDirection page = layoutDirection();
    showShopText(m_name, m_method.methodName.value_or(QString()), page);
    // An absent list of fields gives a card with just the marker row and the name.
    if (m_method.methodFields) {
        for (const MethodFields &field : *m_method.methodFields) {
            auto *name = new QLabel;
            auto *value = new QLabel;
            name->setObjectName(QStringLiteral("offlineFieldName"));
            value->setObjectName(QStringLiteral("offlineFieldValue"));
            name->setWordWrap(true);
            value->setWordWrap(true);
            // An account number is there to be copied.
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            value->setCursor(Qt::IBeamCursor);
            // "account_number" becomes "Account number : ". An absent name leaves only the
            // separator.
            showShopText(name, OfflinePaymentTexts::readable(field.inputName) + QStringLiteral(" : "), page);
            showShopText(value, field.inputData.value_or(QString()), page);
            column->addSpacing(4);
            column->addWidget(name);
            column->addWidget(value);
            m_details << qMakePair(name, value);
        }
    }
    // Takes up spare height below the details, so the lines stay together at the top when the card
    // is made taller than it needs.
    column->addStretch(1);
    retranslate();
    // Needs m_details complete, because it gives fonts and colours only to the labels found there.
    restyle();
    // The column has given the marker a parent by now; showing a widget without one would open it
    // as a window of its own.
    m_marker->setVisible(m_chosen);
}

void OfflineCardWidget::setChosen(bool chosen)
{
    if (m_chosen == chosen)
        return;
    // No signal is sent from here, so a handler of tapped can call setChosen without starting a
    // loop. The repaint is needed because the background and border depend on m_chosen as well as
    // the marker.
    m_chosen = chosen;
    m_marker->setVisible(chosen);
    update();
}

void OfflineCardWidget::retranslate()
{
    m_markerText->setText(getTranslated("pay_on_this_account"));
}

void OfflineCardWidget::restyle()
{
    const QColor primary = WidgetStyle::schemePrimary(this);
    // Drawn for the current pixel ratio and with the green fixed into the pixmap, so it has to be
    // made anew rather than recoloured.
    m_markerIcon->setPixmap(MaterialIcons::pixmap(QStringLiteral("check_circle"), 18, ColorResources::getGreen(),
                                                  devicePixelRatioF()));
    m_markerText->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall(), QFont::DemiBold));
    m_name->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::Bold));
    // Changes one role in a copy of the label's own palette and leaves the others alone. Setting
    // it sends a palette change to the label, not to the card, so restyle does not trigger itself.
    QPalette namePalette = m_name->palette();
    namePalette.setColor(QPalette::WindowText, primary);
    m_name->setPalette(namePalette);
    for (const auto &[name, value] : std::as_const(m_details)) {
        name->setFont(WidgetStyle::font(WidgetStyle::fontSizeSmall()));
        QPalette hint = name->palette();
        hint.setColor(QPalette::WindowText, WidgetStyle::hintColor(this));
        name->setPalette(hint);
        value->setFont(WidgetStyle::font(WidgetStyle::fontSizeDefault(), QFont::DemiBold));
        QPalette ink = value->palette();
        // Both roles get the same ink, so the value looks the same whichever of them the
        // selectable label draws with.
        ink.setColor(QPalette::WindowText, WidgetStyle::textColor(this));
        ink.setColor(QPalette::Text, WidgetStyle::textColor(this));
        value->setPalette(ink);
    }
    update();
}

void OfflineCardWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on its path, so the box is drawn in by half a pixel: at width
    // 290 it runs from 0.5 to 289.5, and the stroke covers 0 to 290 without being cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    QColor primary = WidgetStyle::primary(this);
    if (m_chosen) {
        p.fillPath(path, WidgetStyle::cardColor(this));
        p.setPen(QPen(WidgetStyle::schemePrimary(this), 1));
        p.drawPath(path);
    } else {
        // A see-through tint over whatever lies behind the card: 18 % in a dark theme, 7 % in a
        // light one.
        primary.setAlphaF(WidgetStyle::isDark(this) ? 0.18 : 0.07);
        p.fillPath(path, primary);
    }
}

void OfflineCardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // The release comes to the widget that was pressed even when the pointer has left it, so
    // dragging off the card before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_index);
}

void OfflineCardWidget::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        restyle();
}

#include "moc_offline_card_widget.cpp"
