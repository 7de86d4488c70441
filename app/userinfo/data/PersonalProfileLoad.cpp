/*
 * Loads another person's profile together with the friend and star states, and separately finds
 * the petal record that belongs to the person. The blocking service calls run on a high-priority
 * background queue and the results go back through callbacks. A profile load can answer twice,
 * first with the person or an error text, then with the two states, while a petal search answers
 * only when a record matches.
 */
#include "app/userinfo/data/PersonalProfileLoad.h"

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/BaseApi.h"
#include "app/petal/data/PetalApi.h"
#include "app/resource/data/records/PetalInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

// Returns either a person with an empty text or no person with a text to show. Status 200 with a
// true result but no info falls through to the general failure text.
PersonalProfileLoad::Person PersonalProfileLoad::readPerson(const std::optional<UserApi::ProfileReply>& reply) {
  if (!reply) return {nullptr, kLoadFailedText};
  const int64_t status = DictionaryValues::integer(reply->fields, BaseApi::kStatusCodeKey);
  const bool accepted = DictionaryValues::flag(reply->fields, "result");
  if (status == 200 && accepted && reply->info) return {reply->info, ""};
  if (status == 200 && !accepted) return {nullptr, DictionaryValues::text(reply->fields, "errorMsg")};
  if (status == 404) return {nullptr, kNotFoundText};
  return {nullptr, kLoadFailedText};
}

std::shared_ptr<PetalInfo> PersonalProfileLoad::petalOf(const std::optional<PersonPetalAnswer>& answer,
                                                        const std::string& uid, const std::string& passport,
                                                        const std::string& userName) {
  if (!answer || !answer->result) return nullptr;
  std::shared_ptr<PetalInfo> match;
  for (const auto& record : answer->infolist) {
    if (!record) continue;
    // Written to each record present, not only to the matching one.
    record->userName = userName;
    // The first match by uid or passport wins. Empty ids are skipped, as otherwise an empty uid
    // would match a record that has none.
    if (!match && ((!uid.empty() && record->uid == uid) || (!passport.empty() && record->puid == passport))) {
      match = record;
    }
  }
  return match;
}

void PersonalProfileLoad::load(const std::string& uid, const std::string& passport, const std::string& current,
                               std::function<void(const Person&)> person,
                               std::function<void(bool isFriend, bool isStarred)> friends) {
  MainQueueReply::runWithSteps(
      DispatchQueue::global(DispatchQueue::Priority::High), [uid, passport, current, person, friends](auto post) {
        const Person read = readPerson(UserApi::getUserInfoWithUId(uid, passport, current));
        // Posted before the friend lookups, so the profile need not wait for those two further
        // requests.
        post([person, read] { person(read); });
        const std::string friendUid = read.info ? read.info->uuid : std::string();
        // Without a person or a uuid there is nobody to ask about, so `friends` is never called.
        if (friendUid.empty()) return;
        const bool isFriend = ContactsAPI::isFriend(friendUid);
        const bool isStarred = ContactsAPI::isconcer(friendUid, "1");
        post([friends, isFriend, isStarred] { friends(isFriend, isStarred); });
      });
}

void PersonalProfileLoad::petal(const std::string& current, const std::string& uid, const std::string& passport,
                                const std::string& userName, std::function<void(std::shared_ptr<PetalInfo>)> found) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [current, uid, passport] { return PetalApi::getPetalInfoWithUUID(current, uid, passport); },
      [uid, passport, userName, found](auto answer) {
        // No answer, a refused one and one without a match all end silently, so `found` never
        // receives null.
        if (auto match = petalOf(answer, uid, passport, userName)) found(match);
      });
}
