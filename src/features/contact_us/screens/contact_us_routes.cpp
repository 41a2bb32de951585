/*
 * Ties the contact route's name to a factory that builds a new screen on each call.
 */
#include "features/contact_us/contact_us_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/contact_us/screens/contact_us_screen.h"

void registerContactUsRoutes(RouteTable &table)
{
    table.add(ContactUsRoutes::contactUs, [] { return new ContactUsScreen; });
}
