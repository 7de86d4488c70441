/*
 * Shows a paged feed of group activity as a table with a thin vertical line behind it. Loading the
 * view builds the table, registers the cell factory, starts listening for account changes and asks
 * for the first page. getGroupActivity fetches on a background queue and comes back to the main
 * queue, where rows_ and paging_ are brought up to date and either the line or a prompt is shown.
 * The table callbacks read rows_, and taps inside a cell return through the delegate methods,
 * which open a person, a group or a topic.
 */
#include "app/friendcircle/GroupActivityViewController.h"

#include "app/focus/FocusAPI.h"
#include "app/focus/records/GroupActivityInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenParts.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIScreen.h"

std::shared_ptr<UIView> GroupActivityViewController::timelineView(double height) {
  const double pixel = 1 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(25 - pixel, 0, pixel, height));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  line->setHidden(true);
  return line;
}

void GroupActivityViewController::viewDidLoad() {
  FocusFeedScreen::viewDidLoad();
  buildFeedViews(kTitle, true);
  const CGRect list = table_->frame();
  timeline_ = timelineView(list.size.height);
  // x and width stay as timelineView set them, while y and height follow the table, so
  // buildFeedViews has to run first.
  timeline_->setFrame(CGRectMake(timeline_->frame().origin.x, list.origin.y, timeline_->frame().size.width,
                                 list.size.height));
  // Index 0 puts the line beneath its sibling views, so the table draws over it.
  view()->insertSubview(timeline_, 0);
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setContentInset(UIEdgeInsetsMake(0, 0, 15, 0));
  // The factory has to be in place before cellForRowAtIndexPath dequeues kCell for the first time.
  table_->tableView().registerCellFactory(kCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(GroupActivityTableViewCell::create(identifier));
  });
  auto self = std::static_pointer_cast<GroupActivityViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, "UserDidChanged", nullptr, [](GroupActivityViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  MobClick::event("getIntoTrend");
  getGroupActivity(true);
}

void GroupActivityViewController::getGroupActivity(bool refresh) {
  if (!beginFeedPage(paging_, refresh, !rows_.empty())) return;
  // The user id and the page number are read here and copied into the job, so the background queue
  // does not touch the screen's state.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const int64_t page = paging_.currentPage;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      std::weak_ptr<GroupActivityViewController>(std::static_pointer_cast<GroupActivityViewController>(sharedController())),
      [uid, page] { return FocusAPI::getFocusGroupActivity(uid, page); },
      [weak = std::weak_ptr<GroupActivityViewController>(
           std::static_pointer_cast<GroupActivityViewController>(sharedController()))](
          std::optional<FocusAPI::GroupActivityReply> reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // No reply: a received page without records.
        const bool received = !reply || reply->data.has_value();
        const std::string msg = reply ? reply->msg : "";
        screen->endFeedPage(screen->paging_, screen->rows_, reply, received);
        // The choice rests on the rows held after endFeedPage, not on this reply alone: with rows
        // on screen the message goes to the bottom, without them it fills the prompt view.
        if (!screen->rows_.empty()) {
          screen->displayMessageAtBottom(msg);
          screen->timeline_->setHidden(false);
          screen->hidePromptView();
        } else {
          screen->timeline_->setHidden(true);
          screen->showPromptView(msg);
        }
      });
}

// An authorized user gets a fresh first page. Otherwise the rows go and paging returns to page 1
// of 1, both before reloadData, so that the table callbacks already see the empty list.
void GroupActivityViewController::userDidChanged() {
  if (BaseUserConfigInfo::isAuthorizedWithRequireLoignID(0)) {
    getGroupActivity(true);
    return;
  }
  stopIndicator();
  rows_.clear();
  paging_.currentPage = 1;
  paging_.totalPage = 1;
  table_->reloadData();
  timeline_->setHidden(true);
}

std::shared_ptr<UITableViewCell> GroupActivityViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  auto cell = std::static_pointer_cast<GroupActivityTableViewCell>(table.dequeueReusableCellWithIdentifier(kCell, path));
  cell->setDelegate(std::static_pointer_cast<GroupActivityTableViewCellDelegate>(
      std::static_pointer_cast<GroupActivityViewController>(sharedController())));
  // A row outside rows_ still returns a dequeued cell, only without new content, because the table
  // must be given a cell.
  if (path.row >= 0 && path.row < static_cast<int64_t>(rows_.size()))
    cell->setGroupActivityInfo(rows_[static_cast<size_t>(path.row)]);
  return cell;
}

// The height depends on the record and the table's width; a row outside rows_ takes no space.
CGFloat GroupActivityViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(rows_.size())) return 0;
  return GroupActivityTableViewCell::getGroupActivityTableViewCellHeight(*rows_[static_cast<size_t>(path.row)],
                                                                          table_->frame().size.width);
}

void GroupActivityViewController::openActionCreaterInfoInGroupActivityTableViewCell(const Info& info) {
  openPerson(info->actionUserId);
}
void GroupActivityViewController::openGroupInGroupActivityTableViewCell(const Info& info) { openGroup(info->groupId); }
void GroupActivityViewController::openTopicCreaterInfoInGroupActivityTableViewCell(const Info& info) {
  openPerson(info->topicCreaterId);
}
void GroupActivityViewController::openTopicInGroupActivityTableViewCell(const Info& info) {
  openTopic(info->groupId, info->topicId);
}
void GroupActivityViewController::openReplyCreaterInfoInGroupActivityTableViewCell(const Info& info) {
  openPerson(info->invitationCreaterId);
}
// A tapped reply opens the topic it belongs to, with the same two ids as a tap on the topic
// itself.
void GroupActivityViewController::openReplyInGroupActivityTableViewCell(const Info& info) {
  openTopic(info->groupId, info->topicId);
}
