#pragma once
#include "common/basewidget/route_navigator.h"
#include "features/loyalty_point/domain/models/loyalty_point_model.h"
#include "features/loyalty_point/domain/services/loyalty_point_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <functional>
#include <memory>
#include <optional>

class MessageSink;

// What the points reach besides their service: where the converter's dialog closes, and
// the profile that holds the customer's points.
struct LoyaltyPointEnvironment
{
    std::shared_ptr<RouteNavigator> routes;
    // Loads the customer's profile again, unawaited.
    std::function<void()> reloadProfile;
};

// The customer's point history (its first page) and turning points into wallet money,
// for the whole run. The history shows the last load started: each load drops the page
// held at once, and the answer of a load a newer one has overtaken changes and says
// nothing. An answer that does not read is a failed load (said, never kept). One
// conversion at a time.
class LoyaltyPointController final : public ChangeNotifier
{
    Q_OBJECT
public:
    LoyaltyPointController(std::shared_ptr<LoyaltyPointServiceInterface> service, std::shared_ptr<MessageSink> messages,
                           LoyaltyPointEnvironment environment = {}, QObject *parent = nullptr);

    // A conversion is on its way.
    bool isConverting = false;
    // The history's first page; none while it loads (or after a failed load).
    std::optional<LoyaltyPointModel> loyaltyPointModel;

    QCoro::Task<void> getLoyaltyPointList();
    // Turns `points` into wallet money and says how it went: only a 200 succeeded
    // ("point_converted_successfully"); anything else "point_converted_failed", never the
    // backend's own text. False, without a request, while one runs.
    QCoro::Task<bool> convertPointToCurrency(qint64 points);
    // The converter's convert: the request, then, whatever came of it, the converter
    // (`dialog`) closed if still open, and the profile and the history loaded again,
    // unawaited, even when the customer closed the dialog first. Nothing while a
    // conversion runs, and nothing once the customer who asked has signed out.
    QCoro::Task<void> convertAndReload(qint64 points, OverlayHandle dialog);

    // A sign-in ended: the history and loads under way are the past customer's.
    void forgetSignedOutPersonsData();

private:
    std::shared_ptr<LoyaltyPointServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    LoyaltyPointEnvironment m_env;
    RequestGeneration m_lists;
    // Outdated by a sign-out: a conversion's answer then says nothing.
    RequestGeneration m_conversions;
};
