#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMPushNotificationOptions.h"

class DispatchQueue;
class EMGroup;
class EMMessage;
class IChatManagerDelegate;
namespace chat_detail {
class ChatEngine;
}

enum EMGroupLeaveReason {
  EMGroupLeaveReasonBeRemoved = 0,
  EMGroupLeaveReasonUserLeave = 1,
  EMGroupLeaveReasonDestroyed = 2,
};

// The chat kit's operations: login, messages, conversations, groups. Every
// method may be called from any thread; the asynchronous ones return at once
// and answer on the queue given (the main queue when none is), delegates on
// theirs.
class EMChatManager {
 public:
  explicit EMChatManager(std::shared_ptr<chat_detail::ChatEngine> engine);
  ~EMChatManager();
  EMChatManager(const EMChatManager&) = delete;
  EMChatManager& operator=(const EMChatManager&) = delete;

  // Delegates are held weakly; adding one twice keeps one entry.
  void addDelegate(std::weak_ptr<IChatManagerDelegate> delegate, DispatchQueue* delegateQueue = nullptr);
  void removeDelegate(const IChatManagerDelegate* delegate);

  // --- Login ---
  using LoginCompletion = std::function<void(const Json& info, const EMErrorPtr& error)>;
  // A refused account or password answers EMErrorServerAuthenticationFailure (1005).
  void asyncLoginWithUsername(const std::string& username, const std::string& password, LoginCompletion completion,
                              DispatchQueue* queue = nullptr);
  // `unbindDeviceToken`: no more pushes to this device (there are none to stop here).
  void asyncLogoffWithUnbindDeviceToken(bool unbindDeviceToken, LoginCompletion completion,
                                        DispatchQueue* queue = nullptr);
  // {"username": chat id} while logged in (also while the link is down); an
  // empty object when logged off.
  Json loginInfo() const;
  bool isLoggedIn() const;
  bool isConnected() const;
  // The next launch logs in by itself with this login (kept in the keychain).
  void setIsAutoLoginEnabled(bool enabled);
  bool isAutoLoginEnabled() const;
  // Reads the stored conversations (the same objects for known chatters) and
  // tells the delegates of the list.
  void loadDataFromDatabase();

  // --- Messages ---
  using Progress = std::function<void(double progress)>;
  // Stores the message and sends it; the delegates hear `didSendMessage` with
  // the delivery state. Returns the message itself.
  std::shared_ptr<EMMessage> asyncSendMessage(const std::shared_ptr<EMMessage>& message, Progress progress = {});
  std::shared_ptr<EMMessage> asyncResendMessage(const std::shared_ptr<EMMessage>& message, Progress progress = {});
  bool updateMessageExtToDB(const std::shared_ptr<EMMessage>& message);
  // Stores messages in the chatter's conversation without sending them.
  bool insertMessagesToDB(const std::vector<std::shared_ptr<EMMessage>>& messages, const std::string& chatter,
                          bool append2Chat);
  void sendReadAckForMessage(const std::shared_ptr<EMMessage>& message);

  using AttachmentCompletion = std::function<void(const std::shared_ptr<EMMessage>&, const EMErrorPtr&)>;
  void asyncFetchMessageThumbnail(const std::shared_ptr<EMMessage>& message, Progress progress,
                                  AttachmentCompletion completion, DispatchQueue* queue = nullptr);
  // The whole file; the delegates hear `didMessageAttachmentsStatusChanged`.
  void asyncFetchMessage(const std::shared_ptr<EMMessage>& message, Progress progress = {});

  // --- Conversations ---
  std::vector<std::shared_ptr<EMConversation>> conversations() const;
  std::shared_ptr<EMConversation> conversationForChatter(const std::string& chatter, int conversationType);
  bool removeConversationByChatter(const std::string& chatter, bool deleteMessages, bool append2Chat);
  bool removeConversationsByChatters(const std::vector<std::string>& chatters, bool deleteMessages,
                                     bool append2Chat);
  int64_t totalUnreadMessagesCount() const;

  // --- Groups ---
  // The local record at once (only the id when never fetched).
  std::shared_ptr<EMGroup> groupWithId(const std::string& groupId) const;
  std::vector<std::shared_ptr<EMGroup>> groupList() const;
  // The groups of this account; the delegates hear `didUpdateGroupList`.
  void asyncFetchMyGroupsList();
  // Blocks the calling thread (never the main thread's business) until the server answers.
  std::shared_ptr<EMGroup> fetchGroupInfo(const std::string& groupId, EMErrorPtr* error);
  using GroupCompletion = std::function<void(const std::shared_ptr<EMGroup>&, const EMErrorPtr&)>;
  void asyncFetchGroupInfo(const std::string& groupId, GroupCompletion completion, DispatchQueue* queue = nullptr);
  // Answers through the delegates' `groupDidUpdateInfo`.
  void asyncFetchGroupInfo(const std::string& groupId);
  void asyncJoinPublicGroup(const std::string& groupId, GroupCompletion completion, DispatchQueue* queue = nullptr);
  // Owners only; the delegates hear `groupDidUpdateInfo` with the new record.
  void asyncRemoveOccupants(const std::vector<std::string>& occupants, const std::string& groupId);
  using GroupLeaveCompletion =
      std::function<void(const std::shared_ptr<EMGroup>&, EMGroupLeaveReason, const EMErrorPtr&)>;
  void asyncLeaveGroup(const std::string& groupId, GroupLeaveCompletion completion, DispatchQueue* queue = nullptr);
  void asyncDestroyGroup(const std::string& groupId, GroupLeaveCompletion completion, DispatchQueue* queue = nullptr);
  using IgnoreCompletion = std::function<void(const std::vector<std::string>& ignoredGroupIds, const EMErrorPtr&)>;
  void asyncIgnoreGroupPushNotification(const std::string& groupId, bool isIgnore, IgnoreCompletion completion,
                                        DispatchQueue* queue = nullptr);
  std::vector<std::string> ignoredGroupIds() const;

  // --- Pushes ---
  EMPushNotificationOptions pushNotificationOptions() const;
  void asyncUpdatePushOptions(const EMPushNotificationOptions& options);

 private:
  std::shared_ptr<chat_detail::ChatEngine> engine_;
  std::weak_ptr<chat_detail::ChatEngine> weak() const { return engine_; }
};
