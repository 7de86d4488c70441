/*
 * Finds the persons behind chats and keeps them in a SessionPersonCache. The two async methods run
 * the work on one serial queue and then call back on the main queue. getPersonInfos() tries the
 * cache, then the contacts database, and asks the server for all remaining ids in one request,
 * whose answer goes into both stores. personInfoByChatId() reads the cache alone and starts no
 * lookup.
 */
#include "app/messages/data/SessionPersons.h"

#include <algorithm>

#include "app/chat/data/records/ChatCourse.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/messages/data/SessionPersonCache.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMConversation.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"

SessionPersons::SessionPersons()
    : cache_(std::make_shared<SessionPersonCache>()), queue_(DispatchQueue::serial("personInfo_queue")) {}

std::shared_ptr<PersonInfo> SessionPersons::personInfoByChatId(const std::string& chatId) const {
  auto found = cache_->find(chatId);
  // The caller gets a copy, so changing it does not touch the cached person. An unknown id gives a
  // blank person with just the uid set, not null.
  auto person = found ? std::make_shared<PersonInfo>(*found) : std::make_shared<PersonInfo>();
  person->uid = chatId;
  return person;
}

void SessionPersons::markCourseConversation(EMConversation& conversation, const EMGroup& group) {
  // A conversation that already has its course is left as it is, so repeated lookups do not write
  // it again.
  if (group.groupDescription().empty() || ChatTool::hasChatCourse(conversation)) return;
  if (const auto course = ChatCourse::chatCourseStrByGroupDescribe(group.groupDescription()))
    ChatTool::setCourseConversation(conversation, *course, std::nullopt, std::nullopt);
}

void SessionPersons::getPersonInfos(const std::string& chatId, bool isGroup) {
  if (chatId.empty()) return;
  std::vector<std::string> missing;
  const auto lookUp = [this, &missing](const std::string& id) {
    if (cache_->contains(id)) return;
    // lookUp() fills the cache on a database hit, so only ids unknown to both stores are
    // collected, each of them once.
    if (!cache_->lookUp(id) && std::find(missing.begin(), missing.end(), id) == missing.end())
      missing.push_back(id);
  };
  if (!isGroup) {
    lookUp(chatId);
  } else {
    EMChatManager& kit = EaseMob::sharedInstance().chatManager();
    auto group = kit.groupWithId(chatId);
    // A group without an owner is treated as not loaded and fetched anew; if that fails, no member
    // is looked up.
    if (!group || group->owner().empty()) {
      EMErrorPtr error;
      group = kit.fetchGroupInfo(chatId, &error);
      if (!group || error) return;
    }
    if (auto conversation = kit.conversationForChatter(chatId, EMConversationTypeGroupChat))
      markCourseConversation(*conversation, *group);
    size_t handled = 0;
    for (const auto& member : group->occupants()) {
      // Only members not yet cached use up the limit. Of 20 members with 3 cached, 7 of the other
      // 17 are handled; a later call reaches further ones once these are held.
      if (handled >= SessionPersonCache::kMaxMemberMisses) break;
      if (cache_->contains(member)) continue;
      ++handled;
      lookUp(member);
    }
  }
  if (!missing.empty()) requestPersonInfos(missing);
}

void SessionPersons::requestPersonInfos(const std::vector<std::string>& uids) {
  std::string joined;
  // Each uid is followed by a comma, the last one too: "a" and "b" give "a,b,".
  for (const auto& uid : uids) joined += uid + ",";
  const auto reply = ContactsAPI::getMemberInfosParamsWithUUID(joined);
  if (!reply || !reply->is_object()) return;
  const auto list = reply->find("msg");
  if (list == reply->end() || !list->is_array()) return;
  std::vector<std::shared_ptr<PersonInfo>> persons;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    auto person = std::make_shared<PersonInfo>();
    person->name = DictionaryValues::text(entry, "name");
    person->headUrl = DictionaryValues::text(entry, "pic");
    person->nick = DictionaryValues::text(entry, "nick");
    person->uid = DictionaryValues::text(entry, "uid");
    person->im_username = person->uid;
    person->mphone = DictionaryValues::text(entry, "phone");
    person->email = DictionaryValues::text(entry, "email");
    person->status = DictionaryValues::text(entry, "status");
    if (!person->uid.empty()) cache_->store(person->uid, person);
    persons.push_back(person);
  }
  // Saved to the database as well, so that a later lookUp() can find these persons without a
  // request when the cache lacks them.
  if (!persons.empty()) ContactsSqlite().insertPersonInfos_chat(persons);
}

void SessionPersons::resolvePersonsOf(const Conversations& conversations) {
  for (const auto& conversation : conversations) {
    // Conversations are used without a null check, so the list must hold none;
    // listedConversations() already drops them. Course group chats are passed over without a
    // lookup.
    if (!conversation->isGroup()) {
      getPersonInfos(conversation->chatter(), false);
    } else if (!ChatTool::hasChatCourse(*conversation)) {
      getPersonInfos(conversation->chatter(), true);
    }
  }
}

void SessionPersons::aysnc_getPersonInfos(const std::string& chatId, bool isGroup, std::function<void()> done) {
  // The task holds only a weak pointer, so queued work does not keep this object alive. The object
  // must be owned by a shared_ptr, or the weak pointer is empty and neither the lookup nor done
  // runs.
  queue_->async([weak = weak_from_this(), chatId, isGroup, done = std::move(done)] {
    if (const auto persons = weak.lock()) persons->getPersonInfos(chatId, isGroup);
    DispatchQueue::main().async([weak, done] {
      // done means the lookup has ended, not that persons were found: it also runs after a failed
      // request, but not once this object is gone.
      if (weak.lock() && done) done();
    });
  });
}

void SessionPersons::resolveAsync(Conversations conversations, std::function<void()> done) {
  // The list is moved into the task, which keeps the conversations alive until the queue gets to
  // them.
  queue_->async([weak = weak_from_this(), conversations = std::move(conversations), done = std::move(done)] {
    if (const auto persons = weak.lock()) persons->resolvePersonsOf(conversations);
    DispatchQueue::main().async([weak, done] {
      if (weak.lock() && done) done();
    });
  });
}
