// The topic page's replies: where a reply starts, the composer opened over the
// page, the reported reply put into the list (or an edit applied), the unsent
// reply shown in the bar and what the page does when the keyboard closes.
#include <algorithm>

#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/composer/NewTopicReplyView.h"
#include "app/group/composer/TopicPublisher.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/topic/TopicReplyListViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"

namespace {

// Seconds between the dismissal of the input and the reset of isEditReplyMode_. A second dismissal
// inside this window still counts as the end of an edit and leaves the stored draft alone.
constexpr double kTopicInputEditEndDelay = 0.2;

// Gives an empty string when the key is missing or its value has no text form, so callers need no
// null checks of their own.
std::string topicInputText(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  return value ? JsonValues::text(*value).value_or("") : "";
}

// Returns null for a missing key, a non-array and an empty array alike, so a non-null result holds
// at least one element. The list is copied and stays valid after the answer is gone.
SharedJsonList topicInputList(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  if (!value || !value->is_array() || value->empty()) return nullptr;
  return std::make_shared<Json>(*value);
}

}  // namespace

// --- Where a reply starts ---

void TopicReplyListViewController::didTriggerReplyEventInReplyBar() { publicationBtnAction(); }

// Level 0 with an empty replyID_ means the topic itself is answered. Both must be reset here,
// because they keep the values of the last reply or edit started on a row.
void TopicReplyListViewController::publicationBtnAction() {
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), false, false);
}

// Same start as publicationBtnAction, but the composer opens in image input mode.
void TopicReplyListViewController::didTriggerAddImageEventInReplyBar() {
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), true, false);
}

void TopicReplyListViewController::didTriggerPariseEventInReplyBar() { triggerPariseEvent(); }

void TopicReplyListViewController::didTriggerTransmitEventInReplyBar() { transmitAction(); }

// Differs from the bar's reply only in the last flag, which marks the publication as answering the
// main topic. Does nothing until the topic is loaded.
void TopicReplyListViewController::replyTopicDetailInTopicDetailViewCell() {
  if (!topicInfor_) return;
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), false, true);
}

// Remembers the row and the current scroll offset before moving the list. The row is used again
// when the composer reports back, and dismissReplyInputView restores the offset, so the offset
// must be read before setContentOffset. Callers check the index first.
void TopicReplyListViewController::beginReplyOnRow(int64_t index) {
  subRelyCellIndex_ = index;
  tableViewContentOffsetY_ = table_->tableView().contentOffset().y;
  const double gap = Device::isIphone6OrLater() ? 40 : 35;
  const CGRect row = table_->tableView().rectForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1));
  // Scrolls the row to just below the top edge, clamped so the list never goes above its start.
  // With a gap of 40, a row at y 500 gives offset 460, and a row at y 20 gives 0 instead of -20.
  table_->tableView().setContentOffset(CGPointMake(0, std::max(0.0, row.origin.y - gap)), true);
}

// The new reply sits one level below the one answered: answering a level 0 reply gives 1,
// answering a level 1 reply gives 2. The index is the row of the top-level reply in
// replyDataArray_, also when a sub-reply is answered, since sub-replies live inside their row.
void TopicReplyListViewController::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                        int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  replyLevel_ = reply->replyLevel + 1;
  replyID_ = reply->replyID;
  beginReplyOnRow(index);
  const std::string placeholder = reply->createrName.empty() ? "" : stringWithFormat(kReplyToFormat, reply->createrName);
  toggleTopicReplyView(1, "", placeholder, Json::array(), false, false);
}

void TopicReplyListViewController::addSubReplyInTopicReplyTableViewCell1(const std::shared_ptr<ReplyInfo>& reply,
                                                                         int64_t index) {
  addSubReplyInTopicReplyTableViewCell(reply, index);
}

// An edit keeps the reply's own level and ID, unlike an answer, which adds one to the level.
// submitUpdateReplySuccedWithResponseInfo later uses both to find the reply again.
void TopicReplyListViewController::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                                      int64_t index) {
  if (!reply || index < 0 || index >= static_cast<int64_t>(replyDataArray_.size())) return;
  replyLevel_ = reply->replyLevel;
  replyID_ = reply->replyID;
  beginReplyOnRow(index);
  isEditReplyMode_ = true;
  curEditReplyInfo_ = reply;
  // The group's stored drafts are dropped here because dismissReplyInputView leaves the store
  // untouched while isEditReplyMode_ is set.
  if (!groupID.empty()) GroupSqlite().deleteAllInputRecordWithGroupId(groupID);
  toggleTopicReplyView(3, reply->replyContent, "", reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(),
                       false, false);
}

// Common end of every start above: it copies the page's reply state into the composer's
// publication and shows it. Style 1 is a new reply and uses only the placeholder; style 3 is an
// edit and uses only the content. replyLevel_ and replyID_ must be set before the call.
void TopicReplyListViewController::toggleTopicReplyView(int64_t style, const std::string& content,
                                                        const std::string& placeholder, const Json& images,
                                                        bool imageMode, bool replyMainTopic) {
  // A disabled bar blocks every way of opening the composer, including those started from a row.
  if (!replyBar_->enabled()) return;
  // The UUID is made once and kept until a successful publication has been handled. Reopening the
  // composer after a failure or a cancel therefore sends the same UUID again.
  if (replyUUID_.empty()) replyUUID_ = SecureRandom::uuidString();
  auto composer = NewTopicReplyView::initWithParentViewController(sharedController());
  TopicPublication& p = composer->publication();
  p.groupId = groupID;
  p.groupBBSID = groupBBSID;
  p.topicId = topicInfor_ ? topicInfor_->ID : topicId;
  p.replyId = replyID_;
  p.replyUUId = replyUUID_;
  p.replyLevel = replyLevel_;
  p.arrImgData = images.is_array() ? images : Json::array();
  p.topicStyle = style;
  p.isReplyMainTopic = replyMainTopic;
  if (style == 3) p.textContent = content;
  composer->setIsImageInputModel(imageMode);
  if (style == 1) composer->setTextContentPlaceholder(placeholder);
  // sharedController returns a base pointer, so it is cast down to this class first and only then
  // to the delegate interface.
  composer->setDelegate(std::static_pointer_cast<NewTopicReplyViewDelegate>(
      std::static_pointer_cast<TopicReplyListViewController>(sharedController())));
  composer_ = composer;
  composer->show();
}

// --- What the composer reports ---

void TopicReplyListViewController::didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info,
                                                                   int64_t style) {
  // A failed publication changes nothing on the page; replyUUID_ stays as it is for the next try.
  if (!success) return;
  replyBar_->setPlaceholder("");
  if (!topicId.empty()) {
    NSNotificationCenter::defaultCenter().postNotification(
        NSNotification{kRefreshSingleTopic, nullptr, Json{{"topicId", topicId}}});
  }
  if (style == 1) submitReplySuccedWithResponseInfo(info);
  else if (style == 3) submitUpdateReplySuccedWithResponseInfo(info);
}

void TopicReplyListViewController::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  replyBar_->setPlaceholder(text);
}

// Builds the list entry from two sources: author and time come from the local user and clock
// helper, while content, ID, images and mentions come from the answer. Level, floor number and the
// author's picture are left for the caller to fill in.
std::shared_ptr<ReplyInfo> TopicReplyListViewController::newReplyFromAnswer(const Json& info) const {
  auto reply = std::make_shared<ReplyInfo>();
  reply->createrName = BaseUserConfigInfo::getUserRealName();
  if (reply->createrName.empty()) reply->createrName = BaseUserConfigInfo::getUserNickName();
  reply->createrID = BaseUserConfigInfo::getUserUID();
  reply->replyCreateTime = BaseApi::getSystemTimeStamp();
  reply->replyContent = topicInputText(info, "content");
  reply->replyID = topicInputText(info, "replyId");
  reply->arrReplyImageList = topicInputList(info, "imgdata");
  reply->arrAtToInfo = topicInputList(info, "atTo");
  reply->topicID = topicInfor_ ? topicInfor_->ID : topicId;
  return reply;
}

// Puts a published reply into the list. Level 0 becomes a row of its own; higher levels are
// appended to the sub-replies of an existing row. Each path out clears replyUUID_, so the next
// reply gets a new one.
void TopicReplyListViewController::submitReplySuccedWithResponseInfo(const std::optional<Json>& info) {
  if (!info || !info->is_object()) {
    replyUUID_.clear();
    return;
  }
  const Json& M = *info;
  // From here replyID_ is the ID of the answered reply as the answer names it, replacing the one
  // set when the composer opened. The searches below depend on it.
  replyID_ = topicInputText(M, "oldreplyId");
  const Json* levelValue = DictionaryValues::member(M, "replyLevel");
  // An answer without a level counts as level 0, a reply to the topic.
  const int64_t level = levelValue ? JsonValues::integer(*levelValue) : 0;
  auto reply = newReplyFromAnswer(M);
  reply->replyLevel = level;
  if (level == 0) {
    if (topicInfor_) topicInfor_->relplyCount += 1;
    // The group page shows the last reply under the topic's row.
    Json last = {{"creater_name", reply->createrName}, {"creater_id", reply->createrID},
                 {"create_time", reply->replyCreateTime}, {"content", reply->replyContent}, {"id", reply->replyID}};
    // The key is left out when nobody is mentioned, as arrAtToInfo is null then.
    if (reply->arrAtToInfo) last["atTo"] = *reply->arrAtToInfo;
    NSNotificationCenter::defaultCenter().postNotification(
        NSNotification{kRefreshLastReplyOnly, nullptr, Json{{"lastReplyInfo", last}}});
    totalResult_ += 1;
    reply->createrPic = BaseUserConfigInfo::getUserHeadPicUrl();
    reply->createrFacility = BaseUserConfigInfo::getUserFacility();
    if (reply->createrFacility.empty()) reply->createrFacility = kNoUnitText;
    reply->replyFloor = topicInputText(M, "floor");
    // The new row's petal badge.
    const Json* answered = DictionaryValues::member(M, "reply");
    PetalPublic user;
    user.userName = answered ? topicInputText(*answered, "createrName") : "";
    user.uid = reply->createrID;
    // The lookup reports back later, so the closure holds the page weakly and the reply strongly.
    // The badge is written into the same object the list holds, which works even if the row has
    // moved meanwhile. The table is reloaded whether or not an entry was found.
    TongInfoHelper::getPetalInfoByUidArray({user}, [weak = weakPage(), reply](const TongInfoHelper::TongMap& found) {
      auto page = weak.lock();
      if (!page) return;
      if (const auto entry = found.find(reply->createrID); entry != found.end())
        reply->petalInfo = TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
      page->table_->reloadData();
    });
    placeNewTopReply(reply);
    NSNotificationCenter::defaultCenter().postNotificationName(kAddTopReplyFinished);
  } else {
    if (replyDataArray_.empty()) {
      replyUUID_.clear();
      return;
    }
    // For level 2 and deeper, replyID_ names a sub-reply, which is not in replyDataArray_, so the
    // row remembered by beginReplyOnRow is used. For level 1 it names the row's own reply, so the
    // row is searched by ID and may have moved since the composer opened.
    int64_t row = subRelyCellIndex_;
    bool listed = true;
    if (level == 1) {
      const auto found = std::find_if(replyDataArray_.begin(), replyDataArray_.end(),
                                      [&](const auto& r) { return r && r->replyID == replyID_; });
      listed = found != replyDataArray_.end();
      row = listed ? found - replyDataArray_.begin() : 0;
    } else {
      listed = row >= 0 && row < static_cast<int64_t>(replyDataArray_.size());
    }
    if (!listed) {
      // The answered reply is gone from the list (deleted, or another order):
      // rather than landing on a wrong row, the list is loaded again.
      replyUUID_.clear();
      getTopicReplyListDataWithSortOrder(sortOrderType, true, true, false);
      NSNotificationCenter::defaultCenter().postNotificationName(kAddSubReplyFinished);
      return;
    }
    ReplyInfo& floor = *replyDataArray_[static_cast<size_t>(row)];
    // From level 2 on, the reply shows whom it answers. The name and ID are copied from the
    // matching sub-reply of this row; without a match both fields stay unset.
    if (level >= 2) {
      for (const auto& sub : floor.subReplyListArray) {
        if (sub && sub->replyID == replyID_) {
          reply->replyToName = sub->createrName;
          reply->replyToUid = sub->createrID;
          break;
        }
      }
    }
    floor.subReplyListArray.push_back(reply);
    tableviewReloadRowsAtIndex(row);
    scrollRowIntoViewAtBottom(row);
    NSNotificationCenter::defaultCenter().postNotificationName(kAddSubReplyFinished);
  }
  afterReplyListChange();
  replyUUID_.clear();
}

// Newest first (isOrderbySelected_), the reply goes to the top whatever pages are loaded. Oldest
// first, it is appended only once the last page is loaded: on page 2 of 3 nothing is added. The
// array is changed before insertRowsAtIndexPaths, since a table view expects its data to match the
// new row count.
void TopicReplyListViewController::placeNewTopReply(const std::shared_ptr<ReplyInfo>& reply) {
  UITableView& list = table_->tableView();
  if (isOrderbySelected_) {
    replyDataArray_.insert(replyDataArray_.begin(), reply);
    list.insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 1)}, UITableViewRowAnimationAutomatic);
  }
  // Oldest first with pages still to load: the reply shows with its page.
  if (currPageNum_ < totalPage_) return;
  if (!isOrderbySelected_) {
    replyDataArray_.push_back(reply);
    const int64_t last = static_cast<int64_t>(replyDataArray_.size()) - 1;
    list.insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(last, 1)}, UITableViewRowAnimationAutomatic);
    scrollRowIntoViewAtBottom(last);
  }
  updateNoMoreFooter();
}

// Creates the footer on first use and reuses it afterwards, so its width is the table's width at
// that time. An empty list keeps the footer but shows no text.
void TopicReplyListViewController::updateNoMoreFooter() {
  if (!footer_) {
    const double width = table_->bounds().size.width;
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
    footerLabel_ = std::make_shared<UILabel>(CGRectMake(0, 0, width, 40));
    footerLabel_->setTextAlignment(NSTextAlignmentCenter);
    footer_->addSubview(footerLabel_);
  }
  table_->tableView().setTableFooterView(footer_);
  footerLabel_->setText(replyDataArray_.empty() ? "" : kNoMoreText);
}

// Scrolls only when the row is not already on screen, so a visible row does not jump. Replies are
// in section 1, hence the section check.
void TopicReplyListViewController::scrollRowIntoViewAtBottom(int64_t index) {
  const auto visible = table_->tableView().indexPathsForVisibleRows();
  if (visible.empty()) return;
  const bool shown = std::any_of(visible.begin(), visible.end(),
                                 [&](const NSIndexPath& p) { return p.section == 1 && p.row == index; });
  if (!shown) tableViewScrollToRowAtIndex(index, false, true);
}

// Ordering needs at least two replies to make sense, so the switch is enabled from the second one
// on.
void TopicReplyListViewController::afterReplyListChange() {
  orderbyEnabled_ = replyDataArray_.size() > 1;
  refreshOrderSectionHeader();
  calculateTopicCellHeight();
  tableviewReloadRowsAtIndex(0, 0);
}

// Applies an edit to the existing ReplyInfo in place, so the list keeps its order and size. A
// level 0 reply is searched by ID among the rows; a deeper one is searched among the sub-replies
// of the row remembered when the edit began.
void TopicReplyListViewController::submitUpdateReplySuccedWithResponseInfo(const std::optional<Json>& info) {
  if (!info || !info->is_object() || replyDataArray_.empty()) {
    replyUUID_.clear();
    return;
  }
  const Json& M = *info;
  const Json* levelValue = DictionaryValues::member(M, "replyLevel");
  const int64_t level = levelValue ? JsonValues::integer(*levelValue) : 0;
  int64_t row = 0;
  std::shared_ptr<ReplyInfo> target;
  if (level < 1) {
    const auto found = std::find_if(replyDataArray_.begin(), replyDataArray_.end(),
                                    [&](const auto& r) { return r && r->replyID == replyID_; });
    if (found != replyDataArray_.end()) {
      row = found - replyDataArray_.begin();
      target = *found;
    }
  } else if (subRelyCellIndex_ >= 0 && subRelyCellIndex_ < static_cast<int64_t>(replyDataArray_.size())) {
    row = subRelyCellIndex_;
    for (const auto& sub : replyDataArray_[static_cast<size_t>(row)]->subReplyListArray)
      if (sub && sub->replyID == replyID_) {
        target = sub;
        break;
      }
  }
  // Without a match no reply is changed, and only the reload and the scroll below run.
  if (target) {
    target->replyContent = topicInputText(M, "content");
    target->replyEditHint = topicInputText(M, "updateText");
    const Json* images = DictionaryValues::member(M, "imgdata");
    // An answer without images stores an empty array, so pictures removed in the edit disappear
    // from the reply instead of the old list staying. Mentions are treated the same way.
    target->arrReplyImageList = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
    const Json* atTo = DictionaryValues::member(M, "atTo");
    target->arrAtToInfo = std::make_shared<Json>(atTo && atTo->is_array() ? *atTo : Json::array());
  }
  tableviewReloadRowsAtIndex(row);
  scrollRowIntoViewAtBottom(row);
  replyUUID_.clear();
}

// --- The unsent reply and the keyboard ---

void TopicReplyListViewController::lastReplyCacheData() {
  // The group ID is settled before the work is queued and captured by value, so the database task
  // does not touch the page. The loaded group's ID wins over the page's own groupID.
  const std::string group = groupInfo && !groupInfo->groupId.empty() ? groupInfo->groupId : groupID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakPage(),
      [group]() -> std::optional<std::string> {
        GroupSqlite store;
        store.createGroupSqlite();
        store.createGroupTables();
        // No stored draft gives nullopt, which leaves the bar's current placeholder as it is.
        if (!store.selectCacheTopicInfo(group, group) || store.draftRows.empty() || !store.draftRows.front())
          return std::nullopt;
        return store.draftRows.front()->textContent;
      },
      [weak = weakPage()](std::optional<std::string> text) {
        auto page = weak.lock();
        if (!page || !text) return;
        // The composer keeps a reply as a JSON map; anything else is not shown.
        const auto stored = parseJsonLenient(*text);
        if (!stored || !stored->is_object()) return;
        const Json* content = DictionaryValues::member(*stored, "content");
        if (!content || !content->is_string()) return;
        page->replyBar_->setPlaceholder(content->get<std::string>());
      });
}

void TopicReplyListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // The view can appear again without having gone away fully; tokens still held mean the observers
  // are registered, and a second set would handle each keyboard hide twice.
  if (!keyboardObservers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [](const NSNotification&) {}));
  keyboardObservers_.push_back(center.addObserverForName(
      UIKeyboard::kWillHideNotification, nullptr, [weak = weakPage()](const NSNotification& note) {
        if (auto page = weak.lock()) page->keyboardWillHide(note);
      }));
}

void TopicReplyListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  // Observers live only while the page is showing, so a keyboard closed on another page does not
  // reset this page's draft. Clearing the tokens lets viewWillAppear register again.
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  keyboardObservers_.clear();
}

void TopicReplyListViewController::keyboardWillHide(const NSNotification&) { dismissReplyInputView(); }

// Runs whenever the keyboard is about to hide. Outside an edit it replaces the group's stored
// drafts with one empty entry; the delete must come first, or it would remove the entry just
// saved.
void TopicReplyListViewController::dismissReplyInputView() {
  if (!isEditReplyMode_ && !groupID.empty()) {
    GroupSqlite store;
    store.deleteAllInputRecordWithGroupId(groupID);
    store.saveInputInfoWithGroupId(groupID, TopicPublisher::realSubmitInfoWithContent(""));
  }
  // Level 0 replies started from the bar never moved the list, so there is no saved offset to
  // return to. For an answer to a row, the list goes back to where it was before beginReplyOnRow.
  if (replyLevel_ != 0) table_->tableView().setContentOffset(CGPointMake(0, tableViewContentOffsetY_), true);
  RunLoop::main().performAfter(kTopicInputEditEndDelay, [weak = weakPage()] {
    if (auto page = weak.lock()) page->isEditReplyMode_ = false;
  });
}
