/*
 * Turns an exception that escapes a task into a logged line and a false result, so the wrapping
 * coroutine itself ends normally and its starter can drop it.
 */
#include "helper/fire_and_forget.h"

#include <QDebug>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

QCoro::Task<bool> awaitLogged(QCoro::Task<void> task, QString label)
{
    try {
        co_await task;
        co_return true;
    } catch (const std::exception &e) {
        qWarning().noquote() << label + QStringLiteral(": ") + readableTypeName(typeid(e));
    } catch (...) {
        qWarning().noquote() << label + QStringLiteral(": unknown exception");
    }
    co_return false;
}

QString readableTypeName(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free; when it
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void *)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

void fireAndForget(QCoro::Task<void> task, const char *label)
{
    // The watcher's own task is dropped here: QCoro then frees its frame when it ends.
    QCoro::Task<bool> watcher = awaitLogged(std::move(task), QString::fromLatin1(label));
    Q_UNUSED(watcher);
}
