/*
 * Runs the program's own start-up against a local HTTP server and checks what then stands in the
 * service registry sl. Before each test the stored settings are wiped, the server's address is
 * written into the settings file, and only then is the registry filled, because that address is
 * read from the settings. The tests look types up by class and by interface and compare the
 * objects behind the pointers. Others wire the feature modules by hand, or use a registry of their
 * own, so that registration rules can be tried apart from the program's entries. sl and
 * navigatorKey are process-wide state, so both are reset around each test.
 */
#include "app_context.h"
#include "common/basewidget/root_navigation.h"
#include "common/basewidget/start_routes.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "data/local/settings_store.h"
#include "app_modules.h"
#include "di_container.h"
#include "features/address/controllers/address_controller.h"
#include "features/compare/controllers/compare_controller.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restock/controllers/restock_controller.h"
#include "features/wishlist/controllers/wishlist_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/auth/domain/services/auth_service.h"
#include "features/brand/domain/repositories/brand_repository.h"
#include "features/cart/domain/repositories/cart_repository.h"
#include "features/cart/domain/services/cart_service.h"
#include "features/checkout/domain/repositories/checkout_repository.h"
#include "features/checkout/domain/services/checkout_service.h"
#include "features/review/domain/repositories/review_repository.h"
#include "features/review/domain/services/review_service.h"
#include "features/installment/domain/repositories/installment_repository.h"
#include "features/brand/controllers/brand_controller.h"
#include "features/wishlist/domain/services/wishlist_service.h"
#include "features/product/controllers/product_controller.h"
#include "features/product/controllers/seller_product_controller.h"
#include "features/product/domain/repositories/product_repository.h"
#include "features/product/domain/repositories/seller_product_repository.h"
#include "features/product/domain/services/product_service.h"
#include "features/product/domain/services/seller_product_service.h"
#include "utill/app_constants.h"

#include "fake_backend.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <QUrl>

namespace {

// Stands for a type without a registry entry, so that unregisteredTypeThrows can look it up and
// expect the exception.
struct NeverRegistered
{
};

// The most derived object behind a pointer, so that a class lookup and an interface
// lookup can be compared as objects.
template<typename T>
const void *objectOf(const std::shared_ptr<T> &p)
{
    // dynamic_cast to const void * gives the address of the whole object, but it compiles only for
    // polymorphic types. For the others the plain pointer already is that address. A null pointer
    // stays null on both branches.
    if constexpr (std::is_polymorphic_v<T>)
        return dynamic_cast<const void *>(p.get());
    else
        return p.get();
}

// Gives the value of the first Authorization header, or a marker text if there is none, so that a
// failed comparison shows a missing header apart from an empty one.
QByteArray authorizationOf(const DioClient &dio)
{
    for (const auto &[name, value] : dio.headers())
        if (name == "Authorization")
            return value;
    return "<none>";
}

} // namespace

class RegistryTest : public QObject
{
    Q_OBJECT

private:
    // One server for the whole run: initTestCase starts it, and init() clears its recorded
    // requests, so that each test counts from zero.
    FakeBackend m_backend;
    // Handed to the modules as the second part of ModuleWiring when modulesWireInAnyOrder wires
    // them by hand. This class does not call what is put in it.
    QList<std::function<void()>> m_scratchForgets;

    // Checks that Class and Interface lead to two separate objects, both of type Class. A failing
    // QVERIFY returns from this helper alone, so callers do nothing after it that relies on its
    // result.
    template<typename Class, typename Interface>
    static void compareLookups(bool classFirst)
    {
        // classFirst decides which lookup comes first. That matters because an entry under a class
        // is built by its first lookup, and such a build must not replace or reuse the object
        // under the interface.
        const void *first = classFirst ? objectOf(sl.get<Class>()) : objectOf(sl.get<Interface>());
        const void *second = classFirst ? objectOf(sl.get<Interface>()) : objectOf(sl.get<Class>());
        // Both null checks are needed: one null pointer beside a real one would otherwise count as
        // two different objects below.
        QVERIFY(first);
        QVERIFY(second);
        QVERIFY(first != second);
        // The object under the interface is still a Class; it is just another instance of it.
        QVERIFY(dynamic_cast<Class *>(sl.get<Interface>().get()));
        // Each stays what it is on later lookups.
        QCOMPARE(objectOf(sl.get<Class>()), classFirst ? first : second);
        // first and second hold the objects in the order asked, so the interface's object is
        // second when the class was asked first, and first otherwise.
        QCOMPARE(objectOf(sl.get<Interface>()), classFirst ? second : first);
    }

    // Writes the server's address into the settings file under the key the program reads at start.
    // It has to run before startRegistry(), because the HTTP client gets its address from there.
    void pointSettingsAtBackend()
    {
        const QString path = SettingsStore::defaultPath();
        // The wipe in init() may have taken the folder away, so it is made again before the file
        // is written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QString::fromLatin1(AppConstants::baseUrlKey), m_backend.baseUrl());
        // Puts the value on disk now, so that start-up, which opens the file by itself, finds it.
        settings.sync();
    }

    // Empties the registry and the root navigation, then runs the program's start-up to its end.
    // It leaves the settings file alone, so a test can store something and start again, as
    // aTokenStoredBeforeStartIsInTheHeadersAfterInit does.
    bool startRegistry()
    {
        sl.reset();
        navigatorKey.reset();
        QString error;
        // The leading :: is needed: inside this class a plain init would mean the test slot below.
        // waitFor runs an event loop until the coroutine has finished.
        const bool ok = QCoro::waitFor(::init(&error));
        if (!ok)
            qWarning() << "init failed:" << error;
        return ok;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_backend.start()); }

    // Qt Test runs this before each test function and each data row. The order counts: the wipe
    // would delete the address if it came later, and requests are cleared before start-up so that
    // one sent by start-up itself would still be seen.
    void init()
    {
        TestEnv::wipeUserData();
        pointSettingsAtBackend();
        m_backend.clearRequests();
        QVERIFY(startRegistry());
    }

    // Leaves neither a root context nor registered services to the next test.
    void cleanup()
    {
        navigatorKey.reset();
        sl.reset();
    }

    void initDoesNoNetworkWork()
    {
        // init() cleared the list before it started the registry, so a request made during
        // start-up would show up here.
        QCOMPARE(m_backend.requests().size(), 0);
        // Registered, and built (with the stored address) on its first lookup.
        QVERIFY(sl.isRegistered<DioClient>());
        QCOMPARE(sl.get<DioClient>()->baseUrl(), m_backend.baseUrl());
    }

    void initRegistersTheRoutesAndTheRootNavigation()
    {
        // QVERIFY2 gets the route as its message, so a failure names the one that is missing.
        for (const char *route : {"SplashScreen", "MaintenanceScreen", "UpdateScreen", "OnBoardingScreen",
                                  "DashBoardScreen"})
            QVERIFY2(routeTable().contains(QString::fromLatin1(route)), route);
        QVERIFY(routeTable().contains(QStringLiteral("GuestTrackOrderScreen")));
        // Controllers get the one root navigation, as routes and as messages.
        auto routes = sl.get<RouteNavigator>();
        auto messages = sl.get<MessageSink>();
        QVERIFY(dynamic_cast<RootNavigation *>(routes.get()));
        // The two interface pointers may hold different addresses inside one object, so the whole
        // objects are compared through objectOf and not the pointers.
        QCOMPARE(objectOf(routes), objectOf(messages));
        QCOMPARE(sl.get<RouteNavigator>(), routes);
    }

    void controllerLookupsGiveNewObjects()
    {
        // Both controllers are held at the same time. If the first were gone before the second was
        // made, the second could get the same memory and look like the same object.
        auto first = sl.get<AuthController>();
        auto second = sl.get<AuthController>();
        QVERIFY(first);
        QVERIFY(second);
        QVERIFY(first != second);
    }

    void otherLookupsGiveTheSameObject_data()
    {
        // A data row cannot carry a type, so it carries a number that picks the lookup in the
        // switch of the test below. Row numbers and case numbers must stay in step.
        QTest::addColumn<int>("which");
        QTest::newRow("SettingsStore") << 0;
        QTest::newRow("HttpTransport") << 1;
        QTest::newRow("LoggingInterceptor") << 2;
        QTest::newRow("DioClient") << 3;
        QTest::newRow("AuthRepository") << 4;
        QTest::newRow("AuthRepoInterface") << 5;
        QTest::newRow("AuthServiceInterface") << 6;
        QTest::newRow("AuthService") << 7;
    }

    void otherLookupsGiveTheSameObject()
    {
        QFETCH(int, which);
        // Both shared pointers live until the pair is complete, so equal addresses mean one object
        // and not memory used twice.
        auto twice = [](auto lookup) { return std::make_pair(objectOf(lookup()), objectOf(lookup())); };
        std::pair<const void *, const void *> got;
        switch (which) {
        case 0: got = twice([] { return sl.get<SettingsStore>(); }); break;
        case 1: got = twice([] { return sl.get<HttpTransport>(); }); break;
        case 2: got = twice([] { return sl.get<LoggingInterceptor>(); }); break;
        case 3: got = twice([] { return sl.get<DioClient>(); }); break;
        case 4: got = twice([] { return sl.get<AuthRepository>(); }); break;
        case 5: got = twice([] { return sl.get<AuthRepoInterface>(); }); break;
        case 6: got = twice([] { return sl.get<AuthServiceInterface>(); }); break;
        case 7: got = twice([] { return sl.get<AuthService>(); }); break;
        }
        // Also catches a row whose number has no case: got then still holds two null pointers,
        // which would compare equal on the next line.
        QVERIFY(got.first);
        QCOMPARE(got.first, got.second);
    }

    // The catalogue's two list features, by class and by interface.
    void productFeaturesAreRegistered()
    {
        QVERIFY(sl.isRegistered<ProductRepository>());
        QVERIFY(sl.isRegistered<SellerProductRepository>());
        QVERIFY(dynamic_cast<ProductRepository *>(sl.get<ProductRepositoryInterface>().get()));
        QVERIFY(dynamic_cast<SellerProductRepository *>(sl.get<SellerProductRepositoryInterface>().get()));
        QVERIFY(dynamic_cast<ProductService *>(sl.get<ProductServiceInterface>().get()));
        QVERIFY(dynamic_cast<SellerProductService *>(sl.get<SellerProductServiceInterface>().get()));
        QVERIFY(sl.get<ProductService>());
        QVERIFY(sl.get<SellerProductService>());
        // Controllers are made anew at each lookup, unlike the repositories and services above.
        // Both temporaries live through the comparison.
        QVERIFY(sl.get<ProductController>() != sl.get<ProductController>());
        QVERIFY(sl.get<SellerProductController>() != sl.get<SellerProductController>());
    }

    // A repository or service looked up by its class is another object than the one under
    // its interface (which services and controllers are handed), whichever is asked first.
    void separateObjectsByClassAndByInterface_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("classFirst");
        // The position in this list is the case number in the test below: "cart repository" is 4
        // and there leads to CartRepository. A name added here needs its case there, since a
        // number without one would run no check.
        const char *names[] = {"auth repository", "auth service", "product repository", "seller product service",
                               "cart repository", "brand repository", "review service", "wishlist service",
                               "checkout repository", "checkout service"};
        // Each name gives two rows, one for each order of asking; the ten names make twenty rows.
        // init() fills a fresh registry before each row, so no earlier lookup has already built
        // the class entry.
        for (int which = 0; which < int(std::size(names)); ++which) {
            QTest::addRow("%s, class first", names[which]) << which << true;
            QTest::addRow("%s, interface first", names[which]) << which << false;
        }
    }

    void separateObjectsByClassAndByInterface()
    {
        QFETCH(int, which);
        QFETCH(bool, classFirst);
        switch (which) {
        case 0: compareLookups<AuthRepository, AuthRepoInterface>(classFirst); break;
        case 1: compareLookups<AuthService, AuthServiceInterface>(classFirst); break;
        case 2: compareLookups<ProductRepository, ProductRepositoryInterface>(classFirst); break;
        case 3: compareLookups<SellerProductService, SellerProductServiceInterface>(classFirst); break;
        case 4: compareLookups<CartRepository, CartRepositoryInterface>(classFirst); break;
        case 5: compareLookups<BrandRepository, BrandRepoInterface>(classFirst); break;
        case 6: compareLookups<ReviewService, ReviewServiceInterface>(classFirst); break;
        case 7: compareLookups<WishListService, WishlistServiceInterface>(classFirst); break;
        case 8: compareLookups<CheckoutRepository, CheckoutRepositoryInterface>(classFirst); break;
        case 9: compareLookups<CheckoutService, CheckoutServiceInterface>(classFirst); break;
        }
    }

    // The repositories and services under their interfaces, and the HTTP client, are made
    // while the registry fills, before anything looks them up; those under their class
    // only when asked.
    void interfaceObjectsAreMadeWhileTheRegistryFills()
    {
        // isMade is asked instead of get, because a lookup would itself build a lazy entry and
        // hide whether start-up had done so.
        QVERIFY(sl.isMade<DioClient>());
        QVERIFY(sl.isMade<CartRepositoryInterface>());
        QVERIFY(sl.isMade<CartServiceInterface>());
        QVERIFY(sl.isMade<AuthRepoInterface>());
        QVERIFY(sl.isMade<CheckoutServiceInterface>());
        QVERIFY(sl.isMade<ReviewRepositoryInterface>());
        QVERIFY(!sl.isMade<CartRepository>());
        QVERIFY(!sl.isMade<CartService>());
        QVERIFY(!sl.isMade<BrandRepository>());
        // Building all these objects must not send a request either.
        QCOMPARE(m_backend.requests().size(), 0);
    }

    void preparedEntriesAreMadeOnceInTheirOrder()
    {
        // A registry of its own, so that the order of building can be followed without the
        // program's entries. Each factory writes its name into made when it runs.
        ServiceLocator local;
        QStringList made;
        local.registerPrepared<QString>([&made] {
            made << QStringLiteral("first");
            return std::make_shared<QString>(QStringLiteral("first"));
        });
        // Registered between the two prepared entries to show that prepare() passes over a lazy
        // one.
        local.registerLazySingleton<QByteArray>([&made] {
            made << QStringLiteral("lazy");
            return std::make_shared<QByteArray>();
        });
        local.registerPrepared<QUrl>([&made] {
            made << QStringLiteral("second");
            return std::make_shared<QUrl>();
        });
        QVERIFY(made.isEmpty());
        local.prepare();
        // Both prepared factories ran, in the order they were registered, and "lazy" is absent.
        QCOMPARE(made, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(*local.get<QString>(), QStringLiteral("first"));
        // A second prepare() builds nothing more, and neither did the lookup before it: made still
        // has two names.
        local.prepare();
        QCOMPARE(made.size(), 2);
        QVERIFY(!local.isMade<QByteArray>());
    }

    // The brand controller asks the repository registered under its class.
    void theBrandControllerAsksTheRepositoryByClass()
    {
        auto controller = sl.get<BrandController>();
        // The cast gives the address of the whole object, the same kind of address objectOf
        // returns, so the two can be compared whatever type the reference has.
        const void *asked = dynamic_cast<const void *>(&controller->repository());
        QCOMPARE(asked, objectOf(sl.get<BrandRepository>()));
        QVERIFY(asked != objectOf(sl.get<BrandRepoInterface>()));
    }

    // The instalment and review repositories stand under their interface only.
    void twoRepositoriesHaveNoClassEntry()
    {
        QVERIFY(sl.get<InstallmentRepositoryInterface>());
        QVERIFY(sl.get<ReviewRepositoryInterface>());
        // Asking by class throws, although an object is registered under the interface: a lookup
        // goes by the exact type it was registered under.
        QVERIFY_THROWS_EXCEPTION(ServiceNotRegistered, sl.get<InstallmentRepository>());
        QVERIFY_THROWS_EXCEPTION(ServiceNotRegistered, sl.get<ReviewRepository>());
    }

    void aTypeUnderAnInterfaceTwiceThrows()
    {
        ServiceLocator local;
        // One registration with two types takes both names, AuthRepository and AuthRepoInterface.
        // The two attempts below therefore each meet a type already taken, once through the
        // interface and once through the class.
        local.registerLazySingleton<AuthRepository, AuthRepoInterface>(
            [] { return std::make_shared<AuthRepository>(sl.get<DioClient>(), sl.get<SettingsStore>()); });
        QVERIFY_THROWS_EXCEPTION(ServiceAlreadyRegistered, local.registerLazySingleton<AuthRepoInterface>(
                                                               [] { return std::shared_ptr<AuthRepoInterface>(); }));
        QVERIFY_THROWS_EXCEPTION(ServiceAlreadyRegistered,
                                 local.registerSingleton<AuthRepository>(std::shared_ptr<AuthRepository>()));
        // Nothing was built by registering.
        QCOMPARE(local.size(), std::size_t(2));
    }

    // Each route is registered by one module, and the modules' registrations do not
    // depend on their order: wired backwards, they make the same registry and table.
    void modulesWireInAnyOrder()
    {
        // The routes as start-up registered them, copied for comparison with what the modules give
        // when wired by hand. The hand wiring below writes to other tables, not to this one.
        QStringList programRoutes = routeTable().routes();
        // The program's own page (the gallery) is no feature's.
        programRoutes.removeAll(Scenes::galleryRoute);
        // Modules add their routes in different orders here, so each list is sorted before
        // comparing; what counts is which routes exist.
        programRoutes.sort();

        // One after the other into an empty registry: no type twice, no route twice.
        sl.reset();
        // Gathers the routes of all modules, to notice one that two modules claim.
        QStringList routesOfEach;
        for (const FeatureModule &module : AppModules::all()) {
            RouteTable own;
            // A fresh table for each module shows which routes are its own. The services still go
            // into the shared sl, where a type registered by two modules would throw.
            ModuleWiring wiring{own, m_scratchForgets};
            if (module.wire)
                module.wire(wiring);
            for (const QString &route : own.routes()) {
                QVERIFY2(!routesOfEach.contains(route), qPrintable(route + QStringLiteral(" in two modules")));
                routesOfEach << route;
            }
        }
        routesOfEach.sort();
        QCOMPARE(routesOfEach, programRoutes);
        // The number of registry entries after wiring forwards, kept because sl is emptied next.
        const std::size_t forwards = sl.size();

        // Without this reset the second wiring would register types that are already there and
        // throw.
        sl.reset();
        RouteTable backwards;
        ModuleWiring wiring{backwards, m_scratchForgets};
        const QList<FeatureModule> &modules = AppModules::all();
        // The same modules from last to first, this time into one common table.
        for (auto it = modules.crbegin(); it != modules.crend(); ++it)
            if (it->wire)
                it->wire(wiring);
        QStringList backwardRoutes = backwards.routes();
        backwardRoutes.sort();
        QCOMPARE(backwardRoutes, programRoutes);
        QCOMPARE(sl.size(), forwards);
    }

    // Every start-up load has its slot filled by the feature that owns it.
    void theFeaturesFillTheStartupSlots()
    {
        // count is the end of the loop and no slot of its own. A slot left empty gives a false
        // value, and its number is printed.
        for (int slot = 0; slot < int(StartupLoad::count); ++slot)
            QVERIFY2(bool(StartupLoaders::load(StartupLoad(slot))), qPrintable(QString::number(slot)));
        for (int slot = 0; slot < int(LanguageReload::count); ++slot)
            QVERIFY2(StartupLoaders::languageReload(LanguageReload(slot)), qPrintable(QString::number(slot)));
        QVERIFY(StartupLoaders::signedIn());
        // start-up leaves no root context behind, so one is attached before the loader is called.
        // Nobody is signed in after the wipe in init(), so the answer is false.
        navigatorKey.attach();
        QVERIFY(!StartupLoaders::signedIn()());
    }

    // The end of a sign-in takes what every feature held of that person.
    void aSignInsEndForgetsThePersonsData()
    {
        // The controllers are read from one context, whose scope keeps one object per type. The
        // sign-out below therefore reaches the same objects this test has filled.
        RootContext &context = navigatorKey.attach();
        auto *wishes = context.read<WishListController>();
        auto *compare = context.read<CompareController>();
        auto *restock = context.read<RestockController>();
        auto *addresses = context.read<AddressController>();
        auto *profile = context.read<ProfileController>();
        // The fields are filled directly, without requests; it is enough that each holds something
        // that can be lost.
        wishes->wishListProductIds = {5};
        compare->compareIds = {7};
        restock->restockProductModel = RestockProductModel{};
        addresses->addressList = std::vector<AddressModel>(1);
        profile->userInfoModel = ProfileModel{};

        QVERIFY(context.read<AuthController>()->clearSharedData());
        QVERIFY(wishes->wishListProductIds.isEmpty());
        QVERIFY(compare->compareIds.isEmpty());
        QVERIFY(!restock->restockProductModel);
        // A missing list and an empty one both count as forgotten here.
        QVERIFY(!addresses->addressList || addresses->addressList->empty());
        QVERIFY(!profile->userInfoModel);
    }

    void controllersAreGivenTheInterfaceService()
    {
        auto controller = sl.get<AuthController>();
        // The controller must hold the object under AuthServiceInterface, not the separate one
        // registered under the class AuthService.
        QCOMPARE(static_cast<const void *>(&controller->service()),
                 static_cast<const void *>(sl.get<AuthServiceInterface>().get()));
    }

    void stateScopeKeepsOneControllerPerType()
    {
        RootContext &context = navigatorKey.attach();
        AuthController *first = context.read<AuthController>();
        // Read a second time through currentContext(), to show that it is the attached context
        // with the same controllers.
        AuthController *second = navigatorKey.currentContext()->read<AuthController>();
        QCOMPARE(first, second);
        QVERIFY(context.scope().contains<AuthController>());
        // After the reset there is no current context, so currentContext() returns null and
        // callers have to check it.
        navigatorKey.reset();
        QVERIFY(!navigatorKey.currentContext());
    }

    void unregisteredTypeThrows()
    {
        QVERIFY_THROWS_EXCEPTION(ServiceNotRegistered, sl.get<NeverRegistered>());
        // Emptying the registry takes the registrations too, not just the objects, so a type known
        // a moment ago now throws.
        sl.reset();
        QVERIFY_THROWS_EXCEPTION(ServiceNotRegistered, sl.get<DioClient>());
    }

    void registeringTwiceThrows()
    {
        // start-up has already registered DioClient. The type alone makes this throw; the null
        // pointer handed over does not replace the client.
        QVERIFY_THROWS_EXCEPTION(ServiceAlreadyRegistered,
                                 sl.registerSingleton<DioClient>(std::shared_ptr<DioClient>()));
    }

    void aTokenStoredBeforeStartIsInTheHeadersAfterInit()
    {
        const QString token = QStringLiteral("tok-5f2a9c");
        QCoro::waitFor(sl.get<AuthServiceInterface>()->saveUserToken(token));

        // Starts the program again over the same settings file. Calling init() here would wipe the
        // token that was just stored.
        QVERIFY(startRegistry());
        auto dio = sl.get<DioClient>();
        QCOMPARE(authorizationOf(*dio), QByteArray("Bearer tok-5f2a9c"));

        // And it goes out with the first request.
        DioResult result = QCoro::waitFor(dio->get(QStringLiteral("/api/v1/get-guest-id")));
        // The answer does not matter, only the request that the server recorded.
        Q_UNUSED(result);
        const auto sent = m_backend.requestsTo(QStringLiteral("/api/v1/get-guest-id"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), QByteArray("Bearer tok-5f2a9c"));
    }

    // Puts a folder where the settings file should be, so that start-up fails while reading it,
    // and checks that a failed start reports an error and leaves no entries.
    void aSettingsFileThatCannotBeReadFailsInit()
    {
        sl.reset();
        const QString path = SettingsStore::defaultPath();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path)); // a folder where the file should be
        QString error;
        const bool ok = QCoro::waitFor(::init(&error));
        // Removed before any check, because a failed check or the skip below leaves the function
        // at once and the folder would stay.
        QDir(path).removeRecursively();
        if (ok)
            QSKIP("this platform's settings reader accepts a folder as an empty file");
        QVERIFY(!error.isEmpty());
        // A failed start leaves the registry empty, not half filled.
        QCOMPARE(sl.size(), std::size_t(0));
    }
};

// The .moc file included next holds the meta-object code of RegistryTest. It is needed because a
// class with Q_OBJECT is declared in a .cpp file here.
QORVEL_TEST_MAIN(RegistryTest)
#include "tst_registry.moc"
