#pragma once
#include "helper/change_notifier.h"

#include <QString>
#include <memory>

// Where the session is kept between runs: the login token and the guest id in the
// program's settings (the auth feature's repository keeps them).
class SessionStore
{
public:
    virtual ~SessionStore() = default;
    virtual bool hasUserToken() const = 0;
    virtual QString userToken() const = 0;
    // The stored guest id, or "1" (the guest shared by everyone without an id).
    virtual QString guestId() const = 0;
    virtual void saveGuestId(const QString &id) = 0;
    virtual bool clearGuestId() = 0;
    // The login and the guest id go (and the client's token with them); true when the
    // store could forget them.
    virtual bool clearSession() = 0;
};

// Who is using the program: a signed-in customer (a bearer token) or a guest (a
// backend-issued guest id, "1" until one is fetched), and the session's end. The
// state is the store's, read at each call, so a sign-in by any flow shows at once.
//
// `changed` is told whenever the session may look different (the account's controller
// forwards its own changes here); `ended` when end() or clear() ended it, before the
// views redraw, so that holders of one person's data forget it first. Either begins a
// new era of answers (SessionEra), as a new sign-in's token does: an answer to a request
// of the session that ended changes nothing, a 401 included.
class Session final : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit Session(std::shared_ptr<SessionStore> store, QObject *parent = nullptr);

    bool isLoggedIn() const { return m_store->hasUserToken(); }
    QString userToken() const { return m_store->userToken(); }
    QString guestId() const { return m_store->guestId(); }
    // True while a guest id of the backend's is held (not the shared "1").
    bool holdsGuestId() const { return guestId() != QLatin1String("1"); }

    void saveGuestId(const QString &id) { m_store->saveGuestId(id); }
    bool clearGuestId() { return m_store->clearGuestId(); }

    // The stored login and guest id go, `ended` is told, then `changed`. True when the
    // store forgot them.
    bool clear();
    // The session's end on a refused request: clear(), and true when there was a
    // session to end (someone signed in, or a guest id held), so that only the answer
    // that ended it tells the customer.
    bool end();

Q_SIGNALS:
    void ended();

private:
    std::shared_ptr<SessionStore> m_store;
};
