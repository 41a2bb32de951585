#pragma once
#include <QString>
#include <optional>

// The More menu's pages, for callers that open them by name.
namespace MoreRoutes {
inline const QString htmlView = QStringLiteral("HtmlViewScreen");
} // namespace MoreRoutes

// One text of the shop (terms, policies, about us) under its title; an absent content
// shows an empty page.
struct HtmlViewArgs
{
    QString title;
    std::optional<QString> content;
};

class RouteTable;
void registerMoreRoutes(RouteTable &table);
