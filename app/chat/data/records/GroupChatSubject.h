#pragma once

#include <string>
#include <vector>

// The display name of a group chat for a place: 0 conversation rows (member names),
// 1 titles (the member count), 2 the settings' name row, 3 QR cards (member names),
// 4 the rename field. A subject that is empty or holds "_" and the group id counts as
// no name.
class GroupChatSubject {
 public:
  static std::string of(const std::string& subject, const std::string& groupId,
                        const std::vector<std::string>& members, int position);
};
