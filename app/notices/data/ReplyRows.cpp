/*
 * Finds, nests and builds replies in a list of top-level rows, each holding its nested replies in
 * subReplyListArray. indexAndLevel turns a reply id into a row and level, addSubReply changes the
 * caller's rows in place, and ownReply builds a record for the current user that addSubReply can
 * then nest.
 */
#include "app/notices/data/ReplyRows.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "platform/core/DictionaryValues.h"

std::optional<std::pair<int64_t, int64_t>> ReplyRows::indexAndLevel(const Rows& rows, const std::string& replyId) {
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto& reply = rows[row];
    if (!reply) continue;
    if (reply->replyID == replyId) return std::make_pair(static_cast<int64_t>(row), int64_t{0});
    // A nested match reports its parent's row, not its own place under that parent.
    for (const auto& sub : reply->subReplyListArray)
      if (sub && sub->replyID == replyId) return std::make_pair(static_cast<int64_t>(row), sub->replyLevel);
  }
  return std::nullopt;
}

std::optional<int64_t> ReplyRows::addSubReply(Rows& rows, const std::shared_ptr<ReplyInfo>& reply, int64_t level,
                                              const std::string& targetId, int64_t row) {
  // Level 1 ignores the passed `row` and looks the target up among the top replies; other levels
  // use the caller's row.
  if (level == 1) {
    row = 0;
    for (size_t n = 0; n < rows.size(); ++n)
      if (rows[n] && rows[n]->replyID == targetId) row = static_cast<int64_t>(n);
  }
  // The sign is tested before the cast, since -1 as size_t would be huge. On nullopt neither
  // `reply` nor the rows have changed.
  if (row < 0 || row >= static_cast<int64_t>(rows.size()) || !rows[static_cast<size_t>(row)]) return std::nullopt;
  auto& top = rows[static_cast<size_t>(row)];
  reply->replyLevel = level;
  if (level >= 2)
    for (const auto& sub : top->subReplyListArray)
      if (sub && sub->replyID == targetId) {
        reply->replyToName = sub->createrName;
        reply->replyToUid = sub->createrID;
      }
  top->subReplyListArray.push_back(reply);
  return row;
}

std::shared_ptr<ReplyInfo> ReplyRows::ownReply(const Json& data, const std::string& text, const std::string& viewer,
                                               const std::string& createTime) {
  auto reply = std::make_shared<ReplyInfo>();
  reply->createrName = BaseUserConfigInfo::getUserRealName();
  reply->createrID = viewer;
  reply->createrPic = BaseUserConfigInfo::getUserHeadPicUrl();
  reply->replyCreateTime = createTime;
  reply->replyContent = text;
  reply->replyID = DictionaryValues::text(data, "replyId");
  // The array is copied, so the record does not depend on `data` afterwards; an empty one leaves
  // the field unset.
  if (const Json* pictures = DictionaryValues::member(data, "img_data");
      pictures && pictures->is_array() && !pictures->empty())
    reply->arrReplyImageList = std::make_shared<Json>(*pictures);
  if (const Json* mentions = DictionaryValues::member(data, "atTo");
      mentions && mentions->is_array() && !mentions->empty())
    reply->arrAtToInfo = std::make_shared<Json>(*mentions);
  return reply;
}
