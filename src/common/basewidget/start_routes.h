#pragma once
#include "common/basewidget/route_navigator.h"

#include <QDebug>
#include <QHash>
#include <QStringList>
#include <functional>

class Navigator;
class QWidget;

// The route table: every screen of the program under its route name, with the
// arguments it takes. A feature names its routes and their argument structs in
// features/<feature>/<feature>_routes.h (which includes no view, so controllers may
// use it), registers its screens in features/<feature>/screens/<feature>_routes.cpp,
// and the feature's module (features/<feature>/<feature>_module.cpp) calls that. Pages
// then open by name through a RouteNavigator (the Navigator, or RootNavigation for
// controllers).
//
//   void registerProductDetailsRoutes(RouteTable &table)
//   {
//       table.add<ProductDetailsArgs>(QStringLiteral("ProductDetails"),
//           [](const ProductDetailsArgs &args) { return new ProductDetails(args.productId); },
//           Transition::product);
//   }
//
// A name the table does not hold, or arguments its screen does not take, open the
// UnknownRoutePage (with a warning on the debug console): a page with a way back.
class RouteTable
{
public:
    using Factory = std::function<QWidget *(const RouteArgs &args)>;

    // A screen that takes no arguments (any given are ignored).
    void add(const QString &route, std::function<QWidget *()> make, Transition transition = Transition::none);
    // As add(), for a screen that can be built straight inside its final parent: a tree
    // built parentless is styled twice under the app's style sheet, once more when it
    // is put in place.
    void addParented(const QString &route, std::function<QWidget *(QWidget *parent)> make,
                     Transition transition = Transition::none);
    // A screen that takes Args: opened with an Args value, or with none when Args can
    // be made from nothing (then it gets Args{}). Anything else is a programming error:
    // the UnknownRoutePage shows, with a warning on the debug console.
    template<typename Args>
    void add(const QString &route, std::function<QWidget *(const Args &)> make,
             Transition transition = Transition::none)
    {
        addFactory(route, [route, make = std::move(make)](const RouteArgs &args) -> QWidget * {
            if (const Args *given = args.get<Args>())
                return make(*given);
            if constexpr (std::is_default_constructible_v<Args>) {
                if (args.isEmpty())
                    return make(Args{});
            }
            qWarning().noquote() << "Route" << route << "was opened with arguments of type" << args.typeName();
            return nullptr;
        }, transition);
    }

    bool contains(const QString &route) const { return m_entries.contains(route); }
    QStringList routes() const { return m_entries.keys(); }
    Transition transitionOf(const QString &route) const;
    // The route's page, never null: its screen, or the UnknownRoutePage when the table
    // has none (or when the arguments do not fit).
    QWidget *create(const QString &route, const RouteArgs &args = {}) const;
    // The route's page (no arguments) inside `parent`: built there when its factory
    // allows, otherwise built and then moved there.
    QWidget *createIn(const QString &route, QWidget *parent) const;
    void remove(const QString &route) { m_entries.remove(route); }
    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        Factory make;
        Transition transition = Transition::none;
        std::function<QWidget *(QWidget *parent)> makeIn;
    };
    void addFactory(const QString &route, Factory make, Transition transition);

    QHash<QString, Entry> m_entries;
};

// The program's one route table.
RouteTable &routeTable();

// The few places every "go back to the start" and "please sign in" leads to.
namespace StartRoutes {

inline const QString dashboard = QStringLiteral("DashBoardScreen");
inline const QString login = QStringLiteral("LoginScreen");

// The navigator that shows `widget`: its nearest ancestor, else the root's.
Navigator *navigatorFor(const QWidget *widget);

// A new dashboard as the only page: every page below it goes, so the dashboard loads
// its start-up data again.
void openDashBoardAsOnlyPage(RouteNavigator *navigator);
// Leaves `page`: back to the page below it, or, alone on its navigator (opened from a
// message), to a new dashboard.
void leavePage(const QWidget *page);
// True when the navigator that shows `page` has another page below it.
bool hasPageBelow(const QWidget *page);
// A new dashboard as the only page, asked from `from` (a page, an overlay or a part of
// one): only while that is still open on its navigator. A page closed while its request
// ran exists until the event loop deletes it, and an answer arriving in between opens
// nothing.
void openDashBoardAloneFrom(const QWidget *from);
// For a page's back key: alone on its navigator, opens a new dashboard and answers true;
// with a page below (or no navigator) answers false, so the usual back applies.
bool openDashBoardIfAlone(const QWidget *page);
// The login screen on top of the current page, so back returns to it.
void openLoginScreen(RouteNavigator *navigator);

} // namespace StartRoutes
