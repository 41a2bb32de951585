#pragma once
#include "app_context.h"
#include "common/basewidget/navigator.h"

#include <QVBoxLayout>
#include <QWidget>

// A window with a navigator, as the app root builds it, attached as the root window
// (navigatorKey) for as long as it lives.
struct TestWindow
{
    QWidget widget;
    Navigator *navigator = new Navigator(&widget);

    explicit TestWindow(QSize size = QSize(800, 700))
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(navigator);
        widget.resize(size);
        navigatorKey.attach().setNavigator(navigator);
    }
};
