#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

// Screens that later work builds stand here as plain pages until then. They are the
// route table's fallback (common/basewidget/start_routes.h): a route without a
// registered screen opens its placeholder, so building a screen only means
// registering it, and its entry here goes.
namespace PlaceholderScreens {

struct Entry
{
    QString route;
    // The translation key of the destination's title.
    const char *titleKey;
};

// The one list of them.
inline const QList<Entry> &entries()
{
    static const QList<Entry> list{};
    return list;
}

QStringList names();
// The translation key of the route's title; null for a route that is not listed.
const char *titleKey(const QString &routeName);

// A page with the destination's title and a note that it is on its way. `routeName`
// should be listed above (an unlisted name still gives the page, titled with the
// name, with a warning on the debug console).
QWidget *create(const QString &routeName, QWidget *parent = nullptr);

} // namespace PlaceholderScreens
