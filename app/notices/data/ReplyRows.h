#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"

class ReplyInfo;

// What the note and notice reply pages do alike with their rows of replies.
class ReplyRows {
 public:
  using Rows = std::vector<std::shared_ptr<ReplyInfo>>;

  // The row holding the reply `replyId` and its level: 0 for a top-level reply, the
  // sub reply's own level for one under a row; nothing when no row holds it.
  static std::optional<std::pair<int64_t, int64_t>> indexAndLevel(const Rows& rows, const std::string& replyId);
  // The user's own reply as the service stored it (`data`, the answer's "data"): the
  // user's name and picture, `text`, the service's "replyId", "img_data" and "atTo"
  // (each only when a list that is not empty), created at `createTime`.
  // Puts `reply`, an answer at `level` (1 or more) to the reply `targetId`, under its
  // row: for level 1 the row holding `targetId` (the first row when none does), else
  // `row`, the answered sub reply's. An answer to a sub reply names whom it answers.
  // The row it went under; nothing when that row is not in `rows`.
  static std::optional<int64_t> addSubReply(Rows& rows, const std::shared_ptr<ReplyInfo>& reply, int64_t level,
                                            const std::string& targetId, int64_t row);
  static std::shared_ptr<ReplyInfo> ownReply(const Json& data, const std::string& text, const std::string& viewer,
                                             const std::string& createTime);
};
