#include "platform/kits/chat/EMChatManager.h"

#include <optional>

#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EMMessage.h"
#include "platform/kits/chat/internal/ChatCore.h"
#include "platform/kits/chat/internal/ChatEngine.h"
#include "platform/kits/chat/internal/DelegateHub.h"
#include "platform/kits/chat/internal/FileShare.h"
#include "platform/kits/chat/internal/GroupRooms.h"
#include "platform/kits/chat/internal/MessageTransport.h"

namespace em_chat_manager_detail {

std::optional<DispatchQueue> queueOf(DispatchQueue* queue) {
  if (!queue) return std::nullopt;
  return *queue;
}

void deliver(const std::optional<DispatchQueue>& queue, std::function<void()> task) {
  if (queue)
    DispatchQueue(*queue).async(std::move(task));
  else
    DispatchQueue::main().async(std::move(task));
}

constexpr const char* kPushOptionsKey = "push.options";

}  // namespace em_chat_manager_detail

EMChatManager::EMChatManager(std::shared_ptr<chat_detail::ChatEngine> engine) : engine_(std::move(engine)) {}

EMChatManager::~EMChatManager() = default;

void EMChatManager::addDelegate(std::weak_ptr<IChatManagerDelegate> delegate, DispatchQueue* delegateQueue) {
  engine_->hub()->add(std::move(delegate), em_chat_manager_detail::queueOf(delegateQueue));
}

void EMChatManager::removeDelegate(const IChatManagerDelegate* delegate) { engine_->hub()->remove(delegate); }

void EMChatManager::asyncLoginWithUsername(const std::string& username, const std::string& password,
                                           LoginCompletion completion, DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, username, password, completion = std::move(completion),
                queue = em_chat_manager_detail::queueOf(queue)]() mutable {
    engine->login(username, password, [completion = std::move(completion), queue](const Json& info,
                                                                                   const EMErrorPtr& error) {
      if (!completion) return;
      em_chat_manager_detail::deliver(queue, [completion, info, error] { completion(info, error); });
    });
  });
}

void EMChatManager::asyncLogoffWithUnbindDeviceToken(bool unbindDeviceToken, LoginCompletion completion,
                                                     DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, unbindDeviceToken, completion = std::move(completion),
                queue = em_chat_manager_detail::queueOf(queue)]() mutable {
    engine->logoff(unbindDeviceToken, [completion = std::move(completion), queue](const EMErrorPtr& error) {
      if (!completion) return;
      em_chat_manager_detail::deliver(queue, [completion, error] { completion(Json::object(), error); });
    });
  });
}

Json EMChatManager::loginInfo() const {
  const std::string account = engine_->account();
  return account.empty() ? Json::object() : chat_detail::ChatEngine::infoFor(account);
}

bool EMChatManager::isLoggedIn() const { return !engine_->account().empty(); }

bool EMChatManager::isConnected() const { return engine_->isConnected(); }

void EMChatManager::setIsAutoLoginEnabled(bool enabled) {
  auto* engine = engine_.get();
  engine->post([engine, enabled] { engine->setAutoLogin(enabled); });
}

bool EMChatManager::isAutoLoginEnabled() const { return engine_->isAutoLoginEnabled(); }

void EMChatManager::loadDataFromDatabase() { engine_->loadDataFromDatabase(); }

std::shared_ptr<EMMessage> EMChatManager::asyncSendMessage(const std::shared_ptr<EMMessage>& message, Progress) {
  if (message) engine_->transport().submit(message, false);
  return message;
}

std::shared_ptr<EMMessage> EMChatManager::asyncResendMessage(const std::shared_ptr<EMMessage>& message, Progress) {
  if (message) engine_->transport().submit(message, true);
  return message;
}

bool EMChatManager::updateMessageExtToDB(const std::shared_ptr<EMMessage>& message) {
  const auto core = engine_->core();
  if (!core || !message) return false;
  const Json ext = message->ext();
  return core->store().setExt(message->conversationChatter(), message->messageId(),
                              ext.is_object() ? jsonCompact(ext) : std::string());
}

bool EMChatManager::insertMessagesToDB(const std::vector<std::shared_ptr<EMMessage>>& messages,
                                       const std::string& chatter, bool) {
  const auto core = engine_->core();
  if (!core || chatter.empty()) return false;
  bool ok = true;
  bool listChanged = false;
  for (const auto& message : messages) {
    if (!message) continue;
    message->setConversationChatter(chatter);
    if (message->timestamp() == 0) message->setTimestamp(chat_detail::MessageTransport::nowMilliseconds());
    bool created = false;
    if (!core->conversation(chatter, message->messageType(), true, &created)) {
      ok = false;
      continue;
    }
    listChanged = listChanged || created;
    chat_detail::StoredMessage row = core->rowFromMessage(*message);
    const auto inserted = core->store().insertMessage(row);
    if (inserted == chat_detail::ChatStore::Insert::Failed) ok = false;
    if (inserted == chat_detail::ChatStore::Insert::Added) {
      message->setTimestamp(row.timestamp);
      core->remember(message);
    }
  }
  if (listChanged) core->notifyConversationListChanged();
  return ok;
}

void EMChatManager::sendReadAckForMessage(const std::shared_ptr<EMMessage>& message) {
  auto* engine = engine_.get();
  engine->post([engine, message] { engine->transport().sendReadAck(message); });
}

void EMChatManager::asyncFetchMessageThumbnail(const std::shared_ptr<EMMessage>& message, Progress,
                                               AttachmentCompletion completion, DispatchQueue* queue) {
  if (!message) return;
  engine_->files().download(message, true,
                            [message, completion = std::move(completion),
                             queue = em_chat_manager_detail::queueOf(queue)](const EMErrorPtr& error) {
                              if (!completion) return;
                              em_chat_manager_detail::deliver(queue, [completion, message, error] {
                                completion(message, error);
                              });
                            });
}

void EMChatManager::asyncFetchMessage(const std::shared_ptr<EMMessage>& message, Progress) {
  if (message) engine_->files().download(message, false, nullptr);
}

std::vector<std::shared_ptr<EMConversation>> EMChatManager::conversations() const {
  const auto core = engine_->core();
  return core ? core->conversations() : std::vector<std::shared_ptr<EMConversation>>();
}

std::shared_ptr<EMConversation> EMChatManager::conversationForChatter(const std::string& chatter,
                                                                      int conversationType) {
  const auto core = engine_->core();
  if (!core || chatter.empty()) return nullptr;
  bool created = false;
  auto conversation = core->conversation(chatter, conversationType == 1 ? 1 : 0, true, &created);
  if (created) core->notifyConversationListChanged();
  return conversation;
}

bool EMChatManager::removeConversationByChatter(const std::string& chatter, bool deleteMessages, bool append2Chat) {
  return removeConversationsByChatters({chatter}, deleteMessages, append2Chat);
}

bool EMChatManager::removeConversationsByChatters(const std::vector<std::string>& chatters, bool deleteMessages,
                                                  bool) {
  const auto core = engine_->core();
  if (!core) return false;
  bool ok = true;
  for (const std::string& chatter : chatters) ok = core->removeConversation(chatter, deleteMessages) && ok;
  core->notifyConversationListChanged();
  if (deleteMessages) core->notifyUnreadChanged();
  return ok;
}

int64_t EMChatManager::totalUnreadMessagesCount() const {
  int64_t total = 0;
  for (const auto& conversation : conversations()) total += conversation->unreadMessagesCount();
  return total;
}

std::shared_ptr<EMGroup> EMChatManager::groupWithId(const std::string& groupId) const {
  return engine_->rooms().localGroup(groupId);
}

std::vector<std::shared_ptr<EMGroup>> EMChatManager::groupList() const { return engine_->rooms().localGroups(); }

void EMChatManager::asyncFetchMyGroupsList() {
  auto* engine = engine_.get();
  engine->post([engine] {
    engine->rooms().fetchMyGroups([hub = engine->hub()](const std::vector<std::shared_ptr<EMGroup>>& groups,
                                                        const EMErrorPtr& error) {
      hub->notify([groups, error](IChatManagerDelegate& d) { d.didUpdateGroupList(groups, error); });
    });
  });
}

std::shared_ptr<EMGroup> EMChatManager::fetchGroupInfo(const std::string& groupId, EMErrorPtr* error) {
  struct Answer {
    std::shared_ptr<EMGroup> group;
    EMErrorPtr error;
    DispatchSemaphore done;
  };
  auto answer = std::make_shared<Answer>();
  auto* engine = engine_.get();
  if (engine->link().onLinkThread()) {
    if (error) *error = EMError::make(EMErrorServerRejected, "not from the kit's own thread");
    return engine->rooms().localGroup(groupId);
  }
  engine->post([engine, groupId, answer] {
    engine->rooms().fetchInfo(groupId, [answer](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& failure) {
      answer->group = group;
      answer->error = failure;
      answer->done.signal();
    });
  });
  if (!answer->done.wait(engine->options().requestTimeout + 5)) {
    if (error) *error = EMError::make(EMErrorServerTimeout, "the group information did not come in time");
    return engine->rooms().localGroup(groupId);
  }
  if (error) *error = answer->error;
  return answer->group;
}

void EMChatManager::asyncFetchGroupInfo(const std::string& groupId, GroupCompletion completion,
                                        DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, groupId, completion = std::move(completion),
                queue = em_chat_manager_detail::queueOf(queue)]() mutable {
    engine->rooms().fetchInfo(groupId, [completion = std::move(completion), queue](
                                           const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
      if (!completion) return;
      em_chat_manager_detail::deliver(queue, [completion, group, error] { completion(group, error); });
    });
  });
}

void EMChatManager::asyncFetchGroupInfo(const std::string& groupId) {
  auto* engine = engine_.get();
  engine->post([engine, groupId] {
    engine->rooms().fetchInfo(groupId, [hub = engine->hub()](const std::shared_ptr<EMGroup>& group,
                                                              const EMErrorPtr& error) {
      hub->notify([group, error](IChatManagerDelegate& d) { d.groupDidUpdateInfo(group, error); });
    });
  });
}

void EMChatManager::asyncJoinPublicGroup(const std::string& groupId, GroupCompletion completion,
                                         DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, groupId, completion = std::move(completion),
                queue = em_chat_manager_detail::queueOf(queue)]() mutable {
    engine->rooms().joinPublic(groupId, [completion = std::move(completion), queue](
                                            const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
      if (!completion) return;
      em_chat_manager_detail::deliver(queue, [completion, group, error] { completion(group, error); });
    });
  });
}

void EMChatManager::asyncRemoveOccupants(const std::vector<std::string>& occupants, const std::string& groupId) {
  auto* engine = engine_.get();
  engine->post([engine, occupants, groupId] {
    engine->rooms().removeOccupants(occupants, groupId,
                                    [hub = engine->hub()](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
                                      hub->notify([group, error](IChatManagerDelegate& d) {
                                        d.groupDidUpdateInfo(group, error);
                                      });
                                    });
  });
}

namespace em_chat_manager_detail {

chat_detail::GroupRooms::LeaveDone leaveAnswer(EMChatManager::GroupLeaveCompletion completion,
                                               std::optional<DispatchQueue> queue) {
  return [completion = std::move(completion), queue](const std::shared_ptr<EMGroup>& group,
                                                     chat_detail::GroupLeave reason, const EMErrorPtr& error) {
    if (!completion) return;
    deliver(queue, [completion, group, reason, error] {
      completion(group, static_cast<EMGroupLeaveReason>(static_cast<int>(reason)), error);
    });
  };
}

}  // namespace em_chat_manager_detail

void EMChatManager::asyncLeaveGroup(const std::string& groupId, GroupLeaveCompletion completion, DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, groupId,
                done = em_chat_manager_detail::leaveAnswer(std::move(completion),
                                                           em_chat_manager_detail::queueOf(queue))]() mutable {
    engine->rooms().leave(groupId, std::move(done));
  });
}

void EMChatManager::asyncDestroyGroup(const std::string& groupId, GroupLeaveCompletion completion,
                                      DispatchQueue* queue) {
  auto* engine = engine_.get();
  engine->post([engine, groupId,
                done = em_chat_manager_detail::leaveAnswer(std::move(completion),
                                                           em_chat_manager_detail::queueOf(queue))]() mutable {
    engine->rooms().destroy(groupId, std::move(done));
  });
}

void EMChatManager::asyncIgnoreGroupPushNotification(const std::string& groupId, bool isIgnore,
                                                     IgnoreCompletion completion, DispatchQueue* queue) {
  const auto queueCopy = em_chat_manager_detail::queueOf(queue);
  if (!engine_->core()) {
    if (completion)
      em_chat_manager_detail::deliver(queueCopy, [completion] {
        completion({}, EMError::make(EMErrorServerNotLogin, "not logged in"));
      });
    return;
  }
  std::vector<std::string> ids = engine_->rooms().setIgnored(groupId, isIgnore);
  if (completion) em_chat_manager_detail::deliver(queueCopy, [completion, ids] { completion(ids, nullptr); });
}

std::vector<std::string> EMChatManager::ignoredGroupIds() const { return engine_->rooms().ignoredGroupIds(); }

EMPushNotificationOptions EMChatManager::pushNotificationOptions() const {
  EMPushNotificationOptions options;
  const auto core = engine_->core();
  if (!core) return options;
  const auto text = core->store().setting(em_chat_manager_detail::kPushOptionsKey);
  const auto parsed = text ? parseJsonLenient(*text) : std::nullopt;
  if (!parsed || !parsed->is_object()) return options;
  if (const Json* style = DictionaryValues::member(*parsed, "displayStyle"))
    options.displayStyle = static_cast<int>(JsonValues::integer(*style));
  if (const Json* nickname = DictionaryValues::member(*parsed, "nickname"); nickname && nickname->is_string())
    options.nickname = nickname->get<std::string>();
  if (const Json* quiet = DictionaryValues::member(*parsed, "noDisturbing")) options.noDisturbing = JsonValues::flag(*quiet);
  return options;
}

void EMChatManager::asyncUpdatePushOptions(const EMPushNotificationOptions& options) {
  const auto core = engine_->core();
  if (!core) return;
  Json stored = Json::object();
  stored["displayStyle"] = options.displayStyle;
  stored["nickname"] = options.nickname;
  stored["noDisturbing"] = options.noDisturbing;
  core->store().setSetting(em_chat_manager_detail::kPushOptionsKey, jsonCompact(stored));
}
