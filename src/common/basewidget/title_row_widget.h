#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class ElidedLabel;
class QLabel;
class QToolButton;
class TimerBox;

struct TitleRowWidgetParams
{
    // Already translated.
    QString title{};
    // Opens the whole list; none: no link or arrow.
    std::function<void()> onTap{};
    // Time left until the event ends; none: no countdown.
    std::optional<std::chrono::milliseconds> eventDuration{};
    // The row stands on a details page: other countdown colours, no "view all" text.
    std::optional<bool> isDetailsPage{};
    // The flash-deal banner.
    bool isFlash = false;
    bool isBackButton = false;
    // A translation key to title the row with instead of `title`: the row then follows
    // a change of language.
    QString titleKey{};
};

// The heading of a section of products or shops: a title, an optional link to the
// whole list, an optional back arrow and, for deals, a countdown of days, hours,
// minutes and seconds, optionally on the flash-deal banner.
//
// The row shows the time it is given. Its owner either sets the time left on each of
// its ticks (setEventDuration) or hands the row a source of the time left, which the
// row reads every second while it is shown. Either way only the boxes whose numbers
// change are repainted.
class TitleRowWidget : public QWidget
{
    Q_OBJECT
public:
    using Params = TitleRowWidgetParams;
    using CountdownSource = std::function<std::optional<std::chrono::milliseconds>()>;

    struct CountdownValues
    {
        qint64 days = 0;
        qint64 hours = 0;
        qint64 minutes = 0;
        qint64 seconds = 0;
        bool operator==(const CountdownValues &) const = default;
    };
    // Days, hours, minutes and seconds of a duration, each division truncating. Time
    // below zero shows as nothing left.
    static CountdownValues countdownValues(std::chrono::milliseconds duration);

    explicit TitleRowWidget(Params params, QWidget *parent = nullptr);

    void setEventDuration(std::optional<std::chrono::milliseconds> duration);
    std::optional<std::chrono::milliseconds> eventDuration() const { return m_params.eventDuration; }
    // Reads `source` now and every `interval` while the row is shown.
    void setCountdownSource(CountdownSource source, std::chrono::milliseconds interval = std::chrono::seconds(1));
    // One read of the countdown source (what the timer does every interval).
    void tick();
    bool isTicking() const { return m_ticker.isActive(); }

    // The parts, for tests and owners.
    QList<TimerBox *> timerBoxes() const { return m_boxes; }
    QList<QLabel *> separators() const { return m_separators; }
    // The boxes and separators; hidden without a countdown.
    QWidget *countdown() const { return m_countdownBody; }
    ElidedLabel *titleLabel() const { return m_title; }
    // The link to the whole list (no text on a details page), when the row has one.
    QToolButton *viewAllButton() const { return m_viewAll; }
    QToolButton *flashArrow() const { return m_flashArrow; }
    QToolButton *backButton() const { return m_back; }
    // True when the decorative shapes lie behind the row.
    bool showsShapes() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void applyStyle();
    void updateTicker();
    void goBack();

    Params m_params;
    CountdownSource m_source;
    QTimer m_ticker;
    QToolButton *m_back = nullptr;
    ElidedLabel *m_title = nullptr;
    QWidget *m_countdown = nullptr;
    QWidget *m_countdownBody = nullptr;
    QList<TimerBox *> m_boxes;
    QList<QLabel *> m_separators;
    QToolButton *m_viewAll = nullptr;
    QToolButton *m_flashArrow = nullptr;
};
