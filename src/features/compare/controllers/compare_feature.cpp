/*
 * Gives other features the run's comparison without showing them its controller. Each call looks
 * the controller up afresh and, without one, yields null, false or a finished task.
 */
#include "features/compare/compare_routes.h"

#include "app_context.h"
#include "features/compare/controllers/compare_controller.h"

namespace {

// Gives add() something to return that can be awaited like a real request.
QCoro::Task<void> nothing() { co_return; }

} // namespace

namespace CompareFeature {

ChangeNotifier *run() { return runController<CompareController>(); }

bool contains(std::optional<qint64> productId)
{
    const CompareController *compare = runController<CompareController>();
    return compare && compare->contains(productId);
}

QCoro::Task<void> add(qint64 productId)
{
    CompareController *compare = runController<CompareController>();
    return compare ? compare->addCompareList(productId) : nothing();
}

} // namespace CompareFeature
