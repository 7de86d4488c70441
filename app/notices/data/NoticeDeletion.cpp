/*
 * Supports removing a notice from a list and restoring it: take returns the index that putBack
 * needs, and ask sends the deletion on a background queue and hands its outcome to the main one.
 * None of them calls another, so the caller decides when to remove and when to restore.
 */
#include "app/notices/data/NoticeDeletion.h"

#include <algorithm>

#include "app/notices/data/NotificationAPI.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

std::optional<size_t> NoticeDeletion::take(Notices& items, const std::shared_ptr<NoticeInfo>& notice) {
  // Finds the same object, not an equal ID, so a reloaded copy of the notice is not found.
  const auto at = std::find(items.begin(), items.end(), notice);
  if (at == items.end()) return std::nullopt;
  const size_t index = static_cast<size_t>(at - items.begin());
  items.erase(at);
  return index;
}

void NoticeDeletion::putBack(Notices& items, const std::shared_ptr<NoticeInfo>& notice, size_t at) {
  // The list may have shrunk meanwhile: index 5 in a list of 3 becomes 3, the end.
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(at, items.size())), notice);
}

NoticeDeletion::Outcome NoticeDeletion::outcomeOf(const std::optional<Json>& answer) {
  Outcome outcome;
  outcome.deleted = answer && answer->is_object() && DictionaryValues::flag(*answer, "result");
  if (outcome.deleted) return outcome;
  // A missing or malformed answer, or one without a message, ends up with the standard text, so a
  // failure always has a hint.
  outcome.hint = answer && answer->is_object() ? DictionaryValues::text(*answer, "errorMsg") : "";
  if (outcome.hint.empty()) outcome.hint = kNoAnswerText;
  return outcome;
}

void NoticeDeletion::ask(const std::string& uid, const std::string& noticeId, std::function<void(Outcome)> answered) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, noticeId] { return outcomeOf(NotificationAPI::deleteNotice(uid, noticeId)); },
      [answered = std::move(answered)](Outcome outcome) {
        if (answered) answered(std::move(outcome));
      });
}
