/*
 * Holds the review state the pages show: a product's review list, the customer's review for one
 * order line, and the rating, pictures and error text of the review form. Methods change this
 * state and then notify listeners. Since the controller can be destroyed during a wait, each
 * coroutine tests a QPointer to itself before touching a member again. Load tickets keep a late
 * answer from overwriting a newer one, and the session era keeps an answer from reaching a
 * different sign-in.
 */
#include "features/review/controllers/review_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "data/datasource/remote/exception/api_error_handler.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QPointer>

namespace {
// A missing id is sent as the text "null", not as an empty string.
QString idText(std::optional<qint64> id) { return id ? QString::number(*id) : QStringLiteral("null"); }
} // namespace

ReviewController::ReviewController(std::shared_ptr<ReviewServiceInterface> service,
                                   std::shared_ptr<MessageSink> messages, std::shared_ptr<ImagePicker> picker,
                                   QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages)),
      m_picker(std::move(picker))
{
}

QCoro::Task<> ReviewController::getReviewList(std::optional<qint64> productId)
{
    QPointer<ReviewController> self(this);
    const quint64 ticket = m_listLoads.start();
    ApiResponse response = co_await m_service->get(idText(productId));
    // self is tested first because m_listLoads is itself a member. An outdated answer is dropped
    // without a message or a notification.
    if (!self || !m_listLoads.isCurrent(ticket))
        co_return;
    if (response.isOk()) {
        std::optional<RecordList<ReviewModel>> list = readRecord<RecordList<ReviewModel>>(response.body());
        // An answer that cannot be read leaves the previous list in place and only shows an error.
        if (list)
            reviewList = std::move(list->items);
        else
            m_messages->showError(getTranslated("reviews_answer_unreadable"));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

// The result tells whether the answer could be read, even if a newer load has meanwhile made it
// outdated and its content was not stored.
QCoro::Task<bool> ReviewController::getOrderWiseReview(QString productId, QString orderId, bool showLoading)
{
    QPointer<ReviewController> self(this);
    const quint64 ticket = m_orderWiseLoads.start();
    if (showLoading) {
        isLoading = true;
        notifyListeners();
    }
    ApiResponse response = co_await m_service->getOrderWiseReview(productId, orderId);
    if (!self)
        co_return false;
    bool read = false;
    // A later load for another line owns the state; this answer only ends its spinner.
    const bool current = m_orderWiseLoads.isCurrent(ticket);
    if (response.isOk() && response.body().isObject()) {
        std::optional<ReviewModel> review = readRecord<ReviewModel>(response.body());
        if (review) {
            read = true;
            if (current) {
                orderWiseReview = std::move(review);
                // Records which product and order the stored review belongs to, so the two must be
                // set together.
                orderWiseReviewLine = OrderWiseLine{productId, orderId};
            }
        } else {
            m_messages->showError(getTranslated("reviews_answer_unreadable"));
        }
    } else if (response.isOk() && response.body().isArray()) {
        // An array instead of an object is taken as "no review for this line": it counts as read,
        // and the held review is cleared while the line is still recorded.
        read = true;
        if (current) {
            orderWiseReview.reset();
            orderWiseReviewLine = OrderWiseLine{productId, orderId};
        }
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    if (showLoading)
        isLoading = false;
    notifyListeners();
    co_return read;
}

// Clears the held review and its line before the request starts, so a failed load cannot leave
// another line's review behind. A plain load keeps the old one on failure.
QCoro::Task<bool> ReviewController::loadOrderWiseReviewAfresh(QString productId, QString orderId, bool showLoading)
{
    orderWiseReview.reset();
    orderWiseReviewLine.reset();
    return getOrderWiseReview(std::move(productId), std::move(orderId), showLoading);
}

// Resets the error and the stars but leaves the chosen pictures.
void ReviewController::removeData()
{
    errorText.reset();
    rating = 0;
    notifyListeners();
}

void ReviewController::setRating(int stars)
{
    rating = stars;
    notifyListeners();
}

void ReviewController::setErrorText(std::optional<QString> text)
{
    errorText = std::move(text);
    notifyListeners();
}

void ReviewController::pickImage()
{
    const std::optional<QString> picked = m_picker ? m_picker->pickImage() : std::nullopt;
    // No picker, a null result and an empty path all add nothing, though listeners are notified
    // all the same.
    if (picked && !picked->isEmpty())
        reviewImages.append(*picked);
    notifyListeners();
}

void ReviewController::removeImage(int index)
{
    // An index outside the list is ignored: with two pictures only 0 and 1 remove one.
    if (index >= 0 && index < reviewImages.size())
        reviewImages.removeAt(index);
    notifyListeners();
}

QCoro::Task<ResponseModel> ReviewController::submitReview(ReviewBody body, QStringList files, bool isUpdate)
{
    QPointer<ReviewController> self(this);
    // Taken before the wait, so that a sign-out or another sign-in in the meantime shows up as a
    // different number afterwards.
    const quint64 era = SessionEra::current();
    isLoading = true;
    notifyListeners();
    MultipartResponse response = co_await m_service->submitReview(std::move(body), std::move(files), isUpdate);
    if (!self)
        co_return ResponseModel{};
    ResponseModel result;
    if (era != SessionEra::current()) {
        // Written by someone who has left since (signed out, or another sign-in): a
        // failure without a message, so that the dialog neither closes nor says anything.
    } else if (!response.answered()) {
        // The form's error line shows it as it stands: the fixed failure texts in the
        // shopper's language.
        result = ResponseModel{ApiErrorHandler::getMessage(*response.failure), false};
    } else if (response.statusCode == 200) {
        // Only a 200 clears the form's stars and error; after any other outcome they stay for
        // another try.
        rating = 0;
        errorText.reset();
        notifyListeners();
        result = ResponseModel{getTranslated("Review submitted successfully"), true};
    } else {
        // Status 404 with the reason "Not Found" reads "404 Not Found".
        result = ResponseModel{QStringLiteral("%1 %2").arg(response.statusCode).arg(response.reasonPhrase), false};
    }
    // Runs for every outcome above, a changed session included, so the spinner does not stay on.
    isLoading = false;
    notifyListeners();
    co_return result;
}

QCoro::Task<> ReviewController::deleteOrderWiseReviewImage(QString reviewId, QString name, QString productId,
                                                           QString orderId)
{
    QPointer<ReviewController> self(this);
    const quint64 era = SessionEra::current();
    // Only the review id and the name are moved away here; the product and order ids are still
    // needed to read the review again.
    ApiResponse response = co_await m_service->deleteOrderWiseReviewImage(std::move(reviewId), std::move(name));
    // A picture of someone who has left since: nothing to say or read again.
    if (!self || era != SessionEra::current())
        co_return;
    // The new read is not awaited, so the notification below can come before the review without
    // the picture has arrived.
    if (response.isOk())
        fireAndForget(getOrderWiseReview(std::move(productId), std::move(orderId)), "Read the review again");
    else
        ApiChecker::checkApi(*m_messages, response);
    notifyListeners();
}

#include "moc_review_controller.cpp"
