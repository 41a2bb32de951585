/*
 * Registers the full review list under its route name, building a ReviewScreen from the pushed
 * arguments.
 */
#include "features/review/review_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/review/screens/review_screen.h"

void registerReviewRoutes(RouteTable &table)
{
    table.add<ReviewScreenArgs>(ReviewRoutes::reviewScreen,
                                [](const ReviewScreenArgs &args) { return new ReviewScreen(args.reviews); });
}
