#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>

class QWidget;

// The moments of the start-up that matter to the user: the registry is ready, the
// cached configuration is on screen, the first dashboard is painted. Each is reported
// once per run; the program's start-up trace and the benchmarks listen.
class StartupMilestones final : public QObject
{
    Q_OBJECT
public:
    static constexpr auto registryReady = "registry_ready";
    static constexpr auto configFromCache = "config_from_cache";
    static constexpr auto configFetched = "config_fetched";
    static constexpr auto dashboardShown = "dashboard_shown";
    // The home painted with its banners and products.
    static constexpr auto homeContentShown = "home_content_shown";
    // The home layout's own load (the dashboard's second batch) has finished.
    static constexpr auto homeDataLoaded = "home_data_loaded";

    static StartupMilestones &instance();

    // Emits reached(name) the first time name is reported; later reports are ignored.
    void reach(const char *name);
    bool hasReached(const char *name) const { return m_reached.contains(QString::fromLatin1(name)); }
    // Reports `name` when `widget` is first painted.
    void reachOnFirstPaint(QWidget *widget, const char *name);
    // Milliseconds since the first use of the milestones (main() makes that its start).
    qint64 elapsedMs() const { return m_clock.elapsed(); }

Q_SIGNALS:
    void reached(const QString &name, qint64 elapsedMs);

private:
    StartupMilestones();
    QElapsedTimer m_clock;
    QSet<QString> m_reached;
};
