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
