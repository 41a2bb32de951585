#pragma once
#include "core/config/shop_configuration.h"
#include "features/splash/controllers/maintenance_countdown.h"
#include "features/splash/domain/services/splash_service_interface.h"
#include "helper/change_notifier.h"

#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

class MessageSink;
class RouteNavigator;

// Loads the backend's configuration and chooses the currency prices are shown in, into
// the shop's configuration holder (ShopConfiguration, handed in or its own), which the
// features read. The configuration loads cache-first: the stored copy at once, then
// the network. Failures are told through `messages`; the maintenance page opens
// through `routes`. Every change it tells, the holder tells too.
class SplashController final : public ChangeNotifier
{
    Q_OBJECT
    // First: the configuration's parts below are names for its members.
    std::shared_ptr<ShopConfiguration> m_configuration;

public:
    using ConfigCallback = std::function<void(const ConfigModel &)>;
    static constexpr std::chrono::milliseconds defaultMaintenancePollInterval{30000};

    SplashController(std::shared_ptr<SplashServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     std::shared_ptr<RouteNavigator> routes, std::shared_ptr<ShopConfiguration> configuration = {},
                     QObject *parent = nullptr);
    ~SplashController() override;

    // The holder this splash fills, for the state scope and what features are handed.
    const ShopConfiguration &configuration() const { return *m_configuration; }
    std::shared_ptr<ShopConfiguration> sharedConfiguration() const { return m_configuration; }

    // The holder's parts, under the names the splash's own code and older readers use.
    std::optional<ConfigModel> &configModel;
    // The currency prices are shown in, and the "USD" entry prices arrive in.
    std::optional<CurrencyList> &myCurrency;
    std::optional<CurrencyList> &usdCurrency;
    std::optional<int> &currencyIndex; // position of myCurrency in "currency_list"
    std::optional<BaseUrls> baseUrls;
    bool firstTimeConnectionCheck = true;
    bool announcementOnOff = true;
    // Set by the maintenance screen while it is shown.
    QPointer<QWidget> maintenanceContext;

    // The cached record goes to onCached, the fetched one to onFetched. True when a
    // fresh record was fetched, adopted and stored. A record that cannot be read is
    // never adopted: the previous configuration stays and the result is false.
    QCoro::Task<bool> initConfig(ConfigCallback onCached = {}, ConfigCallback onFetched = {});

    void initSharedPrefData();
    std::optional<bool> showIntro() const;
    void disableIntro();
    // Makes entry `index` of "currency_list" the shown currency and remembers its code.
    void setCurrency(int index);
    // The entry with this code becomes the shown currency (the last one of duplicates).
    void getCurrencyData(const QString &currencyCode);
    void changeAnnouncementOnOff();
    void setFirstTimeConnectionCheck() { firstTimeConnectionCheck = false; }
    void removeMaintenanceContext() { maintenanceContext = nullptr; }
    // True when the record puts this program under maintenance now.
    static bool maintenanceApplies(const ConfigModel &config);

    // Seams for time: the clock the maintenance countdown reads and how often it looks.
    void setClock(MaintenanceCountdown::Clock clock);
    void setMaintenancePollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }
    // The pending countdown to a scheduled maintenance, or null.
    MaintenanceCountdown *maintenanceCountdown() const { return m_countdown; }

private:
    void adopt(ConfigModel config);
    void chooseCurrency();
    void scheduleMaintenance(const ConfigModel &config);
    void onMaintenanceDue();

    std::shared_ptr<SplashServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    MaintenanceCountdown::Clock m_clock;
    std::chrono::milliseconds m_pollInterval = defaultMaintenancePollInterval;
    QPointer<MaintenanceCountdown> m_countdown;
};
