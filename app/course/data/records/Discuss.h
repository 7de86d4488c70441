#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/data/records/Chapter.h"
#include "app/course/data/records/User.h"

// A reply in a class discussion, with its second-level replies.
class DiscussReply {
 public:
  std::string ID;
  std::string content;  // plain text
  std::string createtime;
  std::shared_ptr<User> user = std::make_shared<User>();
  std::vector<std::shared_ptr<DiscussReply>> replyList;
};

// A class discussion.
class Discuss {
 public:
  std::string ID;
  std::string content;  // plain text
  std::string createtime;
  std::string title;
  std::shared_ptr<User> user = std::make_shared<User>();
  bool isDelicate = false;  // marked as a best discussion
  int64_t replyCount = 0;
  int64_t praiseCount = 0;
  std::string lastReplyTime;
  bool isTop = false;
  std::vector<std::shared_ptr<DiscussReply>> replyList;
  std::vector<std::shared_ptr<User>> praiseList;
  std::string chapterID;
  std::vector<std::shared_ptr<Chapter>> chapterList;  // by listPosition

  // Adds a chosen knowledge point, keeping the list ordered by listPosition.
  void addChapter(std::shared_ptr<Chapter> chapter);
};
