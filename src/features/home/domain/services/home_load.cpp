#include "features/home/domain/services/home_load.h"

#include "helper/fire_and_forget.h"
#include "helper/task_group.h"

#include <QPointer>
#include <exception>
#include <memory>

namespace {

struct Failures
{
    std::optional<QString> first;
};

// Keeps an operation's error to the load instead of letting it end the wait.
QCoro::Task<void> guarded(std::function<QCoro::Task<void>()> start, std::shared_ptr<Failures> failures)
{
    try {
        QCoro::Task<void> task = start();
        co_await std::move(task);
    } catch (const std::exception &e) {
        if (!failures->first)
            failures->first = readableTypeName(typeid(e));
    } catch (...) {
        if (!failures->first)
            failures->first = QStringLiteral("unknown exception");
    }
}

} // namespace

QCoro::Task<HomeLoadResult> HomeLoad::run(std::vector<HomeLoadRow> rows)
{
    HomeLoadResult result;
    auto failures = std::make_shared<Failures>();
    // On the heap: the group must not end inside its own signal when the wait ends.
    QPointer<TaskGroup> group = new TaskGroup(nullptr, "Home load");
    for (HomeLoadRow &row : rows) {
        if (row.condition && !row.condition())
            continue;
        result.startedRows << row.name;
        group->add(guarded(std::move(row.start), failures));
    }
    const bool finished = co_await group->wait();
    Q_UNUSED(finished);
    if (group)
        group->deleteWhenFinished();
    result.failure = failures->first;
    co_return result;
}
