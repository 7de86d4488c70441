#include "app/group/screens/topic/SectionTopicLists.h"

#include <algorithm>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/TopicListPaging.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/JsonValues.h"
#include "platform/core/Strings.h"

std::shared_ptr<UserAuthority> SectionTopicLists::currentAuthority() const {
  return topicUserAuth_ ? topicUserAuth_ : topTopicUserAuth_;
}

void SectionTopicLists::takePinned(const std::vector<std::shared_ptr<TopicInfo>>& topics,
                                   std::shared_ptr<UserAuthority> rights) {
  topTopicList_ = topics;
  topTopicUserAuth_ = std::move(rights);
}

std::optional<int64_t> SectionTopicLists::askPage(bool refresh) { return paging_.begin(data_.size(), refresh); }

void SectionTopicLists::takePage(const GroupAPIResult& result, int64_t page) {
  paging_.take(data_, result.topicList, page);
  topicUserAuth_ = result.userAuth;
  totalResultPages_ = result.number("totalResult");
}

void SectionTopicLists::pageFailed() {
  paging_.failed(data_.size());
}

bool SectionTopicLists::takeFriendIds(const Json& reply) {
  const Json* result = DictionaryValues::member(reply, "result");
  if (!result || !JsonValues::flag(*result)) return false;
  myFriendIdsList_.clear();
  if (const Json* ids = DictionaryValues::member(reply, "msg"); ids && ids->is_array())
    for (const Json& id : *ids) myFriendIdsList_.push_back(JsonValues::integer(id));
  return true;
}

void SectionTopicLists::addToMyFriend(const std::string& uid) {
  if (uid.empty()) return;
  myFriendIdsList_.push_back(Strings::integerValue(uid));
}

void SectionTopicLists::setFriendState(TopicInfo& topic) const {
  if (myFriendIdsList_.empty() || topic.createrID.empty()) {
    topic.friendState = -1;
  } else if (topic.createrID == BaseUserConfigInfo::getUserUID()) {
    topic.friendState = 1;
  } else {
    const int64_t id = Strings::integerValue(topic.createrID);
    topic.friendState =
        std::find(myFriendIdsList_.begin(), myFriendIdsList_.end(), id) != myFriendIdsList_.end() ? 1 : 0;
  }
}

std::shared_ptr<TopicInfo> SectionTopicLists::topicAt(const NSIndexPath& path) const {
  const auto& list = path.section == 0 ? topTopicList_ : data_;
  if (path.section > 1 || path.row < 0 || path.row >= static_cast<int64_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(path.row)];
}

std::optional<NSIndexPath> SectionTopicLists::validSelectedPath() const {
  if (!selectedIndexPath_) return std::nullopt;
  const NSIndexPath path = *selectedIndexPath_;
  if (path.row < 0) return std::nullopt;
  if (path.section == 0 && path.row < static_cast<int64_t>(topTopicList_.size())) return path;
  if (path.section == 1 && path.row < static_cast<int64_t>(data_.size())) return path;
  return std::nullopt;
}

void SectionTopicLists::selectTopic(const std::shared_ptr<TopicInfo>& topic) {
  const auto same = [&](const auto& entry) { return entry == topic; };
  if (auto it = std::find_if(topTopicList_.begin(), topTopicList_.end(), same); it != topTopicList_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(it - topTopicList_.begin(), 0);
  else if (auto at = std::find_if(data_.begin(), data_.end(), same); at != data_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(at - data_.begin(), 1);
}

void SectionTopicLists::selectTopicWithId(const std::string& id) {
  const int64_t pinned = TopicListPaging::indexOf(topTopicList_, id);
  if (pinned >= 0) selectedIndexPath_ = NSIndexPath::indexPathForRow(pinned, 0);
  else if (const int64_t listed = TopicListPaging::indexOf(data_, id); listed >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(listed, 1);
}

bool SectionTopicLists::pageChanged(const Json& info) {
  const auto path = validSelectedPath();
  if (!path || !info.is_object()) return false;
  topicAt(*path)->applyTopicPageChange(info);
  return true;
}

bool SectionTopicLists::replyAdded(const Json& info) {
  const auto path = validSelectedPath();
  if (!path || !info.is_object()) return false;
  const Json* last = DictionaryValues::member(info, "lastReplyInfo");
  if (!last || !last->is_object()) return false;
  TopicInfo& topic = *topicAt(*path);
  topic.relplyCount += 1;
  topic.lastReplyInfo = ReplyInfo::parserReplyInfoWithDictionary(*last);
  return true;
}

bool SectionTopicLists::replyWithdrawn() {
  const auto path = validSelectedPath();
  if (!path) return false;
  topicAt(*path)->relplyCount -= 1;
  return true;
}

int64_t SectionTopicLists::readCountChanged(const TopicInfo& changed) {
  const int64_t at = TopicListPaging::indexOf(data_, changed.ID);
  if (at >= 0) data_[static_cast<size_t>(at)]->readCount = changed.readCount;
  return at;
}

SectionTopicLists::PinChange SectionTopicLists::topStateChanged(const TopicInfo& changed) {
  PinChange change;
  const size_t pinnedBefore = topTopicList_.size();
  change.listedAt = TopicListPaging::indexOf(data_, changed.ID);
  std::shared_ptr<TopicInfo> source;
  if (change.listedAt >= 0) {
    source = data_[static_cast<size_t>(change.listedAt)];
    source->top = changed.top;
  }
  const int64_t pinnedAt = TopicListPaging::indexOf(topTopicList_, changed.ID);
  if (changed.top && pinnedAt < 0) {
    auto copy = source ? source->copyInfo() : changed.copyInfo();
    copy->top = true;
    topTopicList_.insert(topTopicList_.begin(), copy);
    change.pinnedChanged = true;
  } else if (!changed.top && pinnedAt >= 0) {
    topTopicList_.erase(topTopicList_.begin() + pinnedAt);
    change.pinnedChanged = true;
  }
  change.pinnedChanged = change.pinnedChanged || pinnedBefore != topTopicList_.size();
  return change;
}

SectionTopicLists::Removal SectionTopicLists::removeTopic(const std::string& id) {
  Removal removal;
  removal.pinnedAt = TopicListPaging::indexOf(topTopicList_, id);
  if (removal.pinnedAt >= 0) topTopicList_.erase(topTopicList_.begin() + removal.pinnedAt);
  removal.listedAt = TopicListPaging::indexOf(data_, id);
  if (removal.listedAt >= 0) data_.erase(data_.begin() + removal.listedAt);
  return removal;
}

bool SectionTopicLists::searchPraised(const TopicInfo& topic, int64_t action) {
  bool found = false;
  for (auto* list : {&topTopicList_, &data_}) {
    const int64_t at = TopicListPaging::indexOf(*list, topic.ID);
    if (at < 0) continue;
    TopicInfo& same = *(*list)[static_cast<size_t>(at)];
    if (same.ID.empty() || &same == &topic) continue;
    found = true;
    if (action == 1) {
      same.praiseCount += 1;
      same.isPraise = true;
    } else if (action == 0) {
      same.praiseCount -= 1;
      same.isPraise = false;
    }
  }
  if (found) selectedIndexPath_.reset();
  return found;
}
