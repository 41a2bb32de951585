#include "features/chat/chat_routes.h"

#include "common/basewidget/placeholder_screens.h"
#include "common/basewidget/start_routes.h"
#include "features/chat/screens/inbox_screen.h"

#include <QVariant>
#include <QWidget>

void registerChatRoutes(RouteTable &table)
{
    table.add<InboxArgs>(ChatRoutes::inbox, [](const InboxArgs &args) { return new InboxScreen(args); });
    // The conversation page is still its placeholder; it carries what it was opened with
    // (no user type: the inbox's current one).
    table.add<ChatArgs>(ChatRoutes::chat, [](const ChatArgs &args) {
        QWidget *page = PlaceholderScreens::create(ChatRoutes::chat);
        page->setProperty("partnerId", args.id);
        page->setProperty("name", args.name);
        page->setProperty("isCallButtonExist", args.isCallButtonExist);
        page->setProperty("image", args.image);
        page->setProperty("phone", args.phone);
        page->setProperty("shopClose", args.shopClose);
        page->setProperty("userType", args.userType ? QVariant(*args.userType) : QVariant());
        return page;
    });
}
