/*
 * Drives a Navigator inside a real, shown window and checks its page stack, the overlays above the
 * pages, back handling, toasts and snack bars, and routes opened by name. Each test starts with
 * one home page, so depth() is 1 and a single push makes it 2. What the navigator removes is
 * deleted through posted events, so tests hold widgets in QPointer and call flushDeletes() before
 * asking whether they are gone. Back is offered to the top overlay first, then to the page's
 * BackHandler, and only then pops. The route table and navigatorKey outlive a test, so whoever
 * changes them puts them back.
 */
#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/unknown_route_page.h"
#include "common/basewidget/root_navigation.h"
#include "common/basewidget/start_routes.h"
#include "common/basewidget/toast_host.h"
#include "localization/app_localization.h"
#include "localization/language_constrants.h"

#include "test_env.h"
#include "untyped_object.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A page that can refuse to go: handleBack() returning true means it dealt with the back itself
// and stays, false lets the navigator pop it. The counter shows whether it was asked at all, which
// tells a back used up by an overlay from one the page refused.
class GuardedPage final : public QWidget, public BackHandler
{
public:
    bool consume = true;
    int asked = 0;
    bool handleBack() override
    {
        ++asked;
        return consume;
    }
};

// The widget has no parent, so it belongs to nobody until it is pushed. The object name lets route
// tests recognise which page was built.
QWidget *page(const QString &name)
{
    auto *widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

QWidget *sheetContent()
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->addWidget(new QLabel(QStringLiteral("sheet"), widget));
    // Gives the sheet a real height whatever the label's font needs, so there is something to
    // slide in and to drag.
    widget->setMinimumHeight(200);
    return widget;
}

// Tests run without returning to the event loop, so a deleteLater() would stay pending. Asking for
// this event type by name carries out the waiting deletions at once; nullptr means for every
// object.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

enum class BackKey { escape, altLeft, mouseBack };

// The target is the widget that receives the input, not the one expected to react. Tests press on
// a page below an open sheet to show that the navigator catches the input wherever in its window
// it lands.
void pressBack(QWidget *target, BackKey key)
{
    switch (key) {
    case BackKey::escape: QTest::keyClick(target, Qt::Key_Escape); break;
    case BackKey::altLeft: QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier); break;
    case BackKey::mouseBack: QTest::mouseClick(target, Qt::BackButton); break;
    }
}

} // namespace

// The macro specialises a Qt template and must stand at global scope, which is why the anonymous
// namespace closes before it and opens again below. It lets BackKey travel through the data
// columns and QFETCH.
Q_DECLARE_METATYPE(BackKey)

using namespace std::chrono_literals;

namespace {

// The arguments of the test's own route.
struct NoteArgs
{
    // Empty by default, which is what the page shows when the route is opened without arguments.
    QString text;
};

// A route table with a few test screens, put back as it was afterwards.
struct TestRoutes
{
    TestRoutes()
    {
        // The builder takes its arguments by type. It puts the text on a label, so a test can read
        // back what was passed.
        routeTable().add<NoteArgs>(QStringLiteral("NoteScreen"), [](const NoteArgs &args) {
            auto *label = new QLabel(args.text);
            label->setObjectName(QStringLiteral("note"));
            return label;
        });
        routeTable().add(QStringLiteral("PlainScreen"), [] { return page(QStringLiteral("plain")); });
        // The transition is stored with the route, so a caller of pushNamed() does not name it.
        routeTable().add(QStringLiteral("ProductRoute"), [] { return page(QStringLiteral("product")); }, Transition::product);
    }
    // Being a destructor, this also runs when a failed check returns early from a test. The names
    // must match those added in the constructor, since one left out would stay in the table for
    // later tests.
    ~TestRoutes()
    {
        for (const char *route : {"NoteScreen", "PlainScreen", "ProductRoute"})
            routeTable().remove(QString::fromLatin1(route));
    }
};

} // namespace

class NavigatorTest : public QObject
{
    Q_OBJECT

private:
    // Owns the navigator as its child, and with it the pages and overlays on show; deleting the
    // window ends them all.
    QWidget *m_window = nullptr;
    Navigator *m_navigator = nullptr;

    // Looks at direct children only, so a widget of the same name deeper inside a page is not
    // picked up. Returns null when no barrier is visible, which tests also use to show that an
    // overlay has gone completely.
    QWidget *visibleBarrier() const
    {
        QWidget *found = nullptr;
        for (QWidget *w : m_navigator->findChildren<QWidget *>(QStringLiteral("overlayBarrier"),
                                                                Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                found = w; // the last one is the top one
        return found;
    }

    void clickBarrier()
    {
        // The click lands near the top left corner, away from a sheet resting on the bottom edge.
        // A failed QVERIFY here marks the test as failed but returns only from this helper.
        QWidget *barrier = visibleBarrier();
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(4, 4));
    }

private Q_SLOTS:
    void init()
    {
        m_window = new QWidget;
        auto *layout = new QVBoxLayout(m_window);
        // Without margins the navigator is exactly as large as the window, which the width and
        // bottom edge checks rely on.
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new Navigator(m_window);
        layout->addWidget(m_navigator);
        m_window->resize(900, 700);
        m_window->show();
        // A child counts as visible only when its window is shown too, so the visibility checks
        // need the window up before the first page is pushed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_navigator->push(page(QStringLiteral("home")), QStringLiteral("DashBoardScreen"));
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
        // Carries out deletions still pending after the window has gone, so that none is left over
        // for the next test.
        flushDeletes();
    }

    // Pages ---------------------------------------------------------------------------

    void pushShowsThePageOnTop()
    {
        QWidget *details = page(QStringLiteral("details"));
        m_navigator->push(details, QStringLiteral("MaintenanceScreen"));
        QCOMPARE(m_navigator->topPage(), details);
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("MaintenanceScreen"));
        QCOMPARE(m_navigator->depth(), 2);
        QVERIFY(details->isVisible());
        QVERIFY(m_navigator->canPop());
    }

    void pushIgnoresNoPageAndAPageAlreadyShown()
    {
        QWidget *top = m_navigator->topPage();
        // A null page, or one already on the stack, must change nothing. This matters most for
        // pushAndRemoveUntil(), which would otherwise clear the stack and have nothing to put
        // there.
        m_navigator->push(nullptr);
        m_navigator->push(top);
        m_navigator->pushReplacement(nullptr);
        m_navigator->pushAndRemoveUntil(nullptr);
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->topPage(), top);
    }

    void popDeletesTheTopPageAndKeepsTheLast()
    {
        QPointer<QWidget> first = m_navigator->topPage();
        // The QPointer turns null when the widget is destroyed, so it can be tested safely after
        // the deletion.
        QPointer<QWidget> second = page(QStringLiteral("second"));
        m_navigator->push(second);
        QVERIFY(m_navigator->pop());
        flushDeletes();
        QVERIFY(!second);
        QCOMPARE(m_navigator->topPage(), first.data());
        QVERIFY(!m_navigator->canPop());
        // On the last page pop() returns false and deletes nothing; the flush that follows would
        // expose a deletion merely scheduled.
        QVERIFY(!m_navigator->pop());
        flushDeletes();
        QVERIFY(first);
    }

    void pushReplacementDeletesTheReplacedPage()
    {
        QPointer<QWidget> home = m_navigator->topPage();
        QPointer<QWidget> splash = page(QStringLiteral("splash"));
        QPointer<QWidget> maintenance = page(QStringLiteral("maintenance"));
        m_navigator->push(splash);
        m_navigator->pushReplacement(maintenance, QStringLiteral("MaintenanceScreen"));
        flushDeletes();
        QVERIFY(!splash);
        QVERIFY(home);
        // Only the top page is replaced: home, splash becomes home, maintenance, and the depth
        // stays 2.
        QCOMPARE(m_navigator->pages(), (QList<QWidget *>{home.data(), maintenance.data()}));
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("MaintenanceScreen"));
    }

    void pushAndRemoveUntilDeletesEverythingBelow()
    {
        QPointer<QWidget> home = m_navigator->topPage();
        QPointer<QWidget> list = page(QStringLiteral("list"));
        QPointer<QWidget> details = page(QStringLiteral("details"));
        QPointer<QWidget> sheet = sheetContent();
        m_navigator->push(list);
        m_navigator->push(details);
        // The sheet is opened over details. It must go along with the pages, or its barrier would
        // be left lying over the login page.
        m_navigator->showBottomSheet(sheet);
        QPointer<QWidget> login = page(QStringLiteral("login"));
        m_navigator->pushAndRemoveUntil(login, QStringLiteral("LoginScreen"));
        flushDeletes();
        QVERIFY(!home);
        QVERIFY(!list);
        QVERIFY(!details);
        QVERIFY(!sheet);
        QCOMPARE(m_navigator->pages(), QList<QWidget *>{login.data()});
        QVERIFY(!m_navigator->hasOverlay());
        QVERIFY(!m_navigator->canPop());
    }

    void aPageDeletedFromOutsideLeavesTheStack()
    {
        QWidget *home = m_navigator->topPage();
        QWidget *details = page(QStringLiteral("details"));
        m_navigator->push(details);
        // A plain delete is immediate, so no flush is needed. The navigator has to notice the loss
        // by itself, drop the entry and show the page below again.
        delete details;
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->topPage(), home);
        QVERIFY(home->isVisible());
    }

    void aPageCanRemoveItselfFromItsOwnButton()
    {
        auto *details = page(QStringLiteral("details"));
        auto *close = new QPushButton(QStringLiteral("close"), details);
        // The pop comes from inside the clicked signal of a button on that very page. The page
        // must therefore outlive the signal, and its deletion waits for the flush below.
        connect(close, &QPushButton::clicked, m_navigator, [this] { m_navigator->pop(); });
        m_navigator->push(details);
        QPointer<QWidget> guard = details;
        QTest::mouseClick(close, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!guard);
        QCOMPARE(m_navigator->depth(), 1);
    }

    void theProductRouteShowsAtOnceAndSettlesLater()
    {
        m_navigator->setProductTransitionDuration(std::chrono::milliseconds(5));
        // The spy is set up before the push so that the end of so short a transition is not
        // missed.
        QSignalSpy settled(m_navigator, &Navigator::transitionFinished);
        QWidget *details = page(QStringLiteral("details"));
        m_navigator->push(details, QStringLiteral("ProductDetails"), Transition::product);
        QCOMPARE(m_navigator->topPage(), details);
        QVERIFY(details->isVisible());
        // The page is already on top and visible while the transition runs. A caller need not wait
        // for transitionFinished before using it.
        QVERIFY(m_navigator->isTransitioning());
        QVERIFY(settled.wait(2000));
        QVERIFY(!m_navigator->isTransitioning());
    }

    // Back ----------------------------------------------------------------------------

    void back_data()
    {
        QTest::addColumn<BackKey>("key");
        QTest::newRow("Esc") << BackKey::escape;
        QTest::newRow("Alt+Left") << BackKey::altLeft;
        QTest::newRow("mouse back button") << BackKey::mouseBack;
    }

    // Three presses on the same page. The first closes the sheet and leaves asked at 0; the second
    // asks the page, which keeps itself, so asked is 1; the third finds consume false and pops it,
    // taking the depth from 2 to 1.
    void back()
    {
        QFETCH(BackKey, key);
        auto *guarded = new GuardedPage;
        m_navigator->push(guarded);
        QPointer<QWidget> sheet = sheetContent();
        m_navigator->showBottomSheet(sheet);

        // The overlay first: the page is not asked.
        pressBack(guarded, key);
        flushDeletes();
        QVERIFY(!sheet);
        QCOMPARE(guarded->asked, 0);
        QCOMPARE(m_navigator->topPage(), guarded);

        // Then the page, which keeps itself.
        pressBack(guarded, key);
        QCOMPARE(guarded->asked, 1);
        QCOMPARE(m_navigator->topPage(), guarded);

        // A page that lets go is popped.
        guarded->consume = false;
        QPointer<QWidget> guard = guarded;
        pressBack(guarded, key);
        flushDeletes();
        QVERIFY(!guard);
        QCOMPARE(m_navigator->depth(), 1);
    }

    // A back key for an object that is not one of this window's widgets leaves the pages
    // as they are: another window's widget, or an object of a class without run-time type
    // information (some libraries build theirs so), which the filter must pass events to
    // without a call on it, sent or posted, back key or not.
    void backKeysForOthersLeaveThePages_data()
    {
        // The same three inputs as back(), so each is tried on foreign objects as well.
        back_data();
    }
    void backKeysForOthersLeaveThePages()
    {
        QFETCH(BackKey, key);
        QWidget *details = page(QStringLiteral("details"));
        m_navigator->push(details);
        QObject *foreign = newUntypedObject(m_window);
        // Qt::Window makes this a window of its own although m_window is its parent. Input on it
        // therefore is not input on the navigator's window, and it is still deleted along with
        // m_window in cleanup().
        auto *other = new QWidget(m_window, Qt::Window);
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));

        // One event is posted and delivered here and the back event is sent directly further down:
        // two ways of delivery, and the object must receive both, hence the count of 2.
        QCoreApplication::postEvent(foreign, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(foreign);
        const QPointF corner(1, 1);
        // The events are built by hand because the QTest input helpers work on widgets and
        // windows, and this receiver is neither.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent altLeft(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
        QMouseEvent mouseBack(QEvent::MouseButtonPress, corner, corner, Qt::BackButton, Qt::BackButton,
                              Qt::NoModifier);
        // The branches point to different event classes, so each is cast to QEvent to give the
        // conditional one type.
        QEvent *backEvent = key == BackKey::escape ? static_cast<QEvent *>(&escape)
                          : key == BackKey::altLeft ? static_cast<QEvent *>(&altLeft)
                                                    : static_cast<QEvent *>(&mouseBack);
        QCoreApplication::sendEvent(foreign, backEvent);
        pressBack(other, key);
        flushDeletes();
        QCOMPARE(untypedObjectEvents(foreign), 2);
        QCOMPARE(m_navigator->topPage(), details);
        QCOMPARE(m_navigator->depth(), 2);

        // The same key on this window's own widget goes back.
        pressBack(details, key);
        flushDeletes();
        QCOMPARE(m_navigator->depth(), 1);
    }

    void backOnTheLastPageDoesNothing()
    {
        QWidget *home = m_navigator->topPage();
        // False says that the back was not used, as there was neither an overlay to close nor a
        // page to leave.
        QVERIFY(!m_navigator->handleBack());
        QCOMPARE(m_navigator->topPage(), home);
    }

    // Bottom sheets -------------------------------------------------------------------

    void aSheetClosesOnABarrierClick()
    {
        QPointer<QWidget> sheet = sheetContent();
        // The result is the frame around the content, not the content. Position, height and
        // dragging belong to the frame, while closeOverlay() and topOverlay() deal in the content
        // widget.
        QWidget *frame = m_navigator->showBottomSheet(sheet);
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        QVERIFY(m_navigator->hasOverlay());
        // It slides in from below and comes to rest on the bottom edge.
        QTRY_COMPARE(frame->geometry().bottom(), m_navigator->rect().bottom());
        clickBarrier();
        flushDeletes();
        QVERIFY(!sheet);
        QVERIFY(!m_navigator->hasOverlay());
    }

    void aSheetClosesOnEsc()
    {
        QPointer<QWidget> sheet = sheetContent();
        m_navigator->showBottomSheet(sheet);
        QTest::keyClick(sheet, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!sheet);
    }

    void aSheetClosesWhenDraggedDown()
    {
        QPointer<QWidget> sheet = sheetContent();
        QWidget *frame = m_navigator->showBottomSheet(sheet);
        // The drag starts 5 pixels below the frame's top edge and covers its whole height: in a
        // frame 240 high it runs from y = 5 to y = 245.
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(frame, QPoint(20, 5 + frame->height()));
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(20, 5 + frame->height()));
        flushDeletes();
        QVERIFY(!sheet);
    }

    void aNonDismissibleSheetStays()
    {
        QPointer<QWidget> sheet = sheetContent();
        // The first flag is full height, the second whether the user may dismiss the sheet. With
        // that off, the barrier click, Esc and the drag must all fail, yet closeOverlay() from
        // code still works.
        QWidget *frame = m_navigator->showBottomSheet(sheet, false, false);
        clickBarrier();
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTest::mousePress(frame, Qt::LeftButton, {}, QPoint(20, 5));
        QTest::mouseMove(frame, QPoint(20, 5 + frame->height()));
        QTest::mouseRelease(frame, Qt::LeftButton, {}, QPoint(20, 5 + frame->height()));
        flushDeletes();
        QVERIFY(sheet);
        QVERIFY(m_navigator->hasOverlay());
        // Its own code closes it.
        m_navigator->closeOverlay(sheet);
        flushDeletes();
        QVERIFY(!sheet);
    }

    void aFullHeightSheetFillsTheWindow()
    {
        QWidget *frame = m_navigator->showBottomSheet(sheetContent(), true);
        // Only the height is compared, so there is no need to wait for the sheet to finish sliding
        // in.
        QCOMPARE(frame->height(), m_navigator->height());
    }

    void aPagePushedOverASheetCoversIt()
    {
        // An overlay belongs to the page it was opened on. Pushing login hides the sheet and
        // topOverlay() gives null; the first pop removes login and brings the sheet back, and the
        // second closes the sheet, not home, so the depth is 1 at the end.
        QPointer<QWidget> sheet = sheetContent();
        QWidget *frame = m_navigator->showBottomSheet(sheet);
        QWidget *login = page(QStringLiteral("login"));
        m_navigator->push(login);
        QVERIFY(!frame->isVisible());
        QVERIFY(!m_navigator->topOverlay());
        QVERIFY(m_navigator->pop());
        QVERIFY(frame->isVisible());
        QCOMPARE(m_navigator->topOverlay(), sheet.data());
        QVERIFY(m_navigator->pop());
        flushDeletes();
        QVERIFY(!sheet);
        QCOMPARE(m_navigator->depth(), 1);
    }

    // Dialogs -------------------------------------------------------------------------

    void aPlainDialogClosesOnABarrierClickUnlessAsked()
    {
        QPointer<QWidget> open = new QLabel(QStringLiteral("dialog"));
        m_navigator->showDialog(open);
        clickBarrier();
        flushDeletes();
        QVERIFY(!open);

        QPointer<QWidget> modal = new QLabel(QStringLiteral("must answer"));
        // With the flag off neither the barrier nor Esc closes the dialog. It stays open at the
        // end of the test and goes with the window.
        m_navigator->showDialog(modal, false);
        clickBarrier();
        QTest::keyClick(modal, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(modal);
    }

    void theAnimatedDialogIgnoresOutsideClicks_data()
    {
        QTest::addColumn<int>("turnMs");
        // A minute keeps the turn going for the whole test, while 1 ms ends it almost at once, so
        // both phases are checked without depending on timing.
        QTest::newRow("while it turns") << 60000;
        QTest::newRow("once it has turned") << 1;
    }

    // Dismissible here means by Back, not by a click outside: the barrier click is ignored in both
    // phases, and Esc then closes the dialog even while it still turns. The frame itself is hidden
    // until the turn ends.
    void theAnimatedDialogIgnoresOutsideClicks()
    {
        QFETCH(int, turnMs);
        m_navigator->setAnimatedDialogDuration(std::chrono::milliseconds(turnMs));
        QPointer<QWidget> dialog = new QLabel(QStringLiteral("order placed"));
        QWidget *frame = m_navigator->showAnimatedDialog(dialog);
        // The limit only tells the two data rows apart, 1 from 60000. The short one still has to
        // wait for the frame to appear.
        if (turnMs < 1000)
            QTRY_VERIFY(frame->isVisible());
        else
            QVERIFY(!frame->isVisible()); // the turning picture stands in for it
        clickBarrier();
        flushDeletes();
        QVERIFY(dialog);
        QVERIFY(m_navigator->hasOverlay());

        // Back closes a dismissible one; its own button (pop) closes any.
        QTest::keyClick(m_window, Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!dialog);
    }

    void aNonDismissibleAnimatedDialogIgnoresBackToo()
    {
        // With no duration the frame is visible as soon as the call returns, so it is checked
        // without waiting.
        m_navigator->setAnimatedDialogDuration(std::chrono::milliseconds(0));
        QPointer<QWidget> dialog = new QLabel(QStringLiteral("pay"));
        QWidget *frame = m_navigator->showAnimatedDialog(dialog, false);
        QVERIFY(frame->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
        clickBarrier();
        flushDeletes();
        QVERIFY(dialog);
        QCOMPARE(m_navigator->depth(), 1);
        // pop() closes the overlay before it touches any page and does not heed the dismissible
        // flag, which limits the user's ways out and not the code's.
        QVERIFY(m_navigator->pop());
        flushDeletes();
        QVERIFY(!dialog);
    }

    void overlayContentDeletedFromOutsideClosesTheOverlay()
    {
        auto *dialog = new QLabel(QStringLiteral("gone"));
        m_navigator->showDialog(dialog);
        // The overlay and its barrier must go in the same moment as the content. A barrier left
        // visible would keep covering the page with nothing in front of it.
        delete dialog;
        QVERIFY(!m_navigator->hasOverlay());
        QVERIFY(!visibleBarrier());
    }

    // Toasts and snack bars -----------------------------------------------------------

    void toastsComeInTheOrderGiven()
    {
        ToastHost *toasts = m_navigator->toastHost();
        m_navigator->showToast({QStringLiteral("one"), true});
        m_navigator->showToast({QStringLiteral("two"), false});
        m_navigator->showToast({QStringLiteral("three"), true});
        QCOMPARE(toasts->currentMessage(), QStringLiteral("one"));
        QVERIFY(toasts->currentIsError());
        // One toast shows at a time: of three, the first is current and two wait. Dismissing it
        // brings up the next at once.
        QCOMPARE(toasts->pendingCount(), 2);
        QVERIFY(toasts->isVisible());
        toasts->dismissCurrent();
        QCOMPARE(toasts->currentMessage(), QStringLiteral("two"));
        QVERIFY(!toasts->currentIsError());
        // The kind decides the background, so the colour is looked up in the style sheet by its
        // text form; the second toast is a success and the third an error.
        QVERIFY(toasts->label()->styleSheet().contains(ToastHost::successColor().name()));
        toasts->dismissCurrent();
        QCOMPARE(toasts->currentMessage(), QStringLiteral("three"));
        QVERIFY(toasts->label()->styleSheet().contains(ToastHost::errorColor().name()));
        toasts->dismissCurrent();
        QVERIFY(!toasts->isShowing());
        QVERIFY(!toasts->isVisible());
    }

    void toastsGoByThemselves()
    {
        // The last value is how long the toast stays. The second follows when the first has gone,
        // so isShowing() turns false only after both have run out.
        m_navigator->showToast({QStringLiteral("first"), true, 1ms});
        m_navigator->showToast({QStringLiteral("second"), true, 1ms});
        QTRY_VERIFY(!m_navigator->toastHost()->isShowing());
    }

    void toastsStayAboveOverlays()
    {
        // One sheet opens before the toast and one after it. The later one is the real test, as it
        // is raised above what is already there unless the toast is raised again.
        m_navigator->showBottomSheet(sheetContent());
        m_navigator->showToast({QStringLiteral("saved"), false});
        m_navigator->showBottomSheet(sheetContent());
        // raise() keeps the children in stacking order: the last visible one is on top.
        QWidget *topMost = nullptr;
        for (QObject *child : m_navigator->children())
            if (auto *w = qobject_cast<QWidget *>(child); w && w->isVisible())
                topMost = w;
        // The cast is needed because QCOMPARE wants both sides to have the same type.
        QCOMPARE(topMost, static_cast<QWidget *>(m_navigator->toastHost()));
    }

    // Routes by name -------------------------------------------------------------------

    void namedRoutesComeFromTheTable()
    {
        TestRoutes routes;
        // The argument type has to be the one the route was added with, NoteArgs here; the builder
        // then receives it as it was passed.
        m_navigator->pushNamed(QStringLiteral("NoteScreen"), NoteArgs{QStringLiteral("hello")});
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("NoteScreen"));
        auto *note = qobject_cast<QLabel *>(m_navigator->topPage());
        QVERIFY(note);
        QCOMPARE(note->text(), QStringLiteral("hello"));
        QCOMPARE(m_navigator->depth(), 2);

        // Arguments the route takes may be left out when they can be made from nothing.
        m_navigator->pushReplacementNamed(QStringLiteral("NoteScreen"));
        QCOMPARE(qobject_cast<QLabel *>(m_navigator->topPage())->text(), QString());
        QCOMPARE(m_navigator->depth(), 2);

        // A route without arguments drops whatever it is given and still opens its own page,
        // unlike a route that expects a different type.
        m_navigator->pushNamedAndRemoveUntil(QStringLiteral("PlainScreen"), NoteArgs{QStringLiteral("ignored")});
        QCOMPARE(m_navigator->topPage()->objectName(), QStringLiteral("plain"));
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(!m_navigator->canPop());

        // The route's own transition comes with it.
        m_navigator->pushNamed(QStringLiteral("ProductRoute"));
        // Checked right after the push, while the transition still has its usual duration to run.
        QVERIFY(m_navigator->isTransitioning());
    }

    // A name the table does not hold still opens a page, titled with the name, with a
    // note and a way back, and says so on the debug console.
    void anUnknownRouteNameOpensItsFallbackPage()
    {
        const QString route = QStringLiteral("ScreenNobodyRegistered");
        // Must come before the call that logs. It also makes the test fail if the warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, "No screen is registered for route ScreenNobodyRegistered");
        m_navigator->pushNamed(route);
        auto *top = qobject_cast<UnknownRoutePage *>(m_navigator->topPage());
        QVERIFY(top);
        // The requested name is kept as the route name even though the page is only the fallback.
        QCOMPARE(m_navigator->topRouteName(), route);
        QCOMPARE(top->property("unknownRoute").toString(), route);
        QCOMPARE(top->titleLabel()->text(), route);
        QCOMPARE(top->noteLabel()->text(), getTranslated("screen_on_its_way"));
        QVERIFY(top->appBar()->isVisibleTo(top));
        QCOMPARE(top->appBar()->title(), route);
        top->appBar()->backButton()->click();
        QTRY_VERIFY(m_navigator->topRouteName() != route);
    }

    void argumentsOfTheWrongTypeOpenTheFallbackPage()
    {
        TestRoutes routes;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Route NoteScreen was opened with arguments")));
        // An int is not a NoteArgs, so the builder cannot be run. The fallback page opens under
        // the requested name, and the stack still gains a page.
        m_navigator->pushNamed(QStringLiteral("NoteScreen"), 42);
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("NoteScreen"));
        QCOMPARE(m_navigator->topPage()->property("unknownRoute").toString(), QStringLiteral("NoteScreen"));
    }

    void overlaysByRouteCloseByHandle()
    {
        TestRoutes routes;
        const OverlayHandle sheet = m_navigator->showOverlayNamed(QStringLiteral("NoteScreen"), NoteArgs{QStringLiteral("a")});
        const OverlayHandle dialog = m_navigator->showOverlayNamed(
            QStringLiteral("PlainScreen"), {}, OverlayOptions{OverlayOptions::Kind::dialog, false, true});
        QVERIFY(!sheet.isNull());
        // Two open overlays must never share a handle, or closing one could hit the other.
        QVERIFY(!(sheet == dialog));
        // The handle names one overlay, not a place in the stack. That is why closing the lower
        // sheet leaves the dialog, and closing it a second time leaves the count at 1.
        QCOMPARE(m_navigator->overlayCount(), 2);
        QCOMPARE(m_navigator->topOverlay()->objectName(), QStringLiteral("plain"));

        // The sheet below goes; the dialog on top stays.
        m_navigator->closeOverlay(sheet);
        QCOMPARE(m_navigator->overlayCount(), 1);
        QCOMPARE(m_navigator->topOverlay()->objectName(), QStringLiteral("plain"));
        // A handle that was closed already closes nothing else.
        m_navigator->closeOverlay(sheet);
        QCOMPARE(m_navigator->overlayCount(), 1);
        m_navigator->closeOverlay(dialog);
        QVERIFY(!m_navigator->hasOverlay());
    }

    // Pages by handle -------------------------------------------------------------------

    void aPageIsReplacedInItsOwnPlace()
    {
        TestRoutes routes;
        QPointer<QWidget> checkout = page(QStringLiteral("checkout"));
        m_navigator->push(checkout, QStringLiteral("CheckoutScreen"));
        const PageHandle handle = m_navigator->pageHandleOf(checkout);
        QVERIFY(!handle.isNull());
        // No page gives a null handle, so callers can ask about a pointer that may be null.
        QVERIFY(m_navigator->pageHandleOf(nullptr).isNull());
        // The shopper opened something over it meanwhile: that stays on top.
        QPointer<QWidget> over = page(QStringLiteral("over"));
        m_navigator->push(over);
        m_navigator->showBottomSheet(sheetContent());
        // Set up after the pushes, so it counts only what the replacement causes. The top page
        // stays the same, so no topChanged may be sent.
        QSignalSpy top(m_navigator, &Navigator::topChanged);

        // Home, checkout, over becomes home, note, over. The sheet that was opened on the top page
        // has to stay open as well.
        QVERIFY(m_navigator->replacePageNamed(handle, QStringLiteral("NoteScreen"), NoteArgs{QStringLiteral("pay")}));
        flushDeletes();
        QVERIFY(!checkout);
        QCOMPARE(m_navigator->depth(), 3);
        QCOMPARE(m_navigator->pages().at(1)->objectName(), QStringLiteral("note"));
        QCOMPARE(m_navigator->topPage(), over.data());
        QVERIFY(m_navigator->hasOverlay());
        QCOMPARE(top.count(), 0);
        // The old handle names nothing any more; the new page has a handle of its own.
        QVERIFY(!m_navigator->replacePageNamed(handle, QStringLiteral("PlainScreen")));
        QVERIFY(!m_navigator->closePage(handle));
        QCOMPARE(m_navigator->depth(), 3);
        // The new page stands at the same index as the old one, yet its handle differs. Otherwise
        // code still holding the old handle could replace or close a page it never opened.
        const PageHandle note = m_navigator->pageHandleOf(m_navigator->pages().at(1));
        QVERIFY(!note.isNull() && !(note == handle));
    }

    void theTopPageIsReplacedAndShown()
    {
        TestRoutes routes;
        QWidget *checkout = page(QStringLiteral("checkout"));
        m_navigator->push(checkout, QStringLiteral("CheckoutScreen"));
        QSignalSpy top(m_navigator, &Navigator::topChanged);
        QVERIFY(m_navigator->replacePageNamed(m_navigator->pageHandleOf(checkout), QStringLiteral("PlainScreen")));
        // Exactly one signal: a listener must not see a removal and an insertion as two changes.
        QCOMPARE(top.count(), 1);
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("PlainScreen"));
        QVERIFY(m_navigator->topPage()->isVisible());
        QCOMPARE(m_navigator->depth(), 2);
    }

    void aPageClosesByItsHandleWhereverItStands()
    {
        QPointer<QWidget> form = page(QStringLiteral("form"));
        m_navigator->push(form);
        QPointer<QWidget> picker = page(QStringLiteral("picker"));
        m_navigator->push(picker);
        const PageHandle handle = m_navigator->pageHandleOf(form);
        // Here form lies below picker, so the top page does not change and the depth goes from 3
        // to 2.
        QVERIFY(m_navigator->closePage(handle));
        flushDeletes();
        QVERIFY(!form);
        QCOMPARE(m_navigator->topPage(), picker.data());
        QCOMPARE(m_navigator->depth(), 2);
        // Gone already: nothing else closes in its stead.
        QVERIFY(!m_navigator->closePage(handle));
        QCOMPARE(m_navigator->depth(), 2);
        // The last page stays.
        m_navigator->closePage(m_navigator->pageHandleOf(picker));
        // With picker closed, topPage() is now home, the last page, so the same call refuses and
        // returns false.
        QVERIFY(!m_navigator->closePage(m_navigator->pageHandleOf(m_navigator->topPage())));
        QCOMPARE(m_navigator->depth(), 1);
    }

    void aHandleOfAnotherNavigatorNamesNothing()
    {
        TestRoutes routes;
        Navigator other;
        QWidget *elsewhere = page(QStringLiteral("elsewhere"));
        other.push(elsewhere);
        other.push(page(QStringLiteral("above")));
        const PageHandle foreign = other.pageHandleOf(elsewhere);
        // Both pages are the first in their own navigator, so position alone would make them look
        // alike. The handles must differ all the same.
        QVERIFY(!(foreign == m_navigator->pageHandleOf(m_navigator->topPage())));
        QVERIFY(!m_navigator->replacePageNamed(foreign, QStringLiteral("PlainScreen")));
        QVERIFY(!m_navigator->closePage(foreign));
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(other.depth(), 2);

        // Through the root: the window shown now, which does nothing with another's page.
        RootNavigation root;
        // Makes this navigator the one that RootNavigation forwards to.
        navigatorKey.attach().setNavigator(m_navigator);
        QWidget *mine = page(QStringLiteral("mine"));
        m_navigator->push(mine);
        // The page belongs to a navigator that is not the root, so the call returns false and does
        // not go looking for it there.
        QVERIFY(!root.closePage(foreign));
        QVERIFY(root.replacePageNamed(m_navigator->pageHandleOf(mine), QStringLiteral("PlainScreen")));
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("PlainScreen"));
        QVERIFY(root.closePage(m_navigator->pageHandleOf(m_navigator->topPage())));
        QCOMPARE(m_navigator->depth(), 1);
        // Unbinds the key before cleanup() deletes the navigator it refers to.
        navigatorKey.reset();
    }

    void rootNavigationFollowsTheRootWindow()
    {
        TestRoutes routes;
        RootNavigation root;
        // Without a window, routes and messages go nowhere and nothing breaks.
        navigatorKey.reset();
        root.pushNamed(QStringLiteral("PlainScreen"));
        root.showError(QStringLiteral("lost"));
        // 0 is the value for no bar shown, so a real bar has to get another number, which is
        // checked further down.
        QCOMPARE(root.showSnackBar(SnackBarMessage{.text = QStringLiteral("lost")}), 0);
        QCOMPARE(root.topRouteName(), QString());

        navigatorKey.attach().setNavigator(m_navigator);
        root.pushNamed(QStringLiteral("PlainScreen"));
        QCOMPARE(m_navigator->topRouteName(), QStringLiteral("PlainScreen"));
        QCOMPARE(root.topRouteName(), QStringLiteral("PlainScreen"));
        root.showError(QStringLiteral("failed"));
        QCOMPARE(m_navigator->toastHost()->currentMessage(), QStringLiteral("failed"));
        // No arguments are given, so the route builds its page from a default NoteArgs.
        const OverlayHandle sheet = root.showOverlayNamed(QStringLiteral("NoteScreen"));
        QVERIFY(m_navigator->hasOverlay());

        // A bar shown on one window is taken away from that window, whichever is the root now.
        const int bar = root.showSnackBar(SnackBarMessage{.text = QStringLiteral("offline")});
        QVERIFY(bar != 0);
        Navigator other;
        // The root is switched while a bar and a sheet are still open on the first window. Their
        // identifiers must keep leading back to that window; looked up in the new root, they would
        // find nothing there or hit the wrong bar.
        navigatorKey.currentContext()->setNavigator(&other);
        other.showSnackBar(SnackBarMessage{.text = QStringLiteral("elsewhere")});
        root.removeSnackBar(bar);
        QVERIFY(!m_navigator->snackBarHost()->isShowing());
        QCOMPARE(other.snackBarHost()->currentMessage(), QStringLiteral("elsewhere"));
        root.closeOverlay(sheet);
        QVERIFY(!m_navigator->hasOverlay());
        // Done while other still exists, since it is destroyed at the end of this function and the
        // key refers to it.
        navigatorKey.reset();
    }

    void blankMessagesShowNothing()
    {
        // Text made up only of spaces counts as blank, just like an empty string.
        m_navigator->showToast({QStringLiteral("  ")});
        QVERIFY(!m_navigator->toastHost()->isShowing());
        QCOMPARE(m_navigator->showSnackBar(SnackBarMessage{.text = QString()}), 0);
        QVERIFY(!m_navigator->snackBarHost()->isShowing());
    }

    void toastsLetClicksThrough()
    {
        auto *target = new QPushButton(QStringLiteral("Retry"));
        auto *screen = new QWidget;
        auto *layout = new QVBoxLayout(screen);
        // The stretch pushes the button down to 20 pixels above the bottom edge, right where the
        // toast appears.
        layout->addStretch();
        layout->addWidget(target, 0, Qt::AlignHCenter);
        layout->addSpacing(20);
        m_navigator->push(screen, QStringLiteral("RetryPage"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_navigator->showToast({QStringLiteral("No internet connection"), true});
        ToastHost *toast = m_navigator->toastHost();
        const QPoint middle = target->mapTo(m_navigator, target->rect().center());
        QVERIFY(toast->geometry().contains(middle)); // it does lie over the button
        // Hit testing has to find the button although the toast is drawn over it, which means the
        // toast does not take part in mouse input.
        QCOMPARE(m_navigator->childAt(middle), target);
        int clicked = 0;
        connect(target, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        // The click goes to the native window, so Qt itself works out which widget gets it. Sent
        // straight to the button, it would arrive even with the toast blocking the way.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, m_navigator->mapTo(m_window, middle));
        QCOMPARE(clicked, 1);
    }

    void toastsKeepClearOfMarkedRows()
    {
        auto *screen = new QWidget;
        auto *layout = new QVBoxLayout(screen);
        layout->addStretch();
        auto *row = new QPushButton(QStringLiteral("Retry"));
        layout->addWidget(row, 0, Qt::AlignHCenter);
        layout->addSpacing(20);
        // The mark is set while the row is still hidden. A hidden row takes no room from the
        // toast; only showing it makes the toast move.
        keepClearOfToasts(row);
        row->hide();
        m_navigator->push(screen, QStringLiteral("RetryPage"));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_navigator->showToast({QStringLiteral("No internet connection"), true});
        ToastHost *toast = m_navigator->toastHost();
        // The row appears after the toast, as the start-up's retry row does.
        row->show();
        // The row lies inside the page, so its place is converted to the navigator's coordinates,
        // the ones toast->geometry() uses.
        const QRect rowArea(row->mapTo(m_navigator, QPoint(0, 0)), row->size());
        QTRY_VERIFY(!toast->geometry().intersects(rowArea));
        QVERIFY(toast->geometry().bottom() < rowArea.top());
        // Without the row the toast returns to its place by the bottom edge.
        row->hide();
        // bottom() is the last row of pixels inside the rectangle, hence the extra 1: with a
        // height of 700 and a gap of 32 the toast ends at 667.
        QTRY_COMPARE(toast->geometry().bottom(), m_navigator->height() - 32 - 1);
    }

    void toastsTakeTheirTextsWidth_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("text");
        // Whether the text is expected to fit on one line at that window width. The same sentence
        // fits in 1280 but has to wrap in 400.
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short, desktop") << 1280 << QStringLiteral("No internet connection") << true;
        QTest::newRow("short, phone") << 400 << QStringLiteral("No internet connection") << true;
        QTest::newRow("sentence, desktop")
            << 1280 << QStringLiteral("Something went wrong while preparing the app. Please try again.") << true;
        QTest::newRow("long, desktop")
            << 1280
            << QStringLiteral("The service is temporarily unavailable. Your cart and your account are safe; "
                              "please try again in a few minutes, or write to us if this keeps happening.")
            << false;
        QTest::newRow("sentence, phone")
            << 400 << QStringLiteral("Something went wrong while preparing the app. Please try again.") << false;
    }

    void toastsTakeTheirTextsWidth()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        m_window->resize(windowWidth, 700);
        // A resize may take effect only after the window system has answered, so the width is
        // awaited before anything is measured.
        QTRY_COMPARE(m_navigator->width(), windowWidth);
        // A toast of one short word is one line high.
        ToastHost reference(m_navigator);
        // Measuring a one-letter toast gives the height of a single line with its padding in the
        // current font, so no pixel value has to be written down.
        reference.enqueue(QStringLiteral("x"), true);
        const int oneLineHeight = reference.height();

        m_navigator->showToast({text, true});
        ToastHost *toast = m_navigator->toastHost();
        const QFontMetrics metrics(toast->label()->font());
        // The limit is the smaller of the fixed maximum and the window less 32 pixels: at 400 wide
        // a toast may not pass 368.
        QVERIFY(toast->width() <= std::min(int(ToastHost::maxWidth), windowWidth - 32));
        if (oneLine) {
            QCOMPARE(toast->height(), oneLineHeight);
            // The 80 pixels leave room for padding around the text. A short toast must hug its
            // text and not stretch to the limit.
            QVERIFY(toast->width() < metrics.horizontalAdvance(text) + 80);
        } else {
            // Half a line spacing is enough to tell two lines from one while allowing for
            // rounding: with a spacing of 16 the toast must be at least 8 taller.
            QVERIFY(toast->height() >= oneLineHeight + metrics.lineSpacing() / 2);
            // Text that wraps must use all the width it may have; a narrower toast would be taller
            // than it needs to be.
            QCOMPARE(toast->width(), std::min(int(ToastHost::maxWidth), windowWidth - 32));
        }
        QVERIFY(toast->geometry().bottom() < m_navigator->height());
    }

    void snackBarsQueueAndRunTheirAction()
    {
        SnackBarHost *bars = m_navigator->snackBarHost();
        int undone = 0;
        // Clicking the action runs it once and also ends the bar, so the next message moves up
        // without a separate call.
        m_navigator->showSnackBar(SnackBarMessage{
            .text = QStringLiteral("removed"), .actionLabel = QStringLiteral("undo"), .onAction = [&undone] { ++undone; }});
        m_navigator->showSnackBar(SnackBarMessage{.text = QStringLiteral("next")});
        QCOMPARE(bars->currentMessage(), QStringLiteral("removed"));
        QVERIFY(bars->actionButton()->isVisibleTo(bars));
        QTest::mouseClick(bars->actionButton(), Qt::LeftButton);
        QCOMPARE(undone, 1);
        QCOMPARE(bars->currentMessage(), QStringLiteral("next"));
        // The second message has no action label, so the button left from the first must be hidden
        // again. isVisibleTo() asks about the button itself, whatever its ancestors' state.
        QVERIFY(!bars->actionButton()->isVisibleTo(bars));
        bars->hideCurrent();
        QVERIFY(!bars->isShowing());
    }
};

QORVEL_TEST_MAIN(NavigatorTest)
#include "tst_navigator.moc"
