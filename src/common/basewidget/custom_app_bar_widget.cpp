/*
 * Lays out a page's top bar as three parts in a row: a leading end with the back button, a
 * stretching title and a trailing end for an optional widget. The two ends are given equal widths
 * again at each resize, which keeps the title centred. Colours, font, icon and translated texts
 * are set together in one method, which runs at construction and again when palette, style,
 * language or direction changes.
 */
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/elided_label.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "helper/material_icons.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {
constexpr int kSideMinimum = 48;
}

CustomAppBar::CustomAppBar(const Params &params, QWidget *parent)
    : QWidget(parent)
    , m_params(params)
    , m_back(new QToolButton)
    , m_title(new ElidedLabel(params.title))
    , m_leading(new QWidget)
    , m_trailing(new QWidget)
{
    setObjectName(QStringLiteral("customAppBar"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(4);

    auto *leadingRow = new QHBoxLayout(m_leading);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    m_back->setObjectName(QStringLiteral("appBarBack"));
    m_back->setAutoRaise(true);
    m_back->setFixedSize(40, 40);
    m_back->setIconSize(QSize(20, 20));
    m_back->setCursor(Qt::PointingHandCursor);
    // Hidden when the page has no way back; never shown here: a button without its
    // parent yet would open as a window of its own first.
    if (!m_params.isBackButtonExist)
        m_back->hide();
    leadingRow->addWidget(m_back);
    leadingRow->addStretch();
    connect(m_back, &QToolButton::clicked, this, &CustomAppBar::goBack);

    m_title->setObjectName(QStringLiteral("appBarTitle"));
    m_title->setAlignment(Qt::AlignCenter);

    auto *trailingRow = new QHBoxLayout(m_trailing);
    trailingRow->setContentsMargins(0, 0, 0, 0);
    trailingRow->addStretch();
    // The bar takes over the given widget by making it a child of the trailing end. With
    // showResetIcon off it is still owned and laid out but hidden, and balanceSides ignores its
    // width.
    if (m_params.reset) {
        m_params.reset->setParent(m_trailing);
        m_params.reset->setVisible(m_params.showResetIcon);
        trailingRow->addWidget(m_params.reset);
    }

    row->addWidget(m_leading);
    // Only the title stretches, so it gets the width the two fixed ends leave.
    row->addWidget(m_title, 1);
    row->addWidget(m_trailing);
    applyStyle();
    // The width is provisional here; resizeEvent balances the ends again once the bar has its real
    // size.
    balanceSides();
}

void CustomAppBar::setTitle(const QString &title)
{
    m_params.title = title;
    m_title->setText(title);
}

QString CustomAppBar::title() const { return m_params.title; }

void CustomAppBar::goBack()
{
    // The caller's operation replaces the navigation entirely, so it has to leave the page itself
    // if that is wanted.
    if (m_params.onBackPressed) {
        m_params.onBackPressed();
        return;
    }
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

QSize CustomAppBar::sizeHint() const { return {320, kHeight}; }

void CustomAppBar::balanceSides()
{
    // Both ends take the same width so that the title stays in the middle.
    int side = kSideMinimum;
    if (m_params.showResetIcon && m_params.reset)
        side = qMax(side, m_params.reset->sizeHint().width());
    // Neither end takes more than a third of the bar unless that is below the minimum. With a bar
    // 320 wide and an end widget 120 wide, the side is min(120, 106) = 106, which leaves the title
    // 88 after margins and spacing. A bar 120 wide gives a third of 40, so the side stays at 48.
    side = qMin(side, qMax(kSideMinimum, width() / 3));
    m_leading->setFixedWidth(side);
    m_trailing->setFixedWidth(side);
}

void CustomAppBar::applyStyle()
{
    const QColor foreground = WidgetStyle::textColor(this);
    // The icon is made for one colour and one layout direction, so it has to be made anew when
    // either changes.
    m_back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back_ios"), foreground, 20, layoutDirection()));
    m_back->setToolTip(getTranslated("back"));
    m_back->setAccessibleName(getTranslated("back"));
    m_title->setFont(WidgetStyle::font(WidgetStyle::fontSizeLarge(), QFont::DemiBold));
    // The colour goes into the title's palette, not the bar's: changing the bar's own would send
    // it another PaletteChange and bring it back here.
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, foreground);
    m_title->setPalette(pal);
    update();
}

void CustomAppBar::paintBar(QPainter &painter, const QWidget *bar)
{
    painter.fillRect(bar->rect(), WidgetStyle::cardColor(bar));
    // A slight shadow under the bar.
    const QColor edge = WidgetStyle::isDark(bar) ? QColor(0, 0, 0, 90) : QColor(15, 23, 42, 28);
    QLinearGradient shadow(0, bar->height() - 3, 0, bar->height());
    // The fade starts from the edge colour at zero alpha, so only the opacity changes over the
    // last 3 pixels and not the hue.
    shadow.setColorAt(0, QColor(edge.red(), edge.green(), edge.blue(), 0));
    shadow.setColorAt(1, edge);
    painter.fillRect(QRect(0, bar->height() - 3, bar->width(), 3), shadow);
}

void CustomAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintBar(p, this);
}

void CustomAppBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
        applyStyle();
        break;
    default:
        break;
    }
}

void CustomAppBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    balanceSides();
}

#include "moc_custom_app_bar_widget.cpp"
