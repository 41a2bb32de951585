/*
 * Keeps the address form's coordinates and address line, taken from the device or from a given
 * pair and then geocoded. The two tasks that do this check again after waiting: the QPointer tells
 * whether the controller still lives, m_session whether newer work has replaced theirs, and
 * m_userEdits whether the user has typed since. beginWork() and endWork() count overlapping tasks,
 * so loading ends with the last one.
 */
#include "features/location/controllers/location_controller.h"

#include <QPointer>

LocationController::LocationController(std::shared_ptr<LocationServiceInterface> service,
                                       std::shared_ptr<DevicePositionSource> positions, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_positions(std::move(positions))
{
}

// Emits no signal. The raised count tells a waiting task that the line is no longer the one it
// started from.
void LocationController::setAddressTextByUser(const QString &text)
{
    ++m_userEdits;
    m_addressText = text;
}

void LocationController::replaceAddressText(const QString &text)
{
    m_addressText = text;
    Q_EMIT addressTextReplaced(text);
}

void LocationController::startNewAddress()
{
    // Makes running tasks stale. m_running is left alone, because those tasks still reach
    // endWork() and take off their own share.
    ++m_session;
    position = CoordinatePair{};
    placemark.clear();
    replaceAddressText(QString());
    notifyListeners();
}

void LocationController::beginWork()
{
    ++m_running;
    loading = true;
}

void LocationController::endWork()
{
    m_running = qMax(0, m_running - 1);
    // With two tasks running, the first to end leaves 1 and loading stays true; the second leaves
    // 0 and clears it.
    loading = m_running > 0;
    notifyListeners();
}

QCoro::Task<LocationController::Permission> LocationController::requestPermission()
{
    if (!m_positions)
        co_return Permission::denied;
    const Permission answer = co_await m_positions->requestPermission();
    co_return answer;
}

QCoro::Task<std::optional<QString>> LocationController::getAddressFromGeocode(CoordinatePair pair)
{
    ApiResponse response = co_await m_service->getAddressFromGeocode(pair);
    if (!response.response)
        co_return std::nullopt;
    const JsonValue body = response.body();
    // An answer without a usable address becomes empty text, which getCurrentLocation() does not
    // ask for again; only a missing response gives none.
    if (!response.isOk() || !body["status"].isString() || body["status"].stringView() != "OK")
        co_return QString();
    const JsonValue formatted = body["results"].at(0)["formatted_address"];
    co_return formatted.isString() ? formatted.toString() : QString();
}

QString LocationController::placeMarkToAddress(const QString &name)
{
    return name + QStringLiteral("  ");
}

QCoro::Task<void> LocationController::getCurrentLocation()
{
    QPointer<LocationController> self(this);
    const quint64 session = m_session;
    const quint64 edits = m_userEdits;
    beginWork();
    notifyListeners();
    std::optional<CoordinatePair> fix;
    if (m_positions) {
        std::optional<CoordinatePair> answered = co_await m_positions->currentPosition();
        if (!self)
            co_return;
        fix = answered;
    }
    // No fix is no position: the form keeps what it has rather than the sea off Africa.
    if (!fix || session != m_session) {
        endWork();
        co_return;
    }
    // Set before the geocoding, so the coordinates stand even if no address is found.
    position = *fix;
    std::optional<QString> place = co_await getAddressFromGeocode(*fix);
    if (!self)
        co_return;
    if (!place) {
        std::optional<QString> again = co_await getAddressFromGeocode(*fix);
        if (!self)
            co_return;
        place = again;
    }
    if (place && session == m_session) {
        placemark = *place;
        if (edits == m_userEdits)
            replaceAddressText(placeMarkToAddress(*place));
    }
    endWork();
}

QCoro::Task<void> LocationController::updateMapPosition(CoordinatePair target, std::optional<QString> address)
{
    QPointer<LocationController> self(this);
    // Takes a new session, where getCurrentLocation() only reads the current one. If one call
    // takes 5 and the next 6, the first finds 6 on its return and changes neither placemark nor
    // line.
    const quint64 session = ++m_session;
    beginWork();
    position = target;
    // The stored text stands whatever the geocoding does.
    if (address)
        replaceAddressText(*address);
    const quint64 edits = m_userEdits;
    std::optional<QString> place = co_await getAddressFromGeocode(target);
    if (!self)
        co_return;
    if (place && session == m_session) {
        placemark = *place;
        if (!address && edits == m_userEdits)
            replaceAddressText(placeMarkToAddress(*place));
    }
    endWork();
}

#include "moc_location_controller.cpp"
