#pragma once
#include "controller_fixture.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/repositories/chat_repository.h"
#include "features/chat/domain/services/chat_service.h"
#include "recording_navigation.h"
#include "review_test_setup.h"

// A ChatController on the real repository and service, talking to `baseUrl`, with a
// picker that hands out what the test set.
struct ChatsUnderTest : ClientUnderTest
{
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    std::unique_ptr<ChatController> controller;

    ChatsUnderTest(const QString &baseUrl, const QString &settingsPath,
                   std::chrono::milliseconds limit = ChatRepository::defaultUploadInactivityLimit,
                   ChatRepository::TokenSource token = [] { return QStringLiteral("tok-5"); })
        : ClientUnderTest(baseUrl, settingsPath)
    {
        auto repo = std::make_shared<ChatRepository>(dio, std::move(token), limit);
        controller = std::make_unique<ChatController>(std::make_shared<ChatService>(repo), messages, picker);
    }
};
