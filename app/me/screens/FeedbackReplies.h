#pragma once

#include <string>

// The feedback desk's replies, fetched with no window: the messages after the
// owner's last one are stored for the owner (and the last id with them), then the
// pictures of the owner's stored messages that the image cache lacks are fetched,
// each with its small copy. Blocks; off the main thread.
class FeedbackReplies {
 public:
  struct Arrived {
    bool messages = false;  // new messages were stored
    bool pictures = false;  // a picture came into the cache
  };
  // `address`: the reply request (`UserFeedbackViewController::repliesAddress`);
  // `registered`: a logged-in user's request carries the cookie.
  static Arrived fetch(const std::string& address, const std::string& owner, bool registered);
};
