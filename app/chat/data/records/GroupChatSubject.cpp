/*
 * Picks a group's display name: a real subject wins in every place, otherwise the position selects
 * the fallback.
 */
#include "app/chat/data/records/GroupChatSubject.h"

std::string GroupChatSubject::of(const std::string& subject, const std::string& groupId,
                                 const std::vector<std::string>& members, int position) {
  if (!subject.empty() && subject.find("_" + groupId) == std::string::npos) return subject;
  switch (position) {
    case 0:
    case 3: {
      if (members.empty()) return groupId;
      std::string names;
      int shown = 0;
      size_t index = 0;
      for (; index < members.size() && shown < 3; ++index) {
        // An empty name takes none of the three slots.
        if (members[index].empty()) continue;
        names += (shown ? "、" : "") + members[index];
        ++shown;
      }
      // With four filled names the loop stops at index 3 and dots follow; with three it reaches
      // the end and none do.
      if (index < members.size()) names += "...";
      return names;
    }
    case 1:
      return "群聊（" + std::to_string(members.size()) + "）";
    case 2:
      return "未命名";
    case 4:
      return "";
    default:
      return groupId;
  }
}
