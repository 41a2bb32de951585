#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <typeinfo>

// Starts work that nobody awaits. QCoro keeps an exception that escapes an unawaited
// task to itself and drops it without a word; a task started through here has it
// written to the debug console instead, as `label`, ": " and the exception's type
// name (never its message, which may carry what the user typed or a token).
//
//   fireAndForget(auth->getGuestIdUrl(), "Guest id");
//   fireAndForget(prepareApp(), "Start-up");
//
// The task runs on its own from here; whatever it returns is dropped. Coroutines
// started this way follow the usual rules: a QPointer to their object, checked after
// every co_await.
void fireAndForget(QCoro::Task<void> task, const char *label);

template<typename T>
void fireAndForget(QCoro::Task<T> task, const char *label);

// Awaits `task`; an exception that escapes it is logged as above instead of thrown.
// True when the task ended without one.
QCoro::Task<bool> awaitLogged(QCoro::Task<void> task, QString label);

// The readable name of a type, for diagnostics ("JsonReadError", not "13JsonReadError").
QString readableTypeName(const std::type_info &type);

namespace FireAndForgetDetail {
template<typename T>
QCoro::Task<void> discardResult(QCoro::Task<T> task)
{
    T result = co_await task;
    Q_UNUSED(result);
}
} // namespace FireAndForgetDetail

template<typename T>
void fireAndForget(QCoro::Task<T> task, const char *label)
{
    fireAndForget(FireAndForgetDetail::discardResult(std::move(task)), label);
}
