#pragma once

#include <cstdint>
#include <string>

// A class notice of the course service (not the notices service's NoticeInfo).
class Notice {
 public:
  std::string content;  // plain text
  std::string ID;
  std::string senderID;
  std::string qmID;      // the sender's platform user id
  std::string imageUrl;  // the sender's avatar
  std::string title;
  std::string senderName;
  std::string senderRoleID;  // always "1", a teacher
  std::string createtime;    // milliseconds since 1970
  std::string courseID;
  std::string courseName;
  int64_t activityType = 0;  // 1 to 10; 0 when not set

  // The activity's name ("章节" 1 … "其他" 10); any other text leaves the type.
  void setActivityTypeString(const std::string& name);
};
