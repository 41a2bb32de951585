#pragma once
// For suites that open the payment window (the web engine runs in them).
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <unistd.h>

// Run before the application object (QORVEL_TEST_MAIN_AFTER): the web engine shares the
// application's graphics contexts, said before it exists; as root the engine starts only
// without its sandbox, which a test may ask for and the program never does.
inline int prepareEngine(int, char **)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return -1;
}

// The payment window shown now, if any.
inline QWidget *paymentWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("paymentWindow") && widget->isVisible())
            return widget;
    return nullptr;
}
