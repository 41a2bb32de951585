/*
 * Builds a plain page for a route, with a title, a note and its own way back, and looks routes up
 * in the list of placeholders. A route that is not listed still gets a page, titled with the
 * route's name. The page finds its navigator each time it needs one, because it may stand inside
 * another page or on no navigator at all. That lookup decides whether the app bar shows and what
 * going back does.
 */
#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/widget_style.h"
#include "localization/language_constrants.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// A page opened on its own has an app bar with a way back (a dashboard tab, whose
// dashboard is the page, shows none); Esc and Alt+Left go back as on every page.
class PlaceholderPage final : public QWidget, public BackHandler
{
public:
    // The labels and the app bar exist before the body runs, which retranslate() relies on. The
    // route name is also the object name and a property, so the page can be found by either.
    PlaceholderPage(const QString &routeName, QWidget *parent)
        : QWidget(parent), m_route(routeName), m_appBar(new CustomAppBar(CustomAppBar::Params{
                                                   .title = {}, .onBackPressed = [this] { goBack(); }}, this)),
          m_title(new QLabel(this)), m_note(new QLabel(this))
    {
        setObjectName(routeName);
        setProperty("placeholderScreen", routeName);
        m_title->setObjectName(QStringLiteral("placeholderTitle"));
        m_note->setObjectName(QStringLiteral("placeholderNote"));
        for (QLabel *label : {m_title, m_note}) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
        }
        // Hidden until the first show event, when it is known where the page was placed.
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

    // Alone on its navigator there is nothing to go back to: the dashboard is.
    bool handleBack() override
    {
        // Returning false leaves the pop to the caller, which is right when there is a page
        // beneath or no navigator. Only a page alone on its navigator is handled here, by opening
        // the dashboard in its place.
        Navigator *navigator = StartRoutes::navigatorFor(this);
        if (!navigator || navigator->canPop())
            return false;
        StartRoutes::openDashBoardAsOnlyPage(navigator);
        return true;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        Navigator *navigator = StartRoutes::navigatorFor(this);
        // Only a page that is itself an entry on the navigator shows the bar. One nested inside an
        // entry finds the same navigator but is not among its pages, so the bar stays hidden.
        m_appBar->setVisible(navigator && navigator->pages().contains(this));
    }

    void changeEvent(QEvent *event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
        else if (event->type() == QEvent::PaletteChange)
            WidgetStyle::restyleNowAndWhenSettled(this, [this] { WidgetStyle::styleTitleAndMessage(this, m_title, m_note); });
    }

private:
    // The app bar's button calls this directly, so it has to do both halves: the special case
    // first, then the ordinary pop that handleBack() leaves to its caller.
    void goBack()
    {
        if (handleBack())
            return;
        if (Navigator *navigator = StartRoutes::navigatorFor(this))
            navigator->pop();
    }

    // A null key means the route is not listed, and the untranslated route name is shown. The app
    // bar and the label get the same title, so they agree whichever is visible.
    void retranslate()
    {
        const char *key = PlaceholderScreens::titleKey(m_route);
        const QString title = key ? getTranslated(key) : m_route;
        m_appBar->setTitle(title);
        m_title->setText(title);
        m_note->setText(getTranslated("screen_on_its_way"));
    }

    QString m_route;
    CustomAppBar *m_appBar;
    QLabel *m_title;
    QLabel *m_note;
};

} // namespace

// Keeps the order of the list. With no entries the result is empty.
QStringList PlaceholderScreens::names()
{
    QStringList out;
    for (const Entry &entry : entries())
        out << entry.route;
    return out;
}

// Walks the list and takes the first match, so an earlier entry wins over a later one with the
// same route. The returned text belongs to the static list or is a literal, and the caller must
// not free it.
const char *PlaceholderScreens::titleKey(const QString &routeName)
{
    for (const Entry &entry : entries())
        if (entry.route == routeName)
            return entry.titleKey;
    return nullptr;
}

// The lookup serves only the warning; the page looks its title up again itself, so that a language
// change can repeat it.
QWidget *PlaceholderScreens::create(const QString &routeName, QWidget *parent)
{
    if (!titleKey(routeName))
        qWarning().noquote() << "No placeholder is listed for" << routeName;
    return new PlaceholderPage(routeName, parent);
}
