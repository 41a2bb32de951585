#pragma once
#include <QApplication>
// QTest compares through overloads that name qfloat16; comparing records that convert
// implicitly (JSON values) needs the type complete.
#include <QFloat16>
#include <QTest>
#include <QSignalSpy>

// Gives the test process its own HOME and XDG folders before Qt looks at them, so no
// test reads or writes the user's settings, documents or downloads.
namespace TestEnv {
void isolate();
// Deletes the temporary HOME with everything in it; the last step of a test program.
void removeHome();
QString home();
// Forgets settings, secrets and the cache file between test cases.
void wipeUserData();
// The repository's folder, and the fake backend's fixtures in it.
QString sourceDir();
QString fixturesDir();
// A file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
} // namespace TestEnv

#define QORVEL_TEST_MAIN(TestObject) QORVEL_TEST_MAIN_AFTER(TestObject, [](int, char **) { return -1; })

// As QORVEL_TEST_MAIN, but `early(argc, argv)` runs first, and a result of 0 or more
// ends the run with that status: for a test executable that doubles as a helper
// process its tests start.
#define QORVEL_TEST_MAIN_AFTER(TestObject, early)                                     \
    int main(int argc, char *argv[])                                                  \
    {                                                                                 \
        if (const int earlyStatus = (early)(argc, argv); earlyStatus >= 0)             \
            return earlyStatus;                                                       \
        TestEnv::isolate();                                                           \
        QApplication app(argc, argv);                                                 \
        QApplication::setApplicationName(QStringLiteral("Qorvel"));                   \
        QApplication::setOrganizationName(QStringLiteral("Qorvel"));                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                      \
        int status = 0;                                                               \
        {                                                                             \
            TestObject tc;                                                            \
            status = QTest::qExec(&tc, argc, argv);                                   \
        }                                                                             \
        TestEnv::removeHome();                                                        \
        return status;                                                                \
    }
