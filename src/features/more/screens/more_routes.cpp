#include "features/more/more_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/more/screens/html_view_screen.h"

void registerMoreRoutes(RouteTable &table)
{
    table.add<HtmlViewArgs>(MoreRoutes::htmlView, [](const HtmlViewArgs &args) { return new HtmlViewScreen(args); });
}
