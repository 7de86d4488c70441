#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Json.h"

class NoticeInfo;

// Deleting a notice from a list the user sees: the row goes at once; a refusal or
// no answer puts it back where it stood, with the service's text or
// `kNoAnswerText`, so nothing is lost silently. No window: the list hands over
// its items and shows the outcome.
class NoticeDeletion {
 public:
  static constexpr const char* kNoAnswerText = "网络出错，请稍后再试哦！";
  struct Outcome {
    bool deleted = false;
    std::string hint;  // for a notice that stays: what the list tells the user
  };
  using Notices = std::vector<std::shared_ptr<NoticeInfo>>;

  // Takes `notice` out of `items`: where it stood, or nothing when it is not there.
  static std::optional<size_t> take(Notices& items, const std::shared_ptr<NoticeInfo>& notice);
  // Puts a notice back where it stood (at the end when the list got shorter).
  static void putBack(Notices& items, const std::shared_ptr<NoticeInfo>& notice, size_t at);
  // What the service's answer to a deletion means.
  static Outcome outcomeOf(const std::optional<Json>& answer);
  // Asks the service on a worker; `answered` runs on the main queue.
  static void ask(const std::string& uid, const std::string& noticeId, std::function<void(Outcome)> answered);
};
