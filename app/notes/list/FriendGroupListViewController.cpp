/*
 * Lists the user's friend groups page by page and lets a row be opened, edited or deleted. Loading
 * and deleting ask ContactsAPI on a background queue and return to the main queue, where
 * myDataSource_, the paging counters and the table are changed. Rows call back through weak
 * references, and activeCell_ records the row whose menu is open. A deletion takes the row away
 * before the service answers; deleting_ keeps reloads from bringing it back meanwhile, and a
 * refusal puts it back.
 */
#include "app/notes/list/FriendGroupListViewController.h"

#include <algorithm>
#include <tuple>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/PersonListViews.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/notes/FriendGroupManager.h"
#include "app/notes/NoteApi.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/list/CreateFriendGroupViewController.h"
#include "app/notes/list/FriendGroupListCell.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/records/FriendGroupModel.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"

namespace friend_group_list_detail {

// The group of a list answer item as the contacts client hands it on.
std::shared_ptr<FriendGroupModel> friendGroupListItem(const Json& item) {
  // A key that is absent leaves the model's own default. An ID or name that gives no text becomes
  // an empty string, and a row with an empty ID can be shown but neither opened nor given a menu.
  auto group = std::make_shared<FriendGroupModel>();
  if (const Json* id = DictionaryValues::member(item, "ID")) group->ID = JsonValues::text(*id).value_or("");
  if (const Json* name = DictionaryValues::member(item, "name")) group->name = JsonValues::text(*name).value_or("");
  if (const Json* count = DictionaryValues::member(item, "memberCount")) group->memberCount = JsonValues::integer(*count);
  if (const Json* time = DictionaryValues::member(item, "insertTime")) group->insertTime = JsonValues::real(*time);
  return group;
}

}  // namespace friend_group_list_detail

void FriendGroupListViewController::install() {
  ScreenMakers::registerMaker(kScreen, [](const Json&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<FriendGroupListViewController>();
  });
  ScreenMakers::registerMaker(CreateFriendGroupViewController::kScreen,
                              [](const Json&) -> std::shared_ptr<UIViewController> {
                                return std::make_shared<CreateFriendGroupViewController>();
                              });
}

void FriendGroupListViewController::shareFriendGroupNotebook(const std::string& gid,
                                                             const std::vector<std::string>& memberUids) {
  // The notebook is looked up by its gid, and the first match is shared. An empty gid, a failed
  // query or no match ends the call without a message.
  NoteFileInfo probe;
  probe.gid = gid;
  NoteSqlite store;
  if (gid.empty() || !store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return;
  const auto notebook = store.noteFileArray().front();
  std::string touids;
  // Each uid is followed by a comma, so u1 and u2 give "u1,u2,".
  for (const auto& uid : memberUids) touids += uid + ",";
  NoteApi::shareBookToMember(BaseUserConfigInfo::getUserUID(), notebook->fileCid, touids);
}

FriendGroupListViewController::FriendGroupListViewController() = default;
FriendGroupListViewController::~FriendGroupListViewController() = default;

std::shared_ptr<FriendGroupListViewController> FriendGroupListViewController::self() {
  return std::static_pointer_cast<FriendGroupListViewController>(sharedController());
}

void FriendGroupListViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  // The button blocks live in views this screen owns, so a strong pointer here would make a cycle
  // and keep the screen alive after it is popped.
  std::weak_ptr<FriendGroupListViewController> weak = self();
  bar_ = NoteScreenChrome::titleBar(area.size.width, kTitle);
  bar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->goBack();
  }));
  add_ = NoteScreenChrome::imageButton(kAddImage, area.size.width, [weak] {
    if (auto screen = weak.lock()) screen->addButtonAction();
  });
  bar_->addSubview(add_);
  root.addSubview(bar_);

  const CGFloat top = NoteScreenChrome::kBarHeight;
  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kBoth);
  table_->setShowRefreshTimeLable(true);
  UITableView& table = table_->tableView();
  table.setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  root.addSubview(table_);

  hints_ = std::make_unique<PersonListViews>(root, top);
  hints_->createMessageView();
  hints_->createPromptView(kEmptyPrompt);
}

void FriendGroupListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
  // Asks again from page 1 on each appearance, unless a load is already running, so a group made
  // or changed on a pushed screen shows up on return.
  getFriendGroupList(true);
}

void FriendGroupListViewController::viewWillDisappear(bool animated) {
  QMViewController::viewWillDisappear(animated);
  closeActiveCell();
}

void FriendGroupListViewController::goBack() { NoteScreenChrome::pop(*this); }

void FriendGroupListViewController::addButtonAction() {
  closeActiveCell();
  auto create = ScreenMakers::make(CreateFriendGroupViewController::kScreen);
  create->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(create, true);
}

// --- loading ---

void FriendGroupListViewController::getFriendGroupList(bool refresh) {
  using namespace friend_group_list_detail;
  // One request at a time. The check comes before currPage_ is reset, so a refresh during a load
  // is dropped and cannot change the page number the running answer will be judged by.
  if (isLoading_) return;
  if (refresh) currPage_ = 1;
  // Stops paging after the last page: with 3 pages, currPage_ is 4 after the third answer. A
  // refresh has just set it to 1 and passes as long as allPageCount_ is at least 1.
  if (currPage_ > allPageCount_) return;
  isLoading_ = true;
  if (!myDataSource_.empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  if (hints_) hints_->hidePromptView();
  std::weak_ptr<FriendGroupListViewController> weak = self();
  // Both values are read here and copied into the block, which runs on another queue and must not
  // touch the screen's members.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string page = std::to_string(currPage_);
  DispatchQueue::global(DispatchQueue::Priority::Default).async([weak, uid, page] {
    const auto answer = ContactsAPI::getFriendGroupListWithUid(uid, page, kPageSize);
    // Stays unset unless the answer holds a "data" array. An empty array sets it to an empty list,
    // which counts as a success with no groups and not as a failure.
    std::optional<std::vector<std::shared_ptr<FriendGroupModel>>> groups;
    std::string message;
    std::optional<int64_t> totalPage;
    if (answer && answer->is_object()) {
      if (const Json* msg = DictionaryValues::member(*answer, "msg")) message = JsonValues::text(*msg).value_or("");
      if (const Json* total = DictionaryValues::member(*answer, "totalPage")) totalPage = JsonValues::integer(*total);
      if (const Json* list = DictionaryValues::member(*answer, "data"); list && list->is_array()) {
        groups.emplace();
        for (const Json& item : *list)
          if (item.is_object()) groups->push_back(friendGroupListItem(item));
        // Newest first, but only within this page: later pages are appended as they come. Equal
        // times keep the order of the answer.
        std::stable_sort(groups->begin(), groups->end(),
                         [](const auto& a, const auto& b) { return a->insertTime > b->insertTime; });
      }
    }
    DispatchQueue::main().async([weak, groups, message, totalPage] {
      auto screen = weak.lock();
      if (!screen) return;
      // Cleared ahead of the failure branch, or one failed load would block the later ones.
      screen->isLoading_ = false;
      UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
      // Kept at 1 or more: a total of 0 for a user without groups would make the page check at the
      // start turn down each later refresh.
      if (totalPage) screen->allPageCount_ = std::max<int64_t>(1, *totalPage);
      // currPage_ is not advanced on failure, so the next attempt asks for the same page, and the
      // rows already shown stay.
      if (!groups) {
        screen->table_->loadDataFaild();
        if (!message.empty()) screen->hints_->showAndDismissMessage(message, kHintSeconds);
        screen->updatePrompt();
        return;
      }
      if (screen->currPage_ == 1) {
        FriendGroupManager::sharedManage().restoreFriendGroups(*groups);
        screen->myDataSource_.clear();
        screen->activeCell_.reset();
      }
      // A group whose deletion is still out stays off the list.
      for (const auto& group : *groups)
        if (!screen->isDeleting(group->ID)) screen->myDataSource_.push_back(group);
      ++screen->currPage_;
      screen->table_->loadDataSucceed();
      // Compared after the increment: with 2 pages, the first answer leaves currPage_ at 2 and
      // pull-up stays on; the second leaves it at 3 and turns pull-up off.
      if (screen->currPage_ <= screen->allPageCount_) screen->table_->enablePullUpRefresh();
      else screen->table_->cancelPullUpRefresh();
      screen->table_->reloadData();
      screen->updatePrompt();
    });
  });
}

void FriendGroupListViewController::updatePrompt() {
  if (!hints_) return;
  if (myDataSource_.empty()) hints_->showPromptView();
  else hints_->hidePromptView();
}

// --- rows ---

std::shared_ptr<UITableViewCell> FriendGroupListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<FriendGroupListCell>(table.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = std::make_shared<FriendGroupListCell>(kCellId);
  const auto row = static_cast<size_t>(indexPath.row);
  if (row < myDataSource_.size()) cell->configureCell(myDataSource_[row]);
  std::weak_ptr<FriendGroupListViewController> weak = self();
  // The cell stores these blocks itself, so a strong pointer to it inside them would keep the cell
  // alive for good.
  std::weak_ptr<FriendGroupListCell> weakCell = cell;
  cell->showOperateMenu = [weak, weakCell] {
    auto screen = weak.lock();
    auto row = weakCell.lock();
    return screen && row && screen->showOperateMenuFor(row);
  };
  cell->hideOperateMenu = [weak, weakCell] {
    auto screen = weak.lock();
    auto row = weakCell.lock();
    if (screen && row) screen->hideOperateMenuFor(*row);
  };
  cell->editBtnActionBlock = [weak](const std::shared_ptr<FriendGroupModel>& group) {
    if (auto screen = weak.lock()) screen->editFriendGroup(group);
  };
  cell->deleteBtnActionBlock = [weak](const std::shared_ptr<FriendGroupModel>& group) {
    if (auto screen = weak.lock()) screen->askToDelete(group);
  };
  return cell;
}

// Answers a row's request to open its menu. If a menu is already open, the swipe is spent on
// closing it and the answer is no, so a second swipe is needed. A row without a group, or with an
// empty ID, is refused. On a yes the caller slides itself open; here it is only recorded.
bool FriendGroupListViewController::showOperateMenuFor(const std::shared_ptr<FriendGroupListCell>& cell) {
  if (activeCell_.lock()) {
    closeActiveCell();
    return false;
  }
  if (!cell->model() || cell->model()->ID.empty()) return false;
  activeCell_ = cell;
  return true;
}

void FriendGroupListViewController::hideOperateMenuFor(const FriendGroupListCell& cell) {
  auto open = activeCell_.lock();
  // With no menu open, a right swipe means going back.
  if (!open) {
    goBack();
    return;
  }
  activeCell_.reset();
  // Another row's menu closes too, so that no row is left open unknown to the list.
  if (open.get() != &cell) open->closeOperateMenu();
}

void FriendGroupListViewController::closeActiveCell() {
  // The row is told while activeCell_ is still set. Closing runs back into hideOperateMenuFor,
  // which takes an empty activeCell_ for a swipe back and would leave the screen.
  if (auto open = activeCell_.lock()) open->closeOperateMenu();
  activeCell_.reset();
}

void FriendGroupListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, false);
  if (activeCell_.lock()) {
    closeActiveCell();
    return;
  }
  const auto row = static_cast<size_t>(indexPath.row);
  if (row >= myDataSource_.size() || myDataSource_[row]->ID.empty()) return;
  auto picker = ScreenMakers::make(kMemberPicker, Json{{"nextActionType", kPickerGroupMode},
                                                       {"friendGroupId", myDataSource_[row]->ID},
                                                       {"isSelectMode", true}});
  picker->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(picker, true);
}

void FriendGroupListViewController::editFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  closeActiveCell();
  if (!group) return;
  activeModel_ = group;
  auto edit = std::make_shared<CreateFriendGroupViewController>();
  edit->setModel(group);
  edit->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(edit, true);
}

// --- deleting ---

void FriendGroupListViewController::askToDelete(const std::shared_ptr<FriendGroupModel>& group) {
  closeActiveCell();
  if (!group || group->ID.empty() || isDeleting(group->ID)) return;
  activeModel_ = group;
  // Kept so that clickedButtonAtIndex can tell this alert from another one; the group waits in
  // activeModel_ until the answer.
  deleteAlert_ = UIAlertView::create("", kDeleteQuestion, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->show();
}

void FriendGroupListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  deleteAlert_.reset();
  // Taken out whichever button was pressed, so a cancelled question leaves no group behind. Index
  // 1 is the confirm title, after cancel at 0.
  auto group = std::exchange(activeModel_, nullptr);
  if (buttonIndex == 1 && group) deleteFriendGroup(group);
}

void FriendGroupListViewController::deleteFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  if (!group || group->ID.empty() || isDeleting(group->ID)) return;
  // Compares pointers, not IDs: the group must be the very object now in the list, otherwise
  // nothing is deleted.
  const auto found = std::find(myDataSource_.begin(), myDataSource_.end(), group);
  if (found == myDataSource_.end()) return;
  const auto row = static_cast<size_t>(found - myDataSource_.begin());
  // Entered before the row goes: from here until the answer, a reload skips this ID and a second
  // delete of it is refused.
  deleting_.insert(group->ID);
  myDataSource_.erase(found);
  // The row is gone, and reloadData below sets up the remaining ones closed, so no menu has to be
  // slid shut.
  activeCell_.reset();
  FriendGroupManager::sharedManage().deleteFriendGroup(group);
  table_->reloadData();
  updatePrompt();

  std::weak_ptr<FriendGroupListViewController> weak = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string gid = group->ID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, gid, group] {
        const auto answer = ContactsAPI::deleteFriendGroupWithUid(uid, gid);
        // Success needs an object whose result is 1; no answer, another shape or another number
        // counts as a refusal.
        const bool taken = answer && answer->is_object() && JsonValues::integer(answer->value("result", Json())) == 1;
        // Only a group the service deleted gives its notebook back to the user alone.
        if (taken) FriendGroupManager::updateNoteFileInfoWithGid(gid);
        std::string text;
        // The text to show is errorMsg, else msg, else kNoAnswerText, which also covers a call
        // that brought no answer.
        if (!taken && answer && answer->is_object()) {
          text = JsonValues::text(answer->value("errorMsg", Json())).value_or("");
          if (text.empty()) text = JsonValues::text(answer->value("msg", Json())).value_or("");
        }
        if (!taken && text.empty()) text = kNoAnswerText;
        return std::make_tuple(taken, text);
      },
      [weak, gid, group, row](auto values) {
        auto& [taken, text] = values;
        auto screen = weak.lock();
        if (!screen) return;
        // Lifted whatever the outcome, and before the row is restored, so that the ID can be
        // loaded and deleted again.
        screen->deleting_.erase(gid);
        if (!taken) screen->restoreDeletedGroup(group, row, text);
      });
}

void FriendGroupListViewController::restoreDeletedGroup(const std::shared_ptr<FriendGroupModel>& group, size_t row,
                                                        const std::string& text) {
  const bool listed = std::any_of(myDataSource_.begin(), myDataSource_.end(),
                                  [&](const auto& shown) { return shown->ID == group->ID; });
  if (!listed) {
    // The old position is capped by the present length, as the list may have shrunk: row 5 with 3
    // rows left inserts at 3, the end.
    myDataSource_.insert(myDataSource_.begin() + static_cast<std::ptrdiff_t>(std::min(row, myDataSource_.size())),
                         group);
    FriendGroupManager::sharedManage().restoreFriendGroups(myDataSource_);
    table_->reloadData();
  }
  updatePrompt();
  hints_->showAndDismissMessage(text, kHintSeconds);
}
