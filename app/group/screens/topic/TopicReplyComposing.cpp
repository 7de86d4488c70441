/*
 * Carries a reply from the tap that starts it to its row in the page's list. An entry method
 * records the level and ID being answered, and `toggleTopicReplyView` hands them to the composer.
 * The composer reports back through `didPublishedInNewTopicReplyView`, which sends style 1 to the
 * insertion path and style 3 to the edit path. Replies started on a row also remember its index
 * and the scroll offset, used later to find the row and to move the list back. The page is held
 * weakly and locked for each use.
 */
#include "app/group/screens/topic/TopicReplyComposing.h"

#include <algorithm>

#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/screens/composer/NewTopicReplyView.h"
#include "app/group/screens/composer/TopicPublisher.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/screens/topic/ReplyComposerOpening.h"
#include "app/group/screens/topic/TopicPageActions.h"
#include "app/group/screens/topic/TopicPageRows.h"
#include "app/group/screens/topic/TopicPraiseBar.h"
#include "app/group/screens/topic/TopicReplyListViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/ui/UIKeyboard.h"

namespace {

// Seconds that edit mode outlasts the keyboard's closing.
constexpr double kTopicInputEditEndDelay = 0.2;

using Page = TopicReplyListViewController;

// Missing, non-array and empty values all come back as nullptr, so a caller can test the pointer
// alone. The list is copied, so the reply does not depend on the answer it came from.
SharedJsonList topicInputList(const Json& info, const char* key) {
  const Json* value = DictionaryValues::member(info, key);
  if (!value || !value->is_array() || value->empty()) return nullptr;
  return std::make_shared<Json>(*value);
}

}  // namespace

// --- Where a reply starts ---

void TopicReplyComposing::publicationBtnAction() {
  // Level 0 with no ID means an answer to the topic itself. Both are reset because an earlier
  // reply to a row may have left its own values, which `toggleTopicReplyView` would pass on.
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), false, false);
}

void TopicReplyComposing::didTriggerAddImageEventInReplyBar() {
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), true, false);
}

void TopicReplyComposing::didTriggerPariseEventInReplyBar() {
  if (auto page = page_.lock()) page->actions().triggerPariseEvent();
}

void TopicReplyComposing::didTriggerTransmitEventInReplyBar() {
  if (auto page = page_.lock()) page->rows().transmitAction();
}

void TopicReplyComposing::replyTopicDetailInTopicDetailViewCell() {
  auto page = page_.lock();
  // Needs the loaded topic, unlike the bar's buttons; the final `true` below marks the publication
  // as answering the main topic.
  if (!page || !page->topicInfor()) return;
  replyLevel_ = 0;
  replyID_.clear();
  toggleTopicReplyView(1, "", "", Json::array(), false, true);
}

// Remembers the row and the current offset, then scrolls the row near the top of the list. `index`
// is a row of section 1, the replies.
void TopicReplyComposing::beginReplyOnRow(int64_t index) {
  auto page = page_.lock();
  if (!page) return;
  UITableView& list = page->table().tableView();
  subRelyCellIndex_ = index;
  // Read before the scroll below, since `dismissReplyInputView` returns to this position.
  tableViewContentOffsetY_ = list.contentOffset().y;
  // The same 40 or 35 points as one line of the praise bar, left free above the row. A row at y
  // 500 scrolls to 460 on a large phone; a row at y 20 stops at 0 instead of -20.
  const double gap = Device::isIphone6OrLater() ? 40 : 35;
  const CGRect row = list.rectForRowAtIndexPath(NSIndexPath::indexPathForRow(index, 1));
  list.setContentOffset(CGPointMake(0, std::max(0.0, row.origin.y - gap)), true);
}

void TopicReplyComposing::addSubReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                               int64_t index) {
  auto page = page_.lock();
  if (!page || !reply || !page->replies().at(index)) return;
  // One level below what is answered: a floor has level 0, so its answer gets 1, and an answer to
  // that one gets 2. `index` stays the floor's row even when `reply` is nested inside it.
  replyLevel_ = reply->replyLevel + 1;
  replyID_ = reply->replyID;
  beginReplyOnRow(index);
  // Without a name the placeholder stays empty rather than showing the format around a blank.
  const std::string placeholder =
      reply->createrName.empty() ? "" : stringWithFormat(Page::kReplyToFormat, reply->createrName);
  toggleTopicReplyView(1, "", placeholder, Json::array(), false, false);
}

void TopicReplyComposing::editReplyInTopicReplyTableViewCell(const std::shared_ptr<ReplyInfo>& reply,
                                                             int64_t index) {
  auto page = page_.lock();
  if (!page || !reply || !page->replies().at(index)) return;
  // An edit keeps the reply's own level and ID, because the reply is itself the target and not the
  // parent of a new one.
  replyLevel_ = reply->replyLevel;
  replyID_ = reply->replyID;
  beginReplyOnRow(index);
  // Set before the composer opens, so that `dismissReplyInputView` leaves the group's stored input
  // alone when the keyboard closes.
  isEditReplyMode_ = true;
  curEditReplyInfo_ = reply;
  if (!page->groupID.empty()) GroupSqlite().deleteAllInputRecordWithGroupId(page->groupID);
  toggleTopicReplyView(3, reply->replyContent, "", reply->arrReplyImageList ? *reply->arrReplyImageList : Json::array(),
                       false, false);
}

void TopicReplyComposing::toggleTopicReplyView(int64_t style, const std::string& content,
                                               const std::string& placeholder, const Json& images, bool imageMode,
                                               bool replyMainTopic) {
  auto page = page_.lock();
  // The page enables the bar once a reply page has been answered, by a failure too; until then
  // nothing opens, though the caller has already set the level and ID.
  if (!page || !page->replyBar().enabled()) return;
  // A reply reopened before it is published keeps its identifier. The submit methods clear it, so
  // the next reply gets a fresh one.
  if (replyUUID_.empty()) replyUUID_ = SecureRandom::uuidString();
  // The lambda captures the parameters by reference, so it is valid only while this call runs.
  composer_ = ReplyComposerOpening::show(
      page->sharedController(), std::static_pointer_cast<NewTopicReplyViewDelegate>(shared_from_this()),
      [&](TopicPublication& p) {
        p.groupId = page->groupID;
        p.groupBBSID = page->groupBBSID;
        // The loaded topic's ID wins over the one the page was opened with.
        p.topicId = page->topicInfor() ? page->topicInfor()->ID : page->topicId;
        p.replyId = replyID_;
        p.replyUUId = replyUUID_;
        p.replyLevel = replyLevel_;
        p.arrImgData = images.is_array() ? images : Json::array();
        p.topicStyle = style;
        p.isReplyMainTopic = replyMainTopic;
        // Only an edit brings its text along; a new reply passes `placeholder` to the composer
        // instead.
        if (style == 3) p.textContent = content;
      },
      imageMode, style == 1 ? std::optional<std::string>(placeholder) : std::nullopt);
}

// --- What the composer reports ---

void TopicReplyComposing::didPublishedInNewTopicReplyView(bool success, const std::optional<Json>& info,
                                                          int64_t style) {
  auto page = page_.lock();
  // A failed publication changes nothing here: `replyUUID_` stays, so another try goes out under
  // the same identifier.
  if (!success || !page) return;
  page->replyBar().setPlaceholder("");
  if (!page->topicId.empty()) {
    NSNotificationCenter::defaultCenter().postNotification(
        NSNotification{Page::kRefreshSingleTopic, nullptr, Json{{"topicId", page->topicId}}});
  }
  if (style == 1) submitReplySuccedWithResponseInfo(info);
  else if (style == 3) submitUpdateReplySuccedWithResponseInfo(info);
}

void TopicReplyComposing::didSaveInfoCacheInNewTopicReplyView(const std::string& text) {
  if (auto page = page_.lock()) page->replyBar().setPlaceholder(text);
}

// Builds the row from the signed-in user and the service's answer, so it can show without loading
// the list again. The real name is preferred and the nickname fills in when it is empty. Level,
// floor and picture are left to the caller.
std::shared_ptr<ReplyInfo> TopicReplyComposing::newReplyFromAnswer(const Json& info) const {
  auto page = page_.lock();
  auto reply = std::make_shared<ReplyInfo>();
  reply->createrName = BaseUserConfigInfo::getUserRealName();
  if (reply->createrName.empty()) reply->createrName = BaseUserConfigInfo::getUserNickName();
  reply->createrID = BaseUserConfigInfo::getUserUID();
  reply->replyCreateTime = BaseApi::getSystemTimeStamp();
  reply->replyContent = DictionaryValues::text(info, "content");
  reply->replyID = DictionaryValues::text(info, "replyId");
  reply->arrReplyImageList = topicInputList(info, "imgdata");
  reply->arrAtToInfo = topicInputList(info, "atTo");
  if (page) reply->topicID = page->topicInfor() ? page->topicInfor()->ID : page->topicId;
  return reply;
}

// The answer's level decides where the reply goes. Level 0 becomes a new floor, level 1 goes under
// the floor whose ID the answer names, and level 2 or deeper goes under the row remembered at the
// tap.
void TopicReplyComposing::submitReplySuccedWithResponseInfo(const std::optional<Json>& info) {
  auto page = page_.lock();
  if (!page || !info || !info->is_object()) {
    replyUUID_.clear();
    return;
  }
  const Json& M = *info;
  TopicReplyList& list = page->replies();
  // Replaces the ID recorded at the tap. At level 1 it is looked up among the floors, from level 2
  // among the floor's nested replies.
  replyID_ = DictionaryValues::text(M, "oldreplyId");
  const Json* levelValue = DictionaryValues::member(M, "replyLevel");
  // An answer without a level counts as level 0 and so becomes a floor.
  const int64_t level = levelValue ? JsonValues::integer(*levelValue) : 0;
  auto reply = newReplyFromAnswer(M);
  reply->replyLevel = level;
  if (level == 0) {
    // Raised before `afterReplyListChange`, whose refresh of the praise bar reads this count.
    if (page->topicInfor()) page->topicInfor()->relplyCount += 1;
    // The group page shows the last reply under the topic's row.
    Json last = {{"creater_name", reply->createrName}, {"creater_id", reply->createrID},
                 {"create_time", reply->replyCreateTime}, {"content", reply->replyContent}, {"id", reply->replyID}};
    if (reply->arrAtToInfo) last["atTo"] = *reply->arrAtToInfo;
    NSNotificationCenter::defaultCenter().postNotification(
        NSNotification{Page::kRefreshLastReplyOnly, nullptr, Json{{"lastReplyInfo", last}}});
    list.countNewReply();
    reply->createrPic = BaseUserConfigInfo::getUserHeadPicUrl();
    reply->createrFacility = BaseUserConfigInfo::getUserFacility();
    if (reply->createrFacility.empty()) reply->createrFacility = Page::kNoUnitText;
    reply->replyFloor = DictionaryValues::text(M, "floor");
    // The new row's petal badge.
    const Json* answered = DictionaryValues::member(M, "reply");
    PetalPublic user;
    user.userName = answered ? DictionaryValues::text(*answered, "createrName") : "";
    user.uid = reply->createrID;
    // The callback shares ownership of the reply and holds the page weakly, so it may run after
    // this method has returned or the page has closed. The row is placed without the badge, and a
    // badge found redraws it.
    TongInfoHelper::getPetalInfoByUidArray({user}, [weak = page_, reply](const TongInfoHelper::TongMap& found) {
      auto page = weak.lock();
      if (!page) return;
      if (const auto entry = found.find(reply->createrID); entry != found.end())
        reply->petalInfo = TongInfoHelper::convertPersonTongInfo2PetalInfo(entry->second);
      page->rows().showInPlace();
    });
    placeNewTopReply(reply);
    NSNotificationCenter::defaultCenter().postNotificationName(Page::kAddTopReplyFinished);
  } else {
    if (list.size() == 0) {
      replyUUID_.clear();
      return;
    }
    int64_t row = subRelyCellIndex_;
    // At level 1 the answered ID is the floor's own, so its present row is looked up and the
    // remembered index is not needed.
    if (level == 1) row = list.indexOf(replyID_);
    if (!list.at(row)) {
      // The answered reply is gone from the list (deleted, or another order):
      // rather than landing on a wrong row, the list is loaded again.
      replyUUID_.clear();
      page->getTopicReplyListDataWithSortOrder(page->sortOrderType, true, true, false);
      NSNotificationCenter::defaultCenter().postNotificationName(Page::kAddSubReplyFinished);
      return;
    }
    ReplyInfo& floor = *list.at(row);
    // Only these levels answer another nested reply, so only they need the name and ID of the
    // person answered. With no match both fields stay as they were.
    if (level >= 2) {
      for (const auto& sub : floor.subReplyListArray) {
        if (sub && sub->replyID == replyID_) {
          reply->replyToName = sub->createrName;
          reply->replyToUid = sub->createrID;
          break;
        }
      }
    }
    // The reply joins its floor's own list, so the table's row count is unchanged and reloading
    // that one row is enough.
    floor.subReplyListArray.push_back(reply);
    page->tableviewReloadRowsAtIndex(row);
    scrollRowIntoViewAtBottom(row);
    NSNotificationCenter::defaultCenter().postNotificationName(Page::kAddSubReplyFinished);
  }
  // Reached by new floors and nested replies alike; the early returns above skip it because the
  // list was not changed there.
  afterReplyListChange();
  replyUUID_.clear();
}

// Newest first, the reply goes to row 0 at once, even with pages still to load. Oldest first, it
// is appended only when the last page is in: with 5 replies loaded it becomes row 5.
void TopicReplyComposing::placeNewTopReply(const std::shared_ptr<ReplyInfo>& reply) {
  auto page = page_.lock();
  if (!page) return;
  UITableView& table = page->table().tableView();
  TopicReplyList& list = page->replies();
  if (page->isOrderbySelected()) {
    // The list changes before the table is told, because a table view checks its data source's row
    // count against the inserted rows.
    list.mutableReplies().insert(list.mutableReplies().begin(), reply);
    table.insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(0, 1)}, UITableViewRowAnimationAutomatic);
  }
  // Oldest first with pages still to load: the reply shows with its page.
  if (list.currPageNum() < list.totalPage()) return;
  if (!page->isOrderbySelected()) {
    list.mutableReplies().push_back(reply);
    const int64_t last = static_cast<int64_t>(list.size()) - 1;
    table.insertRowsAtIndexPaths({NSIndexPath::indexPathForRow(last, 1)}, UITableViewRowAnimationAutomatic);
    scrollRowIntoViewAtBottom(last);
  }
  // Reached only when all pages are loaded, in either order.
  page->updateNoMoreFooter();
}

void TopicReplyComposing::submitUpdateReplySuccedWithResponseInfo(const std::optional<Json>& info) {
  auto page = page_.lock();
  if (!page || !info || !info->is_object() || page->replies().size() == 0) {
    replyUUID_.clear();
    return;
  }
  const Json& M = *info;
  const TopicReplyList& list = page->replies();
  const Json* levelValue = DictionaryValues::member(M, "replyLevel");
  const int64_t level = levelValue ? JsonValues::integer(*levelValue) : 0;
  // Row 0 is a valid fallback, since an empty list has already returned above.
  int64_t row = 0;
  std::shared_ptr<ReplyInfo> target;
  // A floor is found by its ID wherever it now stands; a nested reply is searched for inside the
  // row remembered when the edit began.
  if (level < 1) {
    if (const int64_t found = list.indexOf(replyID_); found >= 0) {
      row = found;
      target = list.at(found);
    }
  } else if (list.at(subRelyCellIndex_)) {
    row = subRelyCellIndex_;
    target = list.find(row, replyID_);
    // At this level only a nested reply may take the new text, so a search that ends at the floor
    // itself counts as not found.
    if (target == list.at(row)) target = nullptr;
  }
  if (target) {
    target->replyContent = DictionaryValues::text(M, "content");
    target->replyEditHint = DictionaryValues::text(M, "updateText");
    const Json* images = DictionaryValues::member(M, "imgdata");
    // Absent images become an empty list, so pictures removed by the edit disappear from the
    // record as well.
    target->arrReplyImageList = std::make_shared<Json>(images && images->is_array() ? *images : Json::array());
    const Json* atTo = DictionaryValues::member(M, "atTo");
    target->arrAtToInfo = std::make_shared<Json>(atTo && atTo->is_array() ? *atTo : Json::array());
  }
  page->tableviewReloadRowsAtIndex(row);
  scrollRowIntoViewAtBottom(row);
  replyUUID_.clear();
}

void TopicReplyComposing::scrollRowIntoViewAtBottom(int64_t index) {
  auto page = page_.lock();
  if (!page) return;
  const auto visible = page->table().tableView().indexPathsForVisibleRows();
  if (visible.empty()) return;
  // The section is compared too; otherwise the topic's own row, row 0 of section 0, would pass for
  // the first reply.
  const bool shown = std::any_of(visible.begin(), visible.end(),
                                 [&](const NSIndexPath& p) { return p.section == 1 && p.row == index; });
  if (!shown) page->tableViewScrollToRowAtIndex(index, false, true);
}

void TopicReplyComposing::afterReplyListChange() {
  auto page = page_.lock();
  if (!page) return;
  // Set first, because the header refresh and the height calculation below both read it. The topic
  // row is reloaded last, since the table then asks for the newly calculated height.
  page->praiseHeader().setOrderbyEnabled(page->replies().size() > 1);
  page->refreshOrderSectionHeader();
  page->calculateTopicCellHeight();
  page->tableviewReloadRowsAtIndex(0, 0);
}

// --- The unsent reply and the keyboard ---

void TopicReplyComposing::lastReplyCacheData() {
  auto page = page_.lock();
  if (!page) return;
  // The loaded group's ID is preferred, with the page's own as fallback.
  const std::string group =
      page->groupInfo && !page->groupInfo->groupId.empty() ? page->groupInfo->groupId : page->groupID;
  // The store is read on a background queue with only the ID copied in; the page is touched again
  // in the second lambda, through a weak pointer.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), page_,
      [group]() -> std::optional<std::string> {
        GroupSqlite store;
        store.createGroupSqlite();
        store.createGroupTables();
        // No stored draft ends in nullopt, which leaves the bar's placeholder as it is.
        if (!store.selectCacheTopicInfo(group, group) || store.draftRows.empty() || !store.draftRows.front())
          return std::nullopt;
        return store.draftRows.front()->textContent;
      },
      [weak = page_](std::optional<std::string> text) {
        auto page = weak.lock();
        if (!page || !text) return;
        // The composer keeps a reply as a JSON map; anything else is not shown.
        const auto stored = parseJsonLenient(*text);
        if (!stored || !stored->is_object()) return;
        const Json* content = DictionaryValues::member(*stored, "content");
        if (!content || !content->is_string()) return;
        page->replyBar().setPlaceholder(content->get<std::string>());
      });
}

void TopicReplyComposing::watchKeyboard() {
  // Tokens already held mean the observers are in place, so a repeated appearance does not
  // register them twice.
  if (!keyboardObservers_.empty()) return;
  auto& center = NSNotificationCenter::defaultCenter();
  keyboardObservers_.push_back(center.addObserverForName(UIKeyboard::kWillShowNotification, nullptr,
                                                         [](const NSNotification&) {}));
  keyboardObservers_.push_back(center.addObserverForName(
      UIKeyboard::kWillHideNotification, nullptr, [weak = weak_from_this()](const NSNotification&) {
        if (auto self = weak.lock()) self->dismissReplyInputView();
      }));
}

void TopicReplyComposing::stopWatchingKeyboard() {
  for (const auto& token : keyboardObservers_) NSNotificationCenter::defaultCenter().removeObserver(token);
  // Emptied so that the next `watchKeyboard` registers again.
  keyboardObservers_.clear();
}

void TopicReplyComposing::dismissReplyInputView() {
  auto page = page_.lock();
  if (!page) return;
  // An edit skips this, so the text of an existing reply never touches the group's stored input
  // here.
  if (!isEditReplyMode_ && !page->groupID.empty()) {
    GroupSqlite store;
    store.deleteAllInputRecordWithGroupId(page->groupID);
    store.saveInputInfoWithGroupId(page->groupID, TopicPublisher::realSubmitInfoWithContent(""));
  }
  // A level above 0 was set by a method that went through `beginReplyOnRow`, which saved the
  // offset from before its own scroll.
  if (replyLevel_ != 0) page->table().tableView().setContentOffset(CGPointMake(0, tableViewContentOffsetY_), true);
  // Edit mode ends a little later, so a second closing notice within this time is still treated as
  // part of the edit.
  RunLoop::main().performAfter(kTopicInputEditEndDelay, [weak = weak_from_this()] {
    if (auto self = weak.lock()) self->isEditReplyMode_ = false;
  });
}
