/*
 * Loads the introduction pages through the service and keeps them, with the selected index, in
 * public fields that listeners read after each notification. A load awaits the answer, parses it
 * completely, and only then replaces the list or reports an error.
 */
#include "features/onboarding/controllers/onboarding_controller.h"
#include "data/datasource/remote/exception/api_checker.h"
#include "helper/message_sink.h"

#include <QPointer>

namespace {

// The pages of a successful answer, or none when the body is not a list of pages.
std::optional<QList<OnboardingModel>> readPages(const JsonValue &body)
{
    if (!body.isArray())
        return std::nullopt;
    QList<OnboardingModel> pages;
    for (const JsonValue &entry : body) {
        // One unreadable entry rejects the whole answer, so the caller never gets part of a list.
        // An empty array is a valid, empty list.
        std::optional<OnboardingModel> page = readRecord<OnboardingModel>(entry);
        if (!page)
            return std::nullopt;
        pages.append(std::move(*page));
    }
    return pages;
}

} // namespace

OnBoardingController::OnBoardingController(std::shared_ptr<OnBoardingServiceInterface> service,
                                           std::shared_ptr<MessageSink> messages, QObject *parent)
    : ChangeNotifier(parent), m_service(std::move(service)), m_messages(std::move(messages))
{
    Q_ASSERT(m_messages);
}

QCoro::Task<void> OnBoardingController::getOnBoardingList()
{
    // The controller can be destroyed while the answer is awaited. The guard is then null, and no
    // member may be touched after that.
    QPointer<OnBoardingController> self(this);
    ApiResponse response = co_await m_service->getList();
    if (!self)
        co_return;
    std::optional<QList<OnboardingModel>> pages;
    if (response.isOk())
        pages = readPages(response.body());
    if (pages) {
        onBoardingList = std::move(*pages);
    } else if (response.isOk()) {
        // The answer counts as a success but its body is unreadable, so it holds no error to
        // report and one is made here.
        ApiChecker::checkApi(*m_messages, ApiResponse::withError(QStringLiteral("An unexpected error occurred")));
    } else {
        ApiChecker::checkApi(*m_messages, response);
    }
    notifyListeners();
}

void OnBoardingController::changeSelectIndex(int index)
{
    // Stored without a range check and announced even when unchanged.
    selectedIndex = index;
    notifyListeners();
}

#include "moc_onboarding_controller.cpp"
