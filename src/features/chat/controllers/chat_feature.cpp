/*
 * Hands each call to the run's chat controller, or does nothing when there is none; entering the
 * inbox selects tab 0 before resetting the search state.
 */
#include "features/chat/chat_routes.h"

#include "app_context.h"
#include "features/chat/controllers/chat_controller.h"

namespace ChatFeature {

void setUserType(int userType)
{
    if (ChatController *chats = runController<ChatController>())
        chats->setUserTypeIndex(userType);
}

void enterInbox()
{
    if (ChatController *chats = runController<ChatController>()) {
        chats->setUserTypeIndex(0);
        chats->resetIsSearchComplete();
    }
}

} // namespace ChatFeature
