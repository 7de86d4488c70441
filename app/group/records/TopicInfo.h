#pragma once

#include <string>

// A topic of a group. So far the fields a group's latest topic carries in the
// group object ("lastTopic"), which the group rows and resource rows show.
class TopicInfo {
 public:
  std::string ID;
  std::string title;
  std::string textContent;
  std::string createrName;
  std::string createrID;
};
