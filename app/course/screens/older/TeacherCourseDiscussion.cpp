/*
 * Runs a two-section discussion list: it loads the rows, draws them, and applies what the user or
 * a topic page changes. Loading is a chain: the board id yields the group, the group its pinned
 * topics, and their answer, good or bad, asks for a page of topics, whose answer stops the spinner
 * and shows the table. Service calls run on a background queue and their replies change the lists
 * and views on the main queue, with one flag for each kind of request to hold back a second. The
 * table and bars come from createDiscussionTable, which has to run before the first load and
 * before notifications arrive.
 */
#include <algorithm>
#include <cmath>

#include "app/course/screens/older/TeacherCourseDiscussion.h"

#include "app/group/data/records/GroupScreenRequests.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/Guarded.h"
#include "app/course/data/records/Clazz.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/CreateTopicRequest.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/ReplyInfo.h"
#include "app/group/data/records/TopicInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/data/TopicActions.h"
#include "app/group/data/TopicListPaging.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace {

// Registration and dequeuing both use this identifier; a cell asked for under another one would
// not reach the factory that builds the topic rows.
constexpr const char* kOlderDiscussTopicCell = "toipc_Cell";

}  // namespace

// Each flag goes up just before its request and comes down in the reply, so this turns false only
// when no reply is pending. Between the pinned and the topic request both steps happen in one
// main-queue reply, so a load does not look finished halfway.
bool TeacherCourseDiscussion::isBusy() const {
  return isLoadGroupInfo_ || isLoadingTopTopicList_ || isLoadingTopicList_ || isPraising_ ||
         isChangingTopicTopState_ || isDeletingTopic_;
}

// --- building ---

void TeacherCourseDiscussion::createDiscussionTable(UIView& parent, const std::shared_ptr<UIView>& header) {
  // A plain pointer that owns nothing: the parent view has to outlive this list's use of it, since
  // image widths, row heights and the scroll thresholds are measured from its bounds later on.
  root_ = &parent;
  UIView& root = *root_;
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  // The table starts under the title bar and gives up the same height, so its bottom edge stays on
  // the parent's bottom edge.
  discussTable_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  discussTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  discussTable_->setBackgroundColor(UIColor::clearColor());
  discussTable_->tableView().setBackgroundColor(UIColor::clearColor());
  discussTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  discussTable_->setRefreshViewType(UIMyTableView::kBoth);
  discussTable_->setShowRefreshTimeLable(true);
  discussTable_->enablePullDownRefresh();
  discussTable_->enablePullUpRefresh();
  discussTable_->tableView().setTableHeaderView(header);
  discussTable_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  discussTable_->tableView().registerCellFactory(kOlderDiscussTopicCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(SectionTopicCell::create(identifier));
  });
  discussTable_->tableView().registerCellFactory(
      TopTopicTableViewCell::kReuseIdentifier, [](const std::string& identifier) {
        return std::static_pointer_cast<UITableViewCell>(TopTopicTableViewCell::create(identifier));
      });
  // shared_from_this needs an existing shared_ptr owner, which is why this setup cannot move into
  // the constructor.
  auto me = shared_from_this();
  discussTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  discussTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  // The table stays hidden until showList, which a failed group load and both outcomes of a topic
  // page call.
  discussTable_->setHidden(true);
  root.addSubview(discussTable_);

  TeacherDiscussionBars::Host bars;
  bars.bbsid = host_.bbsid;
  bars.push = host_.push;
  // This object owns the bars, so a strong pointer in their callbacks would form a cycle and
  // neither would be freed.
  std::weak_ptr<TeacherCourseDiscussion> weak = weak_from_this();
  // The group is read at the moment of the call, not when the bars are built, because it arrives
  // later; until then the answer is nullopt.
  bars.groupId = [weak]() -> std::optional<std::string> {
    auto list = weak.lock();
    if (!list || !list->groupInfo_) return std::nullopt;
    return list->groupInfo_->groupId;
  };
  bars.scrollToTop = guardedBy(weak, [](TeacherCourseDiscussion& list) {
    list.discussTable_->tableView().setContentOffset(CGPointZero, true);
  });
  bars_ = std::make_shared<TeacherDiscussionBars>(std::move(bars));
  bars_->build(area.size.width, *discussTable_);
}

// A second call does nothing, so a notification is not handled twice. The handlers reload the
// table, which therefore has to exist first.
void TeacherCourseDiscussion::addObserver() {
  if (observing_) return;
  observing_ = true;
  auto me = shared_from_this();
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, &TeacherCourseDiscussion::refreshPariesAndReply, kPraiseOrReplyFinished);
  center.addObserver(me, &TeacherCourseDiscussion::cancelReplyFinished, kCancelTopReplyFinished);
  center.addObserver(me, &TeacherCourseDiscussion::cancelTopicFinished, kCancelTopicFinished);
  center.addObserver(me, &TeacherCourseDiscussion::reloadOnNotice, kPublishTopicFinished);
  center.addObserver(me, &TeacherCourseDiscussion::reloadOnNotice, kAddTopState);
  center.addObserver(me, &TeacherCourseDiscussion::reloadOnNotice, kCancelTopState);
}

// Calling this without a registration is harmless, so the owner may remove the observer early and
// the destructor can still call it.
void TeacherCourseDiscussion::removeObserver() {
  if (!observing_) return;
  observing_ = false;
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

TeacherCourseDiscussion::TeacherCourseDiscussion(Host host) : host_(std::move(host)) {}

TeacherCourseDiscussion::~TeacherCourseDiscussion() { removeObserver(); }


// A published topic, a pinning and an unpinning share this handler: they can change the order or
// number of rows, so the lists are fetched again rather than patched.
void TeacherCourseDiscussion::reloadOnNotice(const NSNotification&) { refreshTableView(); }

// --- buttons ---

void TeacherCourseDiscussion::updateGroupInfoInSqlite(const std::shared_ptr<GroupInfo>& group) {
  if (group) GroupSqlite().updateGroupInfo(*group);
}

// --- loading ---

int64_t TeacherCourseDiscussion::imageMaxWidth() {
  // The result is the pixel width of one of three images side by side, rounded up. With a width of
  // 375, a margin of 30 and a scale of 2: (375 - 30 - 8) / 3 is 112.33, doubled 224.67, so 225.
  // The loaders call this before going to the background queue, as it reads views.
  const CGFloat margin = Device::isIphone6OrLater() ? 30 : 20;
  return static_cast<int64_t>(
      std::ceil((root_->bounds().size.width - margin - 8) / 3 * UIScreen::mainScreen().scale()));
}

void TeacherCourseDiscussion::showList() { discussTable_->setHidden(false); }

// Enters the loading chain as late as it can. With rows in both sections the table's own pull-down
// refresh is started; with either section empty the pinned topics are asked for directly, since
// the pull-down handler does not load while there are no topics; without a group the chain starts
// at the board id.
void TeacherCourseDiscussion::refreshTableView() {
  if (!topTopicList_.empty() && !data_.empty()) {
    discussTable_->pullDownRefreshAutomatic(false);
  } else if (groupInfo_) {
    getTopTopicList(true, groupInfo_);
  } else {
    getGroupInfoWithBBSID(host_.bbsid());
  }
}

void TeacherCourseDiscussion::getGroupInfoWithBBSID(const std::string& bbsid) {
  // A class without a board id has no group to ask for, and a load already under way is left to
  // finish.
  if (bbsid.empty() || isLoadGroupInfo_) return;
  isLoadGroupInfo_ = true;
  if (!host_.spinner()->isAnimating()) host_.spinner()->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The strong pointer in the reply keeps this object alive until the answer is handled. The
  // background lambda gets only copies of the strings and touches no member.
  auto list = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, bbsid] { return GroupAPI::getGroupInfoWithUid(uid, bbsid, "", 100, 0, ""); },
      [list](GroupAPI::Result result) {
        ++list->groupAnswers_;
        list->isLoadGroupInfo_ = false;
        // On success the spinner keeps turning, because the pinned topics and then the topic page
        // follow; the handling of that page stops it. On failure the chain ends here, so the
        // spinner is stopped and the empty table shown at once.
        if (result && result->result() && result->groupInfo) {
          list->groupInfo_ = result->groupInfo;
          list->bars_->setGroupButtonsEnabled(true);
          list->getTopTopicList(true, list->groupInfo_);
          return;
        }
        list->showList();
        list->bars_->setGroupButtonsEnabled(false);
        list->host_.spinner()->stopAnimating();
        list->bars_->promptView().setHidden(true);
        // Only an answer from the service carries a text to show; a null result ends without a
        // toast.
        if (result) list->host_.toast(DictionaryValues::text(result->values, "errorMsg"));
      });
}

void TeacherCourseDiscussion::getTopTopicList(bool force, const std::shared_ptr<GroupInfo>& group) {
  // A null group is let through by callers and ends here, so they need no check of their own.
  if (isLoadingTopTopicList_ || !group) return;
  isLoadingTopTopicList_ = true;
  // The spinner is for an empty screen. When rows are already shown they stay visible and the
  // refresh goes on without it.
  if (!host_.spinner()->isAnimating() && topTopicList_.empty() && data_.empty())
    host_.spinner()->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  const int64_t maxW = imageMaxWidth();
  auto list = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId, maxW] { return GroupAPI::getTopTopicListInfo(uid, groupId, maxW, "", 0); },
      [list, group, force](GroupAPI::Result result) {
        const bool ok = result && result->result();
        // A reply without its list keeps the pinned topics shown.
        if (ok && result->has("totalResult")) {
          // The pinned list is replaced as a whole, since it is not paged, together with the
          // rights that came with it.
          list->topTopicList_ = result->topicList;
          list->topTopicUserAuth_ = result->userAuth;
        }
        list->isLoadingTopTopicList_ = false;
        // The topics are asked for even when the pinned request failed. The outcome travels along
        // in both flags, because a later topic failure is handled differently when the pinned rows
        // are fresh.
        list->getTopicData(group, force, ok, ok);
      });
}

void TeacherCourseDiscussion::getTopicData(const std::shared_ptr<GroupInfo>& group, bool force,
                                           bool refreshSectionOne, bool loadTopTopicListSucceed) {
  if (isLoadingTopicList_ || !group) return;
  isLoadingTopicList_ = true;
  if (!host_.spinner()->isAnimating() && topTopicList_.empty() && data_.empty())
    host_.spinner()->startAnimating();
  currentResultPageIndex_ = TopicListPaging::nextPage(data_.size(), currentResultPageIndex_, force, kPageSize);
  // Starting again from page 1 clears the footer, which may still hold the end line or the empty
  // prompt of the previous load.
  if (currentResultPageIndex_ == 1) discussTable_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  const int64_t page = currentResultPageIndex_;
  pagesAsked_.push_back(page);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  const int64_t maxW = imageMaxWidth();
  // True only when this request directly follows a successful load of the pinned topics; a pull-up
  // passes false for both.
  const bool sectionFlags = refreshSectionOne && loadTopTopicListSucceed;
  auto list = shared_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId, page, maxW] { return GroupAPI::getTopicListInfo(uid, groupId, page, kPageSize, maxW, "", 0); },
      [list, page, sectionFlags](GroupAPI::Result result) {
        ++list->topicAnswers_;
        // The prompt is hidden for every answer and brought back by topicsSucceeded only if there
        // is nothing to list.
        list->bars_->promptView().setHidden(true);
        // A page without its list is no page: the rows stay and the page steps back.
        if (result && result->result() && result->has("totalResult"))
          list->topicsSucceeded(*result, page);
        else
          list->topicsFailed(result ? result->msg() : "", sectionFlags);
      });
}

void TeacherCourseDiscussion::topicsSucceeded(const GroupAPIResult& result, int64_t page) {
  // Page 1 replaces the rows, while later pages are merged into them. The page is the one captured
  // with the request, so the choice fits the answer being handled.
  if (page == 1) data_.clear();
  TopicListPaging::merge(data_, result.topicList);
  topicUserAuth_ = result.userAuth;
  // Despite the field's name this is compared with the number of rows, so it counts topics, not
  // pages.
  totalResultPages_ = result.number("totalResult");
  bars_->setPublishButtonsEnabled(true);
  host_.spinner()->stopAnimating();
  isLoadingTopicList_ = false;
  discussTable_->reloadData();
  discussTable_->loadDataSucceed();
  // With a total of 45 and pages of 20, 40 rows after page 2 leave the pull-up on; 45 rows after
  // page 3 turn it off and put the end line in the footer. With a total of 0 the pull-up goes off
  // too, but no end line is set.
  if (static_cast<int64_t>(data_.size()) == totalResultPages_) {
    discussTable_->cancelPullUpRefresh();
    if (!data_.empty()) discussTable_->tableView().setTableFooterView(bars_->footerViewHandle());
  } else {
    discussTable_->enablePullUpRefresh();
  }
  // The prompt needs both sections empty: pinned topics alone are content enough to leave it out.
  if (totalResultPages_ == 0 && topTopicList_.empty()) {
    bars_->promptView().setHidden(false);
    discussTable_->tableView().setTableFooterView(bars_->promptViewHandle());
  }
  showList();
}

void TeacherCourseDiscussion::topicsFailed(const std::string& text, bool sectionFlags) {
  // The index was moved before the request, so it is taken back from the rows actually held;
  // otherwise the next pull-up could pass over the page that failed.
  currentResultPageIndex_ = TopicListPaging::rolledBack(data_.size(), currentResultPageIndex_, kPageSize);
  host_.spinner()->stopAnimating();
  isLoadingTopicList_ = false;
  host_.toast(text.empty() ? kTopicsFailed : text);
  // The refresh views always end, so no pull stays spinning.
  if (sectionFlags && !topTopicList_.empty()) {
    // The pinned topics did load just before, so the table is redrawn for them although the topic
    // page failed.
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else if (sectionFlags) {
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else {
    // Reached after a failed pull-up, or when the pinned request failed as well: nothing new
    // arrived, so the refresh view is told of a failure.
    discussTable_->loadDataFaild();
  }
  showList();
}

// --- the list ---

int64_t TeacherCourseDiscussion::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section == 0) return static_cast<int64_t>(topTopicList_.size());
  if (section == 1) return static_cast<int64_t>(data_.size());
  return 0;
}

std::shared_ptr<UITableViewCell> TeacherCourseDiscussion::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& path) {
  auto me = shared_from_this();
  if (path.section == 0) {
    // The unchecked cast holds because the factory registered under this identifier creates
    // exactly this cell type; the same goes for the topic cell below.
    auto cell = std::static_pointer_cast<TopTopicTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TopTopicTableViewCell::kReuseIdentifier, path));
    cell->setDelegate(std::static_pointer_cast<TopTopicCellDelegate>(me));
    cell->setCellIndexPath(path);
    cell->setTopicInfo(topTopicList_.at(static_cast<size_t>(path.row)));
    // The last pinned row is marked as such and is also given a greater height in
    // heightForRowAtIndexPath; both places use the same test and have to change together.
    const bool last = path.row + 1 == static_cast<int64_t>(topTopicList_.size());
    cell->setFlagTitle(TopTopicTableViewCell::kDefaultFlag, last ? 1 : 0, last);
    return cell;
  }
  auto cell = std::static_pointer_cast<SectionTopicCell>(
      table.dequeueReusableCellWithIdentifier(kOlderDiscussTopicCell, path));
  cell->setDelegate(std::static_pointer_cast<SectionTopicCellDelegate>(me));
  cell->setCellIndexPath(path);
  cell->setTopicInfo(data_.at(static_cast<size_t>(path.row)));
  return cell;
}

CGFloat TeacherCourseDiscussion::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.section == 0) {
    const bool last = path.row + 1 == static_cast<int64_t>(topTopicList_.size());
    if (!last) return 40;
    // The last pinned row is taller than the 40 points of the others. Of three pinned topics, rows
    // 0 and 1 get 40 and row 2 gets 51 or 48, by device.
    return Device::isIphone6OrLater() ? 51 : 48;
  }
  const auto topic = topicAt(path);
  if (!topic) return 0;
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*topic, root_->bounds().size.width - 20);
}

CGFloat TeacherCourseDiscussion::heightForHeaderInSection(UITableView&, int64_t section) {
  // Only the pinned section gives its header any height, even when it has no rows, so the bar
  // stands once, above both sections.
  if (section != 0) return 0;
  return Device::isIphone6OrLater() ? 43 : 40;
}

// One shared view serves both sections, which works because section 1 reports a header height of
// 0.
std::shared_ptr<UIView> TeacherCourseDiscussion::viewForHeaderInSection(UITableView&, int64_t) {
  return bars_->sectionHeaderViewHandle();
}

// The one checked way from an index path to a topic: an unknown section or a row outside its list
// yields null. Paths kept across a reload may point past the end, so they are looked up here again
// before use.
std::shared_ptr<TopicInfo> TeacherCourseDiscussion::topicAt(const NSIndexPath& path) const {
  if (path.section != 0 && path.section != 1) return nullptr;
  const auto& list = path.section == 0 ? topTopicList_ : data_;
  if (path.row < 0 || path.row >= static_cast<int64_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(path.row)];
}

// Gives the path only while a topic stands at it, so callers can dereference topicAt for that path
// without a null check.
std::optional<NSIndexPath> TeacherCourseDiscussion::rememberedRow() const {
  if (!selectedIndexPath_ || !topicAt(*selectedIndexPath_)) return std::nullopt;
  return selectedIndexPath_;
}

void TeacherCourseDiscussion::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto topic = topicAt(path);
  if (!topic) return;
  // Remembered before the page opens, because the praise and reply notifications are applied to
  // this row.
  selectedIndexPath_ = path;
  openTopic(topic, false);
}

void TeacherCourseDiscussion::openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply) {
  if (!topic) return;
  // Without a loaded group the topic's own circleID stands in as the group id.
  TopicReplyListRequest page = TopicReplyListRequest::ofList(topic->ID, groupInfo_ ? groupInfo_->groupId : topic->circleID);
  page.groupBBSID = host_.bbsid();
  page.isReply = isReply;
  page.isTopTopic = topic->top;
  host_.push(ScreenMakers::make(page));
}

void TeacherCourseDiscussion::TableViewDidScroll(UITableView& table) {
  // The top button appears after seven heights of the parent view: at a height of 667 that is an
  // offset of 4669 points.
  shouldDisplayTopButton_ = table.contentOffset().y >= 7 * root_->bounds().size.height;
  bars_->topButton().setHidden(!shouldDisplayTopButton_);
  // The floating bar takes over once the top of section 0 reaches the top of the table. With a
  // table header of 345 points, an offset of 300 leaves 45 and hides the bar; from 345 on the
  // difference is 0 or less and it shows.
  const CGFloat sectionTop = table.rectForSection(0).origin.y;
  bars_->topHeaderView().setHidden(sectionTop - table.contentOffset().y > 0);
}

void TeacherCourseDiscussion::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void TeacherCourseDiscussion::DidPullDownTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    discussTable_->loadDataFaild();
    return;
  }
  getTopTopicList(true, groupInfo_);
}

void TeacherCourseDiscussion::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    discussTable_->loadDataFaild();
    return;
  }
  if (static_cast<int64_t>(data_.size()) >= totalResultPages_) return;
  // Not forced, so loading continues from the rows already held. The two false flags send a
  // failure to loadDataFaild, as no pinned topics were fetched for this request.
  getTopicData(groupInfo_, false, false, false);
}

// --- the rows' callbacks ---

void TeacherCourseDiscussion::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // The row is found by topic ID, with the pinned list first, so a topic present in both sections
  // is remembered at its pinned place. If neither list has it, the earlier remembered row stays.
  if (const int64_t pinned = TopicListPaging::indexOf(topTopicList_, topic->ID); pinned >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(pinned, 0);
  else if (const int64_t listed = TopicListPaging::indexOf(data_, topic->ID); listed >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(listed, 1);
  openTopic(topic, true);
}

void TeacherCourseDiscussion::headImgTapActionWithIndex(const NSIndexPath& path) {
  const auto topic = topicAt(path);
  if (!topic || topic->createrID.empty()) return;
  host_.push(ScreenMakers::make(UserInforRequest::person(topic->createrID, BaseUserConfigInfo::getUserUID(),
                                                         topic->createrPic, topic->createrName)));
}

void TeacherCourseDiscussion::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  // The button is a toggle: a topic already praised asks for 0, which takes the praise back, and
  // any other asks for 1.
  if (topic) praiseTopic(topic, topic->isPraise ? 0 : 1);
}

void TeacherCourseDiscussion::praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  // One flag covers the whole list, so a tap on another row is also dropped until the running
  // request is answered.
  if (isPraising_ || !topic) return;
  isPraising_ = true;
  // Compares the objects, not their IDs, so the remembered row is the one holding this very topic
  // even if the other section has an entry with the same ID.
  const auto same = [&](const std::shared_ptr<TopicInfo>& entry) { return entry == topic; };
  if (auto it = std::find_if(topTopicList_.begin(), topTopicList_.end(), same); it != topTopicList_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(it - topTopicList_.begin(), 0);
  else if (auto at = std::find_if(data_.begin(), data_.end(), same); at != data_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(at - data_.begin(), 1);
  TopicActions::praise(shared_from_this(), topic, action == 1, [list = shared_from_this()](const TopicActions::Outcome& outcome) {
    ++list->praiseAnswers_;
    list->isPraising_ = false;
    if (!outcome.done) {
      // The service's own text is shown if it answered; the fixed text covers the case of no
      // answer.
      list->host_.display(outcome.answered ? outcome.text : kPraiseFailed);
      return;
    }
    list->discussTable_->reloadData();
  });
}

// The three pinning callbacks differ only in the cell or control they come from. The section in
// the path already tells pinned rows from topics, so one method serves them all.
void TeacherCourseDiscussion::sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

void TeacherCourseDiscussion::sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

void TeacherCourseDiscussion::TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

// A pinning the service took reloads the lists through the notification this list
// observes, as one from the topic page does.
void TeacherCourseDiscussion::setTopicTopState(bool top, const NSIndexPath& path) {
  const auto topic = topicAt(path);
  if (isChangingTopicTopState_ || !topic) return;
  isChangingTopicTopState_ = true;
  TopicActions::pin(shared_from_this(), topic, top, [list = shared_from_this()](const TopicActions::Outcome& outcome) {
    list->isChangingTopicTopState_ = false;
    // The toast reports either outcome. The rows are not moved here; that is left to the reload.
    list->host_.toast(outcome.text);
  });
}

void TeacherCourseDiscussion::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  // The path is kept because the deletion starts only after the alert is dismissed, by which time
  // the row's callback has long returned.
  deleteCurIndexPath_ = path;
  auto alert = UIAlertView::create("", TopicActions::kDeleteQuestion, std::static_pointer_cast<UIAlertViewDelegate>(shared_from_this()),
                                   std::string("取消"), {"删除"});
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void TeacherCourseDiscussion::TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  sectionCellLabelDeleteTopicWithIndexPath(path);
}

void TeacherCourseDiscussion::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Index 0 is the cancel button and 1 the delete button, the only other title given to the alert.
  // The tag makes sure the answer belongs to this question.
  if (alert.tag() == kDeleteAlertTag && buttonIndex == 1) deleteTopic();
}

void TeacherCourseDiscussion::deleteTopic() {
  if (isDeletingTopic_) return;
  host_.toast(TopicActions::kDeletingText);
  // The topic is looked up when the deletion is confirmed, not when the alert opens, so a path
  // that no longer has a row gives null and no request is sent.
  const auto topic = deleteCurIndexPath_ ? topicAt(*deleteCurIndexPath_) : nullptr;
  if (!topic) return;
  // Set only once a request is certain to follow, since nothing but its reply clears the flag.
  isDeletingTopic_ = true;
  // The reply reports the outcome but leaves the lists alone; the row goes in cancelTopicFinished,
  // which also serves deletions made on the topic page.
  TopicActions::remove(shared_from_this(), topic, [list = shared_from_this()](const TopicActions::Outcome& outcome) {
    ++list->deleteAnswers_;
    list->host_.toast(outcome.text);
    list->isDeletingTopic_ = false;
  });
}

// --- what the topic page sends back ---

void TeacherCourseDiscussion::refreshPariesAndReply(const NSNotification& note) {
  const auto path = rememberedRow();
  // The change has to be a JSON object to be applied; with anything else, or with no remembered
  // row, the notification is ignored.
  if (!path || !note.userInfo.is_object()) return;
  TopicInfo& topic = *topicAt(*path);
  topic.applyTopicPageChange(note.userInfo);
  discussTable_->reloadData();
}

void TeacherCourseDiscussion::cancelReplyFinished(const NSNotification&) {
  const auto path = rememberedRow();
  if (!path) return;
  // Adjusts the count of the remembered topic in place, which saves fetching the page again for
  // one removed reply.
  topicAt(*path)->relplyCount -= 1;
  discussTable_->reloadData();
}

// Removes a deleted topic by its ID from both lists, as it can stand in each of them and its row
// may have moved since. A notification without an ID changes nothing.
void TeacherCourseDiscussion::cancelTopicFinished(const NSNotification& note) {
  const std::string id = DictionaryValues::text(note.userInfo, "topicID");
  if (id.empty()) return;
  const int64_t pinnedAt = TopicListPaging::indexOf(topTopicList_, id);
  if (pinnedAt >= 0) topTopicList_.erase(topTopicList_.begin() + pinnedAt);
  const int64_t listedAt = TopicListPaging::indexOf(data_, id);
  if (listedAt >= 0) data_.erase(data_.begin() + listedAt);
  // No row was ever picked for deletion in this list, so there is no place to scroll back to and a
  // redraw is enough.
  if (!deleteCurIndexPath_) {
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else if (pinnedAt >= 0) {
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
    NSIndexPath place = *deleteCurIndexPath_;
    const auto& list = place.section == 0 ? topTopicList_ : data_;
    if (!list.empty()) {
      // Keeps the scroll target inside the shortened list: if row 4 of five was deleted, four
      // remain and min(4, 3) gives row 3. The check for an empty list comes first, because the
      // formula would give -1 there.
      place.row = std::min<int64_t>(place.row, static_cast<int64_t>(list.size()) - 1);
      discussTable_->tableView().scrollToRowAtIndexPath(place, UITableViewScrollPositionTop, false);
    }
  } else if (listedAt >= 0) {
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  }
  // The total is still the one from the last answer, as removals do not lower it. A total of 1
  // with both lists empty therefore means the single topic has gone, and the prompt is shown.
  if (totalResultPages_ == 1 && topTopicList_.empty() && data_.empty()) bars_->promptView().setHidden(!data_.empty());
}
