#pragma once
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractScrollArea;
class QToolButton;
class QWheelEvent;
class QWidget;
class SpinnerWidget;

// A page's refresh, a phone's pull-to-refresh on a desktop: the refresh button for the
// page's app bar, F5 while the page shows, and the wheel pushed on past the top of the
// page's scroll areas all start the page's own refresh, which is awaited. While it runs
// an indicator stands at the top of the page's content and the button is off; a pull,
// click or F5 meanwhile starts nothing.
//
//   m_pull = new PullToRefresh(this, [this] { return load(); });
//   m_pull->attach(scrollArea);
//   appBar.reset = m_pull->button();
//   m_pull->button()->show();
class PullToRefresh final : public QObject
{
    Q_OBJECT
public:
    using Refresh = std::function<QCoro::Task<>()>;
    // How far (in wheel angle units, 120 a notch) the wheel must push past the top.
    static constexpr int overscrollToRefresh = 240;
    static constexpr int indicatorSize = 40;

    // Lives as long as `page`, which owns the key, the indicator and, until the page
    // places it, the button.
    PullToRefresh(QWidget *page, Refresh refresh);

    // The wheel pushed past the top of `area` refreshes (a page may attach several, such
    // as one per state of a list).
    void attach(QAbstractScrollArea *area);
    // Hidden until the page shows it where it places it (an app bar's end).
    QToolButton *button() const { return m_button; }
    QWidget *indicator() const { return m_indicator; }

    // Off, nothing starts a refresh (a guest's list of their own things); on at first.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isRefreshing() const { return m_refreshing; }

    // The indicator stands centred over `anchor`, `top` below its top edge. Unset: over
    // the first attached area on show, else the page, 8 below the top.
    void setIndicatorPlace(QWidget *anchor, int top);

    // The page's refresh, awaited; while one runs (or while off), nothing.
    QCoro::Task<> refresh();
    // The same, not awaited: what the button, the key and the wheel do.
    void start();

Q_SIGNALS:
    void started();
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pushedPastTheTop(const QAbstractScrollArea *area, const QWheelEvent *event);
    QWidget *anchor() const;
    void placeIndicator();

    QWidget *m_page;
    Refresh m_refresh;
    QToolButton *m_button;
    QWidget *m_indicator;
    SpinnerWidget *m_spinner;
    QList<QPointer<QAbstractScrollArea>> m_areas;
    QPointer<QWidget> m_anchor;
    int m_indicatorTop = 8;
    // The wheel's push past the top so far.
    int m_overscroll = 0;
    bool m_enabled = true;
    bool m_refreshing = false;
};
