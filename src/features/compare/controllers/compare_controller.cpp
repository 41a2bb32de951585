/*
 * Keeps the run's comparison in step with the shop. Every request is awaited and then checked
 * against what may have happened meanwhile: list loads by their ticket, changes by the session
 * era. A change never edits the ids itself; when it succeeds it starts getCompareList(), which
 * replaces ids and model together. Listeners are told after success and failure alike, but not
 * when an answer is dropped.
 */
#include "features/compare/controllers/compare_controller.h"

#include "data/datasource/remote/exception/api_checker.h"
#include "helper/fire_and_forget.h"
#include "helper/message_sink.h"
#include "helper/record_list.h"
#include "localization/language_constrants.h"

#include <QDebug>
#include <QPointer>

CompareController::CompareController(std::shared_ptr<CompareServiceInterface> service,
                                     std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
}

void CompareController::reportFailure(const ApiResponse &response, const char *what)
{
    if (response.toldBySessionEnd)
        return; // the session's end has said so, once
    // Without an error there is no text for the customer, so the status goes to the log alone.
    if (response.error)
        m_messages->showError(*response.error);
    else
        qWarning().noquote() << what << "answered with status" << response.statusCode() << "and was not adopted";
}

void CompareController::showMessageOf(const ApiResponse &response)
{
    // The shop names what it did; an answer without a text has nothing to show.
    const JsonValue message = response.body()["message"];
    if (message.isString() && !message.toString().trimmed().isEmpty())
        m_messages->showSuccess(message.toString());
}

QCoro::Task<void> CompareController::getCompareList()
{
    // The controller may be destroyed during the wait, so the guard is tested before any member is
    // touched.
    QPointer<CompareController> self(this);
    // Taken before the wait, so that tickets follow the order of asking and not of answering.
    const quint64 ticket = m_lists.start();
    ApiResponse response = co_await m_service->getCompareProductList();
    if (!self || m_lists.isOutdated(ticket))
        co_return;
    if (!response.isOk()) {
        reportFailure(response, "The compare list");
        notifyListeners();
        co_return;
    }
    std::optional<CompareModel> model = readRecord<CompareModel>(response.body());
    if (!model) {
        m_messages->showError(getTranslated("answer_unreadable"));
        notifyListeners();
        co_return;
    }
    // Reached only with a readable answer. A failed load adopts nothing and keeps the last good
    // list, so an earlier load still under way may yet be shown.
    m_lists.adopted(ticket);
    QList<qint64> ids;
    for (const CompareLists &entry : model->compare_lists.value_or(std::vector<CompareLists>())) {
        // An entry without a product id names nothing the product page could mark.
        if (entry.product_id)
            ids << *entry.product_id;
    }
    // The ids can be fewer than the model's entries: products 5, none and 9 give the ids 5 and 9.
    // An index into one therefore doesn't fit the other.
    compareIds = std::move(ids);
    compareModel = std::move(model);
    notifyListeners();
}

QCoro::Task<void> CompareController::addCompareList(qint64 productId)
{
    // An addition has no entry to name, so the 0 is never read.
    return change(Change::add, 0, productId);
}

QCoro::Task<void> CompareController::replaceCompareList(qint64 compareId, qint64 productId)
{
    return change(Change::replace, compareId, productId);
}

QCoro::Task<void> CompareController::change(Change kind, qint64 compareId, qint64 productId)
{
    QPointer<CompareController> self(this);
    // Read before the request is made, so that a session change during the wait shows as a
    // difference.
    const quint64 era = SessionEra::current();
    QCoro::Task<ApiResponse> request = kind == Change::add
                                           ? m_service->addCompareProductList(productId)
                                           : m_service->replaceCompareProductList(compareId, productId);
    ApiResponse response = co_await std::move(request);
    // The list of someone who has left since (signed out, or another sign-in): whoever
    // is here now hears nothing of it.
    if (!self || era != SessionEra::current())
        co_return;
    if (response.isOk()) {
        // The reload is on its way while the shop's word shows.
        fireAndForget(getCompareList(), "Reload the compare list");
        showMessageOf(response);
    } else {
        reportFailure(response, kind == Change::add ? "A compare list change" : "A compare list replacement");
    }
    // The reload may still be running here: listeners can see the old list now and are told again
    // when it ends.
    notifyListeners();
}

QCoro::Task<void> CompareController::removeAllCompareList()
{
    QPointer<CompareController> self(this);
    const quint64 era = SessionEra::current();
    ApiResponse response = co_await m_service->removeAllCompareProductList();
    if (!self || era != SessionEra::current())
        co_return;
    if (response.isOk()) {
        showMessageOf(response);
        fireAndForget(getCompareList(), "Reload the compare list");
    } else {
        reportFailure(response, "Clearing the compare list");
    }
    notifyListeners();
}

QCoro::Task<void> CompareController::getAttributeList()
{
    QPointer<CompareController> self(this);
    ApiResponse response = co_await m_service->getAttributeList();
    // The names are the shop's and not a person's, so a change of session doesn't matter here.
    if (!self)
        co_return;
    if (response.isOk()) {
        if (std::optional<RecordList<AttributeModel>> list = readRecord<RecordList<AttributeModel>>(response.body()))
            attributeList = std::move(list->items);
        else
            m_messages->showError(getTranslated("answer_unreadable"));
    } else if (response.error) {
        ApiChecker::checkApi(*m_messages, response);
    } else {
        reportFailure(response, "The attribute list");
    }
    notifyListeners();
}

void CompareController::forget()
{
    // Lists asked for before belong to the person who signed out.
    m_lists.outdateAll();
    // attributeList stays, as it doesn't depend on who is signed in.
    compareIds.clear();
    compareModel.reset();
    notifyListeners();
}

#include "moc_compare_controller.cpp"
