/*
 * Ties the inbox and conversation routes to builders that each make a new, parentless screen from
 * the route's typed arguments.
 */
#include "features/chat/chat_routes.h"

#include "common/basewidget/start_routes.h"
#include "features/chat/screens/chat_screen.h"
#include "features/chat/screens/inbox_screen.h"

void registerChatRoutes(RouteTable &table)
{
    table.add<InboxArgs>(ChatRoutes::inbox, [](const InboxArgs &args) { return new InboxScreen(args); });
    table.add<ChatArgs>(ChatRoutes::chat, [](const ChatArgs &args) { return new ChatScreen(args); });
}
