/*
 * Builds two demonstration scenes of the refund pages from the shop's live answers. Each scene
 * first searches the delivered orders for a line that fits, using a test passed to deliveredLine,
 * then opens the order's page and the refund page over it, and waits until the content is there. A
 * step gives false as soon as something is missing. Navigator and pages can go away during a wait,
 * so they are held weakly or looked up again.
 */
#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_routes.h"
#include "features/order_details/domain/services/order_details_service_interface.h"
#include "features/order_details/screens/order_details_screen.h"
#include "features/refund/controllers/refund_controller.h"
#include "features/refund/domain/services/refund_service_interface.h"
#include "features/refund/refund_routes.h"
#include "features/refund/screens/refund_bottom_sheet.h"
#include "features/refund/screens/refund_details_widget.h"
#include "features/refund/widgets/change_log_widget.h"
#include "interface/image_picker.h"
#include "helper/record_list.h"

#include "common/basewidget/custom_image_widget.h"
#include "common/basewidget/custom_textfield_widget.h"

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// Pictures of our own drawing, handed out one pick at a time.
class ScenePicker final : public ImagePicker
{
public:
    explicit ScenePicker(QStringList pictures) : m_pictures(std::move(pictures)) {}
    std::optional<QString> pickImage() override
    {
        // takeFirst must not be called on an empty list; running out of pictures gives none
        // instead.
        if (m_pictures.isEmpty())
            return std::nullopt;
        return m_pictures.takeFirst();
    }
    // Hands out all that is left and empties the list, so a later pick gets nothing.
    QStringList pickImages() override { return std::exchange(m_pictures, {}); }
    QStringList pickFiles(const QStringList &) override { return {}; }

private:
    QStringList m_pictures;
};

// One of the sample customer's delivered lines, with its order.
struct FoundLine
{
    qint64 orderId = 0;
    OrderDetailsModel line;
};

// The first delivered line that `wanted` takes (asked of the shop as the order's page
// and the refund pages would).
QCoro::Task<std::optional<FoundLine>> deliveredLine(std::function<QCoro::Task<bool>(OrderDetailsModel)> wanted)
{
    const std::shared_ptr<OrderServiceInterface> orders = sl.get<OrderServiceInterface>();
    const std::shared_ptr<OrderDetailsServiceInterface> details = sl.get<OrderDetailsServiceInterface>();
    // At most two pages are searched, one call at a time, so the first fitting line in the shop's
    // order wins. A list that fails or does not read ends the whole search, while a failing order
    // further down is only skipped.
    for (int page = 1; page <= 2; ++page) {
        const ApiResponse list = co_await orders->getOrderList(page, QStringLiteral("delivered"));
        const std::optional<OrderModel> model = list.isOk() ? readRecord<OrderModel>(list.body()) : std::nullopt;
        if (!model || !model->orders)
            co_return std::nullopt;
        for (const Orders &order : *model->orders) {
            if (!order.id || order.isPos())
                continue;
            const ApiResponse answer = co_await details->getOrderDetails(QString::number(*order.id));
            const std::optional<RecordList<OrderDetailsModel>> lines =
                answer.isOk() ? readRecord<RecordList<OrderDetailsModel>>(answer.body()) : std::nullopt;
            if (!lines)
                continue;
            for (const OrderDetailsModel &line : lines->items) {
                // The tests and the scenes dereference the line's id without checking, and this is
                // what allows it.
                if (!line.id)
                    continue;
                // The test may ask the shop itself, so it is awaited before the next line is
                // tried.
                const bool taken = co_await wanted(line);
                if (taken)
                    co_return FoundLine{*order.id, line};
            }
        }
    }
    co_return std::nullopt;
}

// A line no refund was asked for, which the shop still quotes.
QCoro::Task<bool> quotable(OrderDetailsModel line)
{
    // A missing value counts as 1, a refund already asked for, so only an explicit 0 passes.
    // Testing this first saves a call to the shop for lines that are ruled out anyway.
    if (line.refund_request.value_or(1) != 0)
        co_return false;
    const std::shared_ptr<RefundServiceInterface> refunds = sl.get<RefundServiceInterface>();
    const ApiResponse quote = co_await refunds->getRefundInfo(*line.id);
    co_return quote.isOk();
}

// A line whose refund went through its whole log.
QCoro::Task<bool> refunded(OrderDetailsModel line)
{
    // Here a missing value counts as 0, the opposite of quotable: in both tests an unknown state
    // rules the line out.
    if (line.refund_request.value_or(0) == 0)
        co_return false;
    const std::shared_ptr<RefundServiceInterface> refunds = sl.get<RefundServiceInterface>();
    const ApiResponse answer = co_await refunds->getRefundResult(*line.id);
    const std::optional<RefundResultModel> result =
        answer.isOk() ? readRecord<RefundResultModel>(answer.body()) : std::nullopt;
    // This points into result, which has to stay alive as long as request is used.
    const RefundRequest *request = result ? result->firstRequest() : nullptr;
    // Exactly three entries are wanted, because openRefundStatus later waits for three rows. A log
    // of two would leave it waiting until the time runs out.
    co_return request && request->refund_status && request->refund_status->size() == 3;
}

// The order's page, then the page `route` opens over it for the line.
QCoro::Task<bool> openOverOrder(QPointer<Navigator> nav, FoundLine found, QString route, RouteArgs args)
{
    const RouteArgs order = OrderDetailsArgs{found.orderId, false, std::nullopt, false};
    const bool opened = co_await openOverDashboard(nav, OrderRoutes::orderDetails, order);
    // Looks up the top page at every check instead of keeping a pointer, and holds nav by value,
    // so a page closed meanwhile just reads as not shown.
    const std::function<bool()> shown = [nav] {
        auto *page = topPageAs<OrderDetailsScreen>(nav);
        return page && page->state() == OrderDetailsScreen::State::shown;
    };
    if (!opened)
        co_return false;
    // The refund page is pushed only once the order's page shows its content, so that it lies over
    // a finished page.
    const bool ready = co_await until(shown, 10s);
    // The navigator may have gone during the wait, so it is tested again before use.
    if (!ready || !nav)
        co_return false;
    nav->pushNamed(route, args);
    co_return true;
}

// A delivered shirt's refund asked for with a reason and two pictures, ready to send.
QCoro::Task<bool> askForARefund(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::optional<FoundLine> found = co_await deliveredLine(&quotable);
    if (!found || !nav)
        co_return false;
    // The search keeps the order id as a number, but these arguments carry it as text.
    const RouteArgs args = RefundRequestArgs{*found->line.id, QString::number(found->orderId)};
    const bool opened = co_await openOverOrder(nav, *found, RefundRoutes::request, args);
    RefundController *refunds = runController<RefundController>();
    // openOverOrder returns right after pushing, so the new page should be on top; a different
    // type there ends the scene.
    RefundBottomSheet *page = topPageAs<RefundBottomSheet>(nav);
    if (!opened || !refunds || !page)
        co_return false;
    page->reasonField()->setText(
        QStringLiteral("The seam under the left sleeve came open the first time I wore the shirt."));
    // The picker has to be replaced before the picks below, so that they draw from the prepared
    // pictures. Two pictures serve two picks, each taking one.
    refunds->setPicker(std::make_shared<ScenePicker>(drawnPictures(2)));
    refunds->pickImage();
    refunds->pickImage();
    // Ready means both that the summary is visible and that the two picked pictures have their
    // thumbnails; either alone would show a half-filled page.
    const std::function<bool()> filled = [nav] {
        RefundBottomSheet *shown = topPageAs<RefundBottomSheet>(nav);
        return shown && shown->summary()->isVisible() && shown->thumbnails().size() == 2;
    };
    const bool ready = co_await until(filled, 10s);
    co_return ready;
}

// The refunded tablet: its status, amounts, reason, the customer's photos and the log.
QCoro::Task<bool> openRefundStatus(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const std::optional<FoundLine> found = co_await deliveredLine(&refunded);
    if (!found || !nav)
        co_return false;
    const RouteArgs args = RefundDetailsArgs{*found->line.id, found->line};
    const bool opened = co_await openOverOrder(nav, *found, RefundRoutes::details, args);
    const std::function<bool()> shown = [nav] {
        RefundDetailsWidget *page = topPageAs<RefundDetailsWidget>(nav);
        // The log may not be built yet, so it is tested before its rows are counted.
        if (!page || !page->changeLog() || page->changeLog()->rows().size() != 3)
            return false;
        // Only a picture still loading holds the scene back. One that ended in another state
        // counts as settled, and a page without thumbnails passes at once.
        for (CustomImageWidget *picture : page->thumbnails())
            if (picture->state() == CustomImageWidget::State::loading)
                return false;
        return true;
    };
    if (!opened)
        co_return false;
    const bool ready = co_await until(shown, 10s);
    co_return ready;
}

} // namespace

QList<Scene> refundScenes()
{
    return {
        // A delivered line's refund: its amounts, a reason and two pictures, ready to send.
        overDashboard("refund-request", {&askForARefund}, true),
        // A refunded line: the status chip, the amounts, the photos and the three changes.
        overDashboard("refund-status", {&openRefundStatus}, true),
    };
}
