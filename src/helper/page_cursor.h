#pragma once
#include <QList>
#include <QtGlobal>
#include <optional>

// Where a paged list stands, and the one rule every paged list keeps:
// - the list moves on only when a page is adopted;
// - a page that fails (no answer, an error, a body that does not read) stays the next
//   page, and is asked again by the next scroll to the end or a retry: never skipped;
// - while a page is on its way no further page is asked, so two scrolls during a load
//   send one request.
// Page 1 starts the list anew at any time (a reload, another tab, shop or search): it
// outdates the page on its way, whose answer then moves nothing here.
//
//     const std::optional<PageCursor::Ticket> ticket = m_pages.ask(page);
//     if (!ticket)
//         co_return;                  // held already, on its way, or not the next page
//     ApiResponse response = co_await ...;
//     if (read and shown)
//         m_pages.adopt(*ticket);
//     else
//         m_pages.fail(*ticket);      // every other way out fails it
//
// PaginatedListView keeps one for the lists it pages; a controller that pages by itself
// (the home's product lists) keeps one per list.
class PageCursor
{
public:
    struct Ticket
    {
        int page = 0;
        quint64 run = 0;
    };

    // The page adopted last (0: none yet) and the one to ask next.
    int adopted() const { return m_adopted; }
    int next() const { return m_adopted + 1; }
    // The page on its way, if one is.
    std::optional<int> asking() const { return m_asking; }
    bool isAsking() const { return m_asking.has_value(); }
    // The page the list shows or is getting: the one on its way, else the one adopted.
    int position() const { return m_asking.value_or(m_adopted); }
    // The next page, when its last request failed: a retry asks it again.
    std::optional<int> failed() const
    {
        return m_failed && *m_failed == next() ? m_failed : std::nullopt;
    }
    // The pages the list holds and the one on its way, in order.
    QList<int> pages() const;

    // Whether `page` would be asked now: page 1 always; a further page when it is the
    // next one after a page held and nothing is on its way.
    bool mayAsk(int page) const;
    // Starts a request for `page` when mayAsk(page); none otherwise.
    std::optional<Ticket> ask(int page);
    // Whether the ticket's answer still belongs to the list (no page 1 or reset since).
    bool isCurrent(const Ticket &ticket) const { return ticket.run == m_run && m_asking == ticket.page; }
    // The ticket's page was adopted: the list stands at it. An outdated ticket moves nothing.
    void adopt(const Ticket &ticket);
    // The ticket's page was not had: the list stays where it stood and that page is
    // the next one asked. An outdated ticket moves nothing.
    void fail(const Ticket &ticket);

    // The list's owner says where it stands (a first page shown from its cache row, a
    // redraw with the page it holds): the count follows, up or down; the page on its
    // way stays on its way. A move forgets a failure.
    void standAt(int page);
    // Nothing held and nothing on its way (the list was dropped); answers still under
    // way move nothing.
    void reset();

private:
    int m_adopted = 0;
    std::optional<int> m_asking;
    std::optional<int> m_failed;
    quint64 m_run = 0;
};
