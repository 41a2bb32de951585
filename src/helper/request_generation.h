#pragma once
#include <QtGlobal>

// Who the answers are for. Each change of who is using the program (a sign-out, a
// sign-in, a session the backend ended) starts a new era: an answer to a request sent
// in an earlier one belongs to someone else, and changes nothing here. Requests take
// the era when they start (the transport stamps each result with it); the tickets
// below take it with every start.
namespace SessionEra {
quint64 current();
// A new era begins: every answer under way belongs to the past one.
void advance();
} // namespace SessionEra

// Latest started wins. A load that a newer one can overtake (another tab, another
// shop, another search) takes a ticket when it starts; when its answer comes, it
// changes what is shown only while its ticket is still current. Loads that add to
// what the newest one showed (further pages) take current() instead of starting anew,
// so a newer start still outdates them.
//
// A change of session outdates every ticket taken before it, as a newer start does:
// what was asked for the person who left is never shown to the next one. Loads whose
// answers are the same for anyone (the catalogue's lists) are made with
// `RequestGeneration::sameForAnyone`, so that a sign-out under their page never leaves
// it waiting for an answer that would be dropped.
//
//     const quint64 ticket = m_listGeneration.start();
//     ApiResponse response = co_await ...;
//     if (m_listGeneration.isCurrent(ticket))
//         adopt(...);
class RequestGeneration
{
public:
    enum Owner { forTheSession, sameForAnyone };

    explicit RequestGeneration(Owner owner = forTheSession) : m_followsSession(owner == forTheSession) {}

    quint64 start()
    {
        m_era = SessionEra::current();
        return ++m_current;
    }
    // The newest load's ticket; after a change of session, a new one (what the newest
    // load asked for belongs to the person who left, and what follows belongs to the
    // present).
    quint64 current() const
    {
        if (m_followsSession && m_era != SessionEra::current()) {
            m_era = SessionEra::current();
            ++m_current;
        }
        return m_current;
    }
    bool isCurrent(quint64 ticket) const
    {
        return ticket == m_current && (!m_followsSession || m_era == SessionEra::current());
    }

private:
    // Mutable: a change of session seen by current() moves the newest ticket on.
    mutable quint64 m_current = 0;
    mutable quint64 m_era = SessionEra::current();
    bool m_followsSession = true;
};

// Newest answer wins. Loads of one list that may each be adopted (a load, then a quiet
// reload after a change) take a number when they start; an answer is adopted unless one
// from a load started later has been adopted already, so a slow older answer never
// undoes what a newer one showed. A change of session outdates every load started
// before it.
//
//     const quint64 ticket = m_loads.start();
//     ApiResponse response = co_await ...;
//     if (!m_loads.isOutdated(ticket)) {
//         adopt(...);
//         m_loads.adopted(ticket);
//     }
class AnswerSequence
{
public:
    using Owner = RequestGeneration::Owner;

    explicit AnswerSequence(Owner owner = RequestGeneration::forTheSession)
        : m_followsSession(owner == RequestGeneration::forTheSession)
    {
    }

    quint64 start()
    {
        // The loads of an era left behind are outdated before this one joins the new.
        if (m_followsSession && m_era != SessionEra::current()) {
            outdateAll();
            m_era = SessionEra::current();
        }
        return ++m_started;
    }
    bool isOutdated(quint64 ticket) const
    {
        return ticket < m_adopted || (m_followsSession && m_era != SessionEra::current());
    }
    void adopted(quint64 ticket) { m_adopted = qMax(m_adopted, ticket); }
    // Every load under way is outdated (what it would show belongs to the past).
    void outdateAll() { m_adopted = ++m_started; }

private:
    quint64 m_started = 0;
    quint64 m_adopted = 0;
    quint64 m_era = SessionEra::current();
    bool m_followsSession = true;
};
