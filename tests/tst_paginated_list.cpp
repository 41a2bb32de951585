/*
 * Drives a PaginatedListView inside a shown scroll area and checks which pages it asks for, and
 * when. Owner stands in for the screen and its controller: the list calls its load() coroutine,
 * which notes the page number in asked, adds rows and reports the new offset back through
 * setPaging(). The tests scroll, resize or refresh, let queued work run with settle(), then
 * compare asked with the pages expected. Owner's flags, set before the load they are to affect,
 * make that load wait, fail or throw.
 */
#include "test_env.h"

#include "common/basewidget/link_button_widget.h"
#include "common/basewidget/paginated_list_view.h"
#include "common/basewidget/paging_footer.h"
#include "localization/app_localization.h"
#include "localization/app_localizations_delegate.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

// A fixed height makes the content's height predictable: ten rows are 500 pixels, too tall for a
// window of 300 and too short for one of 600, and that decides whether a list can be scrolled.
constexpr int kRowHeight = 50;

// The owner of a paged list, as a list screen and its controller are: it keeps the
// items and the page it loaded last, and redraws the list after each page.
class Owner : public QObject
{
    Q_OBJECT
public:
    // Page 1 counts as loaded from the start: its rows are put in here without going through
    // load(), so asked begins empty. With reportOffset false the list is given no offset and has
    // to count its pages itself.
    Owner(std::optional<int> total, int pageSize, int firstPageItems, QSize window, bool reportOffset = true)
        : m_total(total), m_pageSize(pageSize), m_reportOffset(reportOffset)
    {
        scrollArea.setWidgetResizable(true);
        scrollArea.resize(window);
        auto *items = new QWidget;
        m_column = new QVBoxLayout(items);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
        appendItems(firstPageItems);
        list = new PaginatedListView({.scrollController = &scrollArea,
                                      .onPaginate = [this](std::optional<int> page) { return load(page); },
                                      .totalItems = total,
                                      .offset = reportOffset ? std::optional<int>(1) : std::nullopt,
                                      .limit = pageSize,
                                      .itemView = items});
        // The scroll area takes ownership of the list here, so the list dies with it and nothing
        // else has to delete it.
        scrollArea.setWidget(list);
        scrollArea.show();
    }

    // Runs straight through to its first wait, so without holdPages the whole load is done before
    // the call returns to the list.
    QCoro::Task<void> load(std::optional<int> page)
    {
        // While the load waits, the owner or the list may be destroyed. The guarded pointer lives
        // in the coroutine, not in the owner, so it can be tested before a member is touched
        // again.
        QPointer<Owner> self(this);
        // Noted before the load can wait, fail or throw, so asked counts requests, not pages that
        // arrived.
        asked.append(page.value_or(1));
        if (holdPages) {
            co_await qCoro(this, &Owner::release);
            if (!self || !list)
                co_return;
        }
        // Thrown inside a coroutine, the exception is kept in the returned task and reaches the
        // list when it awaits that task.
        if (throwPages)
            throw std::runtime_error("loader broke");
        // removeOne() takes the page out as it finds it: with failOnce = {2} the first load of
        // page 2 fails and the second one goes through.
        if (failPages || failOnce.removeOne(page.value_or(1))) {
            // A failed load still redraws the owner with the page it had.
            list->setPaging(m_total, m_reportOffset ? std::optional<int>(m_loaded) : std::nullopt);
            co_return;
        }
        // Rows stop at the total: with 25 items in pages of 20, page 2 adds the 5 left and page 3
        // adds none. Without a total nothing is added.
        const int remaining = m_total.value_or(0) - m_items;
        appendItems(qMin(m_pageSize, qMax(0, remaining)));
        m_loaded = page.value_or(1);
        if (m_reportOffset)
            list->setPaging(m_total, m_loaded);
    }

    // The rows' texts, in order: the items of every page held.
    QStringList rowTexts() const
    {
        QStringList texts;
        for (int i = 0; i < m_column->count(); ++i)
            if (auto *row = qobject_cast<QLabel *>(m_column->itemAt(i)->widget()))
                texts << row->text();
        return texts;
    }

    // The count runs on across calls, so the first ten rows read 0 to 9 and the next ten 10 to 19.
    void appendItems(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto *row = new QLabel(QString::number(m_items++));
            row->setFixedHeight(kRowHeight);
            m_column->addWidget(row);
        }
    }

    // The owner reloads page 1 (a refresh).
    void refresh()
    {
        // The offset alone goes back to 1; the rows stay, and a later load goes on from the number
        // of rows already there.
        m_loaded = 1;
        list->setPaging(m_total, 1);
    }

    QScrollBar *bar() { return scrollArea.verticalScrollBar(); }
    void scrollToEnd(int shortBy = 0)
    {
        // Rows just added count in the scroll bar's maximum once the layout has run; without this
        // the end would be the old one. The second pass picks up requests left behind by the
        // first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        bar()->setValue(bar()->maximum() - shortBy);
    }

    // Declared ahead of the other members, so it is destroyed after them, and its destruction
    // takes the list along.
    QScrollArea scrollArea;
    // Turns null when the list is deleted, which load() checks after its wait.
    QPointer<PaginatedListView> list;
    QList<int> asked;
    // Makes load() stop after noting its page, until release() is emitted.
    bool holdPages = false;
    bool failPages = false;
    // Pages whose first load fails.
    QList<int> failOnce;
    bool throwPages = false;

Q_SIGNALS:
    void release();

private:
    std::optional<int> m_total;
    int m_pageSize;
    bool m_reportOffset;
    // Both the number of rows made so far and the text of the next one.
    int m_items = 0;
    int m_loaded = 1;
    QVBoxLayout *m_column = nullptr;
};

// Lets queued work (the list's checks, the owner's redraws) run.
void settle()
{
    // Queued work may post a layout request, and handling that may queue more work, so several
    // rounds are run. The fixed number keeps this from hanging if something goes on posting.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

} // namespace

// Page 1 is never requested here, so no expected value of asked holds a 1, while the list's own
// requestedPages() does include it.
class TestPaginatedList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scrolledToTheEnd_data()
    {
        QTest::addColumn<int>("total"); // -1: none
        QTest::addColumn<int>("pageSize");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("shortBy");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("no total") << -1 << 10 << true << 0 << QList<int>{};
        QTest::newRow("total 0") << 0 << 10 << true << 0 << QList<int>{};
        QTest::newRow("total 10") << 10 << 10 << true << 0 << QList<int>{};
        QTest::newRow("total 11") << 11 << 10 << true << 0 << QList<int>{2};
        // Pages are counted in tens, not by pageSize: (25 + 9) / 10 gives 3. Page 3 is therefore
        // asked for although page 2 already brought the last 5 rows.
        QTest::newRow("total 25, pages of 20") << 25 << 20 << true << 0 << QList<int>{2, 3};
        // A second page exists here, yet stopping one pixel above the end must not ask for it.
        QTest::newRow("one pixel short") << 11 << 10 << true << 1 << QList<int>{};
        QTest::newRow("paging off") << 40 << 10 << false << 0 << QList<int>{};
        QTest::newRow("total 40") << 40 << 10 << true << 0 << QList<int>{2, 3, 4};
    }

    void scrolledToTheEnd()
    {
        QFETCH(int, total);
        QFETCH(int, pageSize);
        QFETCH(bool, enabled);
        QFETCH(int, shortBy);
        QFETCH(QList<int>, expected);
        const std::optional<int> totalItems = total < 0 ? std::nullopt : std::optional<int>(total);
        // At least ten rows, even for no total or a total of 0: 500 pixels in a window of 300
        // leave something to scroll, so a case that expects no request still reaches the end.
        Owner owner(totalItems, pageSize, qMin(pageSize, qMax(total, 10)), QSize(300, 300));
        owner.list->setEnabledPagination(enabled);
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        // Every visit to the end, repeated: each page is asked for once.
        for (int visit = 0; visit < 6; ++visit) {
            owner.scrollToEnd(shortBy);
            settle();
            // The scroll bar signals a change of value and nothing when the value stays, so the
            // next visit has to start away from the end.
            owner.bar()->setValue(0);
            settle();
        }
        QCOMPARE(owner.asked, expected);
        if (totalItems)
            QCOMPARE(owner.list->pageCount(), (total + 9) / 10);
        else
            QVERIFY(!owner.list->isFooterShown());
    }

    void oneRequestAtATime()
    {
        Owner owner(30, 10, 10, QSize(300, 300));
        owner.holdPages = true;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        owner.scrollToEnd();
        // Compared before settle(): the request goes out during the scroll itself.
        QCOMPARE(owner.asked, QList<int>{2});
        QVERIFY(owner.list->isLoading());
        // Back and to the end again while page 2 loads: nothing more.
        owner.bar()->setValue(0);
        owner.scrollToEnd();
        // A short move of 5 pixels off the end and back must not count as a new visit either while
        // the page loads.
        owner.bar()->setValue(owner.bar()->maximum() - 5);
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, QList<int>{2});
        // A page before the last shows the spinner while it loads.
        QVERIFY(owner.list->isSpinnerShown());
        Q_EMIT owner.release();
        settle();
        QVERIFY(!owner.list->isLoading());
        QVERIFY(!owner.list->isSpinnerShown());
        QCOMPARE(owner.list->requestedPages(), (QList<int>{1, 2}));

        // The last page loads without a spinner.
        owner.scrollToEnd();
        // 30 items make three pages, so this is the last one, and the checks below expect neither
        // spinner nor footer.
        QCOMPARE(owner.asked, (QList<int>{2, 3}));
        QVERIFY(owner.list->isLoading());
        QVERIFY(!owner.list->isSpinnerShown());
        QVERIFY(!owner.list->isFooterShown());
        Q_EMIT owner.release();
        settle();
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, (QList<int>{2, 3}));
    }

    void ownerOffsetOneAsksForPageTwoAgain()
    {
        Owner owner(30, 10, 10, QSize(300, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, QList<int>{2});
        QCOMPARE(owner.list->requestedPages(), (QList<int>{1, 2}));
        // Leaves the end before the refresh, so that the second request for page 2 comes from the
        // scroll below.
        owner.bar()->setValue(0);
        owner.refresh();
        QCOMPARE(owner.list->currentOffset(), std::optional<int>(1));
        // Reporting offset 1 makes the list forget that page 2 was requested; otherwise the next
        // visit to the end would ask for nothing.
        QCOMPARE(owner.list->requestedPages(), QList<int>{1});
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, (QList<int>{2, 2}));
    }

    void ownCountWithoutOwnerOffset()
    {
        Owner owner(30, 10, 10, QSize(300, 300), /*reportOffset=*/false);
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        for (int visit = 0; visit < 4; ++visit) {
            owner.scrollToEnd();
            settle();
        }
        // Four visits but two requests: 30 items are three pages and the first was there from the
        // start.
        QCOMPARE(owner.asked, (QList<int>{2, 3}));
    }

    void shortPageInATallWindowPagesByItself()
    {
        // Five rows of 50 in a window 600 high: nothing can be scrolled, yet page 2 is
        // asked for; page 2 fills the window, so page 3 waits for the user.
        Owner owner(40, 10, 10, QSize(300, 600));
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        QTRY_COMPARE(owner.asked, QList<int>{2});
        settle();
        // Page 2 brings the content to 20 rows, 1000 pixels against a height of 600, so the bar
        // now has a range.
        QVERIFY(owner.bar()->maximum() > 0);
        QCOMPARE(owner.asked, QList<int>{2});
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, (QList<int>{2, 3}));
    }

    void growingWindowPagesByItself()
    {
        Owner owner(40, 10, 10, QSize(300, 300));
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        QVERIFY(owner.asked.isEmpty());
        owner.scrollArea.resize(300, 1200);
        // Ten rows are 500 pixels and twenty are 1000, both under 1200, so two pages follow by
        // themselves; at 1500 the window is full and page 4 is left alone.
        QTRY_COMPARE(owner.asked, (QList<int>{2, 3}));
        settle();
        QCOMPARE(owner.asked, (QList<int>{2, 3}));
    }

    void failedPageInAShortWindowIsNotAskedForAgainAndAgain()
    {
        Owner owner(40, 10, 10, QSize(300, 600));
        owner.failPages = true;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        QTRY_COMPARE(owner.asked, QList<int>{2});
        for (int i = 0; i < 5; ++i)
            settle();
        // Still taller than the 500 pixels of rows, so the resize gives the list another occasion
        // to fill the window, and it must not take it.
        owner.scrollArea.resize(300, 620);
        settle();
        QCOMPARE(owner.asked, QList<int>{2});
        QVERIFY(!owner.list->isLoading());
        // A refresh may try again.
        owner.failPages = false;
        owner.refresh();
        settle();
        // The failed load had already reported offset 1, so another 1 is no change. Going to 2 and
        // back makes it one, and it all has to end in a single further request for page 2.
        owner.list->setPaging(40, 2);
        owner.refresh();
        QTRY_COMPARE(owner.asked, (QList<int>{2, 2}));
    }

    // A page whose load fails is asked again, never skipped: the retry row stands under
    // the items, and the next scroll to the end (or the row) asks that page again. The
    // list ends with every page once, in order.
    void failedPageIsAskedAgainNeverSkipped_data()
    {
        QTest::addColumn<bool>("byRetryRow");
        QTest::newRow("next scroll") << false;
        QTest::newRow("retry row") << true;
    }

    void failedPageIsAskedAgainNeverSkipped()
    {
        QFETCH(bool, byRetryRow);
        Owner owner(40, 10, 10, QSize(300, 300));
        owner.failOnce = {2};
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, QList<int>{2});
        QVERIFY(!owner.list->isLoading());
        QCOMPARE(owner.list->failedPage(), std::optional<int>(2));
        QVERIFY(owner.list->isRetryShown());
        QVERIFY(owner.list->footer()->retryButton()->isVisibleTo(owner.list));
        // The failed page is dropped from the requested ones, which is what lets it be asked for
        // again.
        QCOMPARE(owner.list->requestedPages(), QList<int>{1});
        // Nothing by itself: the page waits for the user.
        settle();
        QCOMPARE(owner.asked, QList<int>{2});

        if (byRetryRow)
            owner.list->footer()->retryButton()->click();
        else
            owner.scrollToEnd();
        settle();
        QCOMPARE(owner.asked, (QList<int>{2, 2}));
        QVERIFY(!owner.list->isRetryShown());
        for (int visit = 0; visit < 4; ++visit) {
            owner.scrollToEnd();
            settle();
        }
        QCOMPARE(owner.asked, (QList<int>{2, 2, 3, 4}));
        // Ten rows from the start and ten from each of pages 2, 3 and 4 make 40; the failed load
        // added none, so a page left out would show as missing rows.
        QStringList expected;
        for (int i = 0; i < 40; ++i)
            expected << QString::number(i);
        QCOMPARE(owner.rowTexts(), expected);
        QVERIFY(!owner.list->isRetryShown());
    }

    // The retry row says what happened and offers to try again, in the page's language.
    void retryRowTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("retry");
        QTest::newRow("en") << "en" << "Couldn't load more." << "Retry";
        QTest::newRow("ar") << "ar" << QStringLiteral("تعذّر تحميل المزيد.") << QStringLiteral("إعادة المحاولة");
    }

    void retryRowTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QFETCH(QString, retry);
        // The current language is shared by the whole program, so it is kept here and put back
        // after the last check.
        const auto previous = AppLocalization::current();
        AppLocalization::setCurrent(AppLocalizationsDelegate::load(AppLocale{language, language == QLatin1String("ar") ? QStringLiteral("IQ") : QStringLiteral("US")}));
        Owner owner(40, 10, 10, QSize(300, 300));
        owner.failOnce = {2};
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        owner.scrollToEnd();
        settle();
        QVERIFY(owner.list->isRetryShown());
        QCOMPARE(owner.list->footer()->retryButton()->text(), retry);
        // Looked up by object name, so renaming the label in the footer breaks this test.
        auto *shown = owner.list->footer()->findChild<QLabel *>(QStringLiteral("pagingFailedMessage"));
        QVERIFY(shown);
        QCOMPARE(shown->text(), message);
        AppLocalization::setCurrent(previous);
    }

    void aThrowingLoaderStillEndsItsPage()
    {
        Owner owner(40, 10, 10, QSize(300, 300));
        owner.throwPages = true;
        QVERIFY(QTest::qWaitForWindowExposed(&owner.scrollArea));
        settle();
        // Has to be set up before the scroll that causes the warning; the test also fails if the
        // warning doesn't come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Page load")));
        owner.scrollToEnd();
        QTRY_VERIFY(!owner.list->isLoading());
        QVERIFY(!owner.list->isSpinnerShown());
        QCOMPARE(owner.asked, QList<int>{2});
    }

    // The scroll area goes and takes the list in it along: the list lets go of the
    // viewport without asking the half-gone scroll area for it.
    void theScrollAreaTakesTheListAlong()
    {
        auto owner = std::make_unique<Owner>(40, 10, 10, QSize(200, 300));
        settle();
        // A copy outside the owner, since the owner's own pointer is gone after reset().
        QPointer<PaginatedListView> list = owner->list;
        QVERIFY(list);
        owner.reset();
        QVERIFY(!list);
    }

    void listGoneWhileAPageLoads()
    {
        auto owner = std::make_unique<Owner>(30, 10, 10, QSize(300, 300));
        owner->holdPages = true;
        QVERIFY(QTest::qWaitForWindowExposed(&owner->scrollArea));
        settle();
        owner->scrollToEnd();
        QVERIFY(owner->list->isLoading());
        // The scroll area and the owner live on; the waiting load finds its list pointer null and
        // returns before adding rows.
        delete owner->list;
        // The loader finishes after the list is gone: nothing to redraw, no crash.
        Q_EMIT owner->release();
        settle();
        QCOMPARE(owner->asked, QList<int>{2});
    }
};

QORVEL_TEST_MAIN(TestPaginatedList)
#include "tst_paginated_list.moc"
