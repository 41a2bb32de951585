#include "test_env.h"

#include "helper/fire_and_forget.h"
#include "helper/task_group.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <stdexcept>

using namespace std::chrono_literals;

// Thrown by the tasks below; its message stands for what must never reach the log.
struct TaskFailure : std::runtime_error
{
    TaskFailure() : std::runtime_error("tok-secret-message") {}
};

namespace {

QCoro::Task<void> failAtOnce()
{
    throw TaskFailure();
    co_return;
}

QCoro::Task<void> failAfter(QTimer *gate, bool *reached)
{
    co_await *gate;
    *reached = true;
    throw TaskFailure();
}

QCoro::Task<int> valueFailAfter(QTimer *gate, bool *reached)
{
    co_await *gate;
    *reached = true;
    throw TaskFailure();
    co_return 1;
}

QCoro::Task<void> finishAfter(QTimer *gate, int *finished)
{
    co_await *gate;
    ++*finished;
}

// Records how a wait on `group` ended: 1 all finished, 0 limit or group gone.
QCoro::Task<void> waitOn(QPointer<TaskGroup> group, std::optional<std::chrono::milliseconds> limit, int *outcome)
{
    const bool finished = co_await group->wait(limit);
    *outcome = finished ? 1 : 0;
}

void arm(QTimer &gate, std::chrono::milliseconds after = 0ms)
{
    gate.setSingleShot(true);
    gate.setInterval(after);
}

} // namespace

class CoroutinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("tok-secret-message"))); }

    void anExceptionOfAnUnawaitedTaskIsLoggedByItsType()
    {
        QTest::ignoreMessage(QtWarningMsg, "Guest id: TaskFailure");
        fireAndForget(failAtOnce(), "Guest id");
    }

    void anExceptionAfterAWaitIsLoggedWhenItHappens()
    {
        QTimer gate;
        arm(gate);
        bool reached = false;
        fireAndForget(failAfter(&gate, &reached), "Startup preloading");
        QTest::ignoreMessage(QtWarningMsg, "Startup preloading: TaskFailure");
        gate.start();
        QTRY_VERIFY(reached);
    }

    void aTaskWithAValueIsStartedTheSameWay()
    {
        QTimer gate;
        arm(gate);
        bool reached = false;
        fireAndForget(valueFailAfter(&gate, &reached), "Config");
        QTest::ignoreMessage(QtWarningMsg, "Config: TaskFailure");
        gate.start();
        QTRY_VERIFY(reached);
    }

    void aGroupWaitEndsWhenAllFinish()
    {
        QTimer first;
        QTimer second;
        arm(first);
        arm(second);
        int finished = 0;
        int outcome = -1;
        QPointer<TaskGroup> group = new TaskGroup;
        group->add(finishAfter(&first, &finished));
        group->add(finishAfter(&second, &finished));
        fireAndForget(waitOn(group, std::nullopt, &outcome), "test");
        first.start();
        QTRY_COMPARE(finished, 1);
        QCOMPARE(outcome, -1);
        second.start();
        QTRY_COMPARE(outcome, 1);
        QCOMPARE(group->pending(), 0);
        group->deleteWhenFinished();
        QTRY_VERIFY(group.isNull());
    }

    void aGroupWaitEndsAtTheLimitAndTheTaskGoesOn()
    {
        QTimer gate;
        arm(gate);
        int finished = 0;
        int outcome = -1;
        QPointer<TaskGroup> group = new TaskGroup;
        group->add(finishAfter(&gate, &finished));
        fireAndForget(waitOn(group, 1ms, &outcome), "test");
        QTRY_COMPARE(outcome, 0);
        QCOMPARE(finished, 0);
        group->deleteWhenFinished();
        QVERIFY(group); // it goes once its task has
        gate.start();
        QTRY_COMPARE(finished, 1);
        QTRY_VERIFY(group.isNull());
    }

    void aGroupWaitEndsWhenTheGroupGoes()
    {
        QTimer gate;
        arm(gate);
        int finished = 0;
        int outcome = -1;
        auto *group = new TaskGroup;
        group->add(finishAfter(&gate, &finished));
        fireAndForget(waitOn(group, std::nullopt, &outcome), "test");
        QCOMPARE(outcome, -1);
        // As when the group's owner (a controller) is destroyed at the end of the run.
        delete group;
        QCOMPARE(outcome, 0);
        // The task itself still ends on its own.
        gate.start();
        QTRY_COMPARE(finished, 1);
    }

    void aFailingTaskInAGroupIsLoggedAndCounted()
    {
        QTimer gate;
        arm(gate);
        bool reached = false;
        int outcome = -1;
        QPointer<TaskGroup> group = new TaskGroup(nullptr, "Startup refresh");
        group->add(failAfter(&gate, &reached));
        fireAndForget(waitOn(group, std::nullopt, &outcome), "test");
        QTest::ignoreMessage(QtWarningMsg, "Startup refresh: TaskFailure");
        gate.start();
        QTRY_COMPARE(outcome, 1);
        delete group.data();
    }

    void readableTypeNames()
    {
        QCOMPARE(readableTypeName(typeid(TaskFailure)), QStringLiteral("TaskFailure"));
        QCOMPARE(readableTypeName(typeid(std::runtime_error)), QStringLiteral("std::runtime_error"));
    }
};

QORVEL_TEST_MAIN(CoroutinesTest)
#include "tst_coroutines.moc"
