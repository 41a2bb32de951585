#include "feature_module.h"

#include "app_context.h"
#include "data/datasource/remote/dio/dio_client.h"
#include "core/session/session.h"
#include "features/chat/chat_routes.h"
#include "features/chat/controllers/chat_controller.h"
#include "features/chat/domain/repositories/chat_repository.h"
#include "features/chat/domain/services/chat_service.h"
#include "features/dashboard/domain/services/dashboard_startup.h"
#include "interface/image_picker.h"

#include <vector>

QList<Scene> chatScenes();

namespace {

// The login token a message upload carries, read when it is sent.
QString runUserToken()
{
    const Session *auth = runController<Session>();
    return auth ? auth->userToken() : QString();
}

// A signed-in customer's conversations of one partner type (stage 2 starts both for a
// customer only).
QCoro::Task<void> conversations(int partnerType)
{
    if (ChatController *chats = runController<ChatController>())
        co_await chats->getChatList(partnerType, false);
}

// The conversation lists held, each asked again (the names come in the language asked);
// a list never loaded stays unasked.
QCoro::Task<void> heldConversations()
{
    ChatController *chats = runController<ChatController>();
    if (!chats)
        co_return;
    // Started together, as the start-up starts them.
    std::vector<QCoro::Task<>> loads;
    if (chats->deliveryManChatModel)
        loads.push_back(chats->getChatList(0, false));
    if (chats->sellerChatModel)
        loads.push_back(chats->getChatList(1, false));
    for (QCoro::Task<> &load : loads)
        co_await std::move(load);
}

void wire(ModuleWiring &wiring)
{
    registerRepository<ChatRepository, ChatRepositoryInterface>(
        [] { return std::make_shared<ChatRepository>(sl.get<DioClient>(), runUserToken); });
    registerService<ChatService, ChatServiceInterface, ChatRepositoryInterface>();
    sl.registerFactory<ChatController>([] {
        return std::make_shared<ChatController>(sl.get<ChatServiceInterface>(), sl.get<MessageSink>(),
                                                sl.get<ImagePicker>());
    });
    registerChatRoutes(wiring.routes);
    StartupLoaders::load(StartupLoad::deliveryManChats) = [] { return conversations(0); };
    StartupLoaders::load(StartupLoad::sellerChats) = [] { return conversations(1); };
    StartupLoaders::languageReload(LanguageReload::chats) = [] { return heldConversations(); };
    // The next customer must not see the conversations, results or held files of the
    // one who left.
    wiring.signOut << [] {
        if (ChatController *chats = runController<ChatController>())
            chats->forget();
    };
}

} // namespace

FeatureModule chatModule() { return {QStringLiteral("chat"), &wire, &chatScenes}; }
