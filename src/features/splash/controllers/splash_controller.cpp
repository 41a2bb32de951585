/*
 * Fills the shared configuration from the stored copy and then from the backend, picks the
 * currency and opens the maintenance page when a scheduled start comes. initConfig() drives this:
 * a readable record goes through adopt(), which replaces the configuration and chooses the
 * currency, and the fetched one also through scheduleMaintenance(), whose countdown ends in
 * onMaintenanceDue(). configModel, myCurrency, usdCurrency and currencyIndex are references into
 * the holder, so writing them changes at once what the features read, while listeners hear of it
 * only through notifyListeners().
 */
#include "features/splash/controllers/splash_controller.h"

#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "features/maintenance/maintenance_routes.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"

#include <QDebug>
#include <QRegularExpression>

namespace {

// A usable record names its currencies: prices cannot be shown without them.
std::optional<ConfigModel> readConfig(const JsonValue &json)
{
    std::optional<ConfigModel> config = readRecord<ConfigModel>(json);
    // chooseCurrency() uses the list without checking it, so a record without one must be refused
    // before adopt().
    if (config && !config->currency_list) {
        qDebug() << "Configuration without \"currency_list\"";
        return std::nullopt;
    }
    return config;
}

// An ISO-8601 date-time as the backend writes it: "2025-03-01 10:00:00",
// "2025-03-01T10:00:00.000000Z", "...+03:00". Without a zone it is local time.
std::optional<QDateTime> parseIsoDateTime(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 7 the time with its fraction, 8 the zone. Time and zone may
    // be left out; a date alone means midnight.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Cut or padded to milliseconds: "5" becomes "500" and "123456" becomes "123".
    const QString fraction = m.captured(7).left(3).leftJustified(3, QLatin1Char('0'));
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     m.captured(7).isEmpty() ? 0 : fraction.toInt());
    // The pattern only counts digits, so a month 13 or an hour 25 is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    if (zone.compare(QLatin1String("z"), Qt::CaseInsensitive) == 0)
        return QDateTime(date, time, Qt::UTC);
    // Without the colon both forms read alike: "+05:30" becomes "+0530", 5 hours and 30 minutes,
    // 19800 seconds. "+03" has no minute digits and gets 0.
    const QString digits = QString(zone).remove(QLatin1Char(':'));
    const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
    const int hours = digits.mid(1, 2).toInt();
    const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60));
}

} // namespace

SplashController::SplashController(std::shared_ptr<SplashServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                                   std::shared_ptr<ShopConfiguration> configuration, QObject *parent)
    : ChangeNotifier(parent)
    , m_configuration(configuration ? std::move(configuration) : std::make_shared<ShopConfiguration>())
    , configModel(m_configuration->configModel)
    , myCurrency(m_configuration->myCurrency)
    , usdCurrency(m_configuration->usdCurrency)
    , currencyIndex(m_configuration->currencyIndex)
    , m_service(std::move(service))
    , m_messages(std::move(messages))
    , m_routes(std::move(routes))
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    // Both are used without a null check later on.
    Q_ASSERT(m_messages && m_routes);
    connect(this, &ChangeNotifier::changed, m_configuration.get(), &ChangeNotifier::changed);
}

SplashController::~SplashController() = default;

QCoro::Task<bool> SplashController::initConfig(ConfigCallback onCached, ConfigCallback onFetched)
{
    // The controller can be destroyed during each wait below, so self is checked after every one
    // before a member is touched.
    QPointer<SplashController> self(this);

    // The request goes out before the stored copy is read: neither depends on the other
    // (the copy changes nothing the request carries), and the answer is what the first
    // page waits for. The copy is still handed out first.
    QCoro::Task<ApiResponse> fetch = m_service->getConfig();
    std::optional<JsonDocument> cachedJson = co_await m_service->getCachedConfig();
    if (!self)
        co_return false;
    if (cachedJson) {
        // A copy that cannot be read counts as a miss: the network still decides, and
        // the copy is renewed below.
        if (std::optional<ConfigModel> cached = readConfig(cachedJson->root())) {
            adopt(std::move(*cached));
            // At this point only the callback learns of the cached record: listeners are told once
            // the network's outcome is known, and no countdown is started from a stored copy.
            if (onCached)
                onCached(*configModel);
        } else {
            qDebug() << "Cached configuration unreadable; asking the backend";
        }
    }

    ApiResponse response = co_await std::move(fetch);
    if (!self)
        co_return false;
    if (!response.isOk()) {
        ApiChecker::checkApi(*m_messages, response);
        if (response.error)
            m_messages->showError(*response.error);
        // A cached record may have been adopted above without a signal, so listeners are told
        // although the request failed.
        notifyListeners();
        co_return false;
    }

    // Read into a temporary: a rejected record leaves the previous one in place.
    std::optional<ConfigModel> fetched = readConfig(response.body());
    if (!fetched) {
        qDebug() << "Fetched configuration unreadable; keeping the previous one";
        notifyListeners();
        co_return false;
    }
    adopt(std::move(*fetched));
    if (onFetched)
        onFetched(*configModel);
    scheduleMaintenance(*configModel);

    const bool stored = co_await m_service->cacheConfig(*response.response);
    // A copy that could not be written does not change the result: the fetched record is already
    // in use.
    Q_UNUSED(stored);
    if (!self)
        co_return false;

    notifyListeners();
    co_return true;
}

void SplashController::adopt(ConfigModel config)
{
    configModel = std::move(config);
    baseUrls = configModel->base_urls;
    // Comes last, because the currency is looked up in the configuration just put in place.
    chooseCurrency();
}

void SplashController::chooseCurrency()
{
    QString code = m_service->getCurrency();
    const auto &defaultId = configModel->system_default_currency;
    for (const CurrencyList &entry : *configModel->currency_list) {
        // A saved code wins. Only while the code is empty does the default entry give its own:
        // with nothing saved and default id 2, the entry with id 2 decides.
        if (defaultId && entry.id == *defaultId && code.isEmpty())
            code = entry.code.value_or(QString());
        if (entry.code == QStringLiteral("USD"))
            usdCurrency = entry;
    }
    getCurrencyData(code);
}

void SplashController::getCurrencyData(const QString &currencyCode)
{
    if (!configModel || !configModel->currency_list)
        return;
    const auto &list = *configModel->currency_list;
    for (int i = 0; i < int(list.size()); ++i) {
        // An entry without a code never matches, not even an empty currencyCode. When nothing
        // matches, the shown currency and its index stay as they were.
        if (list[i].code == currencyCode) {
            myCurrency = list[i];
            currencyIndex = i;
        }
    }
}

void SplashController::setCurrency(int index)
{
    // Everything is checked before the code is stored: a bad index or an entry without a code
    // changes nothing and signals nothing.
    if (!configModel || !configModel->currency_list || index < 0 || index >= int(configModel->currency_list->size()))
        return;
    const CurrencyList &entry = (*configModel->currency_list)[index];
    if (!entry.code)
        return;
    m_service->setCurrency(*entry.code);
    getCurrencyData(*entry.code);
    notifyListeners();
}

void SplashController::initSharedPrefData()
{
    // Not awaited: the store takes the values at once and writes them behind.
    fireAndForget(m_service->initSharedData(), "Startup settings");
}

std::optional<bool> SplashController::showIntro() const
{
    return m_service->showIntro();
}

void SplashController::disableIntro()
{
    m_service->disableIntro();
}

void SplashController::changeAnnouncementOnOff()
{
    announcementOnOff = !announcementOnOff;
    notifyListeners();
}

bool SplashController::maintenanceApplies(const ConfigModel &config)
{
    if (!config.maintenance_mode)
        return false;
    const MaintenanceMode &mode = *config.maintenance_mode;
    return mode.maintenance_status == 1 && mode.selected_maintenance_system
        && mode.selected_maintenance_system->user_app == 1;
}

void SplashController::setClock(MaintenanceCountdown::Clock clock)
{
    // A countdown takes its own copy of the clock when it is created, so a new clock reaches only
    // later countdowns.
    m_clock = std::move(clock);
}

void SplashController::scheduleMaintenance(const ConfigModel &config)
{
    const auto &mode = config.maintenance_mode;
    // Status 1 is maintenance already in force, which maintenanceApplies() answers; only status 0
    // is given a countdown here.
    if (!mode || mode->maintenance_status != 0)
        return;
    if (!mode->selected_maintenance_system || mode->selected_maintenance_system->user_app != 1)
        return;
    const auto &window = mode->maintenance_type_and_duration;
    if (!window || window->maintenance_duration != QStringLiteral("customize"))
        return;
    const std::optional<QDateTime> start = parseIsoDateTime(window->start_date.value_or(QString()));
    if (!start) {
        // The configuration is still good; only the countdown has nothing to count to.
        qDebug() << "Scheduled maintenance without a readable start date";
        return;
    }
    // The division drops the rest: 59 seconds give 0 and no countdown, 60 minutes 30 seconds give
    // 60 and still get one, 61 minutes do not. A start already past gives 0 or less and is skipped
    // too.
    const qint64 wholeMinutes = m_clock().msecsTo(*start) / 60000;
    if (wholeMinutes < 1 || wholeMinutes > 60)
        return;

    // One countdown at a time: the latest announcement replaces a pending one.
    delete m_countdown.data();
    m_countdown = new MaintenanceCountdown(*start, m_clock, m_pollInterval, this);
    connect(m_countdown, &MaintenanceCountdown::due, this, &SplashController::onMaintenanceDue);
}

void SplashController::onMaintenanceDue()
{
    // The countdown is still emitting the signal handled here, so it is deleted later, not now.
    // Clearing the pointer first makes maintenanceCountdown() null at once.
    if (MaintenanceCountdown *finished = m_countdown.data()) {
        m_countdown = nullptr;
        finished->deleteLater();
    }
    // The page may already be on top by another way; it is not replaced by itself.
    if (m_routes->topRouteName() == MaintenanceRoutes::maintenance)
        return;
    m_routes->pushReplacementNamed(MaintenanceRoutes::maintenance);
}

#include "moc_splash_controller.cpp"
