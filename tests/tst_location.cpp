/*
 * Follows a position from the device or from a stored address through LocationController,
 * LocationService and LocationRepository to the geocode request, and back into the address line.
 * LocationUnderTest joins the real classes to a fake position source that can answer, fail or hold
 * its fix, so a test decides what happens while a fix is pending. Geocode answers have to be
 * registered on the backend before the controller is called. The last two tests leave the
 * controller out and read NMEA files through QtDevicePositionSource.
 */
#include "controller_fixture.h"
#include "fake_position_source.h"
#include "features/location/controllers/location_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/domain/services/location_service.h"
#include "helper/json_full.h"
#include "test_env.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <cmath>

namespace {

const QString kGeocode = QStringLiteral("/api/v1/mapapi/geocode-api");

// The status here is a field of the body, separate from the HTTP status; the controller's result
// depends on both.
Json geocodeAnswer(const char *formatted, const char *status = "OK")
{
    return Json{{"results", Json::array({Json{{"formatted_address", formatted}}})}, {"status", status}};
}

// The base class is constructed first, so its client is ready when the repository is built on it.
struct LocationUnderTest : ClientUnderTest
{
    // Shared with the controller, so a test can change the answer or release a held fix after the
    // controller has been built.
    std::shared_ptr<FakePositionSource> positions = std::make_shared<FakePositionSource>();
    std::unique_ptr<LocationController> controller;

    LocationUnderTest(const QString &baseUrl, const QString &settingsPath) : ClientUnderTest(baseUrl, settingsPath)
    {
        auto service = std::make_shared<LocationService>(std::make_shared<LocationRepository>(dio));
        controller = std::make_unique<LocationController>(service, positions);
    }
};

} // namespace

// The macro has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(CoordinatePair)

class TestLocation : public QObject, private ControllerFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pairsAreNormalised_data();
    void pairsAreNormalised();
    void geocodeRequestText();
    void answerOtherThanOkIsTwoBlanks_data();
    void answerOtherThanOkIsTwoBlanks();
    void currentLocationFillsTheLine();
    void failedFixChangesNothing();
    void unreachableGeocodeIsTriedTwiceAndKeepsTheLine();
    void storedTextStandsWhateverTheGeocode_data();
    void storedTextStandsWhateverTheGeocode();
    void lateFixDoesNotReplaceTypedText();
    void newAddressStartsEmptyAndIgnoresEarlierFixes();
    void qtSourceReplaysAnNmeaFile();
    void qtSourceWithoutAFixGivesUp();

private:
};

void TestLocation::initTestCase()
{
    // QtPositioning leaves its platform plugins out under Qt Test; the NMEA source is
    // what these tests are about.
    qunsetenv("QT_QTESTLIB_RUNNING");
}

// Qt Test runs this before each test function and again before each data row, with cleanup after
// it, so the routes are registered inside the tests.
void TestLocation::init()
{
    QVERIFY(startBackend());
}

void TestLocation::cleanup()
{
    stopBackend();
}

void TestLocation::pairsAreNormalised_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("expectedLat");
    QTest::addColumn<double>("expectedLng");
    QTest::newRow("inside") << 33.3 << 44.4 << 33.3 << 44.4;
    // Latitude is clamped to its range, so 95 becomes 90. Longitude is wrapped instead, as the
    // rows below show.
    QTest::newRow("lat 95") << 95.0 << 10.0 << 90.0 << 10.0;
    QTest::newRow("lat -95") << -95.0 << 10.0 << -90.0 << 10.0;
    // The range of longitudes includes -180 but not 180, so one meridian has one spelling. By the
    // same rule 190 - 360 gives -170 and 540 - 720 gives -180.
    QTest::newRow("lng 180") << 0.0 << 180.0 << 0.0 << -180.0;
    QTest::newRow("lng 190") << 0.0 << 190.0 << 0.0 << -170.0;
    QTest::newRow("lng -190") << 0.0 << -190.0 << 0.0 << 170.0;
    QTest::newRow("lng -180") << 0.0 << -180.0 << 0.0 << -180.0;
    QTest::newRow("lng 540") << 0.0 << 540.0 << 0.0 << -180.0;
    // Each value that is not a number becomes 0, so no NaN can reach a request.
    QTest::newRow("not a number") << std::nan("") << std::nan("") << 0.0 << 0.0;
}

void TestLocation::pairsAreNormalised()
{
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, expectedLat);
    QFETCH(double, expectedLng);
    const CoordinatePair pair = CoordinatePair::make(lat, lng);
    // QCOMPARE allows doubles a small relative difference, so a wrapped value need not match to
    // the last bit.
    QCOMPARE(pair.latitude, expectedLat);
    QCOMPARE(pair.longitude, expectedLng);
}

void TestLocation::geocodeRequestText()
{
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Somewhere"));
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    // The pair is already normalised when it is made, so the request carries 90 and -180 and not
    // the 95 and 180 written here.
    const std::optional<QString> place =
        QCoro::waitFor(location.controller->getAddressFromGeocode(CoordinatePair::make(95, 180)));
    QCOMPARE(place, std::optional<QString>(QStringLiteral("Somewhere")));
    QCoro::waitFor(location.controller->getAddressFromGeocode(CoordinatePair{}));
    const QList<RecordedRequest> sent = m_backend->requestsTo(kGeocode);
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent[0].method, QByteArray("GET"));
    // Whole numbers keep one decimal, "90.0" and not "90". Comparing the raw query also fixes the
    // order, latitude first.
    QCOMPARE(sent[0].rawQuery, QStringLiteral("lat=90.0&lng=-180.0"));
    QCOMPARE(sent[1].rawQuery, QStringLiteral("lat=0.0&lng=0.0"));
}

void TestLocation::answerOtherThanOkIsTwoBlanks_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("zero results") << QByteArray(R"({"results":[],"status":"ZERO_RESULTS"})") << 200;
    QTest::newRow("status missing") << QByteArray(R"({"results":[{"formatted_address":"x"}]})") << 200;
    // An OK status does not help when there is no result to take an address from.
    QTest::newRow("ok without results") << QByteArray(R"({"results":[],"status":"OK"})") << 200;
    // The body is complete, yet the HTTP status is 201: only 200 is taken as an answer.
    QTest::newRow("created") << QByteArray(R"({"results":[{"formatted_address":"x"}],"status":"OK"})") << 201;
}

void TestLocation::answerOtherThanOkIsTwoBlanks()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    m_backend->on("GET", kGeocode, [body, status](const RecordedRequest &) {
        FakeResponse response = FakeResponse::text(body, status, "application/json");
        return response;
    });
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(location.controller->getCurrentLocation());
    // These are the two blanks that otherwise follow a geocoded address, here with nothing in
    // front of them. They replace the line, unlike an unreachable backend, which leaves it as it
    // was.
    QCOMPARE(location.controller->addressText(), QStringLiteral("  "));
    QVERIFY(!location.controller->loading);
}

void TestLocation::currentLocationFillsTheLine()
{
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Karrada, Baghdad"));
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    // The spy is connected before the call, so it sees every replacement of the text during the
    // run; there must be exactly one.
    QSignalSpy replaced(location.controller.get(), &LocationController::addressTextReplaced);
    QCoro::waitFor(location.controller->getCurrentLocation());
    // The fake source was given no other answer, so this pair is the fix it returns by default.
    QCOMPARE(location.controller->position, CoordinatePair::make(33.3152, 44.3661));
    QCOMPARE(location.controller->placemark, QStringLiteral("Karrada, Baghdad"));
    // The line is the placemark followed by two blanks, while placemark itself holds the bare
    // address.
    QCOMPARE(location.controller->addressText(), QStringLiteral("Karrada, Baghdad  "));
    QCOMPARE(replaced.count(), 1);
    QVERIFY(!location.controller->loading);
    QCOMPARE(m_backend->requestsTo(kGeocode).at(0).rawQuery, QStringLiteral("lat=33.3152&lng=44.3661"));
}

void TestLocation::failedFixChangesNothing()
{
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Ocean"));
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    // Puts a known position and text in place, so that "changes nothing" can be told apart from
    // "was empty anyway".
    QCoro::waitFor(location.controller->updateMapPosition(CoordinatePair::make(36.19, 44.01), QStringLiteral("Ankawa")));
    // The map update above has asked for a geocode itself, so the count is compared with this
    // value and not with zero.
    const int geocodesBefore = location.sent->countTo(kGeocode);
    location.positions->answer = FakePositionSource::Answer::failure;
    QSignalSpy changed(location.controller.get(), &ChangeNotifier::changed);
    QCoro::waitFor(location.controller->getCurrentLocation());
    QCOMPARE(location.controller->position, CoordinatePair::make(36.19, 44.01));
    QCOMPARE(location.controller->addressText(), QStringLiteral("Ankawa"));
    QVERIFY(!location.controller->loading);
    // The run still has to notify its listeners, although position and text stay as they were.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(location.sent->countTo(kGeocode), geocodesBefore);
}

void TestLocation::unreachableGeocodeIsTriedTwiceAndKeepsTheLine()
{
    LocationUnderTest location(FakeBackend::closedPortUrl(), settingsPath());
    location.controller->setAddressTextByUser(QString());
    QCoro::waitFor(location.controller->getCurrentLocation());
    // One failed attempt is followed by one more. The count is taken on the client's side, since
    // no backend receives these requests.
    QCOMPARE(location.sent->countTo(kGeocode), 2);
    // The line stays empty and does not become two blanks: without an answer the text is not
    // replaced at all.
    QCOMPARE(location.controller->addressText(), QString());
    QVERIFY(!location.controller->loading);
    // The fix itself succeeded, so the position is kept even though no address could be found for
    // it.
    QCOMPARE(location.controller->position, CoordinatePair::make(33.3152, 44.3661));
}

void TestLocation::storedTextStandsWhateverTheGeocode_data()
{
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QString>("placemark");
    QTest::newRow("geocoded") << true << QStringLiteral("Erbil Citadel");
    QTest::newRow("unreachable") << false << QString();
}

void TestLocation::storedTextStandsWhateverTheGeocode()
{
    QFETCH(bool, reachable);
    QFETCH(QString, placemark);
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Erbil Citadel"));
    LocationUnderTest location(reachable ? m_backend->baseUrl() : FakeBackend::closedPortUrl(), settingsPath());
    QCoro::waitFor(location.controller->updateMapPosition(CoordinatePair::make(36.19, 44.01),
                                                          QStringLiteral("Office 4, 60 Metre Street")));
    // A text handed in with the position wins over the geocoded one, whether or not the backend
    // answers; the geocode only fills placemark.
    QCOMPARE(location.controller->addressText(), QStringLiteral("Office 4, 60 Metre Street"));
    QCOMPARE(location.controller->placemark, placemark);
    QCOMPARE(location.controller->position, CoordinatePair::make(36.19, 44.01));
    QVERIFY(!location.controller->loading);
}

void TestLocation::lateFixDoesNotReplaceTypedText()
{
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Karrada, Baghdad"));
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    location.controller->startNewAddress();
    // Has to be set before the call: the source then keeps the request open until release, which
    // leaves room to type in between.
    location.positions->answer = FakePositionSource::Answer::held;
    // A QCoro task starts running when it is called and returns at its first suspension, so
    // loading is already true on the next line.
    QCoro::Task<void> locating = location.controller->getCurrentLocation();
    QVERIFY(location.controller->loading);
    location.controller->setAddressTextByUser(QStringLiteral("Street 5, typed"));
    location.positions->release(CoordinatePair::make(33.3152, 44.3661));
    // The task is awaited before the test ends, because it still works on the controller that
    // location owns.
    QCoro::waitFor(std::move(locating));
    QCOMPARE(location.controller->addressText(), QStringLiteral("Street 5, typed"));
    // Typing protects the text only; the position of the late fix is still taken over.
    QCOMPARE(location.controller->position, CoordinatePair::make(33.3152, 44.3661));
    QVERIFY(!location.controller->loading);
}

void TestLocation::newAddressStartsEmptyAndIgnoresEarlierFixes()
{
    m_backend->onJson("GET", kGeocode, geocodeAnswer("Karrada, Baghdad"));
    LocationUnderTest location(m_backend->baseUrl(), settingsPath());
    QCoro::waitFor(location.controller->updateMapPosition(CoordinatePair::make(36.19, 44.01), QStringLiteral("Ankawa")));
    location.positions->answer = FakePositionSource::Answer::held;
    QCoro::Task<void> earlier = location.controller->getCurrentLocation();
    // Called while the fix is pending, which makes that fix outdated. In the test before, the new
    // address was started first and the fix belonged to it, so its position was accepted.
    location.controller->startNewAddress();
    QCOMPARE(location.controller->addressText(), QString());
    QCOMPARE(location.controller->position, CoordinatePair{});
    location.positions->release(CoordinatePair::make(33.3152, 44.3661));
    QCoro::waitFor(std::move(earlier));
    QCOMPARE(location.controller->addressText(), QString());
    // Still the default pair after the release: an outdated fix must change neither position nor
    // text, though it may no longer leave loading set.
    QCOMPARE(location.controller->position, CoordinatePair{});
    QVERIFY(!location.controller->loading);
}

void TestLocation::qtSourceReplaysAnNmeaFile()
{
    QtDevicePositionSource source(TestEnv::sourceDir() + QStringLiteral("/tools/sample_backend/data/location/baghdad.nmea"));
    const DevicePositionSource::Permission permission = QCoro::waitFor(source.requestPermission());
    // A source that reads a file has no permission to ask for, and fixes are delivered all the
    // same.
    QCOMPARE(permission, DevicePositionSource::Permission::unableToDetermine);
    const std::optional<CoordinatePair> fix = QCoro::waitFor(source.currentPosition());
    QVERIFY(fix);
    // A thousandth of a degree of latitude is about 111 metres, which leaves room for the rounding
    // of the sentences in the file.
    QVERIFY(std::abs(fix->latitude - 33.3152) < 1e-3);
    QVERIFY(std::abs(fix->longitude - 44.3661) < 1e-3);
}

void TestLocation::qtSourceWithoutAFixGivesUp()
{
    const QString silent = m_dir->filePath(QStringLiteral("silent.nmea"));
    QFile file(silent);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A well-formed sentence that reports zero satellites in view: the source has something to
    // read, but no position in it.
    file.write("$GPGSV,1,1,00*79\r\n");
    file.close();
    // The short timeout bounds the wait, since this file will never yield a fix.
    QtDevicePositionSource source(silent, std::chrono::milliseconds(100));
    QVERIFY(!QCoro::waitFor(source.currentPosition()));
    // A file that does not exist ends in the same way as a silent one, with an empty result.
    QtDevicePositionSource missing(m_dir->filePath(QStringLiteral("missing.nmea")));
    QVERIFY(!QCoro::waitFor(missing.currentPosition()));
}

QORVEL_TEST_MAIN(TestLocation)
#include "tst_location.moc"
