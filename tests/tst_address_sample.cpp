// The address book end to end: the program's own registry and routes against the
// sample shop's account and address modules, the device located through the NMEA
// plugin, driven as a shopper would.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "features/address/address_routes.h"
#include "features/address/controllers/address_controller.h"
#include "features/address/screens/add_new_address_screen.h"
#include "features/address/screens/address_list_screen.h"
#include "features/address/widgets/address_card.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/controllers/sign_in_controller.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/domain/services/device_position_source.h"

#include "helper/text_direction.h"
#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Clearing first makes the typed keys replace whatever the form filled in by itself. Key events
// are used because setText() would not emit QLineEdit's textEdited signal, so a form could not
// tell such text from its own.
void typeInto(CustomTextFieldWidget *field, const QString &text)
{
    field->lineEdit()->clear();
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

// The sample shop is started once and shared, while the window and dashboard are opened and closed
// around each test. A test therefore sets its own session first: one clears the stored login, the
// other signs in.
class AddressSampleTest : public QObject
{
    Q_OBJECT

    SampleShopFixture m_sample{{registerAuth, registerAddresses}};
    Navigator *m_nav = nullptr;

    // Looked up at each call and not kept, so a test gets the controller of the context that is
    // current at that moment.
    AuthController *auth() const { return navigatorKey.currentContext()->read<AuthController>(); }
    LocationController *location() const { return navigatorKey.currentContext()->read<LocationController>(); }
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // From the dashboard's More tab, through its "addresses" row.
    AddressListScreen *openBook()
    {
        // A failed step returns null for the caller to check with QVERIFY, which cannot stand here
        // because it returns without a value.
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        dashboard->setPage(4);
        auto *more = qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
        if (!more)
            return nullptr;
        // The row is found by its route and not by its label, so the search does not depend on the
        // language. The new page is read straight after the click, so the row has to navigate
        // within the click itself.
        for (MenuButtonWidget *row : more->generalRows()) {
            if (row->route() == AddressRoutes::addressList) {
                QTest::mouseClick(row, Qt::LeftButton);
                return top<AddressListScreen>();
            }
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QtPositioning leaves its platform plugins out under Qt Test.
        qunsetenv("QT_QTESTLIB_RUNNING");
        const QString nmea = SampleShopFixture::dataDir() + QStringLiteral("/location/baghdad.nmea");
        // The recorded track is handed over as a setting at start, before a form can ask for a
        // position.
        QVERIFY2(m_sample.start({{QtDevicePositionSource::nmeaFileSetting, nmea}}), qPrintable(m_sample.error()));
    }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(800, 700)));
        m_nav = m_sample.navigator();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup() { m_sample.closeWindow(); }

    void aGuestAddsAnAddress()
    {
        auth()->clearSharedData();
        AddressListScreen *book = openBook();
        QVERIFY(book);
        QTRY_COMPARE(book->state(), AddressListScreen::State::empty);
        book->addButton()->click();
        auto *form = top<AddNewAddressScreen>();
        QVERIFY(form);
        // The device's position, near Baghdad, named by the shop's geocoder.
        QTRY_VERIFY_WITH_TIMEOUT(!location()->loading && !form->addressField()->text().isEmpty(), 20000);
        // Kept as read, with the two spaces at its end, because the card of the saved address is
        // compared with this very string. The address line is the one field the test does not
        // type.
        const QString located = form->addressField()->text();
        QVERIFY2(located == QStringLiteral("Al-Rasheed Street, Bab Al-Sharqi, Baghdad  ")
                     || located == QStringLiteral("شارع الرشيد، الباب الشرقي، بغداد  "),
                 qPrintable(located));
        typeInto(form->nameField(), QStringLiteral("Guest Shopper"));
        typeInto(form->phoneField(), QStringLiteral("7705550101"));
        typeInto(form->emailField(), QStringLiteral("guest@example.com"));
        typeInto(form->cityField(), QStringLiteral("Baghdad"));
        typeInto(form->zipField(), QStringLiteral("10013"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        // Compares the page itself and not just its type: saving must return to the book that was
        // already open, not push another one.
        QTRY_COMPARE(top<AddressListScreen>(), book);
        QTRY_COMPARE(book->cards().size(), 1);
        // The card puts a label before the address and direction isolates around it, so the
        // isolates are stripped and only the end is compared.
        QVERIFY(TextDirection::withoutIsolates(book->cards().at(0)->addressLine()->text()).endsWith(located));
    }

    void theSampleCustomerEditsTheErbilAddress()
    {
        const ResponseModel signedIn = QCoro::waitFor(runController<SignInController>()->login(QStringLiteral("+9647801234567"),
                                                                    QStringLiteral("qorvel-sample")));
        QVERIFY(signedIn.isSuccess);
        AddressListScreen *book = openBook();
        QVERIFY(book);
        // Reads the list for the account just signed in, so the count below does not depend on the
        // book deciding to load, nor on a list read earlier for a guest.
        QCoro::waitFor(navigatorKey.currentContext()->read<AddressController>()->getAddressList());
        QTRY_COMPARE(book->cards().size(), 2);
        // The card is picked by position, so the next check makes sure that it is the office
        // before anything is changed.
        AddressCard *office = book->cards().at(1);
        QVERIFY(office->addressLine()->text().contains(QStringLiteral("Empire Business Towers")));
        office->editButton()->click();
        auto *form = top<AddNewAddressScreen>();
        QVERIFY(form);
        QVERIFY(form->isEditing());
        // The save button does nothing while a position is being looked up, so the click further
        // down has to wait for this.
        QTRY_VERIFY(!location()->loading);
        QCOMPARE(form->cityField()->text(), QStringLiteral("Erbil"));
        typeInto(form->addressField(), QStringLiteral("Floor 5, Empire Business Towers"));
        QTest::mouseClick(form->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(top<AddressListScreen>(), book);
        // The leading " : " belongs to the label, so the match also proves that nothing of the old
        // address is left in front of the new text.
        QTRY_VERIFY(TextDirection::withoutIsolates(book->cards().at(1)->addressLine()->text())
                        .endsWith(QStringLiteral(" : Floor 5, Empire Business Towers")));
        // Still two cards: the save changed the record and did not add a third.
        QCOMPARE(book->cards().size(), 2);
    }
};

QORVEL_TEST_MAIN(AddressSampleTest)
#include "tst_address_sample.moc"
