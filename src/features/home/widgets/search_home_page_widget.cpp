/*
 * Draws the home's search box and wraps it in the button that gives it an action. The box lets
 * mouse events through, so a click anywhere on it lands on the surrounding SearchHomeTapArea,
 * which pushes the search route. Margins and style are set once at construction and again on
 * change events: a new layout direction renews the margins, a new language or palette the texts
 * and colours. The light look's shadow is painted by the box widget itself, around its inner
 * frame.
 */
#include "features/home/widgets/search_home_page_widget.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "features/search_product/search_product_routes.h"
#include "helper/color_helper.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kRadius = 5;
constexpr int kIconBox = 40;
constexpr int kIconSize = 18;
constexpr int kHintSize = 14;
} // namespace

SearchHomePageWidget::SearchHomePageWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchHomePageWidget"));
    // Covers the child labels and the frame too, so none of them can swallow a press meant for the
    // button around this widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(sideSpace, verticalSpace, sideSpace, verticalSpace);
    m_box = new QFrame(this);
    m_box->setObjectName(QStringLiteral("searchHomeBox"));
    // With the 12 pixel margins above and below, the whole widget needs at most 84 pixels of
    // height; the 40 pixel icon box keeps up to 10 above and below it.
    m_box->setMaximumHeight(boxHeight);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(m_box);

    auto *row = new QHBoxLayout(m_box);
    row->setSpacing(8);
    m_hint = new QLabel(m_box);
    m_hint->setObjectName(QStringLiteral("searchHomeHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_icon = new QLabel(m_box);
    m_icon->setObjectName(QStringLiteral("searchHomeIcon"));
    m_icon->setFixedSize(kIconBox, kIconBox);
    m_icon->setAlignment(Qt::AlignCenter);
    row->addWidget(m_hint);
    row->addStretch(1);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    applyMargins();
    applyStyle();
}

void SearchHomePageWidget::applyMargins()
{
    // Contents margins are left and right, not start and end, and the row's mirroring does not
    // swap them. Left to right gives 16 on the left and 5 on the right; right to left gives 5 and
    // 16.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_box->layout()->setContentsMargins(rtl ? otherSideSpace : readingStartSpace, 0,
                                        rtl ? readingStartSpace : otherSideSpace, 0);
}

void SearchHomePageWidget::applyStyle()
{
    const bool dark = WidgetStyle::isDark(this);
    m_box->setStyleSheet(QStringLiteral("QFrame#searchHomeBox { background: %1; border-radius: %2px; }")
                             .arg(ColorHelper::css(WidgetStyle::cardColor(this)))
                             .arg(kRadius));
    // The text is set here rather than in the constructor so that a language change renews it
    // along with the colours.
    m_hint->setText(getTranslated("search_hint"));
    m_hint->setFont(WidgetStyle::font(kHintSize, QFont::Light));
    m_hint->setStyleSheet(QStringLiteral("QLabel { color: %1; background: transparent; }")
                              .arg(ColorHelper::css(WidgetStyle::hintColor(this))));
    m_icon->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: %2px; }")
                              .arg(ColorHelper::css(WidgetStyle::primary(this)))
                              .arg(kRadius));
    const QColor iconColor = dark ? QColor(Qt::white) : WidgetStyle::cardColor(this);
    m_icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("search"), kIconSize, iconColor, devicePixelRatioF()));
    // The style sheets repaint only the children; the shadow belongs to this widget and its colour
    // may have changed as well.
    update();
}

void SearchHomePageWidget::paintEvent(QPaintEvent *)
{
    // A faint shadow (spread 1, blur 1) under the box in the light look only.
    if (WidgetStyle::isDark(this))
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor shadow = WidgetStyle::hintColor(this);
    shadow.setAlphaF(0.05f);
    p.setBrush(shadow);
    // The box is a child and paints over the middle, so just the rims stay visible. The outer
    // pixel has 5% of the hint colour; the inner one gets both layers, 0.1 + 0.9 × 0.05 = 14.5%.
    // The radius grows with the offset, to 7 and 6, which keeps the corners parallel to the box's.
    p.drawRoundedRect(QRectF(m_box->geometry()).adjusted(-2, -2, 2, 2), kRadius + 2, kRadius + 2);
    shadow.setAlphaF(0.1f);
    p.setBrush(shadow);
    p.drawRoundedRect(QRectF(m_box->geometry()).adjusted(-1, -1, 1, 1), kRadius + 1, kRadius + 1);
}

void SearchHomePageWidget::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        applyMargins();
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { applyStyle(); });
}

SearchHomeTapArea::SearchHomeTapArea(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("homeSearchTapArea"));
    setCursor(Qt::PointingHandCursor);
    // Focus comes from the keyboard alone; a click opens the search without moving the focus here.
    setFocusPolicy(Qt::TabFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_box = new SearchHomePageWidget(this);
    layout->addWidget(m_box);
    setAccessibleName(getTranslated("search_hint"));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Without a navigator for this widget the click does nothing.
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pushNamed(SearchProductRoutes::search);
    });
}

QSize SearchHomeTapArea::sizeHint() const { return m_box->sizeHint(); }

void SearchHomeTapArea::paintEvent(QPaintEvent *)
{
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(WidgetStyle::primary(this), 1.5));
    p.drawRoundedRect(QRectF(m_box->box()->geometry()).adjusted(1, 1, -1, -1), kRadius, kRadius);
}

#include "moc_search_home_page_widget.cpp"
