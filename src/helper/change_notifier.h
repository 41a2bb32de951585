#pragma once
#include <QObject>

// Base of every controller: one change signal that views redraw on.
class ChangeNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    void notifyListeners() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};
