#pragma once
#include "common/basewidget/route_navigator.h"
#include "common/models/order_model.h"
#include "common/models/order_details_model.h"
#include "features/order_details/domain/services/order_details_service_interface.h"
#include "common/models/reviewed_order_line.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// What the order details controller reaches of the rest of the program.
struct OrderDetailsEnvironment
{
    // Loads the order list's tracking record of the order (its id as text).
    std::function<QCoro::Task<void>(QString)> initTrackingInfo;
};

// Everything the page of one order shows of it: its lines and its record, the
// invoice's and a digital file's downloads, and which line's review panel is open. One
// for the run.
//
// A page that opens an order starts an opening (openOrder): what was held goes, and
// from then on only the loads started under that opening land. An answer of an
// earlier opening (a page left while its loads ran) changes nothing, so another
// order's page never shows the first one's totals or owner. Leaving the page ends its
// opening (closeOrder) and empties what was held.
class OrderDetailsController final : public ChangeNotifier
{
    Q_OBJECT
public:
    OrderDetailsController(std::shared_ptr<OrderDetailsServiceInterface> service,
                           std::shared_ptr<MessageSink> messages, std::shared_ptr<RouteNavigator> routes,
                           OrderDetailsEnvironment environment = {}, QObject *parent = nullptr);
    ~OrderDetailsController() override;

    // The open order's lines; none while they load and after the page closed.
    std::optional<std::vector<OrderDetailsModel>> orderDetails;
    // The open order's record.
    std::optional<Orders> orders;
    bool isInvoiceLoading = false;
    bool isDownloading = false;
    // The line whose file is being, or was last, saved.
    int downloadingIndex = -1;
    // Written by the page: true as it starts, false once a line is not a physical good.
    bool isAllPhysical = true;
    bool isTracking = false;

    // A page opens the order: the held lines and record go, earlier loads are outdated.
    // The ticket names this opening.
    quint64 openOrder(qint64 orderId);
    // The page of that opening is left: when it is still the current one, everything
    // held goes (emptyOrderDetails); a newer page's order stays.
    void closeOrder(quint64 opening);
    bool isCurrentOpening(quint64 opening) const { return m_openings.isCurrent(opening); }
    // The order the current opening is for; none when no page holds one.
    std::optional<qint64> openOrderId() const { return m_openOrderId; }
    // Both the lines and the record of the current opening are in.
    bool holdsOrder(quint64 opening) const;
    // A load of the current opening is under way.
    bool isLoadingOrder() const { return m_loadsRunning.value(m_openings.current()) > 0; }

    // The page's loading sequence for its opening: the guest tracking call (a guest, or
    // a page opened from the tracking form, with the phone typed there), else the
    // customer's lines and the order list's tracking record; then the record by id.
    // Runs on when the page is left; an outdated opening stops it. True when the
    // opening then holds both its lines and its record.
    QCoro::Task<bool> loadOrder(quint64 opening, qint64 orderId, bool viaTracking, QString phone);

    // The signed-in customer's lines: the held ones go first.
    QCoro::Task<ApiResponse> getOrderDetails(QString orderId);
    // The lines of the order and the phone it was placed with; the held ones stay until
    // an answer replaces them. A failure is shown.
    QCoro::Task<ApiResponse> trackOrder(bool notify, QString orderId, QString phone);
    // The order's record; a failure keeps the held one and shows nothing.
    QCoro::Task<void> getOrderFromOrderId(QString orderId);
    // Saves the invoice (an array of its bytes) into the Downloads folder as
    // "<id>.pdf", "<id>(1).pdf", ... and opens it. While one is under way another
    // starts nothing. A failure of the request, the body or the file says
    // "invoice_download_failed" and leaves no file. An invoice answered after the
    // session that asked has ended (a sign-out, another sign-in) is saved nowhere and
    // says nothing; its caller gets a failure nobody is told of.
    QCoro::Task<ApiResponse> getOrderInvoice(QString orderId);
    // Asks the shop to send the line's file; a failure is shown, unless the session that
    // asked has ended since.
    QCoro::Task<ApiResponse> downloadDigitalProduct(qint64 orderLineId);
    // Saves a digital product's file into the Downloads folder. On success the page that
    // asked (`page`) closes, if it is still open; nothing else does. Another may start
    // while one runs: the index moves to its line, and the first to end lowers
    // `isDownloading`. A download that ends after the session that asked has ended says
    // nothing and closes nothing.
    QCoro::Task<void> productDownload(QString fileName, int index, QString url, PageHandle page = {});
    // Nothing to ask on a desktop: the Downloads folder needs no permission.
    void requestPermissions() {}
    // Opens the review panel of the line at `index` (closing every other one), or closes
    // them all.
    void setOrderReviewExpanded(int index, bool expanded);
    // Everything held goes, and every load under way is outdated.
    void emptyOrderDetails();
    // The person who kept this order signed out.
    void forget() { emptyOrderDetails(); }

    // Counts every change of the lines or the record (a review panel opened included):
    // a page draws its sections anew only when it moved.
    quint64 version() const { return m_version; }

    // The open order's lines as the review dialog sees them.
    OrderLinesSource *linesSource() const { return m_lines; }

private:
    // A load of the current opening runs: the page keeps its placeholder meanwhile.
    class LoadUnderWay;

    std::shared_ptr<OrderDetailsServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    OrderDetailsEnvironment m_environment;
    RequestGeneration m_openings;
    // Lines of one opening: a later-started load's answer is never undone by an older one.
    AnswerSequence m_lineLoads;
    std::optional<qint64> m_openOrderId;
    // Loads under way by opening.
    QHash<quint64, int> m_loadsRunning;
    quint64 m_version = 0;
    QPointer<OrderLinesSource> m_lines;
};
