#pragma once

#include <cstdint>

#include "platform/core/Json.h"

class TopicInfo;
class TopicReplyList;

// The edits other screens report to an open topic page, made on its records: the
// topic's new title, text, pictures, edit hint and mentions ("UpdateTopicFinished");
// a reply's or sub-reply's new text and pictures at its row ("UpdateReplyFinished",
// with "cellindex" and "replyId"). No window.
namespace TopicPageEdits {

void topicEdited(TopicInfo& topic, const Json& info);
// The row the edit was made at (it shows again even when the reply is no longer
// in it); -1 when the notice names no listed row.
int64_t replyEdited(TopicReplyList& replies, const Json& info);

}  // namespace TopicPageEdits
