#pragma once
#include "common/basewidget/route_navigator.h"
#include "data/datasource/remote/dio/multipart_upload.h"
#include "data/model/api_response.h"
#include "features/refund/domain/models/refund_info_model.h"
#include "features/refund/domain/models/refund_result_model.h"
#include "helper/change_notifier.h"
#include "helper/held_pictures.h"
#include "helper/money.h"
#include "helper/request_generation.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ImagePicker;
class MessageSink;
class RefundServiceInterface;

// What the refunds reach of the rest of the program.
struct RefundEnvironment
{
    // Loads the order's lines again (its id as text) after a refund was asked for one:
    // the line's refund mark changes.
    std::function<QCoro::Task<void>(QString)> reloadOrderLines;
};

// The refunds of the signed-in customer's order lines: the quote of the line asked
// for last, the details of the line whose status was asked for last, the pictures
// picked for the next request and the loading flags. One for the run.
//
// Each record is held with the line it is about, and a page reads only its own line's
// (`refundInfoOf`, `refundResultOf`): another line's quote is never shown, nor sent as
// this line's amount. Of loads that overlap, the latest started decides.
class RefundController final : public ChangeNotifier
{
    Q_OBJECT
public:
    // The pictures go as JPEG of this quality, at the size they were picked.
    static constexpr int pictureQuality = 20;
    // Tests hand their own.
    using PreparePicture = HeldPictures::Preparer;

    RefundController(std::shared_ptr<RefundServiceInterface> service, std::shared_ptr<MessageSink> messages,
                     std::shared_ptr<RouteNavigator> routes, std::shared_ptr<ImagePicker> picker,
                     RefundEnvironment environment = {}, QObject *parent = nullptr);
    ~RefundController() override;

    // A request is being sent, or a line's details are loading.
    bool isLoading() const { return m_sending || m_detailLoadsRunning > 0; }
    // A request is being sent: the request page shows its spinner, another send waits.
    bool isSending() const { return m_sending; }
    // A quote is loading. Told by refundInfoLoadingChanged as it is raised and as it
    // falls (and by `changed`).
    bool isRefundInfoLoading() const { return m_quoteLoadsRunning > 0; }

    // The quote received last and the line it is about.
    const std::optional<RefundInfoModel> &refundInfoModel() const { return m_refundInfo; }
    std::optional<qint64> refundInfoLineId() const { return m_refundInfoLineId; }
    // The quote held when it is `orderLineId`'s; else null.
    const RefundInfoModel *refundInfoOf(qint64 orderLineId) const;
    // That quote's amounts; null without them.
    const Refund *refundOf(qint64 orderLineId) const;

    // The details received last and the line they are about.
    const std::optional<RefundResultModel> &refundResultModel() const { return m_refundResult; }
    std::optional<qint64> refundResultLineId() const { return m_refundResultLineId; }
    // The details held when they are `orderLineId`'s; else null.
    const RefundResultModel *refundResultOf(qint64 orderLineId) const;

    // Copies of the picked pictures, ready to send, in the order picked. They stay
    // until a request is accepted, they are removed, or the customer signs out.
    const QStringList &pickedImages() const { return m_pickedImages; }
    // The address of a picture sent with a request, by the name the backend stored.
    QString pictureAddress(const QString &storedName) const;

    // The line's quote. A 200 whose body reads replaces the held quote (unless a later
    // lookup started meanwhile); a 202 shows the backend's message; anything else shows
    // nothing. The answer is returned, a 200 that does not read as a failure.
    QCoro::Task<ApiResponse> getRefundReqInfo(qint64 orderLineId);
    // Asks for the refund of the line with the picked pictures. One at a time: while one
    // is on its way another returns at once, unanswered. Accepted (200): the request page
    // `asking` closes if it is still open, the success is told, the pictures go, and the
    // line's quote and the order's lines load again. Otherwise why is told and the
    // pictures stay for another try.
    QCoro::Task<MultipartResponse> refundRequest(QString orderId, qint64 orderLineId, Money amount, QString reason,
                                                 PageHandle asking = {});
    // One picture from the picker, re-encoded and added; a cancel adds nothing (and
    // still tells the listeners).
    void pickImage();
    // Takes out the picture at `index` (its copy deleted).
    void removeImage(int index);
    // The line's refund details. A 200 whose body reads replaces the held ones (unless a
    // later load started meanwhile); anything else keeps them and shows nothing.
    QCoro::Task<ApiResponse> getRefundResult(qint64 orderLineId);

    // A sign-in has ended: quotes, details and pictures (their copies deleted) go, and
    // what is under way brings nothing back.
    void forgetSignedOutPersonsData();

    void setPreparePicture(PreparePicture prepare) { m_heldPictures.setPreparer(std::move(prepare)); }
    void setPicker(std::shared_ptr<ImagePicker> picker) { m_picker = std::move(picker); }

Q_SIGNALS:
    void refundInfoLoadingChanged(bool loading);

private:
    void dropSent(const QStringList &sent);
    void quoteLoadStarted();
    void quoteLoadEnded();

    std::shared_ptr<RefundServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<RouteNavigator> m_routes;
    std::shared_ptr<ImagePicker> m_picker;
    RefundEnvironment m_environment;
    HeldPictures m_heldPictures{pictureQuality};

    std::optional<RefundInfoModel> m_refundInfo;
    std::optional<qint64> m_refundInfoLineId;
    std::optional<RefundResultModel> m_refundResult;
    std::optional<qint64> m_refundResultLineId;
    QStringList m_pickedImages;

    bool m_sending = false;
    int m_quoteLoadsRunning = 0;
    int m_detailLoadsRunning = 0;
    RequestGeneration m_quoteLoads;
    RequestGeneration m_detailLoads;
    // Moves on at each sign-out: what was started for the previous customer changes
    // nothing of the next one's.
    quint64 m_person = 0;
};
