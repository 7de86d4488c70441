#pragma once

#include <cstdint>

// The topic-level rights of the current user in a group: 1 allows.
class OperationAuthority {
 public:
  OperationAuthority() = default;
  // Every right set to `value`.
  explicit OperationAuthority(int64_t value)
      : addTopic(value), deleteTopic(value), modifyTopic(value), replyTopic(value), topSet(value) {}

  int64_t addTopic = 0;     // "add"
  int64_t deleteTopic = 0;  // "delete"
  int64_t modifyTopic = 0;  // "update"
  int64_t replyTopic = 0;   // "reply"
  int64_t topSet = 0;       // "topSet"
};
