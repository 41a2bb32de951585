#pragma once
#include "features/deal/domain/models/flash_deal_model.h"
#include "features/deal/domain/services/flash_deal_service_interface.h"
#include "common/models/product.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The flash deal, its products and the countdown to its end. The countdown ticks once
// a second through `countdownTicked` alone, so that only countdowns redraw then.
class FlashDealController final : public ChangeNotifier
{
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    FlashDealController(std::shared_ptr<FlashDealServiceInterface> service, std::shared_ptr<MessageSink> messages,
                        QObject *parent = nullptr);

    // Absent: nothing loaded yet.
    std::optional<FlashDealModel> flashDeal;
    std::vector<Product> flashDealList;
    // The remaining time; it keeps falling below zero after the end (views show zero).
    std::optional<std::chrono::microseconds> duration;
    std::optional<int> currentIndex;

    // The cached deal and products first, then the network. A load whose deal comes
    // after a later load's was shown changes nothing.
    QCoro::Task<void> getFlashDealList();
    void setCurrentIndex(int index);

    // The remaining time as the views show it: never below zero, zero when unknown.
    std::chrono::seconds shownRemaining() const;
    // How many countdown timers run (at most one).
    int liveTimerCount() const;

    // Tests move the clock and speed up the tick; each tick still takes one second off.
    void setClock(Clock clock);
    void setTickInterval(std::chrono::milliseconds interval);

Q_SIGNALS:
    void countdownTicked();

private:
    void startCountdown(const FlashDealModel &deal);
    void stopCountdown();
    // Replaces the products when the whole list reads; false (and a debug line) otherwise.
    bool adoptProducts(const JsonValue &body, const char *source);

    std::shared_ptr<FlashDealServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    QPointer<QTimer> m_timer;
    Clock m_clock;
    std::chrono::milliseconds m_tickInterval{1000};
    AnswerSequence m_loads{RequestGeneration::sameForAnyone};
};
