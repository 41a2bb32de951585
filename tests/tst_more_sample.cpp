// The More menu and the profile end to end: the program's own registry and routes
// against the sample shop's account and cart modules, driven as a shopper would.
#include "app_context.h"
#include "common/basewidget/custom_button_widget.h"
#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"
#include "common/basewidget/navigator.h"
#include "data/local/settings_store.h"
#include "di_container.h"
#include "features/auth/auth_routes.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/screens/login_screen.h"
#include "features/dashboard/dashboard_routes.h"
#include "features/dashboard/screens/dashboard_screen.h"
#include "common/sheet/app_exit_card.h"
#include "features/more/more_routes.h"
#include "features/more/screens/more_screen.h"
#include "features/more/widgets/logout_custom_bottom_sheet_widget.h"
#include "features/more/widgets/menu_button_widget.h"
#include "features/more/widgets/more_horizontal_section.h"
#include "features/more/widgets/profile_info_section_widget.h"
#include "features/more/widgets/square_button_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_routes.h"
#include "features/profile/screens/profile_screen.h"
#include "features/profile/widgets/delete_account_bottom_sheet.h"
#include "features/profile/widgets/profile_picture_picker.h"
#include "helper/text_direction.h"
#include "localization/language_constrants.h"
#include "utill/app_constants.h"

#include "sample_shop_fixture.h"
#include "test_env.h"

#include <QLabel>
#include <QLineEdit>

namespace {
// The picture that the chooser hands to the profile page, taken from the source tree so that the
// upload has a real file to send.
QString picture() { return TestEnv::sourceDir() + QStringLiteral("/tests/fixtures/images/catalogue/brand/aqda.png"); }
} // namespace

// Both tests run against one started sample shop and one set of controllers, so a sign-in or a
// chooser left by one would reach the next; init() and cleanup() clear them in between.
class MoreSampleTest : public QObject
{
    Q_OBJECT

private:
    SampleShopFixture m_sample{{registerAuth, registerCart}};
    // Taken anew from the fixture in init(), after the window opens, and not to be used once
    // cleanup() has closed that window.
    Navigator *m_nav = nullptr;

    AuthController *auth() const { return runController<AuthController>(); }
    ProfileController *profile() const { return runController<ProfileController>(); }
    template<typename Page>
    Page *top() const
    {
        return m_sample.top<Page>();
    }
    // The depth matters as much as the type: a dashboard lying over the login page would have
    // depth 2 and fail here. The dashboard from init() passes too, so this means something only
    // after another page has been on top.
    bool onNewDashboard() const { return m_nav->depth() == 1 && top<DashBoardScreen>() != nullptr; }
    MoreScreen *openMore()
    {
        auto *dashboard = top<DashBoardScreen>();
        if (!dashboard)
            return nullptr;
        // The tab is chosen before its screen is asked for. If tab 4 holds a screen of another
        // type, the cast and so the result are null, which the callers check.
        dashboard->setPage(4);
        return qobject_cast<MoreScreen *>(dashboard->tabScreen(4));
    }
    // True means only that the form was filled in and sent. The answer comes later, so callers
    // wait for the dashboard and isLoggedIn() before they go on.
    bool signInFromMore(MoreScreen *more)
    {
        QTest::mouseClick(more->signRow(), Qt::LeftButton);
        auto *login = top<LoginScreen>();
        if (!login)
            return false;
        // Typed without the country code; the menu's header later shows the same number as
        // +9647801234567.
        login->phoneField()->lineEdit()->setText(QStringLiteral("7801234567"));
        login->passwordField()->lineEdit()->setText(QStringLiteral("qorvel-sample"));
        QTest::mouseClick(login->signInButton(), Qt::LeftButton);
        return true;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_sample.start(), qPrintable(m_sample.error())); }

    void init()
    {
        QVERIFY(m_sample.openWindow(QSize(420, 800)));
        m_nav = m_sample.navigator();
        // A test that stopped halfway would leave its sign-in stored. Clearing it before the
        // dashboard opens makes the menu start as a guest's.
        auth()->clearSharedData();
        QVERIFY(m_sample.openDashboard(DashBoardArgs{true}));
    }

    void cleanup()
    {
        // The chooser is set for the whole class, not for one page, so it would otherwise still
        // answer in the next test.
        ProfilePicturePicker::setChooser({});
        m_sample.closeWindow();
    }

    void aGuestSignsInEditsTheProfileAndSignsOut()
    {
        MoreScreen *more = openMore();
        QVERIFY(more);
        QCOMPARE(more->header()->nameLabel()->text(), QStringLiteral("Guest"));
        QVERIFY(signInFromMore(more));
        // The sign-in ends on a dashboard at depth 1, so the More page is fetched again afterwards
        // instead of using the pointer from before.
        QTRY_VERIFY(onNewDashboard() && auth()->isLoggedIn());

        more = openMore();
        QVERIFY(more);
        QVERIFY(!more->isGuestMode());
        QTRY_VERIFY(profile()->userInfoModel);
        // A copy, because the update changes the controller's record and the sign-out empties it,
        // while the last name is still needed for the later comparison.
        const ProfileModel record = *profile()->userInfoModel;
        const QString name = record.f_name.value_or(QString()) + QLatin1Char(' ') + record.l_name.value_or(QString());
        // Two name fields give three words, so one of them holds a space. SkipEmptyParts keeps the
        // joining blank from counting as a word if a field is missing.
        QCOMPARE(name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 3);
        QCOMPARE(more->header()->nameLabel()->text(), name);
        QCOMPARE(more->header()->phoneLabel()->text(), TextDirection::leftToRight(QStringLiteral("+9647801234567")));
        // Kept for after the upload, when the address must differ from this one and contain
        // "sample-uploads".
        const QString oldPicture = more->header()->picture()->image();
        QVERIFY(oldPicture.startsWith(QStringLiteral("http")));
        QCOMPARE(more->section()->tile(MoreRoutes::order)->value(), QStringLiteral("25"));
        QCOMPARE(more->section()->tile(MoreRoutes::loyaltyPoint)->value(), QStringLiteral("340"));
        QVERIFY(more->section()->tile(MoreRoutes::wallet));

        // The profile, from the header's picture: a new first name and picture.
        QTest::mouseClick(more->header()->pictureButton(), Qt::LeftButton);
        auto *page = top<ProfileScreen1>();
        QVERIFY(page);
        // Wait until the page has filled the field from the record; a name typed earlier could be
        // overwritten by that filling.
        QTRY_COMPARE(page->firstNameField()->lineEdit()->text(), record.f_name.value_or(QString()));
        page->firstNameField()->lineEdit()->setText(QStringLiteral("ليلى"));
        // Answers at once in place of a file dialog, so pickedPicture() can be checked directly
        // after pickPicture().
        ProfilePicturePicker::setChooser([](QWidget *) { return std::optional<QString>(picture()); });
        page->pickPicture();
        QVERIFY(page->pickedPicture());
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        // Saved: back on the dashboard, the header shows the new name and picture.
        QTRY_VERIFY(onNewDashboard() || (m_nav->depth() == 1 && top<DashBoardScreen>()));
        // This is still the More page from before the profile was opened, so it has to follow the
        // changed record by itself. Only the first name differs.
        QTRY_COMPARE(more->header()->nameLabel()->text(),
                     QStringLiteral("ليلى ") + record.l_name.value_or(QString()));
        QTRY_VERIFY(more->header()->picture()->image() != oldPicture);
        QVERIFY(more->header()->picture()->image().contains(QStringLiteral("sample-uploads")));

        // Signing out ends at the login screen alone.
        const int guestIds = m_sample.backend().countTo(QString::fromLatin1(AppConstants::guestIdUri));
        QTest::mouseClick(more->signRow(), Qt::LeftButton);
        auto *sheet = qobject_cast<LogoutCustomBottomSheetWidget *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QTest::mouseClick(sheet->card()->exitButton(), Qt::LeftButton);
        QTRY_VERIFY(m_nav->depth() == 1 && top<LoginScreen>());
        QVERIFY(!auth()->isLoggedIn());
        QVERIFY(!profile()->userInfoModel);
        QTRY_COMPARE(m_sample.backend().countTo(QString::fromLatin1(AppConstants::guestIdUri)), guestIds + 1);
        // The value does not matter here, only that the answer was stored before the shopper goes
        // on as a guest.
        QTRY_VERIFY(sl.get<SettingsStore>()->getString(QString::fromLatin1(AppConstants::guestId)));

        // Back gives a new dashboard as a guest.
        m_nav->handleBack();
        QTRY_VERIFY(onNewDashboard());
        more = openMore();
        QVERIFY(more && more->isGuestMode());
        QCOMPARE(more->header()->nameLabel()->text(), QStringLiteral("Guest"));
    }

    void deletingTheAccountEndsAtTheLoginAlone()
    {
        // The sample customer signs in again (the account is still there).
        MoreScreen *more = openMore();
        QVERIFY(more);
        QVERIFY(signInFromMore(more));
        QTRY_VERIFY(onNewDashboard() && auth()->isLoggedIn());
        // The sign-in may have brought the record already. Clearing it restores the state before
        // loading, in which the first sheet must have no delete action.
        profile()->clearUserInfo();
        // Before the record is loaded the sheet cannot delete.
        auto *early = new DeleteAccountBottomSheet(DeleteAccountArgs{profile()->userID});
        m_nav->showBottomSheet(early);
        QVERIFY(!early->deleteButton()->hasOnTap());
        m_nav->closeOverlay();

        more = openMore();
        // The cleared record has to be back before the click, since the header's picture opens no
        // profile without it.
        QTRY_VERIFY(profile()->userInfoModel);
        QTest::mouseClick(more->header()->pictureButton(), Qt::LeftButton);
        auto *page = top<ProfileScreen1>();
        QVERIFY(page);
        page->openDeleteSheet();
        auto *sheet = qobject_cast<DeleteAccountBottomSheet *>(m_nav->topOverlay());
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->deleteButton()->hasOnTap());
        // Read before the click, because the deletion resets userID to noCustomerId and the
        // request's path is checked with the real id.
        const QString id = profile()->userID;
        QTest::mouseClick(sheet->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(m_nav->depth() == 1 && top<LoginScreen>());
        // The id is part of the path, so a count of 1 shows both that the right account was named
        // and that it was asked for once.
        QCOMPARE(m_sample.backend().countTo(QStringLiteral("/api/v1/customer/account-delete/") + id), 1);
        QVERIFY(!auth()->isLoggedIn());
        QVERIFY(!profile()->userInfoModel);
        QCOMPARE(profile()->userID, ProfileController::noCustomerId);
    }
};

QORVEL_TEST_MAIN(MoreSampleTest)
#include "tst_more_sample.moc"
