/*
 * Checks the update page's button and the choice of page for a push notification. The code under
 * test finds its controller in sl and its navigator through navigatorKey, so init() fills both
 * before a page is built and cleanup() empties them again. For links, UrlOpener gets a handler
 * that records the address asked for, and the outcome is read from that record and from the
 * navigator's toast. For notifications, a body goes through NotificationDestination::of(), and the
 * result is compared field by field or turned into a page.
 */
#include "app_context.h"
#include "common/basewidget/navigator.h"
#include "common/basewidget/toast_host.h"
#include "common/basewidget/widget_style.h"
#include "features/installment/installment_routes.h"
#include "features/order/order_routes.h"
#include "features/order_details/order_details_routes.h"
#include "features/order_details/screens/order_details_screen.h"
#include "common/basewidget/start_routes.h"
#include "features/splash/controllers/splash_controller.h"
#include "features/update/screens/update_screen.h"
#include "helper/url_opener.h"
#include "localization/language_constrants.h"
#include "push_notification/notification_destination.h"
#include "recording_navigation.h"
#include "test_env.h"

#include <QLabel>
#include <QPushButton>

namespace {

// An invalid QVariant: the configuration then holds no version rule at all.
const QVariant kNoRule;
// A marker text for a rule whose link stays unset. It has to differ from an empty link, which is a
// row of its own.
const QVariant kNoLink = QVariant(QStringLiteral("<absent>"));

} // namespace

class TestUpdateNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after every test function and every data row.
    void init();
    void cleanup();

    void storeLinks_data();
    void storeLinks();
    void noConfigurationShowsToast();
    void pictureIsTintedWithPrimary();

    void routing_data();
    void routing();
    void noBodyNoDestination();
    void destinationPageCarriesItsValues();

private:
    // Shared with the factories in sl, so a configuration set through this pointer is the one the
    // pages see.
    std::shared_ptr<SplashController> m_splash;
    // The only owner; navigatorKey is given just the raw pointer.
    std::unique_ptr<Navigator> m_navigator;
};

void TestUpdateNotification::init()
{
    // Drops earlier registrations, so that the two factories below are the ones that answer.
    sl.reset();
    m_splash = std::make_shared<SplashController>(nullptr, std::make_shared<RecordingMessageSink>(),
                                                  std::make_shared<RecordingNavigator>());
    // A lambda can't capture a member by value directly. The local copy also lets the factories
    // keep the controller alive without depending on this object.
    auto splash = m_splash;
    sl.registerFactory<SplashController>([splash] { return splash; });
    // Asked at each lookup rather than at registration, so a configuration that a test sets later
    // is still found.
    sl.registerFactory<ShopConfiguration>([splash] { return splash->sharedConfiguration(); });
    m_navigator = std::make_unique<Navigator>();
    m_navigator->resize(400, 800);
    navigatorKey.attach().setNavigator(m_navigator.get());
}

void TestUpdateNotification::cleanup()
{
    // The handlers capture locals of the test by reference, and those are gone by now. A later
    // call would touch dead memory.
    UrlOpener::setHandler({});
    // Before the navigator is destroyed, so that the key doesn't hold a dangling pointer.
    navigatorKey.reset();
    m_navigator.reset();
    m_splash.reset();
    sl.reset();
}

void TestUpdateNotification::storeLinks_data()
{
    QTest::addColumn<QVariant>("link"); // invalid: no "for_android" rule; "<absent>": rule without link
    QTest::addColumn<bool>("systemOpens");
    QTest::addColumn<QString>("opened"); // empty: nothing may be opened

    QTest::newRow("https") << QVariant(QStringLiteral("https://shop.qorvel.example/download")) << true
                           << "https://shop.qorvel.example/download";
    QTest::newRow("http") << QVariant(QStringLiteral("http://shop.qorvel.example/app")) << true
                          << "http://shop.qorvel.example/app";
    // QUrl lower-cases the scheme, so the expected address is written with "https".
    QTest::newRow("upper-case scheme") << QVariant(QStringLiteral("HTTPS://shop.qorvel.example/app")) << true
                                       << "https://shop.qorvel.example/app";
    // Blanks and line ends around the link are removed before it is opened.
    QTest::newRow("blanks around") << QVariant(QStringLiteral("  https://shop.qorvel.example/app \n")) << true
                                   << "https://shop.qorvel.example/app";
    // The one row where the handler is asked and refuses: the address is fine, yet the toast must
    // appear.
    QTest::newRow("system cannot open") << QVariant(QStringLiteral("https://shop.qorvel.example/app")) << false
                                        << QString();
    QTest::newRow("no rule") << kNoRule << true << QString();
    QTest::newRow("rule without link") << kNoLink << true << QString();
    QTest::newRow("empty link") << QVariant(QString()) << true << QString();
    // From here on the links have text but are not http or https addresses with a host. They must
    // be turned down before the handler is asked.
    QTest::newRow("file") << QVariant(QStringLiteral("file:///etc/passwd")) << true << QString();
    QTest::newRow("javascript") << QVariant(QStringLiteral("javascript:alert(1)")) << true << QString();
    QTest::newRow("program scheme") << QVariant(QStringLiteral("market://details?id=qorvel")) << true << QString();
    QTest::newRow("ftp") << QVariant(QStringLiteral("ftp://shop.qorvel.example/app.exe")) << true << QString();
    // To a URL parser the drive letter looks like a scheme, "c".
    QTest::newRow("local path") << QVariant(QStringLiteral("C:\\Windows\\System32\\calc.exe")) << true << QString();
    // The scheme is accepted, but the third slash leaves the host empty.
    QTest::newRow("no host") << QVariant(QStringLiteral("https:///download")) << true << QString();
}

void TestUpdateNotification::storeLinks()
{
    QFETCH(QVariant, link);
    QFETCH(bool, systemOpens);
    QFETCH(QString, opened);

    ConfigModel config;
    if (link.isValid()) {
        ForAndroid rule;
        rule.status = 1;
        if (link != kNoLink)
            rule.link = link.toString();
        // Only the first rule is filled; the second stays absent.
        config.user_app_version_control = UserAppVersionControl{rule, std::nullopt};
    }
    m_splash->configModel = config;

    UpdateScreen screen;
    QList<QUrl> asked;
    // Stands in for the system: it notes the address and gives the answer the row asks for.
    UrlOpener::setHandler([&asked, systemOpens](const QUrl &url) {
        asked << url;
        return systemOpens;
    });
    // The checks follow without an event loop in between, so the click has to finish its work
    // before it returns.
    screen.updateButton()->click();

    // Whether the handler should be asked. For "system cannot open" nothing is expected to open,
    // but systemOpens is false and the link is real, so it is true; for "ftp" systemOpens is true
    // and opened is empty, so it is false.
    const bool allowed = !opened.isEmpty() || (!systemOpens && link.isValid() && link != kNoLink);
    if (allowed) {
        QCOMPARE(asked.size(), 1);
        if (!opened.isEmpty())
            QCOMPARE(asked.first(), QUrl(opened));
    } else {
        QVERIFY(asked.isEmpty());
    }
    const QString toast = m_navigator->toastHost()->currentMessage();
    // A refused link and a failed opening look the same to the user: one error toast. A link that
    // opens shows none.
    if (opened.isEmpty()) {
        QCOMPARE(toast, getTranslated("can_not_launch"));
        QVERIFY(m_navigator->toastHost()->currentIsError());
    } else {
        QVERIFY(toast.isEmpty());
    }
}

// Here configModel is never set, unlike the "no rule" row, where a configuration exists but has no
// rule in it.
void TestUpdateNotification::noConfigurationShowsToast()
{
    UpdateScreen screen;
    bool asked = false;
    UrlOpener::setHandler([&asked](const QUrl &) {
        asked = true;
        return true;
    });
    screen.updateButton()->click();
    QVERIFY(!asked);
    QCOMPARE(m_navigator->toastHost()->currentMessage(), getTranslated("can_not_launch"));
}

void TestUpdateNotification::pictureIsTintedWithPrimary()
{
    UpdateScreen screen;
    screen.resize(400, 800);
    screen.show();
    auto *picture = screen.findChild<QLabel *>(QStringLiteral("updatePicture"));
    QVERIFY(picture);
    const QImage image = picture->pixmap().toImage();
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), 320); // 40 % of the window's height
    const QColor primary = WidgetStyle::primary(&screen);
    int opaque = 0;
    // Every fourth pixel in each direction is enough, and gives 80 samples in a row of 320.
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            const QColor pixel = image.pixelColor(x, y);
            // Half-transparent edge pixels are left out, since rounding with their alpha can shift
            // the colour a little.
            if (pixel.alpha() == 255) {
                ++opaque;
                QCOMPARE(pixel.rgb(), primary.rgb());
            }
        }
    }
    // Without this a wholly transparent picture would pass, as the loop would have compared
    // nothing.
    QVERIFY(opaque > 0);
    auto *title = screen.findChild<QLabel *>(QStringLiteral("updateTitle"));
    QCOMPARE(title->text(), getTranslated("update"));
    QCOMPARE(screen.updateButton()->text(), getTranslated("update_now"));
}

// The first five columns fill the notification's body, the last five are the destination expected
// from it.
void TestUpdateNotification::routing_data()
{
    QTest::addColumn<QString>("type"); // null: no type
    QTest::addColumn<QVariant>("orderId");
    QTest::addColumn<QString>("messageKey");
    QTest::addColumn<QString>("productId");
    QTest::addColumn<QVariant>("installmentId");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QVariant>("id");
    QTest::addColumn<bool>("fromNotification");
    QTest::addColumn<bool>("backButton");
    QTest::addColumn<int>("initIndex");

    // An invalid QVariant and a null QString both mean that routing() leaves the field of the body
    // untouched.
    const QVariant none;
    const QString noText;
    auto n = [](qint64 v) { return QVariant::fromValue(v); };

    QTest::newRow("instalment without id") << "installment_due" << none << noText << noText << none
                                           << "InstallmentListScreen" << none << false << false << 0;
    // The id decides between the list and the details page, and it also turns fromNotification on.
    QTest::newRow("instalment with id") << "installment_due" << none << noText << noText << n(12)
                                        << "InstallmentDetailsScreen" << n(12) << true << false << 0;
    QTest::newRow("order") << "order" << n(100045) << noText << noText << none << "OrderDetailsScreen" << n(100045)
                           << false << false << 0;
    // An order that can't be identified falls back to the notification list.
    QTest::newRow("order without id") << "order" << none << noText << noText << none << "NotificationScreen" << none
                                      << true << false << 0;
    QTest::newRow("wallet") << "wallet" << none << noText << noText << none << "WalletScreen" << none << false << true
                            << 0;
    // The chat rows differ in initIndex: 0 for the delivery man, 1 for the seller and also when
    // the key is missing.
    QTest::newRow("chat from delivery man") << "chatting" << none << "message_from_delivery_man" << noText << none
                                            << "InboxScreen" << none << true << true << 0;
    QTest::newRow("chat from seller") << "chatting" << none << "message_from_seller" << noText << none
                                      << "InboxScreen" << none << true << true << 1;
    QTest::newRow("chat without key") << "chatting" << none << noText << noText << none << "InboxScreen" << none
                                      << true << true << 1;
    QTest::newRow("restock with product") << "product_restock_update" << none << noText << "57" << none
                                          << "ProductDetails" << n(57) << true << false << 0;
    // The whole text has to be an integer. Reading only the leading digits would open product 57
    // here.
    QTest::newRow("restock with bad product") << "product_restock_update" << none << noText << "57a" << none
                                              << "NotificationScreen" << none << true << false << 0;
    QTest::newRow("restock with real product") << "product_restock_update" << none << noText << "5.7" << none
                                               << "NotificationScreen" << none << true << false << 0;
    QTest::newRow("restock without product") << "product_restock_update" << none << noText << noText << none
                                             << "NotificationScreen" << none << true << false << 0;
    // Same page as for an unknown type, but with fromNotification false instead of true.
    QTest::newRow("notification") << "notification" << none << noText << noText << none << "NotificationScreen"
                                  << none << false << false << 0;
    QTest::newRow("other type") << "promotion" << none << noText << noText << none << "NotificationScreen" << none
                                << true << false << 0;
    // Even with a valid order id, "Order" is treated as an unknown type.
    QTest::newRow("case matters") << "Order" << n(5) << noText << noText << none << "NotificationScreen" << none
                                  << true << false << 0;
    QTest::newRow("no type") << noText << none << noText << noText << none << "NotificationScreen" << none << true
                             << false << 0;
}

void TestUpdateNotification::routing()
{
    QFETCH(QString, type);
    QFETCH(QVariant, orderId);
    QFETCH(QString, messageKey);
    QFETCH(QString, productId);
    QFETCH(QVariant, installmentId);
    QFETCH(QString, screen);
    QFETCH(QVariant, id);
    QFETCH(bool, fromNotification);
    QFETCH(bool, backButton);
    QFETCH(int, initIndex);

    NotificationBody body;
    if (!type.isNull())
        body.type = type;
    if (orderId.isValid())
        body.notifiedOrderId = orderId.toLongLong();
    if (!messageKey.isNull())
        body.messageKey = messageKey;
    if (!productId.isNull())
        body.productId = productId;
    // Set for every row, so the slug check below also shows that pages other than ProductDetails
    // don't receive it.
    body.slug = QStringLiteral("wireless-earbuds");
    if (installmentId.isValid())
        body.installmentId = installmentId.toLongLong();

    const std::optional<NotificationDestination> d = NotificationDestination::of(body);
    QVERIFY(d);
    QCOMPARE(d->screen, screen);
    // Presence is compared first, so the id is read only when there is one.
    QCOMPARE(d->id.has_value(), id.isValid());
    if (id.isValid())
        QCOMPARE(*d->id, id.toLongLong());
    QCOMPARE(d->fromNotification, fromNotification);
    QCOMPARE(d->isBackButtonExist, backButton);
    QCOMPARE(d->initIndex, initIndex);
    QVERIFY(!d->fromTrack);
    QCOMPARE(d->slug, screen == QLatin1String("ProductDetails") ? QStringLiteral("wireless-earbuds") : QString());
    // Every destination is one of the program's screens.
    const QStringList built = {QStringLiteral("ProductDetails"), QStringLiteral("InboxScreen"), InstallmentRoutes::list,
                               InstallmentRoutes::details, QStringLiteral("NotificationScreen"),
                               OrderRoutes::orderDetails, QStringLiteral("WalletScreen")};
    QVERIFY(built.contains(d->screen));
}

void TestUpdateNotification::noBodyNoDestination()
{
    // A missing body gives no destination, while a body without a type still leads to
    // NotificationScreen.
    QVERIFY(!NotificationDestination::of(std::nullopt));
}

void TestUpdateNotification::destinationPageCarriesItsValues()
{
    // The order's page as the program registers it (this test wires no module).
    if (!routeTable().contains(OrderRoutes::orderDetails))
        registerOrderDetailsRoutes(routeTable());
    NotificationBody body;
    body.type = QStringLiteral("order");
    body.notifiedOrderId = 100045;
    const std::optional<NotificationDestination> d = NotificationDestination::of(body);
    QVERIFY(d);
    // The page is created without a parent here, so the test has to delete it.
    std::unique_ptr<QWidget> page(d->createPage());
    QCOMPARE(page->objectName(), QStringLiteral("OrderDetailsScreen"));
    QCOMPARE(page->property("id").toLongLong(), qlonglong(100045));
    QCOMPARE(page->property("fromNotification").toBool(), false);
    // The order's page itself, opened with the order's own arguments.
    auto *details = qobject_cast<OrderDetailsScreen *>(page.get());
    // Null if the route built some other widget; the object name checked above could not tell.
    QVERIFY(details);
    QCOMPARE(details->args().orderId, qint64(100045));
    QVERIFY(!details->args().fromNotification && !details->args().fromTrack && !details->args().phone);
}

QORVEL_TEST_MAIN(TestUpdateNotification)
#include "tst_update_notification.moc"
