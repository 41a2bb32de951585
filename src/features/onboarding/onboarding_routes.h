/*
 * Gives the introduction's route its name and the colours a caller may pass along.
 */
#pragma once
#include <QColor>
#include <QString>

class RouteTable;

namespace OnBoardingRoutes {
inline const QString onBoarding = QStringLiteral("OnBoardingScreen");
} // namespace OnBoardingRoutes

struct OnBoardingArgs
{
    // Opaque light grey; fromRgba reads the value as alpha, red, green, blue.
    QColor indicatorColor = QColor::fromRgba(0xFFF1F1F1);
    // Invalid: the theme's primary colour.
    QColor selectedIndicatorColor;
};

void registerOnBoardingRoutes(RouteTable &table);
