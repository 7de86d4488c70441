#include "app/notes/screens/list/FriendGroupListViewController.h"

#include <algorithm>
#include <tuple>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/notes/data/FriendGroupManager.h"
#include "app/notes/data/NoteApi.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/list/CreateFriendGroupViewController.h"
#include "app/notes/screens/list/FriendGroupListCell.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/FriendGroupModel.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwipeGestureRecognizer.h"

namespace {

// Notes, as a finger comes down on the list, whether a row's menu is open: a right
// swipe then only closes that menu, else it leaves the list.
class BackSwipeWatch : public UIGestureRecognizerDelegate {
 public:
  explicit BackSwipeWatch(std::function<bool()> menuOpen) : menuOpen_(std::move(menuOpen)) {}
  bool shouldReceiveTouch(UIGestureRecognizer&, UITouch&) override {
    openAtTouch = menuOpen_();
    return true;
  }
  bool openAtTouch = false;

 private:
  std::function<bool()> menuOpen_;
};

}  // namespace

namespace friend_group_list_detail {

// The group of a list answer item as the contacts client hands it on.
std::shared_ptr<FriendGroupModel> friendGroupListItem(const Json& item) {
  auto group = std::make_shared<FriendGroupModel>();
  if (const Json* id = DictionaryValues::member(item, "ID")) group->ID = JsonValues::text(*id).value_or("");
  if (const Json* name = DictionaryValues::member(item, "name")) group->name = JsonValues::text(*name).value_or("");
  if (const Json* count = DictionaryValues::member(item, "memberCount")) group->memberCount = JsonValues::integer(*count);
  if (const Json* time = DictionaryValues::member(item, "insertTime")) group->insertTime = JsonValues::real(*time);
  return group;
}

// The notes screens' bar: no colour of its own, the back picture without insets.
ListLook friendGroupListLook() {
  ListLook look(FriendGroupListViewController::kTitle);
  look.barColor = UIColor::clearColor();
  look.backInsets = UIEdgeInsetsZero;
  return look;
}

}  // namespace friend_group_list_detail

void FriendGroupListViewController::install() {
  ScreenMakers::registerRequest<FriendGroupListRequest>(
      [](const FriendGroupListRequest&) -> std::shared_ptr<UIViewController> { return create(); });
  ScreenMakers::registerRequest<CreateFriendGroupRequest>([](const CreateFriendGroupRequest&) -> std::shared_ptr<UIViewController> {
    return std::make_shared<CreateFriendGroupViewController>();
  });
}

void FriendGroupListViewController::shareFriendGroupNotebook(const std::string& gid,
                                                             const std::vector<std::string>& memberUids) {
  NoteFileInfo probe;
  probe.gid = gid;
  NoteSqlite store;
  if (gid.empty() || !store.selectNoteFileInfo(probe) || store.noteFileArray().empty()) return;
  const auto notebook = store.noteFileArray().front();
  std::string touids;
  for (const auto& uid : memberUids) touids += uid + ",";
  NoteApi::shareBookToMember(BaseUserConfigInfo::getUserUID(), notebook->fileCid, touids);
}

FriendGroupListViewController::FriendGroupListViewController()
    : ListScreen(friend_group_list_detail::friendGroupListLook()) {}
FriendGroupListViewController::~FriendGroupListViewController() = default;

void FriendGroupListViewController::listDidLoad(UIView& root) {
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  add_ = NoteScreenChrome::imageButton(kAddImage, root.bounds().size.width,
                                       guarded([](FriendGroupListViewController& screen) { screen.addButtonAction(); }));
  titleBar().addSubview(add_);

  tableView().setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  UITableView& table = tableView().tableView();
  table.setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  table.setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // A right swipe on the list: the table closes an open row's menu (the rows' swipes are
  // the table's); with none open the swipe goes back.
  std::weak_ptr<FriendGroupListViewController> weak = self();
  auto watch = std::make_shared<BackSwipeWatch>([weak] {
    auto screen = weak.lock();
    return screen && screen->activeCell_.lock() != nullptr;
  });
  auto back = std::make_shared<UISwipeGestureRecognizer>([weak, watch](UIGestureRecognizer& swipe) {
    auto screen = weak.lock();
    if (!screen || swipe.state() != UIGestureRecognizerStateEnded) return;
    if (watch->openAtTouch) screen->closeActiveCell();
    else screen->goBack();
  });
  back->setDirection(UISwipeGestureRecognizerDirectionRight);
  back->setDelegate(watch);
  table.addGestureRecognizer(back);

  hints_ = std::make_unique<PersonListViews>(root, ListScreen::kBarHeight);
  hints_->createMessageView();
  hints_->createPromptView(kEmptyPrompt);
}

void FriendGroupListViewController::viewWillAppear(bool animated) {
  ListScreen::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
  getFriendGroupList(true);
}

void FriendGroupListViewController::viewWillDisappear(bool animated) {
  ListScreen::viewWillDisappear(animated);
  closeActiveCell();
}

void FriendGroupListViewController::addButtonAction() {
  closeActiveCell();
  auto create = ScreenMakers::make(CreateFriendGroupRequest{});
  create->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(create, true);
}

// --- loading ---

void FriendGroupListViewController::getFriendGroupList(bool refresh) {
  if (refresh)
    reload();
  else
    loadMore();
}

std::function<FriendGroupListViewController::Reply()> FriendGroupListViewController::pageRequest(int64_t page) {
  using namespace friend_group_list_detail;
  if (!myDataSource().empty()) UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(true);
  if (hints_) hints_->hidePromptView();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // One page of 9999 normally holds every group, newest first.
  return [uid, page]() -> Reply {
    const auto answer = ContactsAPI::getFriendGroupListWithUid(uid, std::to_string(page), kPageSize);
    if (!answer || !answer->is_object()) return {};
    std::string message;
    if (const Json* msg = DictionaryValues::member(*answer, "msg")) message = JsonValues::text(*msg).value_or("");
    const Json* list = DictionaryValues::member(*answer, "data");
    if (!list || !list->is_array()) return {std::nullopt, message};
    Page groups;
    if (const Json* total = DictionaryValues::member(*answer, "totalPage")) groups.totalPages = JsonValues::integer(*total);
    for (const Json& item : *list)
      if (item.is_object()) groups.items.push_back(friendGroupListItem(item));
    std::stable_sort(groups.items.begin(), groups.items.end(),
                     [](const auto& a, const auto& b) { return a->insertTime > b->insertTime; });
    return {std::move(groups)};
  };
}

void FriendGroupListViewController::pageWillFinish(int64_t page, Reply& reply) {
  UIApplication::sharedApplication().setNetworkActivityIndicatorVisible(false);
  if (!reply.page) return;
  auto& groups = reply.page->items;
  if (page == 1) {
    FriendGroupManager::sharedManage().restoreFriendGroups(groups);
    activeCell_.reset();
  }
  // A group whose deletion is still out stays off the list.
  std::erase_if(groups, [this](const auto& group) { return isDeleting(group->ID); });
}

void FriendGroupListViewController::pageDidFinish(Outcome outcome) {
  if (outcome == Outcome::Failed && !model().failureHint().empty())
    hints_->showAndDismissMessage(model().failureHint(), kHintSeconds);
  updatePrompt();
}

void FriendGroupListViewController::updatePrompt() {
  if (!hints_) return;
  if (myDataSource().empty()) hints_->showPromptView();
  else hints_->hidePromptView();
}

// --- rows ---

std::shared_ptr<UITableViewCell> FriendGroupListViewController::cellForItem(
    UITableView& table, const std::shared_ptr<FriendGroupModel>& group) {
  auto cell = std::dynamic_pointer_cast<FriendGroupListCell>(table.dequeueReusableCellWithIdentifier(kCellId));
  if (!cell) cell = std::make_shared<FriendGroupListCell>(kCellId);
  cell->configureCell(group);
  std::weak_ptr<FriendGroupListViewController> weak = self();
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
  if (!open) {
    goBack();
    return;
  }
  activeCell_.reset();
  // Another row's menu closes too, so that no row is left open unknown to the list.
  if (open.get() != &cell) open->closeOperateMenu();
}

void FriendGroupListViewController::closeActiveCell() {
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
  if (row >= myDataSource().size() || myDataSource()[row]->ID.empty()) return;
  FriendsRequest members;
  members.nextActionType = kPickerGroupMode;
  members.friendGroupId = myDataSource()[row]->ID;
  members.isSelectMode = true;
  auto picker = ScreenMakers::make(members);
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
  deleteAlert_ = UIAlertView::create("", kDeleteQuestion, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                                     std::string(kCancelTitle), {kConfirmTitle});
  deleteAlert_->show();
}

void FriendGroupListViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != deleteAlert_.get()) return;
  deleteAlert_.reset();
  auto group = std::exchange(activeModel_, nullptr);
  if (buttonIndex == 1 && group) deleteFriendGroup(group);
}

void FriendGroupListViewController::deleteFriendGroup(const std::shared_ptr<FriendGroupModel>& group) {
  if (!group || group->ID.empty() || isDeleting(group->ID)) return;
  auto& groups = editableModel().items();
  const auto found = std::find(groups.begin(), groups.end(), group);
  if (found == groups.end()) return;
  const auto row = static_cast<size_t>(found - groups.begin());
  deleting_.insert(group->ID);
  groups.erase(found);
  activeCell_.reset();
  FriendGroupManager::sharedManage().deleteFriendGroup(group);
  tableView().reloadData();
  updatePrompt();

  struct DeleteAnswer {
    bool taken = false;
    std::string text;
  };
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string gid = group->ID;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid, gid] {
        const auto answer = ContactsAPI::deleteFriendGroupWithUid(uid, gid);
        DeleteAnswer outcome;
        outcome.taken = answer && answer->is_object() && JsonValues::integer(answer->value("result", Json())) == 1;
        // Only a group the service deleted gives its notebook back to the user alone.
        if (outcome.taken) FriendGroupManager::updateNoteFileInfoWithGid(gid);
        if (!outcome.taken && answer && answer->is_object()) {
          outcome.text = JsonValues::text(answer->value("errorMsg", Json())).value_or("");
          if (outcome.text.empty()) outcome.text = JsonValues::text(answer->value("msg", Json())).value_or("");
        }
        if (!outcome.taken && outcome.text.empty()) outcome.text = kNoAnswerText;
        return outcome;
      },
      guarded([gid, group, row](FriendGroupListViewController& screen, const DeleteAnswer& outcome) {
        screen.deleting_.erase(gid);
        if (!outcome.taken) screen.restoreDeletedGroup(group, row, outcome.text);
      }));
}

void FriendGroupListViewController::restoreDeletedGroup(const std::shared_ptr<FriendGroupModel>& group, size_t row,
                                                        const std::string& text) {
  auto& groups = editableModel().items();
  const bool listed =
      std::any_of(groups.begin(), groups.end(), [&](const auto& shown) { return shown->ID == group->ID; });
  if (!listed) {
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(std::min(row, groups.size())), group);
    FriendGroupManager::sharedManage().restoreFriendGroups(groups);
    tableView().reloadData();
  }
  updatePrompt();
  hints_->showAndDismissMessage(text, kHintSeconds);
}
