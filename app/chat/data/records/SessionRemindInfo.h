#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/chat/data/records/ChatCourse.h"

// One reminder row of the message centre: friend requests (4), group join
// requests (5), or one category of server messages (0).
class SessionRemindInfo {
 public:
  uint64_t remindType = 0;
  std::string iconStr;  // a resource image; empty: the icon comes from logoUrl
  std::string title;
  std::string subTitle;
  int64_t count = 0;
  int64_t time = 0;  // ms since 1970; 0 or less shows no time
  int64_t allCount = 0;
  int64_t messageCategoryId = 0;
  std::string extend_param;  // handed back with the category's requests
  uint64_t messageType = 0;
  std::string logoUrl;

  // The descriptor held in extend_param as JSON: read once it parses, kept from
  // then on (also after extend_param changes); tried again on every read until then.
  std::shared_ptr<ChatCourse> chatCourse() const;

 private:
  mutable std::shared_ptr<ChatCourse> chatCourse_;
};
