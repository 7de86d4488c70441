/*
 * Shows a group's managers and lets those who may edit remove them or pick new ones. The list
 * comes with the request or from loadManagers, and the table reads its rows from
 * managerListArray_. Both role changes go through sendRole, with busy_ allowing one at a time. A
 * removal takes the row out at once and puts it back if the server refuses, while a new manager is
 * added after the server has agreed. Everything that touches the screen runs on the main queue,
 * and replies reach it through weak pointers.
 */
#include "app/group/screens/members/SetManagerViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/members/GroupMemberTableCell.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"

// The screen edits its own copy of the list, so the one in the request stays as it was handed
// over.
SetManagerViewController::SetManagerViewController(SetManagerRequest request)
    : request_(std::move(request)), managerListArray_(request_.managerListArray) {}

std::weak_ptr<SetManagerViewController> SetManagerViewController::weakSelf() {
  // For blocks held by buttons and pending requests: they must not keep a closed screen alive.
  return std::static_pointer_cast<SetManagerViewController>(sharedController());
}

void SetManagerViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildView();
  // A list handed over with the request is shown right away and no request is sent.
  if (!managerListArray_.empty()) {
    table_->setHidden(false);
    edit_->setEnabled(true);
    table_->reloadData();
    return;
  }
  loadManagers();
}

void SetManagerViewController::buildView() {
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithWhite(0.937, 1));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  const bool later = Device::isIphone6OrLater();
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  bar_->setTitle(kTitle);
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(back_);
  edit_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button ends 10 points before the right edge: on a screen 320 points wide it starts at 265.
  edit_->setFrame(CGRectMake(area.size.width - 10 - 45, barHeight - 35, 45, 25));
  edit_->setTitle(std::string(kEditTitle), UIControlStateNormal);
  edit_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  edit_->titleLabel()->setFont(getDefaultFontWithSize(14));
  // Disabled until there are managers to edit. The next line hides it altogether from users who
  // may not edit.
  edit_->setEnabled(false);
  edit_->setHidden(!request_.canEdit);
  edit_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->setEditingMode(!screen->editing_);
  }, UIControlEventTouchUpInside);
  bar_->addSubview(edit_);
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  table_->setRefreshViewType(UIMyTableView::kNone);
  auto self = std::static_pointer_cast<SetManagerViewController>(sharedController());
  table_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(self));
  table_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(self));
  table_->tableView().setSeparatorColor(UIColor::colorWithWhite(0.851, 1));
  table_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());

  const CGFloat headerHeight = later ? 35 : 25;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, headerHeight));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, area.size.width - 20, headerHeight));
  label->setText(kTitle);
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithWhite(0.6, 1));
  header->addSubview(label);
  table_->tableView().setTableHeaderView(header);

  // The way to a new manager: the member list's pick, for those who may edit.
  const CGFloat bandHeight = later ? 140 : 130, rowHeight = later ? 60 : 50;
  // Without the right to edit the footer has no height, so no empty band follows the last row.
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, request_.canEdit ? bandHeight : 0));
  if (request_.canEdit) {
    auto addRow = std::make_shared<UIView>(CGRectMake(0, 20, area.size.width, rowHeight));
    addRow->setBackgroundColor(UIColor::whiteColor());
    // One device pixel, for example half a point at scale 2.
    addRow->layer().setBorderWidth(1 / UIScreen::mainScreen().scale());
    addRow->layer().setBorderColor(UIColor::colorWithWhite(0.851, 1));
    // Centres the 30-point icon in the row: 15 points from the top when the row is 60 high, 10
    // when it is 50.
    auto icon = std::make_shared<UIImageView>(CGRectMake(15, (rowHeight - 30) / 2, 30, 30));
    icon->setImage(UIImage::imageNamed("global_add_cross.png"));
    addRow->addSubview(icon);
    auto text = std::make_shared<UILabel>(CGRectMake(55, 0, area.size.width - 70, rowHeight));
    text->setText(kAddTitle);
    text->setFont(getDefaultFontWithSize(16));
    text->setTextColor(UIColor::colorWithWhite(0.2, 1));
    addRow->addSubview(text);
    // A button without a picture covers the whole row. It is added last so that it lies above the
    // icon and the text and takes the touch anywhere on them.
    add_ = UIButton::buttonWithType(UIButtonTypeCustom);
    add_->setFrame(addRow->bounds());
    add_->addTarget([weak](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->addManagerPressed();
    }, UIControlEventTouchUpInside);
    addRow->addSubview(add_);
    band->addSubview(addRow);
  } else {
    // This one is not put on screen, but setBusy uses add_ without a null check, so the button has
    // to exist.
    add_ = UIButton::buttonWithType(UIButtonTypeCustom);
  }
  table_->tableView().setTableFooterView(band);
  // The table stays hidden until a list has been handed over or loaded, so its header and footer
  // do not appear alone during loading.
  table_->setHidden(true);
  root.addSubview(table_);

  spinner_ = GroupScreenChrome::addSpinner(root, 37);
  hint_ = ScreenParts::addHintBox(root);
}

void SetManagerViewController::loadManagers() {
  spinner_->startAnimating();
  // Copied before the request starts, so the work block uses nothing of the screen on the other
  // queue.
  const std::string groupId = request_.groupID, uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [groupId, uid] { return GroupAPI::getGroupManagersWithGroupID(groupId, uid, 0, 1); },
      [weak = weakSelf()](GroupAPI::Result reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->spinner_->stopAnimating();
        if (!reply) return;
        // A refusal brings its own text. The table stays hidden and the edit button disabled.
        if (!reply->result()) {
          screen->showHint(DictionaryValues::text(reply->values, "errorMsg"));
          return;
        }
        // An empty answer leaves the present list alone.
        if (!reply->managerList.empty()) screen->managerListArray_ = reply->managerList;
        // The table is shown even with no managers, since its footer holds the row for adding the
        // first one.
        screen->table_->setHidden(false);
        screen->table_->reloadData();
        screen->edit_->setEnabled(!screen->managerListArray_.empty());
      });
}

void SetManagerViewController::setEditingMode(bool on) {
  // The flag, the button's title and the table have to change together: the button's next press
  // toggles from editing_.
  editing_ = on;
  edit_->setTitle(std::string(on ? kDoneTitle : kEditTitle), UIControlStateNormal);
  table_->setEditing(on, true);
}

void SetManagerViewController::showHint(const std::string& text) {
  if (text.empty()) return;
  // The box may lie below views added later, so it is raised before each hint.
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

// Blocks the ways off this screen while a role request runs. If the screen were gone when the
// reply came, the weak pointer would be empty and neither the notice nor the put-back would
// happen.
void SetManagerViewController::setBusy(bool on) {
  busy_ = on;
  back_->setEnabled(!on);
  add_->setEnabled(!on);
  // The swipe back is another way out, so it is blocked along with the back button. Either the
  // navigation controller or its recognizer may be missing.
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(!on);
}

// ---- rows ----

int64_t SetManagerViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(managerListArray_.size());
}

std::shared_ptr<UITableViewCell> SetManagerViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                const NSIndexPath& indexPath) {
  auto row = std::dynamic_pointer_cast<GroupMemberTableCell>(table.dequeueReusableCellWithIdentifier(kCellId));
  if (!row) {
    row = std::make_shared<GroupMemberTableCell>(UITableViewCellStyleDefault, kCellId);
    row->setBackgroundColor(UIColor::whiteColor());
    row->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  // Manager mode: the name alone, no owner, no actions of its own.
  row->mangerMode = true;
  // Set on each use, not just on creation, because a reused cell still has the path of its former
  // row.
  row->indexPath = indexPath;
  const auto index = static_cast<size_t>(indexPath.row);
  // A row beyond the list gets null instead of an element read out of range.
  row->setContent(index < managerListArray_.size() ? managerListArray_[index] : nullptr);
  return row;
}

CGFloat SetManagerViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return Device::isIphone6OrLater() ? 60 : 50;
}

bool SetManagerViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const auto index = static_cast<size_t>(indexPath.row);
  // The creator cannot be removed here. The bounds check comes before the element is read, and
  // other methods lean on it for a valid index.
  return request_.canEdit && index < managerListArray_.size() &&
         managerListArray_[index]->memberManageType != MemberInfo::kCreator;
}

UITableViewCellEditingStyle SetManagerViewController::editingStyleForRowAtIndexPath(UITableView& table,
                                                                                    const NSIndexPath& indexPath) {
  // Takes the same rule as canEditRowAtIndexPath, so the delete control appears on just the rows
  // that can be removed.
  return canEditRowAtIndexPath(table, indexPath) ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

std::string SetManagerViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return kRemoveTitle;
}

void SetManagerViewController::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                  const NSIndexPath& indexPath) {
  // The rule is asked again at the moment of removal, which also guarantees that the index used
  // below is within the list.
  if (style != UITableViewCellEditingStyleDelete || !canEditRowAtIndexPath(table, indexPath)) return;
  cancelGroupMember(managerListArray_[static_cast<size_t>(indexPath.row)]);
}

void SetManagerViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  const auto index = static_cast<size_t>(indexPath.row);
  if (index < managerListArray_.size()) GroupScreenChrome::openPersonPage(*this, *managerListArray_[index]);
}

// ---- role changes ----

void SetManagerViewController::cancelGroupMember(std::shared_ptr<MemberInfo> member) {  // a copy: the list entry goes below
  // One role request at a time: a second removal waits for the first's answer.
  if (!member || busy_) return;
  // Looked up by pointer rather than by row, so the index is right for the list as it is now; a
  // member no longer in it is ignored.
  const auto at = std::find(managerListArray_.begin(), managerListArray_.end(), member);
  if (at == managerListArray_.end()) return;
  const auto index = static_cast<size_t>(at - managerListArray_.begin());
  // 0 takes the manager role away, 1 in didGroupMemberListSelected gives it.
  member->newManageType = 0;
  // The entry must leave the list before its row is deleted, because the table compares its row
  // count with the data source: after one of three managers goes, numberOfRowsInSection has to
  // answer 2.
  managerListArray_.erase(at);
  table_->deleteRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(index), 0)},
                                 UITableViewRowAnimationFade);
  // With no rows left there is nothing to edit, and the button should not go on offering to
  // finish.
  if (managerListArray_.empty()) setEditingMode(false);
  // The old index goes along so that a refused removal can restore the row to its place.
  sendRole(member, index);
}

void SetManagerViewController::addManagerPressed() {
  if (busy_) return;
  // Editing ends before the member list is pushed, so the user comes back to the plain list.
  setEditingMode(false);
  GroupMemberListRequest request;
  request.groupID = request_.groupID;
  request.editManagerMode = true;
  // Makes this screen the receiver of the pick, which arrives in didGroupMemberListSelected.
  request.delegate = std::static_pointer_cast<GroupMemberListDelegate>(
      std::static_pointer_cast<SetManagerViewController>(sharedController()));
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void SetManagerViewController::didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) {
  if (!member || busy_) return;
  // The list is not touched yet: the member joins it when the server agrees. SIZE_MAX tells
  // sendRole that no row was taken out and none has to come back.
  member->newManageType = 1;
  sendRole(member, SIZE_MAX);
}

void SetManagerViewController::sendRole(const std::shared_ptr<MemberInfo>& member, size_t putBackAt) {
  // Set before the request starts, so that a second tap finds busy_ already true.
  setBusy(true);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = request_.groupID, changed = member->createrId;
  // The member object is shared with the main thread, so its values are read here and the work
  // block gets copies.
  const int64_t type = member->newManageType;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, groupId, changed, type] { return GroupAPI::goSetGroupManagerWithUUID(uid, groupId, changed, type); },
      [weak = weakSelf(), member, putBackAt](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->spinner_->stopAnimating();
        // The controls are freed before the outcome is looked at, so a refusal or a missing reply
        // cannot leave the screen locked.
        screen->setBusy(false);
        // Success is a reply whose result is 1; a missing reply or another value goes down the
        // failure path.
        const bool ok = reply && DictionaryValues::integer(*reply, "result") == 1;
        if (ok) {
          // A new manager goes to the top of the list. A removed one is already out, so nothing is
          // changed for it.
          if (member->newManageType == 1) screen->managerListArray_.insert(screen->managerListArray_.begin(), member);
          // The notice carries a bare pointer; the block's own shared pointer keeps the member
          // alive while the observers run.
          NSNotificationCenter::defaultCenter().postNotificationName(kManagerChangedNotice, member.get());
          screen->table_->setHidden(false);
          screen->table_->reloadData();
          // The last removal may have emptied the list, and a first addition may have ended that.
          screen->edit_->setEnabled(!screen->managerListArray_.empty());
          screen->showHint(DictionaryValues::text(*reply, "msg"));
          return;
        }
        // Refused or unanswered: a row taken out comes back where it was.
        if (putBackAt != SIZE_MAX) {
          auto& list = screen->managerListArray_;
          // The list may have changed since the removal, so the place is held to its present size:
          // index 3 in a list that now has 2 entries becomes 2, the end.
          list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(putBackAt, list.size())), member);
          screen->table_->reloadData();
          // The list holds at least the restored member again, so there is something to edit.
          screen->edit_->setEnabled(true);
        }
        // The server's own text is used for a refusal and the fixed text when no reply came;
        // showHint ignores an empty one.
        screen->showHint(reply ? DictionaryValues::text(*reply, "errorMsg") : std::string(kNoReplyText));
      });
}
