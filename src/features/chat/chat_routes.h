#pragma once
#include <QString>
#include <QtGlobal>

class RouteTable;

namespace ChatRoutes {
inline const QString chat = QStringLiteral("ChatScreen");
}

// A conversation with one partner; user type 1 is a seller (id 0 the in-house shop).
struct ChatArgs
{
    qint64 id = 0;
    QString name;
    bool isCallButtonExist = false;
    QString image;
    QString phone;
    bool shopClose = false;
    int userType = 1;
};

void registerChatRoutes(RouteTable &table);
