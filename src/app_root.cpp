#include "app_root.h"
#include "common/basewidget/navigator.h"
#include <QVBoxLayout>

AppBootstrap::AppBootstrap(QWidget *parent) : QWidget(parent), m_navigator(new Navigator(this))
{
    setWindowTitle(QStringLiteral("Qorvel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    resize(1280, 800);
}
