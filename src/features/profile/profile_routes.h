#pragma once
#include <QString>

// The profile's pages, for callers that open them by name.
namespace ProfileRoutes {
inline const QString profile = QStringLiteral("ProfileScreen1");
} // namespace ProfileRoutes

struct ProfileScreen1Args
{
    // Opened after a changed phone or e-mail was verified.
    bool fromVerification = false;
};
