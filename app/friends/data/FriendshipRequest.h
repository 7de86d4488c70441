#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One request at a time (over `busy`) that adds the user of `friendUid` as a friend
// (the service may ask for a validation message instead) or removes them, asked on
// the global queue, its answer handed to `answered` on the main thread; an answer
// that did not come or is no object is dropped. The praise and reader lists use it
// for their rows' friend buttons.
class FriendshipRequest {
 public:
  enum class Outcome { kDone, kNeedsValidation, kRefused };
  struct Answer {
    Outcome outcome = Outcome::kRefused;
    int64_t result = 0;          // the service's "result"
    std::string text;            // "msg" when done, else "errorMsg"
    std::string validationUid;   // "friendid" of "data", for the validation message
  };

  // False (and nothing asked) while another request runs.
  static bool run(const std::shared_ptr<std::atomic<bool>>& busy, const std::string& friendUid, bool add,
                  std::function<void(const Answer&)> answered);
};
