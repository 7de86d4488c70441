/*
 * Turns picked people into requests to the contacts service and brings the results back to a
 * completion. The requests share one shape: their input is gathered on the calling thread, the
 * first lambda makes the service call and reads its answer, and the second hands plain values on.
 * Forwarding goes a separate way, sending its card straight from the caller and posting a
 * notification afterwards. `pickedChatService` wraps both for the pickers and reads the shared
 * manager's state at the moment of each call.
 */
#include "app/chat/data/ChatMemberManager.h"

#include <utility>

#include "app/chat/data/ChatSendHelper.h"
#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/group/data/records/TransmitAttachment.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DictionaryCategories.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"

namespace chat_member_manager_detail {

// The completion's three values out of a create answer: its error text, its group
// id and its member count, each only when present.
struct CreateAnswer {
  std::optional<std::string> error;
  std::optional<std::string> groupId;
  int64_t count = 0;
};

// The keys are parameters because the two create calls name the id and the count differently.
// Anything but an object, such as the null used when there is no answer, gives no error, no id and
// a count of 0, so a caller has to look for the group id and can't rely on an error text.
CreateAnswer createAnswerOf(const Json& values, const char* groupIdKey, const char* countKey) {
  CreateAnswer answer;
  if (!values.is_object()) return answer;
  answer.error = DictionaryValues::optionalText(values, "errorMsg");
  answer.groupId = DictionaryValues::optionalText(values, groupIdKey);
  answer.count = DictionaryValues::integer(values, countKey);
  return answer;
}

void deliver(const ChatMemberManager::CreateCompletion& completion, CreateAnswer answer) {
  if (completion) completion(std::move(answer.error), std::move(answer.groupId), answer.count);
}

}  // namespace chat_member_manager_detail

using chat_member_manager_detail::CreateAnswer;

ChatMemberManager& ChatMemberManager::sharedManager() {
  // Allocated and never deleted, so completions that arrive late in the program's life still find
  // it.
  static ChatMemberManager* manager = new ChatMemberManager();
  return *manager;
}

Json ChatMemberManager::userEntry(const PersonInfo& person) {
  return Json{{"phone", person.mphone}, {"name", person.name}, {"nick", person.nick}, {"email", person.email}};
}

ChatMemberManager::RequestLists ChatMemberManager::requestLists(const Persons& members,
                                                                const NoUidMembers& noUidMembers, bool adding) {
  RequestLists lists;
  for (const auto& member : members) {
    if (!member) continue;
    switch (member->addPersonType) {
      case PersonInfo::kDepartment:
        // A department or group without an id is dropped, unlike a user below, who can still go by
        // phone or e-mail.
        if (!member->uid.empty()) lists.deptids.push_back(member->uid);
        break;
      case PersonInfo::kGroup:
        if (!member->uid.empty()) lists.circleIds.push_back(member->uid);
        break;
      case PersonInfo::kUser:
        if (adding && member->alwaysSelected) break;
        // With uid "42" the person goes into `members` as "42"; with an empty uid the four-field
        // entry goes into `users`.
        if (member->uid.empty()) {
          lists.users.push_back(userEntry(*member));
        } else {
          lists.members.push_back(member->uid);
        }
        break;
      default: break;  // typed and address-book entries come in the second list
    }
  }
  for (const auto& member : noUidMembers) {
    // Ready-made entries go through unchecked, while persons are taken only with one of the three
    // kinds below; a person of another kind in this list is left out.
    if (const Json* entry = std::get_if<Json>(&member)) {
      lists.users.push_back(*entry);
      continue;
    }
    const auto& person = std::get<std::shared_ptr<PersonInfo>>(member);
    if (!person) continue;
    if (person->addPersonType == PersonInfo::kTypedEmail || person->addPersonType == PersonInfo::kTypedPhone ||
        person->addPersonType == PersonInfo::kAddressBookEntry) {
      lists.users.push_back(userEntry(*person));
    }
  }
  return lists;
}

void ChatMemberManager::createSingleChat(const std::shared_ptr<PersonInfo>& person, PersonCompletion completion) {
  // Made into text before the dispatch, so the task does not touch `person`. Null gives an empty
  // list, and the request is still sent.
  const std::string usersJson = person ? jsonCompact(Json::array({userEntry(*person)})) : "[]";
  MainQueueReply::run(
      DispatchQueue::global(),
      [usersJson]() -> std::shared_ptr<PersonInfo> {
        const auto reply = ContactsAPI::getMemberInfosByEmailOrPhone(usersJson);
        const Json* found = reply ? DictionaryValues::present(*reply, "msg") : nullptr;
        if (!found || !found->is_array()) return nullptr;
        auto result = std::make_shared<PersonInfo>();
        ContactsSqlite cache;
        for (const Json& item : *found) {
          if (!item.is_object()) continue;
          const auto text = [&item](const char* key) { return DictionaryValues::text(item, key); };
          cache.insertIm_name(text("uid"), text("name"), text("pic"), text("nick"), text("status"), text("phone"),
                              text("email"));
          // Each object overwrites the one before, while all of them reach the cache. The last
          // one's uid therefore decides whether a person is returned at all.
          result->uid = text("uid");
          result->name = text("name");
          result->nick = text("nick");
          result->headUrl = text("pic");
        }
        return result->uid.empty() ? nullptr : result;
      },
      [completion = std::move(completion)](std::shared_ptr<PersonInfo> found) {
        if (completion) completion(std::move(found));
      });
}

void ChatMemberManager::createGroupChat(const Persons& members, const NoUidMembers& noUidMembers,
                                        CreateCompletion completion) {
  RequestLists lists = requestLists(members, noUidMembers, false);
  const std::string owner = BaseUserConfigInfo::getUserImName();
  MainQueueReply::run(
      DispatchQueue::global(),
      [owner, lists = std::move(lists)] {
        const auto answer =
            ContactsAPI::createGroupChat(owner, lists.deptids, lists.members, lists.users, lists.circleIds);
        return chat_member_manager_detail::createAnswerOf(answer.value_or(Json()), "groupid", "count");
      },
      [completion = std::move(completion)](CreateAnswer answer) {
        chat_member_manager_detail::deliver(completion, std::move(answer));
      });
}

void ChatMemberManager::addMembers(const Persons& members, const NoUidMembers& noUidMembers,
                                   AddCompletion completion) {
  RequestLists lists = requestLists(members, noUidMembers, true);
  // `target` is a copy taken now, so changing `groupId` while the request runs does not redirect
  // it.
  MainQueueReply::run(
      DispatchQueue::global(),
      [target = groupId, lists = std::move(lists)]() -> std::optional<std::string> {
        const auto answer =
            ContactsAPI::addGroupChatMembers(target, lists.deptids, lists.members, lists.users, lists.circleIds);
        if (!answer) return std::string(kAddMembersFailedText);
        // An answer has three outcomes: no "errorMsg" is a success, an empty one is a failure
        // without words and gets the standard text, and any other text is passed on as the error.
        auto error = DictionaryValues::optionalText(*answer, "errorMsg");
        if (error && error->empty()) return std::string(kAddMembersFailedText);
        return error;
      },
      [this, completion = std::move(completion)](std::optional<std::string> error) {
        if (!completion) return;
        // The completion runs before the delegate, and the delegate is looked up only now, so one
        // set during the request is the one told.
        completion(error);
        if (error) return;
        if (const auto told = delegate.lock()) told->didFinishAddMembers();
      });
}

void ChatMemberManager::createGroupChatForEnterSectionVC(const Persons& members, const NoUidMembers& noUidMembers,
                                                         CreateCompletion completion) {
  std::vector<std::string> circleIds = requestLists(members, noUidMembers, false).circleIds;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(),
      [uid, circleIds = std::move(circleIds)] {
        const auto answer = ContactsAPI::createGroupChatForEnterSection(uid, circleIds);
        if (!answer) return CreateAnswer{};
        // Here the id and count lie inside "data" and the error text beside it, so the error read
        // from "data" is replaced by the outer one.
        CreateAnswer read = chat_member_manager_detail::createAnswerOf(
            DictionaryValues::nonEmptyObject(*answer, "data"), "groupChatId", "groupChatMemcount");
        read.error = DictionaryValues::optionalText(*answer, "errorMsg");
        return read;
      },
      [completion = std::move(completion)](CreateAnswer answer) {
        chat_member_manager_detail::deliver(completion, std::move(answer));
      });
}

void ChatMemberManager::prepareSendTransmitMessageWithChatter(const std::string& chatter, int64_t conversationType,
                                                              const Json& ext) {
  // The range is checked on the 64-bit value before the cast, so a huge number can't shrink into a
  // valid type; 5 and -1 both become 0.
  const int messageType = conversationType >= 0 && conversationType <= 2 ? static_cast<int>(conversationType) : 0;
  // An extension that is no dictionary carries no card: the hint goes alone.
  const Json carried = ext.is_object() ? ext : Json();
  const auto sent = ChatSendHelper::sendTextMessageWithString(kCardMessageText, chatter, messageType, false, carried);
  const Json* attachment = carried.is_object() ? DictionaryValues::present(carried, "attachment") : nullptr;
  // The card has already been handed to the sender by now; only the report depends on forwarding
  // and on a source id. An unsuccessful send is reported as well, with a result of 0.
  if (!attachment || !sharedManager().isFromTransmit) return;
  const std::string aid = getTransmitSourceIdWithAttachment(Json::array({*attachment}));
  if (aid.empty()) return;
  const Json report{{"result", sent ? 1 : 0}, {"tag", kTransmitReportTag}, {"aid", aid}};
  NSNotificationCenter::defaultCenter().postNotificationName(kTransmitDataSuccessNotification, nullptr, report);
}

std::string ChatMemberManager::getTransmitSourceIdWithAttachment(const Json& attachments) {
  if (!attachments.is_array() || attachments.empty()) return "";
  return TransmitAttachment::getTransmitSourceIdWithAttachment(attachments.front());
}

PickedChatService ChatMemberManager::pickedChatService() {
  PickedChatService service;
  service.forwarding = [] { return sharedManager().isFromTransmit; };
  service.sendForwarded = [](const std::string& chatter, int64_t conversationType) {
    // A copy, so the card stays the same if `transmitExt` changes during the send. Null and {}
    // both mean nothing is pending.
    const Json ext = sharedManager().transmitExt;
    if (!ext.is_null() && !(ext.is_object() && ext.empty()))
      prepareSendTransmitMessageWithChatter(chatter, conversationType, ext);
  };
  service.createGroupChat = [](const Persons& members, const Persons& noUid, CreateCompletion completion) {
    // The pickers give persons only, so each is wrapped as the variant's person alternative;
    // `requestLists` then keeps those typed in or from the address book.
    createGroupChat(members, NoUidMembers(noUid.begin(), noUid.end()), std::move(completion));
  };
  service.findChatter = [](const std::shared_ptr<PersonInfo>& person, PersonCompletion completion) {
    createSingleChat(person, std::move(completion));
  };
  service.addMembers = [](const Persons& members, const Persons& noUid, AddCompletion completion) {
    sharedManager().addMembers(members, NoUidMembers(noUid.begin(), noUid.end()), std::move(completion));
  };
  return service;
}
