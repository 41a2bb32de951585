// The customer's lists end to end: the program's own registry and routes against the
// sample shop (another theme than "default", so the compare list is offered). The
// sample customer opens the wishlist, the restock requests and the compare table from
// the More menu, removes a wished product, deletes a restock request and fills an
// empty compare slot through the search sheet.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/product_row_parts.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/compare/screens/compare_product_screen.h"
#include "features/compare/widgets/compare_card.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/restock/screens/restock_list_screen.h"
#include "features/restock/widgets/restock_list_item_widget.h"
#include "features/search_product/widgets/search_suggestion.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/wishlist/screens/wish_list_screen.h"
#include "features/wishlist/widgets/remove_from_wishlist_bottom_sheet.h"
#include "features/wishlist/widgets/wish_list_widget.h"
#include "localization/controllers/localization_controller.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

// The slots run in the order they are written, in one window and one signed-in session, so what
// one case changes in the sample shop is still there for the next. The first two cases end by
// popping their page, because openMore needs the dashboard on top. The last one leaves the compare
// page open; a case added after it has to pop that page first.
class CustomerListsSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerConfig, registerCatalogueLists, registerAuth, registerWishlist, registerCompare,
                                registerRestock},
                               SampleShop::Options{.theme = QStringLiteral("theme_aster"),
                                                   .stateFile = QString(),
                                                   .shippingMethod = QString(),
                                                   .currencySymbol = QString(),
                                                   .currencyPosition = QString()}};
    // Borrowed from the fixture once the window is open, and null before that; nothing here
    // deletes it.
    Navigator *m_nav = nullptr;

    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // Gives null when another page covers the dashboard, so callers learn that an earlier case
    // left its page open.
    MoreScreen *openMore()
    {
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        // A tab's screen is built on its first visit, so the page is selected before its screen is
        // asked for.
        dashboard->setPage(4);
        return qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
    }
    // Matches on the route and not on the label, which keeps the search independent of the
    // program's language. Gives null when no row leads there; `more` itself must not be null.
    MenuButtonWidget *row(MoreScreen *more, const QString &route)
    {
        for (MenuButtonWidget *button : more->generalRows())
            if (button->route() == route)
                return button;
        return nullptr;
    }

private Q_SLOTS:
    // The order matters: the program runs before its window opens, the navigator comes from that
    // window, and the customer signs in before the dashboard is built. A failed check here makes
    // Qt Test skip the cases, which could not run without this state.
    void initTestCase()
    {
        QVERIFY2(m_sample.start(), qPrintable(m_sample.error()));
        QVERIFY(m_sample.openWindow(QSize(420, 860)));
        m_nav = m_sample.navigator();
        // The wait runs the event loop until the login task is done, so the result can be checked
        // on the next line.
        const ResponseModel signedIn =
            QCoro::waitFor(runController<SignInController>()->login(QStringLiteral("+9647801234567"),
                                                                  QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess);
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanupTestCase() { m_sample.closeWindow(); }

    void removeAWishedProduct()
    {
        MoreScreen *more = openMore();
        QVERIFY(more);
        SquareButtonWidget *tile = nullptr;
        for (SquareButtonWidget *t : more->section()->tiles())
            if (t->route() == QStringLiteral("WishListScreen"))
                tile = t;
        QVERIFY(tile);
        tile->click();
        auto *screen = top<WishListScreen>();
        QVERIFY(screen);
        // The rows come from a load that may still be running, so the check is repeated until four
        // are there or the time is up.
        QTRY_COMPARE(screen->rows().size(), 4);
        WishListWidget *clearance = screen->rows()[0];
        QVERIFY(clearance->picture()->tag());
        WishListWidget *other = screen->rows()[1];
        // The id is copied out before the removal, because the row widget may be gone once the
        // list has been rebuilt.
        const std::optional<qint64> removed = other->productId();
        other->deleteButton()->click();
        // The row's delete button only opens a sheet over the page; the removal starts with the
        // sheet's confirm button.
        qobject_cast<RemoveFromWishlistBottomSheet *>(m_nav->topOverlay())->confirmButton()->click();
        QTRY_COMPARE(screen->rows().size(), 3);
        // The count alone would also fit the loss of a wrong row, so the remaining ids are
        // compared with the removed one.
        for (WishListWidget *left : screen->rows())
            QVERIFY(left->productId() != removed);
        m_nav->pop();
    }

    void deleteARestockRequest()
    {
        MoreScreen *more = openMore();
        MenuButtonWidget *restock = row(more, QStringLiteral("RestockListScreen"));
        QVERIFY(restock);
        restock->click();
        auto *screen = top<RestockListScreen>();
        QVERIFY(screen);
        // Ten rows stand against a total of 23: the list shows a part of the requests, while the
        // label counts them all.
        QTRY_VERIFY(screen->state() == RestockListScreen::State::list && screen->rows().size() == 10);
        // "(23)" is four characters long, so taking the last four leaves out the caption in front,
        // whose words depend on the language.
        QCOMPARE(screen->countLabel()->text().right(4), QStringLiteral("(23)"));
        const std::optional<qint64> first = screen->rows()[0]->request().id;
        // Unlike in the wishlist, no confirm button is pressed here: the request goes with this
        // one click.
        screen->rows()[0]->deleteButton()->click();
        QTRY_COMPARE(screen->countLabel()->text().right(4), QStringLiteral("(22)"));
        // The count may change while something still lies over the page, so the overlay's end is
        // awaited before the rows are read and the page is popped.
        QTRY_VERIFY(!m_nav->hasOverlay());
        QVERIFY(screen->rows()[0]->request().id != first);
        m_nav->pop();
    }

    void fillAnEmptyCompareSlot()
    {
        MoreScreen *more = openMore();
        MenuButtonWidget *compareRow = row(more, QStringLiteral("CompareProductScreen"));
        QVERIFY(compareRow);
        compareRow->click();
        auto *screen = top<CompareProductScreen>();
        QVERIFY(screen);
        // The size is tested first, so the indexes 1 and 2 are not read before the three cards
        // exist. The sample fills the first slots and leaves the third one empty.
        QTRY_VERIFY(screen->cards().size() == 3 && screen->cards()[1]->product() && !screen->cards()[2]->product());
        QTRY_COMPARE(screen->labelRows().size(), 4 + 3);
        screen->cards()[2]->searchButton()->click();
        // Without an overlay this becomes null, and the check below reports it instead of the test
        // crashing on the search.
        auto *field = m_nav->topOverlay() ? m_nav->topOverlay()->findChild<SearchSuggestion *>() : nullptr;
        QVERIFY(field);
        // The sneakers, by their name in the program's language.
        const bool arabic = runController<LocalizationController>()->locale().languageCode == QLatin1String("ar");
        field->field()->setFocus();
        // Letters go in one by one as key presses, because a line edit reports typing differently
        // from a text set by code. The key code is 0 and the letter travels as the event's text,
        // so one loop serves Latin and Arabic alike.
        for (const QChar letter : arabic ? QStringLiteral("رانر") : QStringLiteral("Runner")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QCoreApplication::sendEvent(field->field(), &press);
        }
        // The suggestions appear some time after the typing, and row 0 can be picked only once
        // they are there.
        QTRY_VERIFY(field->isDropDownShown());
        field->pickRow(0);
        // Picking closes the sheet at once, hence no waiting here; the product itself reaches the
        // card later, hence the waiting check below.
        QVERIFY(!m_nav->hasOverlay());
        QTRY_VERIFY(screen->cards()[2]->product().has_value());
        QCOMPARE(screen->cards()[2]->product()->id, std::optional<qint64>(118));
        // The card and the controller keep the choice separately, so both must name product 118.
        QVERIFY(runController<CompareController>()->compareIds.contains(118));
    }
};

QORVEL_TEST_MAIN(CustomerListsSampleTest)
#include "tst_customer_lists_sample.moc"
