#pragma once
#include "data/model/response_model.h"
#include "interface/image_picker.h"
#include "features/review/domain/services/review_service_interface.h"
#include "helper/change_notifier.h"
#include "helper/request_generation.h"

#include <memory>
#include <optional>
#include <vector>

class MessageSink;

// The reviews of the product page that loaded last, and the review dialog's state
// (stars, error line, picked pictures, the order line's earlier review). One for the run.
class ReviewController final : public ChangeNotifier
{
    Q_OBJECT
public:
    ReviewController(std::shared_ptr<ReviewServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     std::shared_ptr<ImagePicker> picker, QObject *parent = nullptr);

    // No list: not loaded yet.
    std::optional<std::vector<ReviewModel>> reviewList;
    int rating = 0;
    bool isLoading = false;
    std::optional<QString> errorText;
    std::optional<ReviewModel> orderWiseReview;
    // The line (product and order ids as sent) whose answer orderWiseReview holds, a
    // review or that there is none; none until one was read, and after the dialog's
    // opening load forgot it. A view shows the review only under its own line.
    struct OrderWiseLine
    {
        QString productId;
        QString orderId;
        bool operator==(const OrderWiseLine &) const = default;
    };
    std::optional<OrderWiseLine> orderWiseReviewLine;
    QStringList reviewImages;

    // Only the answer of the load started last is kept: a slow answer for a page left
    // behind never shows under another product, nor an older answer over a newer one.
    QCoro::Task<> getReviewList(std::optional<qint64> productId);
    // Drops the list held; an answer still on its way for it is not shown either.
    void removePrevReview()
    {
        reviewList.reset();
        m_listLoads.start();
    }
    // orderWiseReview is the answer for that line.
    bool holdsOrderWiseReviewOf(const QString &productId, const QString &orderId) const
    {
        return orderWiseReviewLine == OrderWiseLine{productId, orderId};
    }
    // Returns true when the review (or that there is none) was read.
    QCoro::Task<bool> getOrderWiseReview(QString productId, QString orderId, bool showLoading = false);
    // The dialog's opening load: the earlier review is forgotten first, so a failed load
    // never leaves another order line's review in its place.
    QCoro::Task<bool> loadOrderWiseReviewAfresh(QString productId, QString orderId, bool showLoading = true);
    void removeData();
    void setRating(int stars);
    void setErrorText(std::optional<QString> text);
    void initReviewImage() { reviewImages = QStringList(); }
    void pickImage();
    void removeImage(int index);
    // A review answered after the session that sent it has ended (a sign-out, another
    // sign-in) comes back as a failure without a message, so that its dialog neither
    // closes nor says anything; a picture's deletion answered then says and reads nothing.
    QCoro::Task<ResponseModel> submitReview(ReviewBody body, QStringList files, bool isUpdate);
    QCoro::Task<> deleteOrderWiseReviewImage(QString reviewId, QString name, QString productId, QString orderId);

private:
    std::shared_ptr<ReviewServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<ImagePicker> m_picker;
    RequestGeneration m_listLoads{RequestGeneration::sameForAnyone};
    RequestGeneration m_orderWiseLoads;
};
