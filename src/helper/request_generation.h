#pragma once
#include <QtGlobal>

// Latest started wins. A load that a newer one can overtake (another tab, another
// shop, another search) takes a ticket when it starts; when its answer comes, it
// changes what is shown only while its ticket is still current. Loads that add to
// what the newest one showed (further pages) take current() instead of starting anew,
// so a newer start still outdates them.
//
//     const quint64 ticket = m_listGeneration.start();
//     ApiResponse response = co_await ...;
//     if (m_listGeneration.isCurrent(ticket))
//         adopt(...);
class RequestGeneration
{
public:
    quint64 start() { return ++m_current; }
    quint64 current() const { return m_current; }
    bool isCurrent(quint64 ticket) const { return ticket == m_current; }

private:
    quint64 m_current = 0;
};

// Newest answer wins. Loads of one list that may each be adopted (a load, then a quiet
// reload after a change) take a number when they start; an answer is adopted unless one
// from a load started later has been adopted already, so a slow older answer never
// undoes what a newer one showed.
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
    quint64 start() { return ++m_started; }
    bool isOutdated(quint64 ticket) const { return ticket < m_adopted; }
    void adopted(quint64 ticket) { m_adopted = qMax(m_adopted, ticket); }
    // Every load under way is outdated (what it would show belongs to the past).
    void outdateAll() { m_adopted = ++m_started; }

private:
    quint64 m_started = 0;
    quint64 m_adopted = 0;
};
