#pragma once
#include "features/onboarding/domain/models/onboarding_model.h"
#include "features/onboarding/domain/services/onboarding_service_interface.h"
#include "helper/change_notifier.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <memory>

class MessageSink;

// The introduction pages and the one the user is on.
class OnBoardingController final : public ChangeNotifier
{
    Q_OBJECT
public:
    OnBoardingController(std::shared_ptr<OnBoardingServiceInterface> service, std::shared_ptr<MessageSink> messages,
                         QObject *parent = nullptr);

    QList<OnboardingModel> onBoardingList;
    int selectedIndex = 0;

    // Replaces the pages with the service's answer; a failure is reported to the user
    // and leaves the pages as they were. Notifies either way.
    QCoro::Task<void> getOnBoardingList();
    void changeSelectIndex(int index);

private:
    std::shared_ptr<OnBoardingServiceInterface> m_service;
    std::shared_ptr<MessageSink> m_messages;
};
