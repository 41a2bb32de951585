#pragma once
#include "push_notification/notification_body.h"
#include "core/config/config_model.h"
#include "common/models/banner_model.h"
#include "common/models/category_model.h"
#include "common/models/product.h"
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class ChangeNotifier;
class QLabel;
class QPushButton;
class QSpacerItem;
class SpinnerWidget;
class TaskGroup;

// The first screen: loads the configuration cache-first, fetches a guest id when
// none is stored, starts the dashboard's data, then replaces itself exactly once with
// the maintenance screen, a notification's screen, the onboarding pages or the
// dashboard. Without any configuration it offers a retry.
class SplashScreen final : public QWidget
{
    Q_OBJECT
public:
    struct Limits
    {
        std::chrono::milliseconds config{12000};
        std::chrono::milliseconds guestId{8000};
        std::chrono::milliseconds homeLoad{12000};
        // How long the first pictures may take once the lists are in.
        std::chrono::milliseconds warmUp{3000};
    };
    // Pictures fetched ahead from each product list and from the flash deal.
    static constexpr size_t kWarmedPerList = 4;
    // The main banners a shopper sees first.
    static constexpr size_t kWarmedBanners = 3;
    // The home's category strip shows about this many icons at first sight.
    static constexpr size_t kWarmedCategoryIcons = 8;
    static void setLimits(Limits limits);

    // The home's first lists as far as they are in, whose first pictures the splash
    // fetches ahead: the main banners, the categories, the flash deal's products (and
    // whether its deal is in), the featured and the latest products. A list is none
    // until it is in, or when its feature is not in the run.
    struct FirstLists
    {
        const std::vector<BannerModel> *mainBanners = nullptr;
        const std::vector<CategoryModel> *categories = nullptr;
        const std::vector<Product> *flashDealProducts = nullptr;
        bool flashDealIn = false;
        const std::vector<Product> *featuredProducts = nullptr;
        const std::vector<Product> *latestProducts = nullptr;
    };
    // Filled once by the splash's module from the features that hold those lists.
    struct FirstListsHook
    {
        std::function<FirstLists()> lists;
        // Who tells a change of them, in the order above (none: a feature not in the run).
        std::function<QList<ChangeNotifier *>()> notifiers;
    };
    static FirstListsHook &firstListsHook();

    explicit SplashScreen(std::optional<NotificationBody> body = std::nullopt, QWidget *parent = nullptr);

    bool loadFailed() const { return m_loadFailed; }
    bool navigated() const { return m_navigated; }
    bool isLoading() const { return m_loading; }
    bool configReady() const { return m_configReady; }
    bool navigationReady() const { return m_navigationReady; }
    // The page's visible parts are built when it is first shown (a start that goes on
    // to its first page before the window opens never builds them) or first asked for.
    QPushButton *retryButton();
    QLabel *failureLabel();
    QWidget *brandName();
    bool viewBuilt() const { return m_poster != nullptr; }

    QCoro::Task<void> load();
    // True once the lists whose first pictures the splash fetches have all arrived.
    bool firstMediaReady() const { return m_firstMediaReady; }

Q_SIGNALS:
    void navigatedTo(const QString &routeName);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startPreload();
    QCoro::Task<void> loadHome();
    void continueWhenReady();
    // Starts fetching the first pictures of the lists that are in, each once.
    void warmAvailableMedia();
    bool showIntro() const;
    bool maintenanceActive() const;
    void onConfig(const ConfigModel &config, bool fetched);
    void buildView();
    void updateView();
    void placeBelowBrandName();

    std::optional<NotificationBody> m_body;
    std::optional<ConfigModel> m_config;
    bool m_homeLoad = false;
    bool m_configReady = false;
    bool m_navigationReady = false;
    bool m_navigated = false;
    bool m_loadFailed = false;
    bool m_loading = false;
    bool m_homeLoadStarted = false;
    bool m_firstMediaReady = false;
    QStringList m_warmUrls;
    // The running home load's wait, released early once the first pictures' lists are in.
    QPointer<TaskGroup> m_homeWait;

    QWidget *m_poster = nullptr;
    QWidget *m_brandName = nullptr;
    SpinnerWidget *m_ring = nullptr;
    QWidget *m_failureRow = nullptr;
    QLabel *m_failure = nullptr;
    QPushButton *m_retry = nullptr;
    QSpacerItem *m_bottomSpace = nullptr;
};
