#include "helper/page_cursor.h"

#include <algorithm>

QList<int> PageCursor::pages() const
{
    QList<int> pages;
    for (int page = 1; page <= m_adopted; ++page)
        pages.append(page);
    if (m_asking && *m_asking > m_adopted)
        pages.append(*m_asking);
    return pages;
}

bool PageCursor::mayAsk(int page) const
{
    if (page <= 1)
        return true;
    return !m_asking && m_adopted >= 1 && page == m_adopted + 1;
}

std::optional<PageCursor::Ticket> PageCursor::ask(int page)
{
    if (!mayAsk(page))
        return std::nullopt;
    ++m_run;
    if (page <= 1) {
        // A first page is a new list: what was held, failed or on its way belongs to the old one.
        page = 1;
        m_adopted = 0;
        m_failed.reset();
    }
    m_asking = page;
    return Ticket{page, m_run};
}

void PageCursor::adopt(const Ticket &ticket)
{
    if (!isCurrent(ticket))
        return;
    m_asking.reset();
    m_adopted = std::max(m_adopted, ticket.page);
    m_failed.reset();
}

void PageCursor::fail(const Ticket &ticket)
{
    if (!isCurrent(ticket))
        return;
    m_asking.reset();
    // A first page shown from the cache still stands when its refresh fails: nothing is missing.
    if (ticket.page > m_adopted)
        m_failed = ticket.page;
}

void PageCursor::standAt(int page)
{
    page = std::max(0, page);
    if (page != m_adopted)
        m_failed.reset();
    m_adopted = page;
}

void PageCursor::reset()
{
    ++m_run;
    m_adopted = 0;
    m_asking.reset();
    m_failed.reset();
}
