/*
 * Claims the busy flag, makes the add or remove call on a background queue and reads the JSON
 * answer into an Answer for the callback. The flag is shared by run, which claims it, and the
 * worker, which clears it as soon as the call returns. A new request can therefore start while the
 * previous answer still waits to be delivered.
 */
#include "app/friends/data/FriendshipRequest.h"

#include <optional>

#include "app/contacts/data/ContactsAPI.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Json.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"

namespace friendship_request_detail {

// "friendid" inside the answer's "data", as text; "" without one.
std::string friendshipValidationUid(const Json& answer) {
  const Json* data = DictionaryValues::member(answer, "data");
  if (!data || !data->is_object()) return "";
  const Json* id = DictionaryValues::member(*data, "friendid");
  if (!id) return "";
  // The id may come as a number or a string: 42 and "42" both give the text 42.
  return id->is_number() ? jsonCompact(*id) : JsonValues::text(*id).value_or("");
}

}  // namespace friendship_request_detail

bool FriendshipRequest::run(const std::shared_ptr<std::atomic<bool>>& busy, const std::string& friendUid, bool add,
                            std::function<void(const Answer&)> answered) {
  bool expected = false;
  // Tests and claims the flag in one atomic step, so two quick taps cannot both pass.
  if (!busy->compare_exchange_strong(expected, true)) return false;
  // Read before the work is queued, so the request keeps the user it was started for.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, friendUid, add, busy] {
        auto answer = add ? ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "")
                          : ContactsAPI::cancelUserFriend(uid, friendUid);
        busy->store(false);
        return answer;
      },
      [add, answered = std::move(answered)](std::optional<Json> answer) {
        // The callback does not run in this case, so a caller cannot count on it to undo a waiting
        // state.
        if (!answer || !answer->is_object()) return;
        Answer told;
        told.result = DictionaryValues::integer(*answer, "result");
        // Only an add can ask for validation; a removal answered with 2 ends in the last branch
        // and keeps the default kRefused.
        if (add && told.result == 2) {
          told.outcome = Outcome::kNeedsValidation;
          told.validationUid = friendship_request_detail::friendshipValidationUid(*answer);
        } else if (told.result == 1) {
          told.outcome = Outcome::kDone;
          told.text = DictionaryValues::text(*answer, "msg");
        } else {
          told.text = DictionaryValues::text(*answer, "errorMsg");
        }
        answered(told);
      });
  return true;
}
