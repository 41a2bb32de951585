#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// One row of a home layout's load: an operation and the condition under which it runs.
struct HomeLoadRow
{
    QString name;
    // Read when the walk reaches the row (none: always).
    std::function<bool()> condition;
    std::function<QCoro::Task<void>()> start;
};

struct HomeLoadResult
{
    // The rows whose operations were started, in the order started.
    QStringList startedRows;
    // The type of the first error an operation ended with (none when all completed).
    std::optional<QString> failure;
};

namespace HomeLoad {

// Walks the rows in order, starting each operation whose condition holds without
// waiting for it, then waits for all of them at once. An operation that ends with an
// error does not end the wait: the others still finish, and the first error is reported
// after the last of them.
QCoro::Task<HomeLoadResult> run(std::vector<HomeLoadRow> rows);

// An operation whose result the load has no use for.
template<typename T>
QCoro::Task<void> discard(QCoro::Task<T> task)
{
    T result = co_await std::move(task);
    Q_UNUSED(result);
}

} // namespace HomeLoad
