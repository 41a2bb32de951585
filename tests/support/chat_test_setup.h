#pragma once
#include "data/datasource/remote/dio/dio_client.h"
#include "data/datasource/remote/dio/http_transport.h"
#include "data/local/settings_store.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/repositories/chat_repository.h"
#include "features/chat/domain/services/chat_service.h"
#include "recording_navigation.h"
#include "review_test_setup.h"

// A ChatController on the real repository and service, talking to `baseUrl`, with a
// picker that hands out what the test set.
struct ChatsUnderTest
{
    std::shared_ptr<RecordingMessageSink> messages = std::make_shared<RecordingMessageSink>();
    std::shared_ptr<AnsweringPicker> picker = std::make_shared<AnsweringPicker>();
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>();
    std::shared_ptr<DioClient> dio;
    std::unique_ptr<ChatController> controller;

    ChatsUnderTest(const QString &baseUrl, const QString &settingsPath,
                   std::chrono::milliseconds limit = ChatRepository::defaultUploadInactivityLimit,
                   ChatRepository::TokenSource token = [] { return QStringLiteral("tok-5"); })
    {
        auto store = std::make_shared<SettingsStore>(settingsPath);
        dio = std::make_shared<DioClient>(baseUrl, transport, std::make_shared<LoggingInterceptor>(200), store);
        auto repo = std::make_shared<ChatRepository>(dio, std::move(token), limit);
        controller = std::make_unique<ChatController>(std::make_shared<ChatService>(repo), messages, picker);
    }
};
