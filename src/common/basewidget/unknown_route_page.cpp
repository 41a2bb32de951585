#include "common/basewidget/unknown_route_page.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

UnknownRoutePage::UnknownRoutePage(const QString &routeName, QWidget *parent)
    : QWidget(parent), m_route(routeName),
      m_appBar(new CustomAppBar(CustomAppBar::Params{.title = {}, .onBackPressed = [this] { goBack(); }}, this)),
      m_title(new QLabel(this)), m_note(new QLabel(this))
{
    setObjectName(routeName);
    setProperty("unknownRoute", routeName);
    m_title->setObjectName(QStringLiteral("unknownRouteTitle"));
    m_note->setObjectName(QStringLiteral("unknownRouteNote"));
    for (QLabel *label : {m_title, m_note}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
    }
    // A page opened on its own has an app bar with a way back; Esc and Alt+Left go back
    // as on every page.
    m_appBar->hide();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_appBar);
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch();
    layout->addWidget(m_title);
    layout->addSpacing(6);
    layout->addWidget(m_note);
    layout->addStretch();
    page->addLayout(layout, 1);
    retranslate();
    WidgetStyle::styleTitleAndMessage(this, m_title, m_note);
}

bool UnknownRoutePage::handleBack()
{
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // False leaves the step back to the caller: either there is no navigator or it still has a
    // page to pop.
    if (!navigator || navigator->canPop())
        return false;
    StartRoutes::openDashBoardAsOnlyPage(navigator);
    return true;
}

void UnknownRoutePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Navigator *navigator = StartRoutes::navigatorFor(this);
    // Checked at each show, because the constructor cannot know where the page will stand.
    // Embedded in another page, it is not in the navigator's list and the bar stays hidden.
    m_appBar->setVisible(navigator && navigator->pages().contains(this));
}

void UnknownRoutePage::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        WidgetStyle::restyleNowAndWhenSettled(this, [this] { WidgetStyle::styleTitleAndMessage(this, m_title, m_note); });
}

void UnknownRoutePage::goBack()
{
    if (handleBack())
        return;
    if (Navigator *navigator = StartRoutes::navigatorFor(this))
        navigator->pop();
}

void UnknownRoutePage::retranslate()
{
    // The route name is shown as it is; only the note goes through translation.
    m_appBar->setTitle(m_route);
    m_title->setText(m_route);
    m_note->setText(getTranslated("screen_on_its_way"));
}

#include "moc_unknown_route_page.cpp"
