/*
 * Ties the support feature's route names to functions that each build a new screen, taking what it
 * needs from the route's arguments.
 */
#include "features/support/support_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/support/screens/add_ticket_screen.h"
#include "features/support/screens/support_conversation_screen.h"
#include "features/support/screens/support_ticket_screen.h"

void registerSupportRoutes(RouteTable &table)
{
    table.add(SupportRoutes::tickets, [] { return new SupportTicketScreen; });
    table.add<AddTicketArgs>(SupportRoutes::addTicket,
                             [](const AddTicketArgs &args) { return new AddTicketScreen(args.ticketModel, args.index); });
    // SupportTicketScreen pushes this route with SupportConversationArgs, so both places must name
    // the same type.
    table.add<SupportConversationArgs>(SupportRoutes::conversation, [](const SupportConversationArgs &args) {
        return new SupportConversationScreen(args.ticket);
    });
}
