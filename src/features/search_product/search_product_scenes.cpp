#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/home/screens/home_page_frame.h"
#include "features/search_product/screens/search_screen.h"
#include "features/search_product/search_product_routes.h"
#include "features/search_product/widgets/search_product_widget.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "localization/controllers/localization_controller.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QToolButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The search page, opened from the home tab's search box as a shopper does.
QCoro::Task<bool> openSearch(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    if (!onDashboard || !nav)
        co_return false;
    HomePageFrame *home = nav->topPage() ? nav->topPage()->findChild<HomePageFrame *>() : nullptr;
    if (home)
        home->searchBox()->click();
    else
        nav->pushNamed(SearchProductRoutes::search);
    const std::function<bool()> searchShows = [nav] {
        SearchScreen *screen = topPageAs<SearchScreen>(nav);
        return screen && !nav->isTransitioning() && screen->shownView() == screen->startView();
    };
    const bool shown = co_await until(searchShows, 10s);
    co_return shown;
}

// "ph" typed key by key ("سما" in Arabic, where the names are Arabic), until the
// drop-down offers names.
QCoro::Task<bool> typeInSearch(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!screen || !context)
        co_return false;
    const bool arabicShown = context->read<LocalizationController>()->locale().languageCode == QLatin1String("ar");
    const QString typed = arabicShown ? QStringLiteral("سما") : QStringLiteral("ph");
    QLineEdit *field = screen->searchField()->field();
    field->setFocus(Qt::OtherFocusReason);
    for (const QChar letter : typed) {
        QKeyEvent press(QEvent::KeyPress, letter.isLetter() && letter.unicode() < 128 ? letter.toUpper().unicode() : 0,
                        Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(field, &press);
    }
    const std::function<bool()> offered = [nav] {
        SearchScreen *shown = topPageAs<SearchScreen>(nav);
        return shown && shown->searchField()->isDropDownShown();
    };
    const bool open = co_await until(offered, 10s);
    co_return open;
}

// A tap on the first popular tag, until its products show.
QCoro::Task<bool> searchFirstTag(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    if (!screen || screen->tagChips().isEmpty())
        co_return false;
    screen->tagChips().constFirst()->click();
    const std::function<bool()> resultShows = [nav] {
        SearchScreen *shown = topPageAs<SearchScreen>(nav);
        return shown && shown->shownView() == shown->resultView();
    };
    const bool shown = co_await until(resultShows, 10s);
    co_return shown;
}

QCoro::Task<bool> openSortSheet(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    SearchScreen *screen = topPageAs<SearchScreen>(nav);
    if (!screen)
        co_return false;
    screen->resultView()->sortButton()->click();
    const std::function<bool()> sheetShows = [nav] { return nav && nav->hasOverlay(); };
    const bool shown = co_await until(sheetShows, 5s);
    co_return shown;
}

} // namespace

QList<Scene> searchProductScenes()
{
    return {
        // From the home tab's search box: the history (empty on a first run) and the
        // shop's popular tags.
        overDashboard("search", {&openSearch}),
        // "ph" typed ("سما" in Arabic): the drop-down of product names.
        overDashboard("search-suggestions", {&openSearch, &typeInSearch}),
        // The results of the first popular tag, then with the sort and price sheet open.
        overDashboard("search-results", {&openSearch, &searchFirstTag}),
        overDashboard("search-sort", {&openSearch, &searchFirstTag, &openSortSheet}),
    };
}
