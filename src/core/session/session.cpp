#include "core/session/session.h"

Session::Session(std::shared_ptr<SessionStore> store, QObject *parent) : ChangeNotifier(parent), m_store(std::move(store))
{
    Q_ASSERT(m_store);
}

bool Session::clear()
{
    const bool cleared = m_store->clearSession();
    Q_EMIT ended();
    notifyListeners();
    return cleared;
}

bool Session::end()
{
    // Whether there was one to end is read before it goes.
    const bool held = isLoggedIn() || holdsGuestId();
    clear();
    return held;
}

#include "moc_session.cpp"
