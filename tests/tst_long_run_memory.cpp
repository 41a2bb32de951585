// What a long run must give back: large blocks freed after the start-up return to the
// system, and the toasts of a backend that fails on every refresh do not pile up.
#include "common/basewidget/toast_host.h"
#include "helper/startup_memory.h"

#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <thread>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#define QORVEL_GLIBC_MALLOC 1
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QORVEL_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORVEL_OWN_ALLOCATOR 1
#endif
#endif

namespace {

#ifdef QORVEL_GLIBC_MALLOC
// Bytes in mappings of their own (blocks glibc did not take from a heap).
qint64 mappedBytes() { return qint64(mallinfo2().hblkhd); }
// Called through these, the blocks are really taken and freed (a compiler may drop a
// malloc and free pair whose block nobody reads).
void *(*volatile allocate)(std::size_t) = &std::malloc;
void (*volatile release)(void *) = &std::free;
#endif

} // namespace

class TestLongRunMemory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the program does: the start-up's heap, then back to the usual allocator.
        StartupMemory::prepare(8 * 1024 * 1024);
        StartupMemory::release();
    }

    void largeBlockGoesBackWhenFreed_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("onWorker");
        QTest::newRow("product card picture, window thread") << 300 * 1024 << false;
        QTest::newRow("banner picture, window thread") << 1700 * 1024 << false;
        QTest::newRow("banner picture, decoding thread") << 1700 * 1024 << true;
        QTest::newRow("large picture, decoding thread") << 6 * 1024 * 1024 << true;
    }

    // A picture's block is a mapping of its own, gone from the process once freed, even
    // right after a larger one was freed (glibc would otherwise raise its threshold and
    // take the next ones from a heap, where freed blocks stay with the process).
    void largeBlockGoesBackWhenFreed()
    {
#if !defined(QORVEL_GLIBC_MALLOC) || defined(QORVEL_OWN_ALLOCATOR)
        QSKIP("glibc's own allocator only");
#else
        QFETCH(int, bytes);
        QFETCH(bool, onWorker);
        qint64 before = 0;
        qint64 held = 0;
        qint64 after = 0;
        const auto run = [&] {
            // A larger block freed first, as a picture that left the cache.
            release(allocate(std::size_t(bytes) * 2));
            before = mappedBytes();
            void *block = allocate(std::size_t(bytes));
            held = mappedBytes();
            release(block);
            after = mappedBytes();
        };
        if (onWorker)
            std::thread(run).join();
        else
            run();
        QVERIFY2(held - before >= bytes, qPrintable(QStringLiteral("mapped %1 -> %2").arg(before).arg(held)));
        QCOMPARE(after, before);
#endif
    }

    void toastsDoNotPileUp_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("showing");
        QTest::addColumn<int>("waiting");
        QStringList same;
        for (int i = 0; i < 40; ++i)
            same << QStringLiteral("Internal server error");
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << QStringLiteral("Error %1").arg(i);
        QStringList alternating;
        for (int i = 0; i < 40; ++i)
            alternating << (i % 2 ? QStringLiteral("Timed out") : QStringLiteral("Not found"));
        QTest::newRow("one failure again and again") << same << QStringLiteral("Internal server error") << 0;
        QTest::newRow("many failures") << many << QStringLiteral("Error 0") << int(ToastHost::maxWaiting);
        QTest::newRow("two failures by turns") << alternating << QStringLiteral("Not found") << 1;
    }

    void toastsDoNotPileUp()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, showing);
        QFETCH(int, waiting);
        QWidget window;
        window.resize(800, 600);
        ToastHost host(&window);
        window.show();
        for (const QString &message : messages)
            host.enqueue(message, true);
        QCOMPARE(host.currentMessage(), showing);
        QCOMPARE(host.pendingCount(), waiting);
    }

    // The newest failures are the ones that wait.
    void newestToastsWait()
    {
        QWidget window;
        ToastHost host(&window);
        for (int i = 0; i < 10; ++i)
            host.enqueue(QStringLiteral("Error %1").arg(i), true);
        QStringList shown;
        while (host.isShowing()) {
            shown << host.currentMessage();
            host.dismissCurrent();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("Error 0"), QStringLiteral("Error 6"), QStringLiteral("Error 7"),
                                     QStringLiteral("Error 8"), QStringLiteral("Error 9")}));
    }
};

QTEST_MAIN(TestLongRunMemory)
#include "tst_long_run_memory.moc"
