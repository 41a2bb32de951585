/*
 * Holds the contact screen's route name and declares its registration.
 */
#pragma once
#include <QString>

class RouteTable;

namespace ContactUsRoutes {
inline const QString contactUs = QStringLiteral("ContactUsScreen");
}

void registerContactUsRoutes(RouteTable &table);
