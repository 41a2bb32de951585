#include "scene.h"
#include "scene_steps.h"

#include "app_context.h"
#include "common/basewidget/custom_app_bar_widget.h"
#include "common/basewidget/plain_scroll_area.h"
#include "features/product_details/controllers/product_details_controller.h"
#include "features/review/controllers/review_controller.h"
#include "features/review/review_routes.h"
#include "features/review/screens/review_screen.h"
#include "features/review/widgets/review_dialog.h"
#include "features/review/widgets/review_section.h"

#include <QVBoxLayout>

using namespace SceneSteps;
using namespace std::chrono_literals;

namespace {

// The headphones: seven reviews (a long comment, pictures, a seller's answers, a writer
// who is gone) and an average of 4.4.
const qint64 kReviewedProduct = 101;
const QString kReviewedSlug = QStringLiteral("barq-x1-wireless-headphones-e302d5");

// Over the dashboard, the product page's review block of the headphones on a page of
// its own, once their reviews show: the block whole, without the rest of the page.
QCoro::Task<bool> showReviewSection(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ProductDetailsController> details(context->read<ProductDetailsController>());
    QPointer<ReviewController> reviews(context->read<ReviewController>());
    co_await details->getProductDetails(QString::number(kReviewedProduct), kReviewedSlug);
    if (!nav || !details || !reviews || !details->productDetailsModel)
        co_return false;
    auto *page = new QWidget;
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);
    CustomAppBar::Params bar;
    bar.title = details->productDetailsModel->name.value_or(QString());
    pageColumn->addWidget(new CustomAppBar(bar));
    auto *content = new QWidget;
    QVBoxLayout *column = ReviewScreen::centredColumn(content);
    column->setContentsMargins(16, 16, 16, 16);
    QPointer<ProductDetailsController> held(details);
    ReviewedProduct product;
    product.notifier = details;
    product.average = [held] {
        return held && held->productDetailsModel ? ReviewSection::averageOf(held->productDetailsModel->average_review)
                                                 : 0.0;
    };
    auto *section = new ReviewSection(std::move(product));
    column->addWidget(section);
    column->addStretch();
    QScrollArea *scroll = plainScrollArea(content);
    pageColumn->addWidget(scroll, 1);
    nav->push(page, QStringLiteral("ReviewSectionPage"));
    section->loadReviews(kReviewedProduct);
    const std::function<bool()> loaded = [reviews] { return reviews && reviews->reviewList.has_value(); };
    const bool arrived = co_await until(loaded, 10s);
    co_return arrived;
}

// Over the dashboard, every review of the headphones on their own page.
QCoro::Task<bool> openAllReviews(Navigator *navigator)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ReviewController> reviews(context->read<ReviewController>());
    reviews->removePrevReview();
    co_await reviews->getReviewList(kReviewedProduct);
    if (!nav || !reviews || !reviews->reviewList)
        co_return false;
    nav->pushNamed(ReviewRoutes::reviewScreen, ReviewScreenArgs{*reviews->reviewList});
    const std::function<bool()> listShows = [nav] { return topPageAs<ReviewScreen>(nav) != nullptr; };
    const bool listed = co_await until(listShows, 10s);
    co_return listed;
}

// The order's lines as the scenes have them: loaded, and reloaded at once.
class SceneOrderLines final : public OrderLinesSource
{
public:
    using OrderLinesSource::OrderLinesSource;
    bool linesLoaded() const override { return true; }
    QCoro::Task<> reload(QString) override { co_return; }
};

// Over the dashboard, the review dialog of one order line of the headphones: `orderId`
// 5001 holds an earlier review (five stars, a comment, two pictures); another order
// none.
QCoro::Task<bool> openReviewDialog(Navigator *navigator, QString orderId)
{
    QPointer<Navigator> nav(navigator);
    const bool onDashboard = co_await untilDashboard(nav);
    RootContext *context = navigatorKey.currentContext();
    if (!onDashboard || !nav || !context)
        co_return false;
    QPointer<ProductDetailsController> details(context->read<ProductDetailsController>());
    co_await details->getProductDetails(QString::number(kReviewedProduct), kReviewedSlug);
    if (!nav || !details || !details->productDetailsModel)
        co_return false;
    const ProductDetailsModel &record = *details->productDetailsModel;
    ReviewedOrderLine line;
    line.price = record.unit_price;
    line.tax = record.tax;
    line.discount = record.discount;
    line.qty = 1;
    line.variant = QStringLiteral("Black");
    Product product;
    product.id = record.id;
    product.name = record.name;
    product.thumbnail_full_url = record.thumbnail_full_url;
    product.tax_model = record.tax_model.value_or(QStringLiteral("exclude"));
    line.product = product;
    context->read<ReviewController>()->removeData();
    auto *lines = new SceneOrderLines(nav);
    auto *dialog = new ReviewDialog(QString::number(kReviewedProduct), {}, line, QStringLiteral("default_type"),
                                    orderId, lines);
    nav->showDialog(dialog);
    QPointer<ReviewDialog> shown(dialog);
    const std::function<bool()> opened = [shown] {
        return shown && shown->opening() == ReviewDialog::Opening::loaded;
    };
    const bool ready = co_await until(opened, 10s);
    co_return ready;
}

QCoro::Task<bool> openEarlierReview(Navigator *navigator)
{
    return openReviewDialog(navigator, QStringLiteral("5001"));
}

QCoro::Task<bool> openNewReview(Navigator *navigator)
{
    return openReviewDialog(navigator, QStringLiteral("880001"));
}

} // namespace

QList<Scene> reviewScenes()
{
    return {
        // The product page's review block for the headphones (average, count, three of
        // their seven reviews, the link to all) on a page of its own.
        overDashboard("review-section", {&showReviewSection}),
        // Every review of the headphones on their own page.
        overDashboard("reviews", {&openAllReviews}),
        // The review dialog of an order line of the headphones: filled with that order's
        // earlier review, and empty for an order not reviewed yet.
        overDashboard("review-dialog", {&openEarlierReview}),
        overDashboard("review-dialog-new", {&openNewReview}),
    };
}
