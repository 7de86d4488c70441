/*
 * Looks replies up by id in a list of top-level rows with nested sub-replies, and builds a reply
 * record from given text, with the author's name and picture taken from the user configuration.
 */
#include "app/notices/page/ReplyRows.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "platform/core/DictionaryValues.h"

// A sub-reply reports its parent's row with its own replyLevel, so a level 1 sub-reply under row 2
// gives {2, 1}. A top-level match gives level 0 whatever its replyLevel says. The first match
// wins, and null entries are skipped but still count as rows.
std::optional<std::pair<int64_t, int64_t>> ReplyRows::indexAndLevel(const Rows& rows, const std::string& replyId) {
  for (size_t row = 0; row < rows.size(); ++row) {
    const auto& reply = rows[row];
    if (!reply) continue;
    if (reply->replyID == replyId) return std::make_pair(static_cast<int64_t>(row), int64_t{0});
    for (const auto& sub : reply->subReplyListArray)
      if (sub && sub->replyID == replyId) return std::make_pair(static_cast<int64_t>(row), sub->replyLevel);
  }
  return std::nullopt;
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
  // A missing, non-array or empty value leaves the reply's list unset; otherwise the reply gets
  // its own copy.
  if (const Json* pictures = DictionaryValues::member(data, "img_data");
      pictures && pictures->is_array() && !pictures->empty())
    reply->arrReplyImageList = std::make_shared<Json>(*pictures);
  if (const Json* mentions = DictionaryValues::member(data, "atTo");
      mentions && mentions->is_array() && !mentions->empty())
    reply->arrAtToInfo = std::make_shared<Json>(*mentions);
  return reply;
}
