#pragma once
#include "di_container.h"
#include <QObject>
#include <QPointer>
#include <typeindex>
#include <unordered_map>

#include "common/basewidget/navigator.h"

// The app-wide state scope: one instance of each controller for the whole run,
// made by the registry on its first lookup and then kept.
class StateScope
{
public:
    template<typename T>
    T *read()
    {
        auto it = m_controllers.find(typeid(T));
        if (it == m_controllers.end())
            it = m_controllers.emplace(typeid(T), std::static_pointer_cast<void>(sl.get<T>())).first;
        return static_cast<T *>(it->second.get());
    }
    void clear() { m_controllers.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_controllers;
};

// The root context: what code without a view of its own reaches through navigatorKey
// (controllers, the navigator for toasts and pages after asynchronous work).
class RootContext
{
public:
    StateScope &scope() { return m_scope; }
    template<typename T>
    T *read() { return m_scope.read<T>(); }
    Navigator *navigator() const { return m_navigator; }
    void setNavigator(Navigator *navigator) { m_navigator = navigator; }

private:
    StateScope m_scope;
    QPointer<Navigator> m_navigator;
};

// The global navigator key. It has a context once the app root is built.
class NavigatorKey
{
public:
    RootContext *currentContext() const { return m_context.get(); }
    // Builds the root context (the state scope) and hooks the session expiry to it.
    RootContext &attach();
    // Drops the context and every controller in it; tests start afresh with this.
    void reset();

private:
    std::unique_ptr<RootContext> m_context;
};

extern NavigatorKey navigatorKey;
