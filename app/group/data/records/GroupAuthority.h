#pragma once

#include <cstdint>

// The group-level rights of the current user in a group, as the service sent
// them: 1 allows, any other value refuses.
class GroupAuthority {
 public:
  GroupAuthority() = default;
  // Every right set to `value`.
  explicit GroupAuthority(int64_t value)
      : quit(value),
        join(value),
        dismiss(value),
        invite(value),
        expelled(value),
        modifyName(value),
        showQRCode(value),
        addManager(value),
        modifyExpose(value),
        modifyVisibleState(value),
        groupChat(value),
        sendNotice(value) {}

  int64_t quit = 0;                // "quit"
  int64_t join = 0;                // "join"
  int64_t dismiss = 0;             // "dismiss"
  int64_t invite = 0;              // "addMem"
  int64_t expelled = 0;            // "delMem"
  int64_t modifyName = 0;          // "modifyName"
  int64_t showQRCode = 0;          // "showBarcode"
  int64_t addManager = 0;          // "addManager"
  int64_t modifyExpose = 0;        // "modifyExpose"
  int64_t modifyVisibleState = 0;  // "modifyVisibleState"
  int64_t groupChat = 0;           // "groupChat"
  int64_t sendNotice = 0;          // "sendNotice"
};
