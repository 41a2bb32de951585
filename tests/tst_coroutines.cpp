/*
 * Runs coroutines that nobody awaits, singly through fireAndForget() and together in a TaskGroup,
 * and checks how their failures are logged and how a wait on them ends. Timers serve as gates:
 * arm() makes one that stays shut, a task suspends on it, and open() lets the task go on once
 * events are processed. The tasks and waits report through pointers to the test's local variables,
 * so a test has to open its gates and see its tasks end before it returns.
 */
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
    // The co_return below is never reached, but it makes this function a coroutine. Without it the
    // exception would leave the call itself, before fireAndForget() had a task to look after.
    throw TaskFailure();
    co_return;
}

QCoro::Task<void> failAfter(QTimer *gate, bool *reached)
{
    // The flag is set between the wait and the throw, so it proves that the failure came after the
    // task had been resumed.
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
    // The group may be destroyed during this wait, so only the result is used afterwards, never
    // the group.
    const bool finished = co_await group->wait(limit);
    *outcome = finished ? 1 : 0;
}

// A task awaiting `gate` waits until the test opens it (an idle timer would not hold it).
void arm(QTimer &gate)
{
    gate.setSingleShot(true);
    // An hour outlasts any test, so the gate opens only through open().
    gate.start(1h);
}

// Restarting with zero does not resume the task on the spot; it needs a turn of the event loop,
// such as the QTRY checks provide.
void open(QTimer &gate) { gate.start(0ms); }

} // namespace

class CoroutinesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set before each test, because Qt Test forgets it when a test ends. A warning that contains
    // the exception's message then fails the test.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("tok-secret-message"))); }

    void anExceptionOfAnUnawaitedTaskIsLoggedByItsType()
    {
        // Announced before the call, since this task fails while it is being started. The test
        // also fails if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, "Guest id: TaskFailure");
        fireAndForget(failAtOnce(), "Guest id");
    }

    void anExceptionAfterAWaitIsLoggedWhenItHappens_data()
    {
        QTest::addColumn<bool>("withValue");
        QTest::newRow("task") << false;
        QTest::newRow("task with a value") << true;
    }
    void anExceptionAfterAWaitIsLoggedWhenItHappens()
    {
        QFETCH(bool, withValue);
        QTimer gate;
        arm(gate);
        bool reached = false;
        if (withValue)
            fireAndForget(valueFailAfter(&gate, &reached), "Config");
        else
            fireAndForget(failAfter(&gate, &reached), "Config");
        // Announced only now, with the task already waiting: a warning logged too early would go
        // by unmatched and leave this one missing.
        QTest::ignoreMessage(QtWarningMsg, "Config: TaskFailure");
        open(gate);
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
        open(first);
        QTRY_COMPARE(finished, 1);
        // One of two tasks has finished, and the wait must still be open: -1 means that no outcome
        // was written.
        QCOMPARE(outcome, -1);
        open(second);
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
        // The limit of 1 ms runs out long before the hour of the gate, so the wait ends with 0
        // while the task is still suspended.
        fireAndForget(waitOn(group, 1ms, &outcome), "test");
        QTRY_COMPARE(outcome, 0);
        QCOMPARE(finished, 0);
        group->deleteWhenFinished();
        QVERIFY(group); // it goes once its task has
        open(gate);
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
        // Read without processing events: destroying the group has to wake its waiter at once.
        QCOMPARE(outcome, 0);
        // The task itself still ends on its own.
        open(gate);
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
        open(gate);
        // The outcome is 1, as for a success: a task that throws counts as finished, otherwise the
        // wait would never end.
        QTRY_COMPARE(outcome, 1);
        delete group.data();
    }

    void readableTypeNames()
    {
        // TaskFailure stands outside the unnamed namespace, so its readable name has no prefix,
        // while a standard type keeps its "std::".
        QCOMPARE(readableTypeName(typeid(TaskFailure)), QStringLiteral("TaskFailure"));
        QCOMPARE(readableTypeName(typeid(std::runtime_error)), QStringLiteral("std::runtime_error"));
    }
};

QORVEL_TEST_MAIN(CoroutinesTest)
#include "tst_coroutines.moc"
