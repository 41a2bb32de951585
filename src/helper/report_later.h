#pragma once
#include <QMetaObject>

// Emits `signal` of `sender` from the event loop rather than from inside the call that
// caused it, so that a listener may stop or drop the sender from its reaction; never
// once the sender's isReleased() says so, now or by the time the event loop gets there.
template<typename Sender>
void reportLater(Sender *sender, void (Sender::*signal)())
{
    if (sender->isReleased())
        return;
    QMetaObject::invokeMethod(
        sender,
        [sender, signal] {
            if (!sender->isReleased())
                emit(sender->*signal)();
        },
        Qt::QueuedConnection);
}
