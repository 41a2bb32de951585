#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

class RouteTable;

namespace ChatRoutes {
inline const QString chat = QStringLiteral("ChatScreen");
inline const QString inbox = QStringLiteral("InboxScreen");
} // namespace ChatRoutes

// A conversation with one partner; user type 0 is a delivery man, any other a seller
// (id 0 the shop's administration). Without a type the conversation takes the inbox's
// current one (ChatController::userTypeIndex).
struct ChatArgs
{
    qint64 id = 0;
    QString name;
    bool isCallButtonExist = false;
    QString image;
    QString phone;
    bool shopClose = false;
    std::optional<int> userType;
};

// The conversation list: the dashboard's tab (no back button, delivery men first), the
// More menu's page (with a back button) or a chat notification's (with a back button,
// loading both lists itself, on the tab the notification names: 0 delivery men, 1
// sellers).
struct InboxArgs
{
    bool isBackButtonExist = false;
    bool fromNotification = false;
    int initialTab = 0;
};

void registerChatRoutes(RouteTable &table);

// What other features ask of the run's chat, done by the chat feature (nothing when the
// run has no chat).
namespace ChatFeature {
// Every inbox shows the partners of `userType` (0 delivery men, else sellers) from now
// on: a conversation opened elsewhere with such a partner moves them there.
void setUserType(int userType);
// Entering the inbox from another tab: the delivery men's tab, its search cleared.
void enterInbox();
} // namespace ChatFeature
