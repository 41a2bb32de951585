/*
 * Makes a menu row out of a TitleButton by adding a badge as its trailing view and one click
 * handler. A click runs the row's own action if one was set, otherwise it pushes the stored route
 * with its arguments.
 */
#include "features/more/widgets/menu_button_widget.h"

#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"

#include <QEvent>
#include <QLabel>

MenuButtonWidget::MenuButtonWidget(const QString &image, const QString &title, QString route, RouteArgs args,
                                   QWidget *parent)
    : TitleButton(QStringLiteral("assets/images/") + image, title, {}, parent)
    , m_route(std::move(route))
    , m_args(std::move(args))
    , m_badge(new QLabel)
{
    setObjectName(QStringLiteral("menuRow"));
    setIconOpacity(0.6);
    m_badge->setObjectName(QStringLiteral("menuBadge"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumSize(22, 22);
    // Keeps the badge from taking clicks meant for the row.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->hide();
    setTrailing(m_badge);
    connect(this, &QAbstractButton::clicked, this, &MenuButtonWidget::open);
    restyle();
}

void MenuButtonWidget::setBadge(std::optional<int> count)
{
    // Zero is still a count and shows as 0; only nullopt hides the badge.
    m_badge->setVisible(count.has_value());
    if (count)
        m_badge->setText(QString::number(*count));
}

void MenuButtonWidget::open()
{
    if (m_onTap) {
        m_onTap();
        return;
    }
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pushNamed(m_route, m_args);
}

void MenuButtonWidget::restyle()
{
    // The primary colour is written into the style sheet as fixed text, so it has to be built
    // again after a palette change. The 11px radius is half the 22px minimum size: one digit sits
    // in a circle, a longer number in a pill.
    m_badge->setStyleSheet(QStringLiteral("QLabel#menuBadge { background: %1; color: white; border-radius: 11px;"
                                          " padding: 0 6px; font-size: %2px; }")
                               .arg(WidgetStyle::primary(this).name())
                               .arg(WidgetStyle::fontSizeSmall()));
}

void MenuButtonWidget::changeEvent(QEvent *event)
{
    TitleButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        restyle();
}

#include "moc_menu_button_widget.cpp"
