// The contacts' program makes chats from its pickers as the client does: through the
// chat's member manager, which the client's start hands to PickedChats.
#include <gtest/gtest.h>

#include "app/chat/data/ChatMemberManager.h"
#include "app/friends/screens/PickedChats.h"

namespace contacts_picked_chats {

class PickedChatsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { PickedChats::setChatService(ChatMemberManager::pickedChatService()); }
  void TearDown() override { PickedChats::setChatService({}); }
};

const ::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new PickedChatsEnvironment);

}  // namespace contacts_picked_chats
