#pragma once
#include "features/support/domain/models/support_ticket_model.h"
#include "features/support/domain/models/ticket_model.h"

#include <QString>

class RouteTable;

namespace SupportRoutes {
inline const QString tickets = QStringLiteral("SupportTicketScreen");
inline const QString addTicket = QStringLiteral("AddTicketScreen");
inline const QString conversation = QStringLiteral("SupportConversationScreen");
} // namespace SupportRoutes

// The category a new ticket is filed under and its place among the four.
struct AddTicketArgs
{
    TicketModel ticketModel;
    int index = 0;
};

// The ticket whose messages the conversation shows.
struct SupportConversationArgs
{
    SupportTicketModel ticket;
};

void registerSupportRoutes(RouteTable &table);
