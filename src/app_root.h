#pragma once
#include <QWidget>

class Navigator;

// The root window: the launch poster while the registry fills, then the app root.
class AppBootstrap : public QWidget
{
    Q_OBJECT
public:
    explicit AppBootstrap(QWidget *parent = nullptr);
    Navigator *navigator() const { return m_navigator; }

private:
    Navigator *m_navigator;
};
