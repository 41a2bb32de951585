/*
 * Gives the route table one factory for each page of this feature; the HTML and FAQ pages take
 * their content from typed route arguments.
 */
#include "features/more/more_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/more/screens/faq_screen.h"
#include "features/more/screens/html_view_screen.h"
#include "features/more/screens/more_screen.h"
#include "features/more/screens/settings_screen.h"

void registerMoreRoutes(RouteTable &table)
{
    // The screens are created without a parent, so whoever calls the factory takes ownership.
    table.add(MoreRoutes::more, [] { return new MoreScreen; });
    table.add<HtmlViewArgs>(MoreRoutes::htmlView, [](const HtmlViewArgs &args) { return new HtmlViewScreen(args); });
    table.add<FaqArgs>(MoreRoutes::faq, [](const FaqArgs &args) { return new FaqScreen(args); });
    table.add(MoreRoutes::settings, [] { return new SettingsScreen; });
}
