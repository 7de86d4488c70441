// The older teacher course home's discussion: the group of the current class, its
// pinned topics and its topics page by page in the list below the header, praise,
// pinning and deleting, and the counts the topic page sends back.
#include <algorithm>
#include <cmath>

#include "app/course/older/TeacherCourseDetailViewController.h"
#include "app/course/records/Clazz.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/records/CreateTopicRequest.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/ReplyInfo.h"
#include "app/group/records/TopicInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/topic/TopicActions.h"
#include "app/group/topic/TopicListPaging.h"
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

// createDiscussionTable registers the factory under this string and cellForRowAtIndexPath dequeues
// with it. The two meet only through this constant, so both have to keep using it.
constexpr const char* kOlderDiscussTopicCell = "toipc_Cell";
constexpr CGFloat kOlderDiscussBarHeight = 30;

// The height in points of one screen pixel: 0.5 at scale 2, about 0.33 at scale 3.
CGFloat olderDiscussPixel() { return 1 / UIScreen::mainScreen().scale(); }

}  // namespace

// The flags go up before a request leaves and come down in its answer. While the group, the pinned
// topics and the first page load one after another, each answer starts the next request in the
// same block, so the screen doesn't look idle between two steps.
bool TeacherCourseDetailViewController::isBusy() const {
  return isLoadGroupInfo_ || isLoadingTopTopicList_ || isLoadingTopicList_ || isPraising_ ||
         isChangingTopicTopState_ || isDeletingTopic_;
}

// --- building ---

// The bar over the topics: "讨论", the publish and the group button, a hairline.
std::shared_ptr<UIView> TeacherCourseDetailViewController::makeDiscussionBar(CGFloat width, long groupTag,
                                                                             long publishTag) {
  // The buttons' actions hold the screen weakly: the screen owns the bars and the bars own the
  // buttons, so a strong pointer here would make a cycle that keeps the screen alive.
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, width, kOlderDiscussBarHeight));
  bar->setBackgroundColor(UIColor::colorWithRGB255(244, 245, 247));
  auto title = std::make_shared<UILabel>(CGRectMake(10, 0, 60, kOlderDiscussBarHeight));
  title->setText("讨论");
  title->setFont(getDefaultFontWithSize(17));
  title->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  title->setBackgroundColor(UIColor::clearColor());
  title->setTextAlignment(NSTextAlignmentLeft);
  bar->addSubview(title);
  auto group = UIButton::buttonWithType(UIButtonTypeCustom);
  group->setFrame(CGRectMake(width - 40, 0, 40, kOlderDiscussBarHeight));
  group->setImage(UIImage::imageNamed("main_page_menu.png"), UIControlStateNormal);
  group->setBackgroundColor(UIColor::clearColor());
  group->setTag(groupTag);
  // Stays off until getGroupInfoWithBBSID has a group, because toggleGroupInfoView has nothing to
  // open without one.
  group->setEnabled(false);
  group->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->toggleGroupInfoView();
  }, UIControlEventTouchUpInside);
  bar->addSubview(group);
  auto publish = UIButton::buttonWithType(UIButtonTypeCustom);
  publish->setFrame(CGRectMake(width - 80, 0, 40, kOlderDiscussBarHeight));
  publish->setImage(UIImage::imageNamed("group_publish_btn.png"), UIControlStateNormal);
  publish->setBackgroundColor(UIColor::clearColor());
  publish->setTag(publishTag);
  // Stays off until topicsSucceeded has taken a first page, a later point than the one at which
  // the group button comes on.
  publish->setEnabled(false);
  publish->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->toggleCreateTopicView();
  }, UIControlEventTouchUpInside);
  bar->addSubview(publish);
  // The line ends exactly on the bar's lower edge: at scale 2 it starts at 29.5 and is 0.5 high.
  auto line = std::make_shared<UIView>(
      CGRectMake(0, kOlderDiscussBarHeight - olderDiscussPixel(), width, olderDiscussPixel()));
  line->setBackgroundColor(UIColor::colorWithRGB255(207, 207, 207));
  bar->addSubview(line);
  return bar;
}

// Builds the table, both discussion bars and the views that take turns as the table's footer.
// tableViewHeaderView_ is handed over here, so it has to be built earlier, and createTopButton
// comes after the table because it measures the table and adds itself to it.
void TeacherCourseDetailViewController::createDiscussionTable() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const CGFloat top = ScreenParts::barHeight();
  discussTable_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top));
  discussTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  discussTable_->setBackgroundColor(UIColor::clearColor());
  discussTable_->tableView().setBackgroundColor(UIColor::clearColor());
  discussTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  discussTable_->setRefreshViewType(UIMyTableView::kBoth);
  discussTable_->setShowRefreshTimeLable(true);
  discussTable_->enablePullDownRefresh();
  discussTable_->enablePullUpRefresh();
  discussTable_->tableView().setTableHeaderView(tableViewHeaderView_);
  // An empty view holds the footer place until topicsSucceeded puts the end text or the empty
  // prompt there.
  discussTable_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The type made here is the one cellForRowAtIndexPath casts to with static_pointer_cast, which
  // checks nothing at run time. A change of the cell class has to be made in both places.
  discussTable_->tableView().registerCellFactory(kOlderDiscussTopicCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(SectionTopicCell::create(identifier));
  });
  discussTable_->tableView().registerCellFactory(
      TopTopicTableViewCell::kReuseIdentifier, [](const std::string& identifier) {
        return std::static_pointer_cast<UITableViewCell>(TopTopicTableViewCell::create(identifier));
      });
  auto me = self();
  discussTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  discussTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  // Hidden until showList, which runs on the first outcome of loading, whether topics arrived or a
  // request failed.
  discussTable_->setHidden(true);
  root.addSubview(discussTable_);

  const CGFloat width = area.size.width;
  // The height must agree with heightForHeaderInSection. The bar inside takes 30 points, which
  // leaves 13 or 10 clear points between it and the first row.
  sectionHeaderView_ = std::make_shared<UIView>(
      CGRectMake(0, 0, width, Device::isIphone6OrLater() ? 43 : 40));
  sectionHeaderView_->setBackgroundColor(UIColor::clearColor());
  sectionHeaderView_->addSubview(makeDiscussionBar(width, kSectionGroupTag, kSectionPublishTag));
  // A second copy of the bar with its own tags. It's added to the outer view and not to the
  // scrolling table inside it, so it keeps its place at the top while rows move below;
  // TableViewDidScroll decides when it shows.
  topHeaderView_ = makeDiscussionBar(width, kFloatingGroupTag, kFloatingPublishTag);
  topHeaderView_->setHidden(true);
  discussTable_->addSubview(topHeaderView_);
  createPromptView();
  createTopButton();
  createFooterView();
}

// Only builds the prompt and leaves it hidden and outside the table. topicsSucceeded makes it the
// footer when there are neither topics nor pinned ones.
void TeacherCourseDetailViewController::createPromptView() {
  const CGFloat width = view()->bounds().size.width;
  promptView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 210));
  promptView_->setBackgroundColor(UIColor::clearColor());
  promptView_->setHidden(true);
  auto picture = std::make_shared<UIImageView>(CGRectZero);
  const UIImagePtr image = UIImage::imageNamed("tip_prompt.png");
  picture->setImage(image);
  // Without the picture a width of 105 stands in, so the frame can still be worked out: on a view
  // 320 wide it starts at 320 - 30 - 105 = 185.
  const CGFloat pictureWidth = image ? image->size().width : 105;
  picture->setFrame(CGRectMake(width - 30 - pictureWidth, 0, pictureWidth, 105));
  promptView_->addSubview(picture);
  auto font = getDefaultFontWithSize(17);
  auto label = std::make_shared<UILabel>(CGRectMake(0, 110, width, font->lineHeight()));
  label->setFont(font);
  label->setNumberOfLines(0);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setTextColor(UIColor::colorWithRGB255(204, 204, 204));
  label->setBackgroundColor(UIColor::clearColor());
  label->setText(kEmptyText);
  promptView_->addSubview(label);
}

void TeacherCourseDetailViewController::createTopButton() {
  const CGRect area = discussTable_->bounds();
  topButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Keeps 15 points free on the right and 20 below: in a table of 320 by 416 the button lands at
  // 261, 352. The flexible left and top margins hold it in that corner when the table changes
  // size.
  topButton_->setFrame(CGRectMake(area.size.width - 15 - 44, area.size.height - 20 - 44, 44, 44));
  topButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleTopMargin);
  topButton_->setImage(UIImage::imageNamed("scrollToTop.png"), UIControlStateNormal);
  topButton_->setHidden(true);
  std::weak_ptr<TeacherCourseDetailViewController> weak = self();
  topButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->discussTable_->tableView().setContentOffset(CGPointZero, true);
  }, UIControlEventTouchUpInside);
  discussTable_->addSubview(topButton_);
}

// The end text is kept ready here and becomes the table's footer only when topicsSucceeded finds
// that the last topic has been loaded.
void TeacherCourseDetailViewController::createFooterView() {
  const CGFloat width = view()->bounds().size.width;
  footerView_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 40));
  footerView_->setBackgroundColor(UIColor::clearColor());
  auto label = std::make_shared<UILabel>(CGRectMake(0, 10, width, 20));
  label->setText(kEndText);
  label->setTextAlignment(NSTextAlignmentCenter);
  label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
  label->setBackgroundColor(UIColor::clearColor());
  footerView_->addSubview(label);
}

// Calling this again does nothing until removeObserver has run. Without the flag a second call
// would register each handler twice, and one withdrawn reply would then lower the count by two.
void TeacherCourseDetailViewController::addObserver() {
  if (observing_) return;
  observing_ = true;
  auto me = self();
  auto& center = NSNotificationCenter::defaultCenter();
  center.addObserver(me, &TeacherCourseDetailViewController::refreshPariesAndReply, kPraiseOrReplyFinished);
  center.addObserver(me, &TeacherCourseDetailViewController::cancelReplyFinished, kCancelTopReplyFinished);
  center.addObserver(me, &TeacherCourseDetailViewController::cancelTopicFinished, kCancelTopicFinished);
  // From here on the notices change more than one known row, so they share a handler that loads
  // again; the three above correct the lists in place without a request.
  center.addObserver(me, &TeacherCourseDetailViewController::reloadOnNotice, kPublishTopicFinished);
  center.addObserver(me, &TeacherCourseDetailViewController::reloadOnNotice, kAddTopState);
  center.addObserver(me, &TeacherCourseDetailViewController::reloadOnNotice, kCancelTopState);
}

void TeacherCourseDetailViewController::removeObserver() {
  if (!observing_) return;
  observing_ = false;
  // One call drops the registrations for all the names together, so a name added in addObserver
  // needs no line here.
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

void TeacherCourseDetailViewController::reloadOnNotice(const NSNotification&) { refreshTableView(); }

// --- buttons ---

void TeacherCourseDetailViewController::setGroupButtonsEnabled(bool on) {
  // Each bar was built with just one of the two tags. The lookup for the other one finds nothing
  // and the cast of a null pointer stays null, so that pass is skipped. Both bars must exist by
  // now, since they are used without a check.
  for (long tag : {kSectionGroupTag, kFloatingGroupTag})
    for (UIView* bar : {sectionHeaderView_.get(), topHeaderView_.get()})
      if (auto* button = dynamic_cast<UIButton*>(bar->viewWithTag(tag))) button->setEnabled(on);
}

void TeacherCourseDetailViewController::setPublishButtonsEnabled(bool on) {
  // Works as setGroupButtonsEnabled does, with the publish tags. topicsSucceeded turns the buttons
  // on, and a later page that fails leaves them on.
  for (long tag : {kSectionPublishTag, kFloatingPublishTag})
    for (UIView* bar : {sectionHeaderView_.get(), topHeaderView_.get()})
      if (auto* button = dynamic_cast<UIButton*>(bar->viewWithTag(tag))) button->setEnabled(on);
}

void TeacherCourseDetailViewController::updateGroupInfoInSqlite(const std::shared_ptr<GroupInfo>& group) {
  if (group) GroupSqlite().updateGroupInfo(*group);
}

void TeacherCourseDetailViewController::toggleCreateTopicView() {
  // The group isn't required: without it the request carries only the class's bbsid, or an empty
  // one when there is no class, and groupId keeps its default.
  CreateTopicRequest request;
  request.groupBBSID = clazz_ ? clazz_->bbsid : "";
  if (groupInfo_) request.groupId = groupInfo_->groupId;
  push(ScreenMakers::make(request));
}

void TeacherCourseDetailViewController::toggleGroupInfoView() {
  // The group page is opened by id alone, so there is nothing to push before the group has loaded.
  if (!groupInfo_) return;
  push(ScreenMakers::make(kGroupInfoPage, Json{{"groupId", groupInfo_->groupId}}));
}

// --- loading ---

int64_t TeacherCourseDetailViewController::imageMaxWidth() {
  // A third of the width left after the margin and 8 more points, turned into pixels and rounded
  // up. With a width of 320, the margin of 20 and scale 2 this gives 292 / 3 * 2 = 194.67, so 195.
  const CGFloat margin = Device::isIphone6OrLater() ? 30 : 20;
  return static_cast<int64_t>(
      std::ceil((view()->bounds().size.width - margin - 8) / 3 * UIScreen::mainScreen().scale()));
}

void TeacherCourseDetailViewController::showList() { discussTable_->setHidden(false); }

// Picks up at the step loading has reached. With rows in both lists the table's own pull-down is
// started; with a group but one list empty, such as a group with nothing pinned, the pinned topics
// are asked directly; without a group the group comes first.
void TeacherCourseDetailViewController::refreshTableView() {
  if (!topTopicList_.empty() && !data_.empty()) {
    discussTable_->pullDownRefreshAutomatic(false);
  } else if (groupInfo_) {
    getTopTopicList(true, groupInfo_);
  } else {
    getGroupInfoWithBBSID(clazz_ ? clazz_->bbsid : "");
  }
}

// First step of loading: a group found here leads to getTopTopicList, and that to getTopicData. An
// empty bbsid ends it before the spinner starts, and a call during a running request is dropped.
void TeacherCourseDetailViewController::getGroupInfoWithBBSID(const std::string& bbsid) {
  if (bbsid.empty() || isLoadGroupInfo_) return;
  isLoadGroupInfo_ = true;
  if (!activityIndicator_->isAnimating()) activityIndicator_->startAnimating();
  // Read before the work is queued and captured by value, so the work on the other queue uses its
  // own copies and doesn't touch the screen's fields.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // A strong pointer, unlike the buttons' weak ones: it keeps the screen alive until the answer
  // has been handled, and goes away with the request.
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, bbsid] { return GroupAPI::getGroupInfoWithUid(uid, bbsid, "", 100, 0, ""); },
      [screen](GroupAPI::Result result) {
        ++screen->groupAnswers_;
        screen->isLoadGroupInfo_ = false;
        if (result && result->result() && result->groupInfo) {
          screen->groupInfo_ = result->groupInfo;
          screen->setGroupButtonsEnabled(true);
          // The spinner is left running on this path; the topics' answer stops it.
          screen->getTopTopicList(true, screen->groupInfo_);
          return;
        }
        // No further request follows a failure, so what the last step would do is done here: the
        // list is shown and the spinner stopped. groupInfo_ isn't touched, and a missing result
        // passes without a message.
        screen->showList();
        screen->setGroupButtonsEnabled(false);
        screen->activityIndicator_->stopAnimating();
        screen->promptView_->setHidden(true);
        if (result) screen->showAndDismissMessage(DictionaryValues::text(result->values, "errorMsg"));
      });
}

// Second step. Pinned topics that fail to load don't hold up the rest: the answer goes on to
// getTopicData either way and passes on whether they arrived.
void TeacherCourseDetailViewController::getTopTopicList(bool force, const std::shared_ptr<GroupInfo>& group) {
  if (isLoadingTopTopicList_ || !group) return;
  isLoadingTopTopicList_ = true;
  // The spinner is for a screen with nothing on it yet; once either list has rows, a reload leaves
  // it off.
  if (!activityIndicator_->isAnimating() && topTopicList_.empty() && data_.empty())
    activityIndicator_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  const int64_t maxW = imageMaxWidth();
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId, maxW] { return GroupAPI::getTopTopicListInfo(uid, groupId, maxW, "", 0); },
      [screen, group, force](GroupAPI::Result result) {
        const bool ok = result && result->result();
        // A reply without its list keeps the pinned topics shown.
        if (ok && result->has("totalResult")) {
          screen->topTopicList_ = result->topicList;
          screen->topTopicUserAuth_ = result->userAuth;
        }
        // Cleared before the next step starts, since this request is over even if the topics still
        // have to come.
        screen->isLoadingTopTopicList_ = false;
        screen->getTopicData(group, force, ok, ok);
      });
}

void TeacherCourseDetailViewController::getTopicData(const std::shared_ptr<GroupInfo>& group, bool force,
                                                     bool refreshSectionOne, bool loadTopTopicListSucceed) {
  // One page at a time. A second request would move currentResultPageIndex_ while the first answer
  // is still on its way.
  if (isLoadingTopicList_ || !group) return;
  isLoadingTopicList_ = true;
  if (!activityIndicator_->isAnimating() && topTopicList_.empty() && data_.empty())
    activityIndicator_->startAnimating();
  // The index moves before the request leaves, and topicsFailed moves it back, so a page that
  // didn't arrive can be asked again instead of being passed over.
  currentResultPageIndex_ = TopicListPaging::nextPage(data_.size(), currentResultPageIndex_, force, kPageSize);
  // A reload from the first page takes away the end text or the prompt of the earlier load, which
  // may no longer be true of the new list.
  if (currentResultPageIndex_ == 1) discussTable_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // The answer gets its own copy of the page number, so it's handled as the page that was asked
  // even if the field has changed.
  const int64_t page = currentResultPageIndex_;
  pagesAsked_.push_back(page);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group->groupId;
  const int64_t maxW = imageMaxWidth();
  // True only when the pinned topics were loaded just before this page. topicsFailed uses it to
  // tell a half-successful reload from a plain failure.
  const bool sectionFlags = refreshSectionOne && loadTopTopicListSucceed;
  auto screen = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid, groupId, page, maxW] { return GroupAPI::getTopicListInfo(uid, groupId, page, kPageSize, maxW, "", 0); },
      [screen, page, sectionFlags](GroupAPI::Result result) {
        ++screen->topicAnswers_;
        // Hidden on each answer; topicsSucceeded brings it back if there is still nothing to show.
        screen->promptView_->setHidden(true);
        // A page without its list is no page: the rows stay and the page steps back.
        if (result && result->result() && result->has("totalResult"))
          screen->topicsSucceeded(*result, page);
        else
          screen->topicsFailed(result ? result->msg() : "", sectionFlags);
      });
}

// Takes over one page: the rows, the total and the rights are stored first, then the table is
// redrawn, and only then are the footer and the pull-up chosen, because they depend on the new row
// count.
void TeacherCourseDetailViewController::topicsSucceeded(const GroupAPIResult& result, int64_t page) {
  // The first page replaces the list and later pages are merged into it. Clearing only now, and
  // not when the request left, keeps the old rows on screen if it fails.
  if (page == 1) data_.clear();
  TopicListPaging::merge(data_, result.topicList);
  topicUserAuth_ = result.userAuth;
  // This holds a number of topics and not of pages, as the comparison with data_.size() shows:
  // with 45 here, pulling up stays possible until 45 rows are loaded.
  totalResultPages_ = result.number("totalResult");
  setPublishButtonsEnabled(true);
  activityIndicator_->stopAnimating();
  isLoadingTopicList_ = false;
  discussTable_->reloadData();
  discussTable_->loadDataSucceed();
  if (static_cast<int64_t>(data_.size()) == totalResultPages_) {
    discussTable_->cancelPullUpRefresh();
    // An empty list gets no end text; the prompt may take the footer place further down.
    if (!data_.empty()) discussTable_->tableView().setTableFooterView(footerView_);
  } else {
    // An earlier load may have switched this off at its end, so it's switched on again whenever
    // topics remain.
    discussTable_->enablePullUpRefresh();
  }
  // Pinned topics alone are enough to keep the prompt away, even with a total of 0.
  if (totalResultPages_ == 0 && topTopicList_.empty()) {
    promptView_->setHidden(false);
    discussTable_->tableView().setTableFooterView(promptView_);
  }
  showList();
}

// Leaves data_ as it was, so a failed page costs the user none of the rows already loaded.
void TeacherCourseDetailViewController::topicsFailed(const std::string& text, bool sectionFlags) {
  currentResultPageIndex_ = TopicListPaging::rolledBack(data_.size(), currentResultPageIndex_, kPageSize);
  activityIndicator_->stopAnimating();
  isLoadingTopicList_ = false;
  // The text is empty when no result came back at all, and the screen's own message then takes its
  // place.
  showAndDismissMessage(text.empty() ? kTopicsFailed : text);
  // The refresh views always end, so no pull stays spinning.
  if (sectionFlags && !topTopicList_.empty()) {
    // The step before has just replaced the pinned topics, so the table needs redrawing although
    // the page itself failed.
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else if (sectionFlags) {
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else {
    // Reached when the pinned topics failed too, or when a further page was pulled up, which
    // passes false for both flags.
    discussTable_->loadDataFaild();
  }
  showList();
}

// --- the list ---

int64_t TeacherCourseDetailViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 is the pinned topics and section 1 the paged ones. topicAt, the cells, the heights
  // and the remembered paths all count on this order.
  if (section == 0) return static_cast<int64_t>(topTopicList_.size());
  if (section == 1) return static_cast<int64_t>(data_.size());
  return 0;
}

std::shared_ptr<UITableViewCell> TeacherCourseDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                          const NSIndexPath& path) {
  auto me = self();
  if (path.section == 0) {
    auto cell = std::static_pointer_cast<TopTopicTableViewCell>(
        table.dequeueReusableCellWithIdentifier(TopTopicTableViewCell::kReuseIdentifier, path));
    // Cells are reused, so the delegate, the path and the topic are set each time; a path left
    // from an earlier row would send the cell's callbacks to the wrong topic.
    cell->setDelegate(std::static_pointer_cast<TopTopicCellDelegate>(me));
    cell->setCellIndexPath(path);
    cell->setTopicInfo(topTopicList_.at(static_cast<size_t>(path.row)));
    // The last pinned row is drawn differently, and heightForRowAtIndexPath works out the same
    // condition to give it 51 or 48 points instead of 40. The two have to change together.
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

CGFloat TeacherCourseDetailViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.section == 0) {
    const bool last = path.row + 1 == static_cast<int64_t>(topTopicList_.size());
    if (!last) return 40;
    return Device::isIphone6OrLater() ? 51 : 48;
  }
  const auto topic = topicAt(path);
  if (!topic) return 0;
  // The topic is measured 20 points narrower than the view, so on a width of 320 its text is laid
  // out for 300.
  return SectionTopicRowSizes::getCellHeightWithTopicInfo(*topic, view()->bounds().size.width - 20);
}

CGFloat TeacherCourseDetailViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // Only section 0 has a header, so the bar stands once, above the pinned topics, and the paged
  // topics follow them without a break.
  if (section != 0) return 0;
  return Device::isIphone6OrLater() ? 43 : 40;
}

std::shared_ptr<UIView> TeacherCourseDetailViewController::viewForHeaderInSection(UITableView&, int64_t) {
  return sectionHeaderView_;
}

// Paths are kept across reloads, alerts and visits to other pages, so a row may be gone when it's
// looked up. Row 20 of a list with 20 topics gives null, as does an unknown section, and callers
// test for that.
std::shared_ptr<TopicInfo> TeacherCourseDetailViewController::topicAt(const NSIndexPath& path) const {
  if (path.section != 0 && path.section != 1) return nullptr;
  const auto& list = path.section == 0 ? topTopicList_ : data_;
  if (path.row < 0 || path.row >= static_cast<int64_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(path.row)];
}

// Gives the path only while a topic still stands there, so its callers can use topicAt on it
// without another null check.
std::optional<NSIndexPath> TeacherCourseDetailViewController::rememberedRow() const {
  if (!selectedIndexPath_ || !topicAt(*selectedIndexPath_)) return std::nullopt;
  return selectedIndexPath_;
}

void TeacherCourseDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto topic = topicAt(path);
  if (!topic) return;
  // Kept for the notices from the topic page: refreshPariesAndReply and cancelReplyFinished change
  // the topic at this place.
  selectedIndexPath_ = path;
  openTopic(topic, false);
}

// Both a tapped row and the reply button come through here and differ only in isReply. Until the
// group is known, the topic's own circleID serves as the group id.
void TeacherCourseDetailViewController::openTopic(const std::shared_ptr<TopicInfo>& topic, bool isReply) {
  if (!topic) return;
  push(ScreenMakers::make(kTopicPage, Json{{"topicId", topic->ID},
                                           {"groupID", groupInfo_ ? groupInfo_->groupId : topic->circleID},
                                           {"groupBBSID", clazz_ ? clazz_->bbsid : ""},
                                           {"isReply", isReply},
                                           {"isTopTopic", topic->top},
                                           {"canOperateTopicTopState", true},
                                           {"isFromTopicList", true}}));
}

void TeacherCourseDetailViewController::TableViewDidScroll(UITableView& table) {
  // The button appears after seven view heights: with a height of 568, from an offset of 3976.
  shouldDisplayTopButton_ = table.contentOffset().y >= 7 * view()->bounds().size.height;
  topButton_->setHidden(!shouldDisplayTopButton_);
  // The first section starts below the table's header view. If that is 200 high, the floating bar
  // is hidden at offset 199 and shown from 200, just as the bar in the list reaches the top.
  const CGFloat sectionTop = table.rectForSection(0).origin.y;
  topHeaderView_->setHidden(sectionTop - table.contentOffset().y > 0);
}

void TeacherCourseDetailViewController::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void TeacherCourseDetailViewController::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // With no topics loaded the pull ends at once and nothing is requested; otherwise the pinned
  // topics and the first page are loaded again.
  if (data_.empty()) {
    discussTable_->loadDataFaild();
    return;
  }
  getTopTopicList(true, groupInfo_);
}

void TeacherCourseDetailViewController::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (data_.empty()) {
    discussTable_->loadDataFaild();
    return;
  }
  if (static_cast<int64_t>(data_.size()) >= totalResultPages_) return;
  // Asks for the following page without force. The pinned topics aren't loaded on this path, hence
  // the two false flags.
  getTopicData(groupInfo_, false, false, false);
}

// --- the rows' callbacks ---

void TeacherCourseDetailViewController::replyButtonAction(const std::shared_ptr<TopicInfo>& topic) {
  if (!topic) return;
  // The pinned list is searched first, so a topic found in both lists is remembered at its pinned
  // row. The comparison is by id, so it need not be the same object.
  if (const int64_t pinned = TopicListPaging::indexOf(topTopicList_, topic->ID); pinned >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(pinned, 0);
  else if (const int64_t listed = TopicListPaging::indexOf(data_, topic->ID); listed >= 0)
    selectedIndexPath_ = NSIndexPath::indexPathForRow(listed, 1);
  openTopic(topic, true);
}

void TeacherCourseDetailViewController::headImgTapActionWithIndex(const NSIndexPath& path) {
  const auto topic = topicAt(path);
  // A topic without a creator id has no person page to open.
  if (!topic || topic->createrID.empty()) return;
  push(ScreenMakers::make(kPersonPage, Json{{"uid", topic->createrID},
                                            {"name", topic->createrName},
                                            {"headPic", topic->createrPic},
                                            {"isOwnPage", topic->createrID == BaseUserConfigInfo::getUserUID()},
                                            {"editHidden", true},
                                            {"quitHidden", true}}));
}

void TeacherCourseDetailViewController::pariseButtionAction(const std::shared_ptr<TopicInfo>& topic) {
  // A tap reverses the present state: 0 takes the praise back and 1 gives it.
  if (topic) praiseTopic(topic, topic->isPraise ? 0 : 1);
}

void TeacherCourseDetailViewController::praiseTopic(const std::shared_ptr<TopicInfo>& topic, int64_t action) {
  // Taps are ignored until the running praise is answered, so quick double taps don't send two
  // requests.
  if (isPraising_ || !topic) return;
  isPraising_ = true;
  // Compares the objects and not their ids, unlike replyButtonAction: if both lists hold their own
  // object for one topic, this finds the row whose object was passed in.
  const auto same = [&](const std::shared_ptr<TopicInfo>& entry) { return entry == topic; };
  if (auto it = std::find_if(topTopicList_.begin(), topTopicList_.end(), same); it != topTopicList_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(it - topTopicList_.begin(), 0);
  else if (auto at = std::find_if(data_.begin(), data_.end(), same); at != data_.end())
    selectedIndexPath_ = NSIndexPath::indexPathForRow(at - data_.begin(), 1);
  TopicActions::praise(self(), topic, action == 1, [screen = self()](const TopicActions::Outcome& outcome) {
    ++screen->praiseAnswers_;
    screen->isPraising_ = false;
    if (!outcome.done) {
      // Without an answer there is no text from the service, so a fixed message is shown. Either
      // way a failure leaves the table as it is.
      screen->displayMessage(outcome.answered ? outcome.text : kPraiseFailed);
      return;
    }
    screen->discussTable_->reloadData();
  });
}

// This callback and the two after it end in setTopicTopState, where the section in the path
// selects the list.
void TeacherCourseDetailViewController::sectionCellImageSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

void TeacherCourseDetailViewController::sectionCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

void TeacherCourseDetailViewController::TopTopicCellLabelSetTopicTopState(bool top, const NSIndexPath& path) {
  setTopicTopState(top, path);
}

// A pinning the service took reloads the lists through the notification this screen
// observes, as one from the topic page does.
void TeacherCourseDetailViewController::setTopicTopState(bool top, const NSIndexPath& path) {
  const auto topic = topicAt(path);
  if (isChangingTopicTopState_ || !topic) return;
  isChangingTopicTopState_ = true;
  TopicActions::pin(self(), topic, top, [screen = self()](const TopicActions::Outcome& outcome) {
    screen->isChangingTopicTopState_ = false;
    screen->showAndDismissMessage(outcome.text);
  });
}

void TeacherCourseDetailViewController::sectionCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  // The answer to the alert comes later and carries no path, so it's stored here for deleteTopic.
  // cancelTopicFinished also uses it to scroll.
  deleteCurIndexPath_ = path;
  auto alert = UIAlertView::create("", TopicActions::kDeleteQuestion, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                   std::string("取消"), {"删除"});
  alert->setTag(kDeleteAlertTag);
  alert->show();
}

void TeacherCourseDetailViewController::TopTopicCellLabelDeleteTopicWithIndexPath(const NSIndexPath& path) {
  sectionCellLabelDeleteTopicWithIndexPath(path);
}

void TeacherCourseDetailViewController::didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) {
  // Index 1 is the delete button, as cancel comes first at 0. The tag keeps other alerts with this
  // delegate from deleting anything.
  if (alert.tag() == kDeleteAlertTag && buttonIndex == 1) deleteTopic();
}

void TeacherCourseDetailViewController::deleteTopic() {
  if (isDeletingTopic_) return;
  showAndDismissMessage(TopicActions::kDeletingText);
  // The topic is looked up only now, after the alert has closed, because the list may have become
  // shorter while it was open.
  const auto topic = deleteCurIndexPath_ ? topicAt(*deleteCurIndexPath_) : nullptr;
  if (!topic) return;
  isDeletingTopic_ = true;
  // The callback shows the text and lowers the flag but takes no row out; that is left to
  // cancelTopicFinished.
  TopicActions::remove(self(), topic, [screen = self()](const TopicActions::Outcome& outcome) {
    ++screen->deleteAnswers_;
    screen->showAndDismissMessage(outcome.text);
    screen->isDeletingTopic_ = false;
  });
}

// --- what the topic page sends back ---

void TeacherCourseDetailViewController::refreshPariesAndReply(const NSNotification& note) {
  const auto path = rememberedRow();
  // A notice whose userInfo isn't an object has no changes to apply, and without a remembered row
  // there is no topic to apply them to.
  if (!path || !note.userInfo.is_object()) return;
  TopicInfo& topic = *topicAt(*path);
  topic.applyTopicPageChange(note.userInfo);
  discussTable_->reloadData();
}

void TeacherCourseDetailViewController::cancelReplyFinished(const NSNotification&) {
  const auto path = rememberedRow();
  if (!path) return;
  // The notice names no topic here, so the count goes down by one for the topic at the remembered
  // row.
  topicAt(*path)->relplyCount -= 1;
  discussTable_->reloadData();
}

void TeacherCourseDetailViewController::cancelTopicFinished(const NSNotification& note) {
  const std::string id = DictionaryValues::text(note.userInfo, "topicID");
  if (id.empty()) return;
  // A topic can stand in both lists, so both are searched by id. The positions are kept because
  // the branches below need to know where it was found.
  const int64_t pinnedAt = TopicListPaging::indexOf(topTopicList_, id);
  if (pinnedAt >= 0) topTopicList_.erase(topTopicList_.begin() + pinnedAt);
  const int64_t listedAt = TopicListPaging::indexOf(data_, id);
  if (listedAt >= 0) data_.erase(data_.begin() + listedAt);
  // No delete was started from this screen, so there is no place to return to and redrawing is
  // enough.
  if (!deleteCurIndexPath_) {
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  } else if (pinnedAt >= 0) {
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
    NSIndexPath place = *deleteCurIndexPath_;
    const auto& list = place.section == 0 ? topTopicList_ : data_;
    if (!list.empty()) {
      // The row may have been the last one: after removing row 4 of five, four are left and the
      // target becomes row 3. An empty list is skipped above, as scrolling needs a row that
      // exists.
      place.row = std::min<int64_t>(place.row, static_cast<int64_t>(list.size()) - 1);
      discussTable_->tableView().scrollToRowAtIndexPath(place, UITableViewScrollPositionTop, false);
    }
  } else if (listedAt >= 0) {
    // A topic found only among the paged ones is removed without scrolling to the stored place.
    discussTable_->reloadData();
    discussTable_->reSetRefreshViewStateAfterLoadData();
  }
  if (totalResultPages_ == 1 && topTopicList_.empty() && data_.empty()) promptView_->setHidden(!data_.empty());
}
