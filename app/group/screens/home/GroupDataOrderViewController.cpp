/*
 * Lets the user drag folders and groups into a new order and sends that order to the service. Each
 * drag edits the shared list in place and marks the screen as changed; the done button then either
 * closes the screen or starts a save. The save works on copies away from the main queue, and its
 * reply leads to one of two ends: the delegate is told and the screen closes, or an alert offers
 * another try. Until that alert is answered the table stays locked. Giving up writes back the
 * snapshot taken when the list was handed in, so the list has to be set before any row is moved.
 */
#include "app/group/screens/home/GroupDataOrderViewController.h"

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/screens/home/GroupCell.h"
#include "app/group/screens/home/GroupFolderCell.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupFolderInfo.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/widgets/MessageView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"

namespace {

// Folder and group rows have separate reuse identifiers, so a dequeued cell has the class its row
// needs. Should the cast fail all the same, a new cell is made.
constexpr const char* kOrderFolderCellId = "FolderCell";
constexpr const char* kOrderGroupCellId = "joinedGroupCell";

// One entry {"id", "isFolder", "sort"} per item, in list order.
Json groupOrderEntries(const GroupDataOrderViewController::List& list) {
  // Folders and groups share one numbering, and the flags and positions go out as strings. Folder
  // "F" followed by group "G" gives {"F", "1", "0"} and {"G", "0", "1"} for id, isFolder and sort.
  Json entries = Json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&list[i])) {
      entries.push_back({{"id", (*folder)->groupFolderId}, {"isFolder", "1"}, {"sort", std::to_string(i)}});
    } else {
      entries.push_back({{"id", std::get<std::shared_ptr<GroupInfo>>(list[i])->groupId},
                         {"isFolder", "0"},
                         {"sort", std::to_string(i)}});
    }
  }
  return entries;
}

}  // namespace

// Starting with an empty list, and turning a null one into an empty one in the setter, keeps list_
// non-null, so the table methods use it unchecked.
GroupDataOrderViewController::GroupDataOrderViewController() : list_(std::make_shared<List>()) {}

GroupDataOrderViewController::~GroupDataOrderViewController() = default;

void GroupDataOrderViewController::setListCurDataArray(std::shared_ptr<List> list) {
  list_ = list ? std::move(list) : std::make_shared<List>();
  // The snapshot copies the pointers, not the records: restoring it brings back the order but
  // would not undo edits inside a group or folder.
  openingOrder_ = *list_;
  if (table_) table_->reloadData();
}

void GroupDataOrderViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  // The screen owns the button and the button owns this callback. A strong pointer here would
  // close that circle and keep the screen alive.
  const auto weak = std::weak_ptr<GroupDataOrderViewController>(
      std::static_pointer_cast<GroupDataOrderViewController>(sharedController()));

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, GroupScreenChrome::kBarHeight));
  toolbar_->setTitle(kTitle);
  doneButton_ = GroupScreenChrome::doneButton(area.size.width, [weak] {
    if (auto screen = weak.lock()) screen->finish();
  });
  toolbar_->addSubview(doneButton_);
  root.addSubview(toolbar_);

  table_ = GroupScreenChrome::groupTable(
      *this, CGRectMake(0, GroupScreenChrome::kBarHeight, area.size.width, area.size.height - GroupScreenChrome::kBarHeight),
      UIEdgeInsetsZero);
  table_->setBackgroundColor(UIColor::clearColor());
  // Editing mode is what makes the rows draggable. The delegate answers in the header switch off
  // the delete control and the indent that would otherwise come with it.
  table_->setEditing(true, false);
  root.addSubview(table_);

  // Covers the full area and is added last, so once it shows a message it lies above the toolbar
  // and the table.
  hint_ = MessageView::create(area);
  hint_->setAlpha(0);
  root.addSubview(hint_);
}

// "完成" is the only way out: the back swipe is off while the screen shows.
void GroupDataOrderViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  UINavigationController* nav = navigationController();
  if (!nav) return;
  nav->setNavigationBarHidden(true);
  if (nav->interactivePopGestureRecognizer()) nav->interactivePopGestureRecognizer()->setEnabled(false);
}

// The gesture belongs to the navigation controller, which other screens share. Without switching
// it on again here, swiping back would stay dead after this screen is gone.
void GroupDataOrderViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(true);
}

int64_t GroupDataOrderViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(list_->size());
}

std::optional<CGFloat> GroupDataOrderViewController::heightForRowAtIndexPath(UITableView&,
                                                                              const NSIndexPath& indexPath) {
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < list_->size() && std::holds_alternative<std::shared_ptr<GroupFolderInfo>>((*list_)[row]))
    return kFolderRowHeight;
  return kGroupRowHeight;
}

std::shared_ptr<UITableViewCell> GroupDataOrderViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  // As an unsigned number a negative row becomes huge, so the single comparison with the list size
  // catches both kinds of bad row.
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= list_->size()) return std::make_shared<UITableViewCell>();
  if (const auto* folder = std::get_if<std::shared_ptr<GroupFolderInfo>>(&(*list_)[row])) {
    auto cell = std::dynamic_pointer_cast<GroupFolderCell>(table.dequeueReusableCellWithIdentifier(kOrderFolderCellId));
    if (!cell) cell = std::make_shared<GroupFolderCell>(0, kOrderFolderCellId);
    cell->canLongPressGesture = true;
    cell->bindDataToCellWithInfo(*folder, 0);
    // Comes after the binding, so the dot ends up hidden whatever the binding did to it.
    cell->unreadDot().setHidden(true);
    return cell;
  }
  const auto& group = std::get<std::shared_ptr<GroupInfo>>((*list_)[row]);
  auto cell = std::dynamic_pointer_cast<GroupCell>(table.dequeueReusableCellWithIdentifier(kOrderGroupCellId));
  if (!cell) cell = std::make_shared<GroupCell>(UITableViewCellStyleDefault, kOrderGroupCellId, true);
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // A row may be reused, so its actions are switched off each time. This must come before
  // setGroupInfo, whose layout pass would show the buttons of any flag still set.
  cell->topActionEnabled = false;
  cell->cancelTopActionEnabled = false;
  cell->exitActionEnabled = false;
  cell->dismissActionEnabled = false;
  cell->moveActionEnabled = false;
  cell->clearOperateActionBtnState();
  cell->closeRightViews();
  cell->setIndexPath(indexPath);
  cell->setGroupInfo(group, table.bounds().size.width, group->resState);
  return cell;
}

// The target is a position in the list after the row has been taken out. Moving row 0 to 2 in A,
// B, C, D leaves B, C, D and then gives B, C, A, D. A target past the end is cut back to the end
// and a negative one to 0, while a source outside the list or a move onto itself changes nothing.
// Dragging a row back later does not clear changed_.
void GroupDataOrderViewController::moveRowAtIndexPath(UITableView&, const NSIndexPath& from, const NSIndexPath& to) {
  const auto source = static_cast<size_t>(from.row);
  if (from.row == to.row || source >= list_->size()) return;
  GroupOrFolder item = (*list_)[source];
  list_->erase(list_->begin() + static_cast<std::ptrdiff_t>(source));
  const auto target = std::min(static_cast<size_t>(std::max<int64_t>(0, to.row)), list_->size());
  list_->insert(list_->begin() + static_cast<std::ptrdiff_t>(target), std::move(item));
  changed_ = true;
}

void GroupDataOrderViewController::finish() {
  // An untouched order costs no request. While a save is running further taps are ignored, so the
  // same order is not sent twice.
  if (!changed_) {
    GroupScreenChrome::close(*this);
    return;
  }
  if (saving_) return;
  save();
}

// Reached from the done button and again from the alert's retry, so it sets up the whole waiting
// state itself each time.
void GroupDataOrderViewController::save() {
  saving_ = true;
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  hint_->showMessageAtBottom(kSavingText);
  // Nothing moves while the order is out: the hint's screen takes the touches.
  table_->setUserInteractionEnabled(false);
  // User and entries are gathered before the work leaves this queue, and the request captures
  // copies. The background code therefore touches neither the list nor the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const Json entries = groupOrderEntries(*list_);
  const auto weak = std::weak_ptr<GroupDataOrderViewController>(
      std::static_pointer_cast<GroupDataOrderViewController>(sharedController()));
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, entries] { return GroupAPI::sortAllGroupDataInfo(uid, entries); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        // If the screen has gone by the time the reply arrives, the result is dropped and neither
        // the delegate nor an alert is involved.
        if (!screen) return;
        const bool succeeded = GroupLeaving::succeeded(reply);
        // The text sits under "msg" on success and "errMsg" on failure. No reply, or no such
        // member, ends as empty text, for which saved() shows its network message.
        const Json* text = reply ? DictionaryValues::member(*reply, succeeded ? "msg" : "errMsg") : nullptr;
        screen->saved(succeeded, text ? JsonValues::text(*text).value_or("") : "");
      });
}

// On success the delegate hears of the new order before the screen closes. On failure the hint
// stays up and the table stays locked, because the alert's answer decides whether the same order
// is sent again or thrown away.
void GroupDataOrderViewController::saved(bool succeeded, const std::string& text) {
  auto& app = UIApplication::sharedApplication();
  if (app.isNetworkActivityIndicatorVisible()) app.setNetworkActivityIndicatorVisible(false);
  saving_ = false;
  if (succeeded) {
    hint_->dismissMessageViewWithoutAnimation();
    if (auto delegate = delegate_.lock()) delegate->didtriggerOderChangedEvent();
    GroupScreenChrome::close(*this);
    return;
  }
  auto alert = UIAlertView::create("提示", text.empty() ? kNetworkErrorText : text,
                                   std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                   std::string("取消"), {kRetryTitle});
  alert->show();
}

// Any button other than retry counts as giving up. The old order is then assigned through the
// shared pointer, so the opener's vector itself changes back and not just this screen's view of
// it.
void GroupDataOrderViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (buttonIndex == alert.firstOtherButtonIndex()) {
    save();
    return;
  }
  // The service kept the old order: so does the opener's list.
  *list_ = openingOrder_;
  table_->setUserInteractionEnabled(true);
  hint_->dismissMessageViewWithoutAnimation();
  GroupScreenChrome::close(*this);
}
