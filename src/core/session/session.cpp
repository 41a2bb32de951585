#include "core/session/session.h"
#include "helper/request_generation.h"

Session::Session(std::shared_ptr<SessionStore> store, QObject *parent) : ChangeNotifier(parent), m_store(std::move(store))
{
    Q_ASSERT(m_store);
}

bool Session::clear()
{
    // Whatever is still on its way was asked for the person leaving: from here on it
    // belongs to the past (a late 401 of theirs included), before anyone forgets.
    SessionEra::advance();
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
