/*
 * Runs the friends' group activity screen on top of the shared feed base. viewDidLoad() builds the
 * views and the list, starts listening for a change of user and then asks for the first rows. Both
 * pull gestures and the user change lead back to getGroupActivity(), which fills rows_ through the
 * base. The table reads rows_ by index for cells and heights, and a tap in a cell returns here as
 * a delegate call that opens a person, group or topic.
 */
#include "app/friendcircle/screens/GroupActivityViewController.h"

#include "app/focus/data/FocusAPI.h"
#include "app/focus/data/records/GroupActivityInfo.h"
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

void GroupActivityViewController::viewDidLoad() {
  FocusFeedScreen::viewDidLoad();
  buildFeedViews(kTitle, true);
  buildActivityList(kCell, [](const std::string& identifier) {
    return std::static_pointer_cast<UITableViewCell>(GroupActivityTableViewCell::create(identifier));
  });
  auto self = std::static_pointer_cast<GroupActivityViewController>(sharedController());
  NSNotificationCenter::defaultCenter().addObserver(
      self, "UserDidChanged", nullptr, [](GroupActivityViewController& screen, const NSNotification&) { screen.userDidChanged(); });
  MobClick::event("getIntoTrend");
  // Last, when the views and the list that will show the rows exist.
  getGroupActivity(true);
}

void GroupActivityViewController::getGroupActivity(bool refresh) {
  // Read once per request and copied into the closure, so a change of user meanwhile doesn't alter
  // the request's account.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  fetchFeedRows(&GroupActivityViewController::rows_, refresh,
                [uid](int64_t page) { return FocusAPI::getFocusGroupActivity(uid, page); });
}

void GroupActivityViewController::userDidChanged() {
  restartFeedForUser(rows_, [this] { getGroupActivity(true); });
}

std::shared_ptr<UITableViewCell> GroupActivityViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& path) {
  // The cast relies on kCell being registered in viewDidLoad() with a maker that returns this
  // type.
  auto cell = std::static_pointer_cast<GroupActivityTableViewCell>(table.dequeueReusableCellWithIdentifier(kCell, path));
  // Cast to the full class first, since the delegate is a second base that the controller type
  // alone doesn't lead to.
  cell->setDelegate(std::static_pointer_cast<GroupActivityTableViewCellDelegate>(
      std::static_pointer_cast<GroupActivityViewController>(sharedController())));
  if (path.row >= 0 && path.row < static_cast<int64_t>(rows_.size()))
    cell->setGroupActivityInfo(rows_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat GroupActivityViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  // An index past the rows gets no height, and cellForRowAtIndexPath() likewise leaves such a cell
  // without a new record.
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
// A reply has no page of its own: it opens its topic, as a tap on the topic does.
void GroupActivityViewController::openReplyInGroupActivityTableViewCell(const Info& info) {
  openTopic(info->groupId, info->topicId);
}
