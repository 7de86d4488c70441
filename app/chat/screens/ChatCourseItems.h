#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/chat/screens/ChatSession.h"
#include "platform/core/Json.h"

class ChatCourse;
class EMMessage;

// A course chat's own items in its conversation, without a window: the course's
// greetings, asked for once per conversation, and the items a page hands over
// (status 1 stored here as the conversation's messages, 0 or none sent as cards
// ChatSession::kCardInterval apart, others dropped). Stored items join the rows through the session;
// each card the kit took is handed to `sent` in order on the main queue.
class ChatCourseItems : public std::enable_shared_from_this<ChatCourseItems> {
 public:
  static constexpr const char* kHasHellosKey = "hasHellos";

  struct Host {
    std::shared_ptr<ChatSession> session;
    // The chat's course, as it is now.
    std::function<std::shared_ptr<ChatCourse>()> course;
    // Where the stored items' rows are shown.
    std::function<ChatSession::AddedShown()> added;
    std::function<void(const std::shared_ptr<EMMessage>&)> sent;
  };

  // Who the made messages are from and when.
  struct Origin {
    std::string chatter;
    int conversationType = 0;
    std::string courseName;  // the greetings' sender name
    std::string uid;         // the user
    int64_t now = 0;         // milliseconds
  };

  explicit ChatCourseItems(Host host) : host_(std::move(host)) {}
  static std::shared_ptr<ChatCourseItems> make(Host host) { return std::make_shared<ChatCourseItems>(std::move(host)); }

  // An item of exactly two keys, one of them `title`, is a plain text.
  static bool isTextItem(const Json& item);
  // The messages of `items` in order: a text item as its title, any other as a card
  // with the item. Greetings come from the course with the ids "<chatter>hello<n>";
  // the others from the user, delivered.
  static ChatSession::Messages localMessages(const Json& items, bool isHello, const Origin& origin);

  // The course's welcome messages, once per conversation (on the message queue).
  void addHelloMessages();
  void addExtraMessages(const Json& messages);
  // Stores the items as the conversation's messages and lists them; sends nothing.
  void insertLocalMessages(const Json& items, bool isHello);

 private:
  Origin origin() const;

  Host host_;
};
