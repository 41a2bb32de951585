#pragma once
#include "service_locator.h"
#include <QPointer>
#include <memory>
#include <typeindex>
#include <unordered_map>

class MessageSink;
class Navigator;

// The app-wide state scope: one instance of each controller for the whole run, made
// by the registry on its first lookup and then kept (the registry itself would make
// a new controller on every lookup).
class StateScope
{
public:
    // The one controller of type T; made now when this is the first read. Throws
    // ServiceNotRegistered when the registry has no such type.
    template<typename T>
    T *read()
    {
        auto it = m_controllers.find(typeid(T));
        if (it == m_controllers.end())
            it = m_controllers.emplace(typeid(T), std::static_pointer_cast<void>(sl.get<T>())).first;
        return static_cast<T *>(it->second.get());
    }
    // True once T has been read (and so made).
    template<typename T>
    bool contains() const { return m_controllers.count(typeid(T)) != 0; }
    std::size_t size() const { return m_controllers.size(); }
    void clear() { m_controllers.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_controllers;
};

// The root context: what code without a view of its own reaches through navigatorKey
// (the state scope, and the navigator behind RootNavigation).
//
// The context stands below every view: it holds the navigator without knowing its
// class. The navigator's accessors are defined with the navigator
// (common/basewidget/navigator.cpp), where a Navigator is known to be a QObject and a
// MessageSink.
class RootContext
{
public:
    StateScope &scope() { return m_scope; }
    template<typename T>
    T *read() { return m_scope.read<T>(); }
    // None until the app root is built, and again once its window is gone.
    Navigator *navigator() const;
    void setNavigator(Navigator *navigator);
    // The navigator's toasts, while there is a navigator.
    MessageSink *messages() const { return m_navigator.isNull() ? nullptr : m_messages; }

private:
    StateScope m_scope;
    QPointer<QObject> m_navigator;
    MessageSink *m_messages = nullptr;
};

// The global navigator key. It has a context once the app root is attached.
//
//   if (auto *context = navigatorKey.currentContext())
//       context->read<AuthController>()->isLoggedIn();
//   if (Navigator *navigator = navigatorKey.navigator())
//       navigator->pushNamed(QStringLiteral("SomeScreen"));
class NavigatorKey
{
public:
    RootContext *currentContext() const { return m_context.get(); }
    // The app root's navigator, or none before the app root exists.
    Navigator *navigator() const;
    // Builds the root context (the state scope) once and hooks the session expiry to
    // it; a second call hands back the same context.
    RootContext &attach();
    // Drops the context and every controller in it; tests start afresh with this, and
    // the program calls it before the application object goes.
    void reset();

private:
    std::unique_ptr<RootContext> m_context;
};

extern NavigatorKey navigatorKey;

// The run's controller of type T; null when the window is gone or the registry has no
// such type (a bare widget test, or a controller a later feature brings).
template<typename T>
T *runController()
{
    RootContext *context = navigatorKey.currentContext();
    return context && sl.isRegistered<T>() ? context->read<T>() : nullptr;
}
