// The support screens offscreen: the ticket list's states and rows, the close pane, the
// new ticket's form and the conversation.
#include "app_context.h"
#include "common/basewidget/add_picture_tile.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/wrapping_label.h"
#include "common/basewidget/no_internet_screen_widget.h"
#include "common/basewidget/not_logged_in_widget.h"
#include "common/basewidget/spinner_widget.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "data/local/settings_store.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/support/controllers/support_ticket_controller.h"
#include "features/support/screens/add_ticket_screen.h"
#include "features/support/screens/support_conversation_screen.h"
#include "features/support/screens/support_ticket_screen.h"
#include "features/support/support_routes.h"
#include "features/support/widgets/priority_bottom_sheet_widget.h"
#include "features/support/widgets/square_grid.h"
#include "features/support/widgets/support_ticket_shimmer.h"
#include "features/support/widgets/support_ticket_reply_widget.h"
#include "features/support/widgets/support_ticket_type_widget.h"
#include "features/support/widgets/support_ticket_widget.h"
#include "helper/date_converter.h"
#include "helper/json_full.h"
#include "localization/language_constrants.h"
#include "theme/controllers/theme_controller.h"
#include "theme/light_theme.h"
#include "utill/app_constants.h"
#include "utill/color_resources.h"

#include "fake_backend.h"
#include "painted_texts.h"
#include "screen_test_program.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPen>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using Json = nlohmann::ordered_json;

namespace {

// The same constant registers the backend's answers and counts the requests, so the two can't
// drift apart.
const QString kList = QStringLiteral("/api/v1/customer/support-ticket/get");
const QString kCreate = QStringLiteral("/api/v1/customer/support-ticket/create");

// The arguments are Json and not strings, so a case can pass null for a field. The time is fixed
// at 14:05 UTC, which the row case expects to read back as "2:05 PM 03 Mar,2024".
Json ticketJson(Json id, Json type, Json status, Json priority)
{
    return Json{{"id", id},       {"customer_id", 3}, {"subject", "Cracked leg"}, {"type", type},
                {"priority", priority}, {"description", "d"}, {"reply", nullptr}, {"status", status},
                {"created_at", "2024-03-03T14:05:00.000000Z"}, {"updated_at", nullptr}};
}

// Goes through JSON and readRecord(), so a row is tested with fields decoded from an answer and
// not set by hand. The result is dereferenced at once: the JSON must be one that readRecord()
// accepts.
SupportTicketModel ticketOf(Json id, Json type, Json status, Json priority)
{
    return *readRecord<SupportTicketModel>(JsonValue(ticketJson(id, type, status, priority)));
}

// A null text pointer becomes a JSON null; it is tested first because a string can't be built from
// a null pointer. A customer's message has a null admin id and admin text, a staff member's the
// reverse.
Json message(const char *customer, const char *admin, Json adminId, Json pictures = Json::array())
{
    return Json{{"admin_id", adminId},
                {"customer_message", customer ? Json(customer) : Json(nullptr)},
                {"admin_message", admin ? Json(admin) : Json(nullptr)},
                {"created_at", "2024-03-03T14:05:00.000000Z"},
                {"attachment_full_url", pictures}};
}

} // namespace

// The backend and the program are started once for all cases, while the navigator is made anew for
// each. What a case leaves in the session or the support controller is therefore undone in init(),
// and answers still held are let go in cleanup().
class TestSupportScreens : public QObject
{
    Q_OBJECT

    FakeBackend m_backend;
    // Made in init() and deleted in cleanup(), so pages and toasts must not be used past the end
    // of a case.
    Navigator *m_nav = nullptr;
    QTemporaryDir m_dir;

    SupportTicketController *support() const { return runController<SupportTicketController>(); }
    // Returns the page just pushed, or null when the route led to another kind of page, as a wrong
    // argument type might. The page is read straight after pushNamed(), without waiting, so it
    // must be on top by the time that call returns.
    template<typename Page>
    Page *open(const QString &route, const RouteArgs &args = {})
    {
        m_nav->pushNamed(route, args);
        m_nav->show();
        return qobject_cast<Page *>(m_nav->topPage());
    }
    // The two directions work differently: signing in just stores a token and sends no request,
    // while signing out goes through the auth controller, so that whatever hangs on it is cleared
    // too.
    void signIn(bool in)
    {
        if (in)
            sl.get<SettingsStore>()->setString(QString::fromLatin1(AppConstants::userLoginToken), QStringLiteral("tok-1"));
        else
            runController<AuthController>()->clearSharedData();
    }
    // The suffix of the name picks the image format when saving, so the name needs one, such as
    // "a.png".
    QString pictureFile(const QString &name)
    {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = m_dir.filePath(name);
        image.save(path);
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend comes first, because the program is started against it.
        QVERIFY(m_backend.start());
        QString error;
        QVERIFY2(ScreenTestProgram::start(m_backend, &error), qPrintable(error));
        // Pins the zone the times are shown in. On a machine three hours ahead of UTC, 14:05 would
        // otherwise read 5:05 PM and the row case would fail.
        DateConverter::setLocalZone(QTimeZone::utc());
    }

    void init()
    {
        m_nav = ScreenTestProgram::freshNavigator(m_backend);
        m_nav->resize(400, 700);
        // Set outright, so a case that says nothing about direction doesn't depend on the language
        // or the machine.
        m_nav->setLayoutDirection(Qt::LeftToRight);
        signIn(true);
        // Drops the tickets, replies and picked pictures of the case before, since no signing out
        // happens between two cases.
        support()->forgetSignedOutPersonsData();
    }

    void cleanup()
    {
        // Nothing kept back leaks into the next case.
        m_backend.releaseHeld();
        // Deleted before init() makes the next one, and the global key is cleared with it, so the
        // next case starts without a navigator registered.
        delete m_nav;
        navigatorKey.reset();
    }

    void guestSeesTheLoginViewAndNothingIsSent()
    {
        // Must come before the page is opened, as init() has signed in and the page's state is
        // checked without waiting.
        signIn(false);
        auto *screen = open<SupportTicketScreen>(SupportRoutes::tickets);
        QVERIFY(screen);
        QCOMPARE(screen->state(), SupportTicketScreen::State::guest);
        QVERIFY(screen->notLoggedIn()->isVisibleTo(screen));
        QVERIFY(!screen->addBar()->isVisibleTo(screen));
        // Gives a queued request its chance to leave; read too early, the count would be zero in
        // any case.
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kList), 0);
    }

    // One page is led through loading, empty, filled and failed by changing the backend's answer
    // between its requests.
    void listStates()
    {
        // The answer is kept back until releaseHeld(), which freezes the page in its loading state
        // long enough to look at it.
        m_backend.on("GET", kList, [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json::array());
            held.held = true;
            return held;
        });
        auto *screen = open<SupportTicketScreen>(SupportRoutes::tickets);
        // The request has to reach the backend first, or releaseHeld() below would have nothing to
        // let go.
        QTRY_VERIFY(m_backend.heldCount() >= 1);
        QCOMPARE(screen->state(), SupportTicketScreen::State::loading);
        QVERIFY(screen->shimmer()->isVisibleTo(screen));
        QVERIFY(screen->addBar()->isVisibleTo(screen));
        m_backend.releaseHeld();
        QTRY_COMPARE(screen->state(), SupportTicketScreen::State::empty);
        QCOMPARE(screen->emptyView()->messageKey(), QStringLiteral("no_ticket_created"));
        // An empty list offers no refresh; the button appears once there are rows.
        QVERIFY(screen->refreshButton()->isHidden());

        m_backend.onJson("GET", kList, Json::array({ticketJson(1, "Complaint", "open", "High"),
                                                    ticketJson(2, "Info Inquiry", "close", "low")}));
        // Runs an event loop until the reload has finished, so the checks that follow need no
        // retrying.
        QCoro::waitFor(support()->getSupportTicketList());
        QCOMPARE(screen->state(), SupportTicketScreen::State::list);
        QCOMPARE(screen->rows().size(), 2);
        QVERIFY(!screen->refreshButton()->isHidden());
        // A failed refresh keeps the rows and says why.
        m_backend.onJson("GET", kList, Json{{"message", "Try later"}}, 500);
        // Set up before the click, so the signal can't be missed. It is needed because the row
        // count stays at two: nothing in the rows tells when the failed refresh is over.
        QSignalSpy loaded(screen, &ListPageFrame::loaded);
        screen->refreshButton()->click();
        QVERIFY(loaded.wait());
        QCOMPARE(screen->rows().size(), 2);
        // The words come from the answer's own message, not from a translation.
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Try later"));
    }

    // The table pins where letter case counts. "High" is amber but "high" takes the accent colour,
    // "Urgent" is the error colour but "urgent" the accent, while "Low" and "low" are both
    // primary. "WEBSITE PROBLEM" finds its icon in capitals, yet "complaint" in small letters
    // falls back to the general one.
    void row_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("badgeColour"); // primary, green, error
        QTest::addColumn<QString>("shownPriority");
        QTest::addColumn<QString>("priorityColour"); // amber, error, primary, accent

        QTest::newRow("upper website") << "WEBSITE PROBLEM" << "open" << "High" << "website_problem" << "open" << "green"
                                       << "High" << "amber";
        QTest::newRow("complaint") << "Complaint" << "pending" << "high" << "complaint" << "pending" << "primary"
                                   << "High" << "accent";
        QTest::newRow("lower complaint") << "complaint" << "close" << "medium" << "info_query" << "closed" << "error"
                                         << "Medium" << "accent";
        // A missing status is shown like a closed one, in the error colour.
        QTest::newRow("partner") << "Partner request" << "-" << "Urgent" << "partner_request" << "closed" << "error"
                                 << "Urgent" << "error";
        QTest::newRow("urgent lower") << "Info Inquiry" << "open" << "urgent" << "info_query" << "open" << "green"
                                      << "Urgent" << "accent";
        QTest::newRow("low") << "Info Inquiry" << "open" << "low" << "info_query" << "open" << "green" << "Low"
                             << "primary";
        QTest::newRow("Low") << "-" << "open" << "Low" << "info_query" << "open" << "green" << "Low" << "primary";
        // Without a priority the label is empty and the colour is the fallback also used for
        // unlisted spellings.
        QTest::newRow("no priority") << "-" << "open" << "-" << "info_query" << "open" << "green" << "" << "accent";
    }
    void row()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, priority);
        QFETCH(QString, icon);
        QFETCH(QString, badge);
        QFETCH(QString, badgeColour);
        QFETCH(QString, shownPriority);
        QFETCH(QString, priorityColour);
        // A column of QString can't hold a JSON null, so "-" stands for it in the table.
        auto value = [](const QString &text) { return text == QLatin1String("-") ? Json(nullptr) : Json(text.toStdString()); };
        SupportTicketWidget row(ticketOf(4, value(type), value(status), value(priority)));
        QCOMPARE(row.iconPath(), QStringLiteral("assets/images/%1.png").arg(icon));
        // The table holds the translation key of the badge, not its text, so the case doesn't
        // depend on the language.
        QCOMPARE(row.statusLabel()->text(), getTranslated(badge));
        // The colour names are resolved here and not in the table, because two of them are read
        // from the row's own style and need the widget. A misspelt name gives an invalid colour,
        // which makes the comparison fail.
        const QHash<QString, QColor> colours{{"primary", WidgetStyle::primary(&row)},
                                             {"green", ColorResources::getGreen()},
                                             {"error", WidgetStyle::errorColor(&row)},
                                             {"amber", QColor(0xFF, 0xC1, 0x07)},
                                             {"accent", QColor(0x00, 0xE6, 0x76)}};
        QCOMPARE(SupportTicketWidget::statusColor(row.ticket().status, &row), colours[badgeColour]);
        // The priority is shown with a capital first letter however it was sent: "high" and "High"
        // both read "High".
        QCOMPARE(row.priorityLabel()->text(), shownPriority);
        QCOMPARE(SupportTicketWidget::priorityColor(row.ticket().priority, &row), colours[priorityColour]);
        // Unlike the status, the type is shown just as it was sent, without translation or a
        // change of case.
        QCOMPARE(row.typeLabel()->text(), type == QLatin1String("-") ? QString() : type);
        // The type is text from the server; as plain text, any markup in it is shown and not
        // interpreted.
        QCOMPARE(row.typeLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(row.timeLabel()->text(), QStringLiteral("2:05 PM 03 Mar,2024"));
    }

    // A time that can't be parsed and one that is absent give the same empty text, so a row never
    // shows the raw string. timeText() is static, so no row is built.
    void unreadableTimeShowsNone()
    {
        SupportTicketModel ticket = ticketOf(1, "Complaint", "open", "low");
        ticket.created_at = QStringLiteral("yesterday");
        QCOMPARE(SupportTicketWidget::timeText(ticket.created_at), QString());
        ticket.created_at.reset();
        QCOMPARE(SupportTicketWidget::timeText(ticket.created_at), QString());
    }

    // The subject stands beside its "Topic :" label, in its own direction, whichever
    // direction the page has; a long one wraps in the rest of the line, under itself.
    void subjectStaysBesideItsLabel_data()
    {
        QTest::addColumn<bool>("rtlPage");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("subject");
        // Tells which branch of the checks applies: the short subjects fit the line at 400 pixels,
        // the long ones can't.
        QTest::addColumn<bool>("wraps");
        const QString arabic = QStringLiteral("الكرسي وصل مكسوراً");
        const QString english = QStringLiteral("The chair arrived broken");
        const QString longArabic = QStringLiteral("وصل الكرسي وإحدى أرجله مكسورة والغلاف ممزق من جهتين وفيه خدوش "
                                                  "كثيرة على الظهر والمسند");
        const QString longEnglish = QStringLiteral("The chair arrived with one leg cracked, the box torn on two "
                                                   "sides and scratches all over its back and arms");
        QTest::newRow("arabic on english") << false << 400 << arabic << false;
        QTest::newRow("english on english") << false << 400 << english << false;
        QTest::newRow("english on arabic") << true << 400 << english << false;
        QTest::newRow("arabic on arabic") << true << 400 << arabic << false;
        // With this much spare width the subject would drift away from its label if it were given
        // the whole line and aligned by its own direction.
        QTest::newRow("arabic on wide english") << false << 1280 << arabic << false;
        // Its last letter reaches past its advance: measured by its ink, it still fits.
        QTest::newRow("final yeh on english") << false << 400 << QStringLiteral("استرداد مبلغ طلب ملغى") << false;
        QTest::newRow("final yeh on arabic") << true << 400 << QStringLiteral("استرداد مبلغ طلب ملغى") << false;
        QTest::newRow("long arabic on english") << false << 400 << longArabic << true;
        QTest::newRow("long arabic on arabic") << true << 400 << longArabic << true;
        QTest::newRow("long english on arabic") << true << 400 << longEnglish << true;
    }
    void subjectStaysBesideItsLabel()
    {
        QFETCH(bool, rtlPage);
        QFETCH(int, width);
        QFETCH(QString, subject);
        QFETCH(bool, wraps);
        // Direction and width are set before the page is built, so the first layout is already the
        // one to be measured.
        m_nav->setLayoutDirection(rtlPage ? Qt::RightToLeft : Qt::LeftToRight);
        m_nav->resize(width, 700);
        Json first = ticketJson(4, "Complaint", "open", "High");
        // Replaces the fixed subject that ticketJson() puts in.
        first["subject"] = subject.toStdString();
        m_backend.onJson("GET", kList, Json::array({first, ticketJson(5, "Complaint", "open", "low")}));
        auto *screen = open<SupportTicketScreen>(SupportRoutes::tickets);
        QTRY_COMPARE(screen->rows().size(), 2);
        SupportTicketWidget *row = screen->rows().first();
        QTRY_VERIFY(row->isVisible());
        // Being visible is not enough: pending layout requests have to run before the geometry
        // below means anything.
        QCoreApplication::processEvents();

        QLabel *subjectLabel = row->subjectLabel();
        QCOMPARE(row->topicLabel()->text(), getTranslated("topic") + QStringLiteral(" : "));
        // Both rectangles are in the coordinates of their parent, so they can be compared as long
        // as the two labels share one.
        const QRect label = row->topicLabel()->geometry();
        const QRect text = subjectLabel->geometry();
        // Beside the label, on the page's reading side of it, on the same top line.
        const int gap = rtlPage ? label.left() - text.right() - 1 : text.left() - label.right() - 1;
        // QRect::right() is the last pixel inside, hence the 1 taken off above: a label over
        // pixels 0 to 39 and a subject starting at 40 give 40 - 39 - 1 = 0, which is touching. Up
        // to two pixels of space are let through; a negative gap would be an overlap.
        QVERIFY2(gap >= 0 && gap <= 2, qPrintable(QString::number(gap)));
        QCOMPARE(text.top(), label.top());
        // Every line of it shows: the row is as high as its subject needs at its width.
        QVERIFY(text.height() >= subjectLabel->heightForWidth(text.width()));
        QVERIFY(row->height() >= row->heightForWidth(row->width()));
        // The measure for both branches: a wrapped subject takes at least two such heights, a
        // short one less than two.
        const int oneLine = subjectLabel->fontMetrics().height();
        if (wraps) {
            // The rest of the line, several lines under itself.
            const int rest = row->card()->width() - 20 - label.width();
            // A wrapped subject has to use all the width the label leaves, less two pixels, and
            // not a narrower column.
            QVERIFY(text.width() >= rest - 2);
            QVERIFY(text.height() >= 2 * oneLine);
        } else {
            // As wide as the text: nothing between the label and the subject.
            QVERIFY(text.width() <= subjectLabel->fontMetrics().horizontalAdvance(subject) + 16);
            QVERIFY(text.height() < 2 * oneLine);
        }
        // A window made narrower or wider: the row follows its new width.
        m_nav->resize(width > 400 ? 400 : 900, 700);
        // The new width arrives first and the height follows from it, so the width is waited for
        // and the events are run once more before the heights are read.
        QTRY_COMPARE(row->width(), row->parentWidget()->contentsRect().width());
        QCoreApplication::processEvents();
        QVERIFY(row->height() >= row->heightForWidth(row->width()));
        QVERIFY(subjectLabel->height() >= subjectLabel->heightForWidth(subjectLabel->width()));
    }

    // Closing is withheld for a ticket already closed and for one without an id, which could not
    // be named in the request. A missing status still counts as closable.
    void closePaneByStatus_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("hasId");
        QTest::addColumn<bool>("offers");
        QTest::newRow("open") << "open" << true << true;
        QTest::newRow("pending") << "pending" << true << true;
        QTest::newRow("no status") << "-" << true << true;
        QTest::newRow("closed") << "close" << true << false;
        QTest::newRow("no id") << "open" << false << false;
    }
    void closePaneByStatus()
    {
        QFETCH(QString, status);
        QFETCH(bool, hasId);
        QFETCH(bool, offers);
        const Json statusValue = status == QLatin1String("-") ? Json(nullptr) : Json(status.toStdString());
        SupportTicketWidget row(ticketOf(hasId ? Json(8) : Json(nullptr), "Complaint", statusValue, "low"));
        // The row has no parent layout here, so it is given the height it asks for at this width.
        row.resize(400, row.heightForWidth(400));
        row.show();
        QCOMPARE(row.offersClose(), offers);
        QCOMPARE(row.closeAction() != nullptr, offers);
        // A row that can't be closed keeps a strip of 3 pixels in place of the 95-pixel pane.
        QCOMPARE(row.paneWidth(), offers ? 95 : 3);
        QSignalSpy closing(&row, &SupportTicketWidget::closeRequested);
        QSignalSpy opening(&row, &SupportTicketWidget::openRequested);
        // A drag of the mouse towards the start side.
        const QPoint from = row.card()->rect().center();
        // Press, move and release go to the card itself, since the card is what gets dragged.
        QTest::mousePress(row.card(), Qt::LeftButton, {}, from);
        // Built by hand to carry a held button: in a move no button changes, hence NoButton, while
        // the left one is listed as down. Without that it would be a hover and not a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(from - QPoint(80, 0)), row.card()->mapToGlobal(QPointF(from - QPoint(80, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(row.card(), &move);
        QTest::mouseRelease(row.card(), Qt::LeftButton, {}, from - QPoint(80, 0));
        QCOMPARE(row.isPaneOpen(), offers);
        // The drag covers 80 of the 95 pixels and the pane still ends at 95, so letting go
        // completes the slide. Where nothing is offered, the card returns to 0.
        QCOMPARE(row.reveal(), offers ? 95 : 0);
        // Press and release of a drag must not also count as a click that opens the conversation.
        QCOMPARE(opening.size(), 0);
        if (offers) {
            row.closeAction()->click();
            QCOMPARE(closing.size(), 1);
            // Asking to close also slides the card back, and at once, as there is no waiting here.
            QCOMPARE(row.reveal(), 0);
        }
        // The context menu offers the same close.
        QMenu *menu = row.makeContextMenu();
        QStringList actions;
        for (QAction *action : menu->actions())
            actions << action->text();
        QCOMPARE(actions.contains(getTranslated("close")), offers);
        // A plain click opens the conversation, when there is one to open.
        QTest::mouseClick(row.card(), Qt::LeftButton, {}, from);
        QCOMPARE(opening.size(), hasId ? 1 : 0);
    }

    void wheelAndHoverButtonSlideTheCard()
    {
        SupportTicketWidget row(ticketOf(8, "Complaint", "open", "low"));
        row.resize(400, row.heightForWidth(400));
        row.show();
        // One notch of a wheel is 120 units. It is placed in the horizontal part, and its sign
        // gives the direction: negative opens the pane in a left to right row, positive shuts it.
        QWheelEvent towards(QPointF(50, 20), row.mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(-120, 0), Qt::NoButton,
                            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&row, &towards);
        QVERIFY(row.isPaneOpen());
        QWheelEvent back(QPointF(50, 20), row.mapToGlobal(QPointF(50, 20)), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&row, &back);
        QCOMPARE(row.reveal(), 0);
        QVERIFY(row.hoverButton());
        // Leaves the pane open for the key press below, whose meaning depends on that.
        row.hoverButton()->click();
        QVERIFY(row.isPaneOpen());
        // The keyboard: Enter on an open pane closes the ticket.
        QSignalSpy closing(&row, &SupportTicketWidget::closeRequested);
        // The key goes to the row and not to the close action, so the row itself has to handle it.
        QTest::keyClick(&row, Qt::Key_Return);
        QCOMPARE(closing.size(), 1);
        // Right to left, the card slides the other way.
        row.setLayoutDirection(Qt::RightToLeft);
        // The very event that shut the pane above now opens it: in a right to left row the meaning
        // of the sign is reversed.
        QCoreApplication::sendEvent(&row, &back);
        QVERIFY(row.isPaneOpen());
        // The card has moved to the right, baring the pane on its left.
        QVERIFY(row.card()->x() > 10);
    }

    // The list answers "open" even after the close, so the case goes by the request and the toast,
    // not by the row's status.
    void closingARowClosesItsTicket()
    {
        m_backend.onJson("GET", kList, Json::array({ticketJson(5, "Complaint", "open", "low")}));
        // The ticket's id is the last part of the path, so a close sent for another ticket would
        // not be counted.
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/close/5"), Json{{"message", "ok"}});
        auto *screen = open<SupportTicketScreen>(SupportRoutes::tickets);
        QTRY_COMPARE(screen->rows().size(), 1);
        screen->rows().first()->openPane();
        screen->rows().first()->closeAction()->click();
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/customer/support-ticket/close/5")), 1);
        QTRY_COMPARE(m_nav->toastHost()->currentMessage(), getTranslated("ticket_closed_successfully"));
    }

    void categoryTileOpensTheFormAndBackReturnsToTheList()
    {
        m_backend.onJson("GET", kList, Json::array());
        auto *screen = open<SupportTicketScreen>(SupportRoutes::tickets);
        // Space and not the mouse, so the bar is shown to work from the keyboard as well.
        QTest::keyClick(screen->addBar(), Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<SupportTicketTypeWidget *>(m_nav->topOverlay()));
        auto *sheet = qobject_cast<SupportTicketTypeWidget *>(m_nav->topOverlay());
        QCOMPARE(sheet->tiles().size(), 4);
        // While the sheet is up the button has no tap handler, so a second press can't open
        // another sheet over it.
        QVERIFY(!screen->addBar()->button()->hasOnTap());
        sheet->tiles().at(3)->click();
        QTRY_VERIFY(qobject_cast<AddTicketScreen *>(m_nav->topPage()));
        // The sheet has to be gone when the form shows, or it would lie over the form and over the
        // list after going back.
        QVERIFY(!m_nav->hasOverlay());
        // The number of the tile chosen reaches the form unchanged.
        QCOMPARE(qobject_cast<AddTicketScreen *>(m_nav->topPage())->index(), 3);
        m_nav->pop();
        // Going back uncovers the list page that was there before, not a new one.
        QTRY_COMPARE(m_nav->topPage(), screen);
    }

    void submit_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("priority");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("refusal"); // empty: sent
        QTest::addColumn<QString>("type");
        // With everything missing, the subject is the field complained about, so it is checked
        // first. The next two rows leave out one field each and show the other two refusals.
        QTest::newRow("all empty") << "" << "" << -1 << 0 << "subject_is_required" << "";
        QTest::newRow("no description") << "s" << "" << 1 << 0 << "description_is_required" << "";
        QTest::newRow("no priority") << "s" << "d" << -1 << 0 << "priority_is_required" << "";
        // Two spaces are not an empty subject: the ticket is sent, and the spaces around subject
        // and description go along untrimmed.
        QTest::newRow("blank subject, complaint") << "  " << " d " << 1 << 2 << "" << "Complaint";
        QTest::newRow("info inquiry") << "s" << "d" << 3 << 3 << "" << "Info Inquiry";
    }
    void submit()
    {
        QFETCH(QString, subject);
        QFETCH(QString, description);
        QFETCH(int, priority);
        QFETCH(int, category);
        QFETCH(QString, refusal);
        QFETCH(QString, type);
        m_backend.onJson("POST", kCreate, Json{{"message", "created"}});
        // A ticket that is accepted may lead to a reload of the list, so this path needs an answer
        // too.
        m_backend.onJson("GET", kList, Json::array());
        // Over the list, as the category sheet opens it: the last page never closes.
        open<SupportTicketScreen>(SupportRoutes::tickets);
        auto *form = open<AddTicketScreen>(SupportRoutes::addTicket, AddTicketArgs{TicketModel::all().at(category), category});
        QVERIFY(form);
        form->subjectField()->setText(subject);
        form->descriptionField()->setText(description);
        // With -1 nothing is chosen, and the selector must then show its prompt, which also proves
        // that the choice of an earlier case is gone.
        if (priority >= 0)
            support()->setSelectedPriority(priority);
        // The selector takes its text from the controller's choice, so it has changed by the time
        // setSelectedPriority() returns.
        QCOMPARE(form->prioritySelector()->text(), priority >= 0 ? getTranslated(support()->priorityList.at(priority))
                                                                 : getTranslated("select_priority"));
        form->submitButton()->click();
        if (!refusal.isEmpty()) {
            // The refusal comes from the form itself, so the toast is there at once; the events
            // are run afterwards to show that no request follows it.
            QCOMPARE(m_nav->toastHost()->currentMessage(), getTranslated(refusal));
            QCoreApplication::processEvents();
            QCOMPARE(m_backend.countTo(kCreate), 0);
            return;
        }
        QTRY_COMPARE(m_backend.countTo(kCreate), 1);
        // The parts are read by position, so their order is pinned too: type, subject,
        // description, priority.
        const QList<MultipartPart> parts = m_backend.requestsTo(kCreate).first().multipartParts();
        QCOMPARE(QString::fromUtf8(parts[0].body), type);
        QCOMPARE(QString::fromUtf8(parts[1].body), subject);
        QCOMPARE(QString::fromUtf8(parts[2].body), description);
        // The priority travels as the entry of the controller's list, not as the translated text
        // the selector shows.
        QCOMPARE(QString::fromUtf8(parts[3].body), support()->priorityList.at(priority));
        // The form closes once the ticket is in.
        QTRY_VERIFY(!qobject_cast<AddTicketScreen *>(m_nav->topPage()));
    }

    void noSecondSubmitWhileSending()
    {
        // Held back so that the form stays in the middle of sending while a second attempt is
        // made.
        m_backend.on("POST", kCreate, [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json{{"message", "created"}});
            held.held = true;
            return held;
        });
        m_backend.onJson("GET", kList, Json::array());
        auto *form = open<AddTicketScreen>(SupportRoutes::addTicket, AddTicketArgs{TicketModel::all().at(0), 0});
        form->subjectField()->setText(QStringLiteral("s"));
        form->descriptionField()->setText(QStringLiteral("d"));
        support()->setSelectedPriority(0);
        form->submitButton()->click();
        QTRY_COMPARE(m_backend.countTo(kCreate), 1);
        QVERIFY(!form->submitButton()->isVisibleTo(form));
        QVERIFY(form->sendingSpinner()->isVisibleTo(form));
        // Called directly, past the hidden button, so the method must itself refuse while a ticket
        // is on its way. The count below stays at 1.
        form->submit();
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(kCreate), 1);
        m_backend.releaseHeld();
        // Waited for so that the sending is over before cleanup() deletes the navigator.
        QTRY_VERIFY(!support()->isLoading);
    }

    void theLoneAddCell()
    {
        // Set before the form is built, so the grid finds the picture at once and no listener has
        // to be told.
        support()->pickedImages = {pictureFile(QStringLiteral("a.png"))};
        auto *form = open<AddTicketScreen>(SupportRoutes::addTicket, AddTicketArgs{TicketModel::all().at(0), 0});
        QCOMPARE(form->pictureGrid()->cells().size(), 2);
        // The picture comes first and the add cell after it, so the first cell's button removes
        // the picture. The grid is asked for its cells again afterwards, since they have changed.
        form->pictureGrid()->cells().first()->findChild<QToolButton *>()->click();
        QCOMPARE(form->pictureGrid()->cells().size(), 1);
        AddPictureTile *add = form->addPictureCell();
        QVERIFY(add);
        const QPen pen = add->framePen();
        QCOMPARE(pen.widthF(), 2.0);
        // QPen counts dashes in units of its own width: at width 2, 5.0 and 2.5 give dashes of 10
        // pixels with gaps of 5.
        QCOMPARE(pen.dashPattern(), (QList<qreal>{5.0, 2.5}));
        QCOMPARE(pen.color(), WidgetStyle::hintColor(add));
    }

    void conversationSidesAndComposer_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void conversationSidesAndComposer()
    {
        QFETCH(bool, rtl);
        m_nav->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
        // Two pictures, so that their order from one side to the other can be told.
        const Json pictures = Json::array({Json{{"key", "a"}, {"path", "http://127.0.0.1:1/a.png"}, {"status", 200}},
                                           Json{{"key", "b"}, {"path", "http://127.0.0.1:1/b.png"}, {"status", 200}}});
        // The first message has no admin id and is the customer's; the second, from admin 2, is
        // the other side's.
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/9"),
                         Json::array({message("Mine", nullptr, nullptr, pictures), message(nullptr, "Theirs", 2)}));
        auto *screen = open<SupportConversationScreen>(SupportRoutes::conversation,
                                                       SupportConversationArgs{ticketOf(9, "Complaint", "open", "low")});
        QVERIFY(screen);
        // The messages exist once the answer has arrived, so the end of the spinner is waited for
        // before they are read.
        QTRY_VERIFY(!screen->isShowingSpinner());
        const QList<SupportTicketReplyWidget *> messages = screen->messages();
        QCOMPARE(messages.size(), 2);
        SupportTicketReplyWidget *mine = messages.at(0);
        SupportTicketReplyWidget *theirs = messages.at(1);
        QVERIFY(mine->isMe());
        QVERIFY(!theirs->isMe());
        QCOMPARE(theirs->messageLabel()->text(), QStringLiteral("Theirs"));
        // The conversation shows the day alone, in another format than the ticket list, which adds
        // the time.
        QCOMPARE(mine->dateLabel()->text(), QStringLiteral("03/03/2024"));
        const QRect own = mine->bubble()->geometry();
        const QRect staff = theirs->bubble()->geometry();
        if (!rtl) {
            // The customer's bubble ends 10 pixels before the right edge, and the last pixel
            // inside is one less: in a message 400 wide that is 389.
            QCOMPARE(own.right(), mine->width() - 10 - 1);
            QCOMPARE(staff.left(), 10);
        } else {
            // The bubbles change sides, but this is no mirror image: the space beside each is 50
            // pixels and not 10. In a message 400 wide the staff's bubble then ends at pixel 349.
            QCOMPARE(own.left(), 50);
            QCOMPARE(staff.right(), theirs->width() - 50 - 1);
        }
        // Their texts keep to the bubble's side of the page, whatever direction they read in.
        const Qt::Alignment end = rtl ? Qt::AlignLeft : Qt::AlignRight;
        const Qt::Alignment start = rtl ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(mine->dateLabel()->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute), end | Qt::AlignAbsolute);
        QCOMPARE(theirs->messageLabel()->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute),
                 start | Qt::AlignAbsolute);
        // A bubble is as wide as its words, or its pictures' three columns, on a wide window too.
        m_nav->resize(1280, 700);
        // The resize reaches the messages through their layouts, so a width only the wide window
        // can give is waited for.
        QTRY_VERIFY(theirs->width() > 1000);
        // The wider of the message on one line and the date sets the width, so a short text
        // doesn't cut its date off.
        const int words = qMax(theirs->messageLabel()->oneLineWidth(), theirs->dateLabel()->sizeHint().width());
        QCOMPARE(theirs->bubble()->width(), words + 20);
        // Three columns of 100, two gaps of 10 and 20 more make 340, although there are just two
        // pictures: the grid keeps room for a full row.
        QCOMPARE(mine->bubble()->width(), 3 * 100 + 2 * 10 + 20);
        // The space beside the bubble is the same as in the narrow window, 10 or 50 by direction,
        // so extra width goes to the other side.
        QCOMPARE(rtl ? mine->bubble()->geometry().left() : mine->width() - 1 - mine->bubble()->geometry().right(), rtl ? 50 : 10);
        m_nav->resize(400, 700);
        QTRY_VERIFY(theirs->width() <= 400);

        // The customer's pictures run from the bubble's side.
        const QList<QWidget *> cells = mine->pictures()->cells();
        QCOMPARE(cells.size(), 2);
        // Left to right, the customer's bubble is on the right, so the first picture is the
        // rightmost and the next stands to its left; right to left it is the other way round.
        QCOMPARE(cells.at(0)->x() > cells.at(1)->x(), !rtl);
        QCOMPARE(screen->textField()->placeholderText(), QStringLiteral("Type here..."));
    }

    // The reply field is one line: Enter neither sends nor adds a line; the send control
    // sends, once.
    void onlyTheSendControlSends()
    {
        // The ticket's id ends the path, so it has to match the 9 given to ticketOf() below.
        const QString reply = QStringLiteral("/api/v1/customer/support-ticket/reply/9");
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/9"), Json::array());
        m_backend.onJson("POST", reply, Json{{"message", "Sent"}});
        auto *screen = open<SupportConversationScreen>(SupportRoutes::conversation,
                                                       SupportConversationArgs{ticketOf(9, "Complaint", "open", "low")});
        QVERIFY(screen);
        QTRY_VERIFY(!screen->isShowingSpinner());
        screen->textField()->setFocus();
        QTest::keyClicks(screen->textField(), QStringLiteral("Hello"));
        // Return and the keypad's Enter are different keys in Qt, so both are tried.
        QTest::keyClick(screen->textField(), Qt::Key_Return);
        QTest::keyClick(screen->textField(), Qt::Key_Enter);
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(reply), 0);
        // The text has neither been sent and cleared nor gained a line.
        QCOMPARE(screen->textField()->text(), QStringLiteral("Hello"));
        QTest::mouseClick(screen->sendButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.countTo(reply), 1);
        QTRY_VERIFY(!support()->isLoading);
        // Counted again after loading has ended, because a second request could have followed the
        // first one seen above.
        QCOMPARE(m_backend.countTo(reply), 1);
    }

    void replyKeepsTheTextUntilAccepted()
    {
        m_backend.onJson("GET", QStringLiteral("/api/v1/customer/support-ticket/conv/9"), Json::array());
        // Refused with a 403 and held back, so the same answer serves to look at the field during
        // sending and after the failure.
        m_backend.on("POST", QStringLiteral("/api/v1/customer/support-ticket/reply/9"), [](const RecordedRequest &) {
            FakeResponse held = FakeResponse::json(Json{{"message", "Ticket closed"}}, 403);
            held.held = true;
            return held;
        });
        auto *screen = open<SupportConversationScreen>(SupportRoutes::conversation,
                                                       SupportConversationArgs{ticketOf(9, "Complaint", "open", "low")});
        QTRY_VERIFY(!screen->isShowingSpinner());
        // The field is still empty, so this call must send nothing; the count is read after the
        // events have run.
        screen->send();
        QCoreApplication::processEvents();
        QCOMPARE(m_backend.countTo(QStringLiteral("/api/v1/customer/support-ticket/reply/9")), 0);
        // Two spaces are not empty, as with a ticket's subject, and are sent.
        screen->textField()->setText(QStringLiteral("  "));
        screen->send();
        QTRY_COMPARE(m_backend.countTo(QStringLiteral("/api/v1/customer/support-ticket/reply/9")), 1);
        QTRY_VERIFY(m_backend.heldCount() >= 1);
        // Locked while the reply is under way, so the text kept after a failure is the text that
        // was sent.
        QVERIFY(screen->textField()->isReadOnly());
        QVERIFY(screen->sendingSpinner()->isVisibleTo(screen));
        m_backend.releaseHeld();
        QTRY_VERIFY(!support()->isLoading);
        // Unlocked again with its text in place, so the customer can send it once more without
        // typing it anew.
        QCOMPARE(screen->textField()->text(), QStringLiteral("  "));
        QVERIFY(!screen->textField()->isReadOnly());
        QCOMPARE(m_nav->toastHost()->currentMessage(), QStringLiteral("Ticket closed"));
    }

    // The priority sheet follows the page: each priority at the page's start side, the
    // right one on an Arabic page. (Last: it puts the program's style on the application.)
    void thePrioritySheetFollowsThePage_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("page");
        QTest::newRow("Arabic page") << Qt::RightToLeft;
        QTest::newRow("English page") << Qt::LeftToRight;
    }

    void thePrioritySheetFollowsThePage()
    {
        QFETCH(Qt::LayoutDirection, page);
        ThemeController::applyToApplication(light());
        QWidget window;
        window.setLayoutDirection(page);
        auto *layout = new QVBoxLayout(&window);
        // Adding it to the layout makes it a child of the window, which deletes it when the case
        // ends.
        auto *sheet = new PriorityBottomSheetWidget(support());
        layout->addWidget(sheet);
        window.resize(400, 360);
        window.show();
        // The entries are measured by what they paint, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Found by object name, so other buttons in the sheet are left out; the count must match
        // the controller's list.
        const QList<QPushButton *> entries = sheet->findChildren<QPushButton *>(QStringLiteral("priorityEntry"));
        QCOMPARE(entries.size(), support()->priorityList.size());
        for (QPushButton *entry : entries) {
            // A button may span the whole sheet in either direction, so its geometry wouldn't show
            // the side. The painted text does.
            const QList<PaintedRun> runs = paintedRuns(entry);
            QVERIFY2(!runs.isEmpty(), qPrintable(entry->text()));
            // The limits start the wrong way round, at the far right and at 0, so the first run
            // replaces both and later runs widen the span.
            qreal left = entry->width();
            qreal right = 0;
            for (const PaintedRun &run : runs) {
                left = std::min(left, run.x);
                right = std::max(right, run.x + run.width);
            }
            // Shown when a check fails, with the entry's text, the span it was painted in and the
            // entry's width.
            const QString where = QStringLiteral("%1: %2..%3 of %4").arg(entry->text()).arg(left).arg(right).arg(entry->width());
            // The whole text must lie in one half: on a right to left page its left end is past
            // the middle, on the other its right end is before it. In an entry 360 wide the middle
            // is 180.
            if (page == Qt::RightToLeft)
                QVERIFY2(left > entry->width() / 2, qPrintable(where));
            else
                QVERIFY2(right < entry->width() / 2, qPrintable(where));
        }
    }
};

QORVEL_TEST_MAIN(TestSupportScreens)
#include "tst_support_screens.moc"
