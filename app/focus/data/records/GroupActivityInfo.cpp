/*
 * Maps a group action code to its display text.
 */
#include "app/focus/data/records/GroupActivityInfo.h"

std::string GroupActivityInfo::getActionStr(int64_t code) {
  switch (code) {
    case kCreateGroup: return "创建了小组";
    case kJoinGroup: return "加入了小组";
    case kQuitGroup: return "退出了小组";
    case kDismissGroup: return "解散了小组";
    case kPublishTopic: return "发布了话题";
    case kDeleteTopic: return "删除了话题";
    case kUpdateTopic: return "修改了话题";
    case kReply: return "回复了";
    case kComment: return "评论了";
    // PersonalActivityInfo takes this empty text as the signal to try its own codes.
    default: return "";
  }
}
