/*
 * Drives the settings page of one chat, in a group or a single shape fixed by isGroup_ at
 * construction. viewDidLoad builds the parts in dependency order (group, codes, settings rows,
 * member search, table) and ends by asking the chat kit for the group. Answers, switches and
 * dialogs change shared state such as chatGroup_, membersData_, isGroupChatManage_ and expanded_,
 * and the table callbacks derive rows, heights and titles from it when shownRows_ is shown again.
 * Adding members goes through the shared ChatMemberManager, which is filled before the picker is
 * pushed and emptied when it reports back.
 */
#include "app/messages/screens/settings/GroupChatDetailViewController.h"

#include <algorithm>

#include "app/chat/data/records/ChatMemberCategoryRequest.h"
#include "app/chat/data/ChatTool.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/GroupChatMemberActions.h"
#include "app/messages/screens/settings/RenameChatGroupViewController.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableViewCell.h"

namespace group_chat_detail_detail {

// These two names are compared with ScreenMakers::nameOf in popToMessageCentre. If either screen
// is renamed, the name must change here too, or leaving a group falls through to the root screen.
constexpr const char* kDetailMessageCentre = "SimpleSessionViewController";
constexpr const char* kDetailGroupPage = "EnterSectionViewController";

EMChatManager& detailKit() { return EaseMob::sharedInstance().chatManager(); }

// The fallback is the text shown when the bundle has no string for the key.
std::string detailText(const char* key, const char* fallback) {
  return NSBundle::mainBundle().localizedStringForKey(key, fallback);
}

// Wraps a bare chat name as a contact for the member picker. The same name fills both uid and
// im_username, and both selection flags are set because these people already belong to the chat.
std::shared_ptr<PersonInfo> detailFixedPerson(const std::string& chatName) {
  auto person = std::make_shared<PersonInfo>();
  person->uid = chatName;
  person->im_username = chatName;
  person->hasSelected = true;
  person->alwaysSelected = true;
  return person;
}

}  // namespace group_chat_detail_detail

// Passkey is private, so code outside the class has to come through here. That guarantees a
// shared_ptr owner, which the delegate casts and weakSelf depend on.
std::shared_ptr<GroupChatDetailViewController> GroupChatDetailViewController::create(
    const GroupChatDetailRequest& request) {
  return std::make_shared<GroupChatDetailViewController>(Passkey{}, request);
}

// Takes over the request's values and touches no view. The group, the codes and the rows exist
// only after viewDidLoad.
GroupChatDetailViewController::GroupChatDetailViewController(Passkey, GroupChatDetailRequest request)
    : chatter_(std::move(request.chatter)), isGroup_(request.isGroup), changeTitleBlock_(std::move(request.changeTitleBlock)) {
  setHidesBottomBarWhenPushed(true);
}

// Unregisters by raw address, since an object being destroyed can no longer hand out a shared_ptr
// to itself. Without this the chat kit could keep a delegate that is gone.
GroupChatDetailViewController::~GroupChatDetailViewController() {
  group_chat_detail_detail::detailKit().removeDelegate(this);
}

void GroupChatDetailViewController::install() {
  ScreenMakers::registerRequest<GroupChatDetailRequest>(
      [](const GroupChatDetailRequest& request) -> std::shared_ptr<UIViewController> {
        // A chat without a name cannot be looked up in the kit, so such a request yields no
        // screen.
        if (request.chatter.empty()) return nullptr;
        return create(request);
      });
}

// Callbacks capture this weak pointer and lock it when they run. A late answer then finds nothing
// once the screen is closed, and the closures stored in members do not keep the screen alive in a
// cycle.
std::weak_ptr<GroupChatDetailViewController> GroupChatDetailViewController::weakSelf() {
  return std::static_pointer_cast<GroupChatDetailViewController>(sharedController());
}

// --- The screen ---

void GroupChatDetailViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  // The settings rows by what they are, the members by id: answers, pushes and the
  // removal's end change the list while a finger may rest on a row.
  shownRows_ = TableRowKeys([this] {
    // Single mode has one section with one row, so one constant key is enough.
    if (!isGroup_) return TableRowKeys::Keys{{"chat"}};
    TableRowKeys::Keys keys(2);
    // settings_ is assigned further down in viewDidLoad, so the key function copes with it being
    // null and then lists no settings rows.
    for (const auto row : settings_ ? settings_->settingsRows() : std::vector<GroupChatSettingsRows::SettingsRow>{})
      keys[0].push_back(std::to_string(static_cast<int>(row)));
    // Must give the same count as numberOfRowsInSection, or the keys and the table disagree about
    // the rows. With 8 members this is 5 while collapsed and 8 once expanded.
    const size_t count = expanded_ ? membersData_.size() : std::min(membersData_.size(), kCollapsedMembers);
    // Records from the cache pass carry no id, so they are keyed by name. The leading # keeps such
    // a key apart from an id with the same text.
    for (size_t i = 0; i < count; ++i)
      keys[1].push_back(membersData_[i]->createrId.empty() ? "#" + membersData_[i]->realName : membersData_[i]->createrId);
    return keys;
  });
  namespace detail = group_chat_detail_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(234, 233, 238));
  const CGFloat W = root.bounds().size.width, H = root.bounds().size.height, barHeight = ScreenParts::barHeight();
  const auto weak = weakSelf();
  const auto self = std::static_pointer_cast<GroupChatDetailViewController>(sharedController());
  if (isGroup_) {
    chatGroup_ = detail::detailKit().groupWithId(chatter_);
    if (!chatGroup_) chatGroup_ = std::make_shared<EMGroup>(chatter_);
    // An empty owner means the owner is not known yet, so the user is not treated as the owner
    // until the fetch settles it.
    isGroupChatManage_ = !chatGroup_->owner().empty() && chatGroup_->owner() == BaseUserConfigInfo::getUserImName();
    detail::detailKit().addDelegate(std::static_pointer_cast<IChatManagerDelegate>(self));
    // Made before settings_, which takes codes_ in its constructor. The reverse link, the QR
    // switch, is therefore looked up through settings_ on each call and is null until the rows
    // exist.
    codes_ = GroupChatCodes::create(*this, chatter_,
                                    {[weak] {
                                       auto screen = weak.lock();
                                       return screen ? screen->chatGroup_ : nullptr;
                                     },
                                     [weak] {
                                       auto screen = weak.lock();
                                       return screen ? screen->membersData_ : Members();
                                     },
                                     [weak] {
                                       auto screen = weak.lock();
                                       return screen && screen->isGroupChatManage_;
                                     },
                                     [weak]() -> UISwitch* {
                                       auto screen = weak.lock();
                                       return screen && screen->settings_ ? screen->settings_->qrSwitch() : nullptr;
                                     },
                                     [weak] {
                                       if (auto screen = weak.lock()) screen->shownRows_.showInPlace(*screen->tableView_);
                                     },
                                     [weak](const std::string& text) {
                                       if (auto screen = weak.lock()) screen->showAndDismissMessage(text);
                                     }});
    // The rows ask the host for the group and the ownership on each call instead of keeping
    // copies, so they follow a group object that fetchGroupInfo has replaced.
    settings_ = std::make_unique<GroupChatSettingsRows>(
        chatter_, codes_,
        GroupChatSettingsRows::Host{
            [weak] {
              auto screen = weak.lock();
              return screen ? screen->chatGroup_ : nullptr;
            },
            [weak] {
              auto screen = weak.lock();
              return screen && screen->isGroupChatManage_;
            },
            [weak] {
              if (auto screen = weak.lock()) screen->renameGroup();
            },
            [weak] {
              if (auto screen = weak.lock()) screen->addMembers();
            },
            [weak](bool on) {
              if (auto screen = weak.lock()) screen->silentSwitchAction(on);
            }});
    memberSearch_ = GroupChatMemberSearch::create(*this, chatter_,
                                                  {[weak](const std::shared_ptr<MemberInfo>& member) {
                                                     if (auto screen = weak.lock()) screen->addFriend(member);
                                                   },
                                                   [weak](const std::shared_ptr<MemberInfo>& member) {
                                                     if (auto screen = weak.lock()) screen->didClickStarFlower(member);
                                                   },
                                                   [weak] {
                                                     if (auto screen = weak.lock()) screen->shownRows_.showInPlace(*screen->tableView_);
                                                   }});
  }
  topBar_ = ScreenParts::addTitleBar(root, isGroup_ ? kGroupTitle : kSingleTitle, WebAppPageRequest::kBackImageName,
                                     [weak] {
                                       auto screen = weak.lock();
                                       if (screen && screen->navigationController())
                                         screen->navigationController()->popViewControllerAnimated(true);
                                     });
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, barHeight, W, H - barHeight), UITableViewStyleGrouped);
  tableView_->setBackgroundColor(UIColor::clearColor());
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setSeparatorInset(UIEdgeInsetsZero);
  tableView_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self));
  tableView_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self));
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, W, 72));
  // Built in both modes but added to the footer for groups only, so the quitButton() accessor has
  // an object to return either way.
  quitButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The button spans the width less both margins: a 320 point view gives 300 with the margin of
  // 10.
  const CGFloat side = Device::isIphone6plus() ? 15 : 10;
  quitButton_->setFrame(CGRectMake(side, 15, W - 2 * side, 42));
  quitButton_->setBackgroundColor(UIColor::colorWithRGB255(237, 78, 82));
  quitButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
  quitButton_->titleLabel()->setFont(getDefaultFontWithSize(18));
  quitButton_->layer().setCornerRadius(3);
  // Hidden until the owner is known, because the title depends on whether the user dissolves the
  // group or just leaves it.
  quitButton_->setHidden(true);
  quitButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->quitOrDissolve();
  }, UIControlEventTouchUpInside, this);
  if (isGroup_) footer->addSubview(quitButton_);
  tableView_->setTableFooterView(footer);
  if (isGroup_) {
    // The member list is read when the field is tapped, so the search starts from the members
    // loaded by then.
    auto header = GroupChatMemberActions::searchHeader(W, false, [weak] {
      if (auto screen = weak.lock()) screen->memberSearch_->showMemberSearchView(screen->membersData_);
    });
    tableView_->setTableHeaderView(header);
  }
  root.addSubview(tableView_);
  messageView_ = ScreenParts::addHintBox(root);
  // Everything below needs chatGroup_, which single mode leaves null.
  if (!isGroup_) return;
  // If the kit already knew the owner, the button can be shown at once. Otherwise it waits for the
  // answer to fetchGroupInfo.
  if (!chatGroup_->owner().empty()) refreshQuitButton();
  chatGroupInfo();
  fetchGroupInfo();
}

void GroupChatDetailViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // Each appearance starts from the collapsed member list, also on the way back from a pushed
  // page.
  expanded_ = false;
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  // The manager is shared and has a single delegate slot. Claiming it on each appearance, not just
  // at load, brings didFinishAddMembers to this screen even if another one held the slot in
  // between.
  manager.delegate.reset();
  manager.delegate = std::static_pointer_cast<ChatMemberManagerDelegate>(
      std::static_pointer_cast<GroupChatDetailViewController>(sharedController()));
}

// Ignores empty text, so callers can pass a server message on without checking it. The box is
// raised to the front because views added after it would otherwise cover it.
void GroupChatDetailViewController::showAndDismissMessage(const std::string& text) {
  if (text.empty()) return;
  messageView_->setAlpha(1);
  view()->bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, kMessageSeconds);
}

// Reads isGroupChatManage_, so callers set that flag first.
void GroupChatDetailViewController::refreshQuitButton() {
  quitButton_->setTitle(isGroupChatManage_ ? kDissolveTitle : kQuitTitle, UIControlStateNormal);
  quitButton_->setHidden(false);
}

// --- The group ---

void GroupChatDetailViewController::fetchGroupInfo() {
  namespace detail = group_chat_detail_detail;
  showHudInView(*this, *view(), detail::detailText("loadData", "正在加载..."));
  // A counter and not a flag, since loading, renaming and adding members can each start a fetch.
  // With two running, the first answer lowers it from 2 to 1 and isFetching() stays true.
  ++fetching_;
  const auto weak = weakSelf();
  detail::detailKit().asyncFetchGroupInfo(chatter_, [weak](const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
    auto screen = weak.lock();
    if (!screen) return;
    // Lowered before the error check, so a failed fetch also ends the loading state.
    --screen->fetching_;
    hideHud(*screen);
    // On failure the previous group, members and button stay as they were.
    if (error || !group) {
      showHint(*screen, detail::detailText("group.fetchInfoFail", "获取群信息失败"));
      return;
    }
    if (screen->changeTitleBlock_)
      screen->changeTitleBlock_(ChatTool::groupSubject(group->groupSubject(), group->groupId(), group->occupants(), 1));
    // The new group is stored before the member refresh, and ownership is settled before the
    // button is titled from it.
    screen->chatGroup_ = group;
    screen->refreshMembersList();
    screen->isGroupChatManage_ = group->owner() == BaseUserConfigInfo::getUserImName();
    screen->refreshQuitButton();
    // Only the third flag of the parsed description matters here: stored codes are brought up when
    // the group has its QR code switched on. The screen is locked again because this callback may
    // run separately from the outer one.
    ChatTool::parseGroupDescription(group->groupDescription(), [weak](bool, bool, bool showQRCode) {
      auto again = weak.lock();
      if (again && showQRCode) again->codes_->showStoredCodes();
    });
    // Comes last, so the rows are drawn from the new group and the new ownership together.
    screen->shownRows_.showInPlace(*screen->tableView_);
  });
}

void GroupChatDetailViewController::renameGroup() {
  auto rename = std::make_shared<RenameChatGroupViewController>();
  rename->setGroup(chatGroup_);
  const auto weak = weakSelf();
  // After a rename the whole group is fetched again, which also passes the new subject to
  // changeTitleBlock_.
  rename->setRenameBlock([weak] {
    if (auto screen = weak.lock()) screen->fetchGroupInfo();
  });
  if (UINavigationController* stack = navigationController()) stack->pushViewController(rename, true);
}

// Hands the picker its input through the shared manager: the target group and the people already
// in it. Both are set before the picker is made, and the old list is cleared first so that members
// of another group do not leak in.
void GroupChatDetailViewController::addMembers() {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.groupId = chatter_;
  manager.originMembers.clear();
  if (chatGroup_)
    for (const auto& occupant : chatGroup_->occupants())
      if (!occupant.empty()) manager.originMembers.push_back(group_chat_detail_detail::detailFixedPerson(occupant));
  ChatMemberCategoryRequest request;
  request.categoryViewType = ChatMemberCategoryRequest::kAddMembers;
  request.categorySearchType = 1;
  auto picker = ScreenMakers::make(request);
  picker->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(picker, true);
}

// Empties what addMembers left in the shared manager, then reloads the group from the server
// instead of adding the picked people locally.
void GroupChatDetailViewController::didFinishAddMembers() {
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  manager.originMembers.clear();
  manager.groupId.clear();
  fetchGroupInfo();
}

void GroupChatDetailViewController::silentSwitchAction(bool on) {
  namespace detail = group_chat_detail_detail;
  showHudInView(*this, *view(), detail::detailText("group.setting.save", "正在保存..."));
  const auto weak = weakSelf();
  // The value passed is "ignore pushes", so on means silent.
  detail::detailKit().asyncIgnoreGroupPushNotification(
      chatter_, on, [weak, on](const std::vector<std::string>&, const EMErrorPtr& error) {
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        if (error) {
          // The switch already moved under the finger, so a failure moves it back. It is looked up
          // now and not captured, because its row may have been rebuilt or may not exist.
          if (UISwitch* control = screen->settings_->silentSwitch()) control->setOn(!on, true);
          showHint(*screen, detail::detailText("group.setting.fail", "设置失败"));
          return;
        }
        // The group stores the opposite sense: silent on (true) becomes push enabled (false).
        if (screen->chatGroup_) screen->chatGroup_->setIsPushNotificationEnabled(!on);
        // The rows may have been drawn again from the group while it was saving.
        if (UISwitch* control = screen->settings_->silentSwitch()) control->setOn(on, false);
        showHint(*screen, detail::detailText("group.setting.success", "设置成功"));
      });
}

void GroupChatDetailViewController::quitOrDissolve() {
  auto alert = UIAlertView::create("", isGroupChatManage_ ? "你确定要解散群聊" : "你确定要退出群聊",
                                   std::static_pointer_cast<UIAlertViewDelegate>(
                                       std::static_pointer_cast<GroupChatDetailViewController>(sharedController())),
                                   std::string("取消"), {"确定"});
  // The tag is how clickedButtonAtIndex tells this question from the one about removing a member.
  alert->setTag(kDissolveAlertTag);
  alert->show();
}

// Receives the answers of both dialogs and tells them apart by tag.
void GroupChatDetailViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  namespace detail = group_chat_detail_detail;
  if (alert.tag() == kRemoveAlertTag) {
    removalOpen_ = false;
    // Moving the pointer out leaves removalCandidate_ null, so an answered question cannot remove
    // the same member again.
    auto member = std::move(removalCandidate_);
    // On cancel the rows are shown again, since the swiped row is still in the list.
    if (buttonIndex == alert.firstOtherButtonIndex() && member) submitDeleteMember(member);
    else shownRows_.showInPlace(*tableView_);
    return;
  }
  // Cancelling, or an alert with another tag, changes nothing.
  if (alert.tag() != kDissolveAlertTag || buttonIndex != alert.firstOtherButtonIndex()) return;
  const auto weak = weakSelf();
  // Shared by dissolving and leaving. An error is shown as a hint, and the screen is left in
  // either case.
  const auto done = [weak](const std::shared_ptr<EMGroup>&, EMGroupLeaveReason, const EMErrorPtr& error) {
    auto screen = weak.lock();
    if (!screen) return;
    if (error) showHint(*screen, error->description());
    screen->popToMessageCentre();
  };
  if (isGroupChatManage_) detail::detailKit().asyncDestroyGroup(chatter_, done);
  else detail::detailKit().asyncLeaveGroup(chatter_, done);
}

// Leaves the whole chat, not just this page, because the chat screen below belongs to a group the
// user has left. The stack is searched from its first entry, so the lowest matching screen wins,
// and the root is the last resort.
void GroupChatDetailViewController::popToMessageCentre() {
  namespace detail = group_chat_detail_detail;
  UINavigationController* stack = navigationController();
  if (!stack) return;
  for (const auto& screen : stack->viewControllers()) {
    const std::string name = ScreenMakers::nameOf(*screen);
    if (name == detail::kDetailMessageCentre || name == detail::kDetailGroupPage) {
      stack->popToViewController(screen.get(), true);
      return;
    }
  }
  stack->popToRootViewControllerAnimated(true);
}

// --- Table ---

int64_t GroupChatDetailViewController::numberOfSectionsInTableView(UITableView&) { return isGroup_ ? 2 : 1; }

int64_t GroupChatDetailViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (!isGroup_) return 1;
  if (section == 0) return static_cast<int64_t>(settings_->settingsRows().size());
  // Same rule as in the key function of viewDidLoad; change both together.
  const size_t count = expanded_ ? membersData_.size() : std::min(membersData_.size(), kCollapsedMembers);
  return static_cast<int64_t>(count);
}

std::optional<CGFloat> GroupChatDetailViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (!isGroup_) return GroupChatMemberCell::cellHeight();
  if (path.section == 1) return Device::isIphone6OrLater() ? 60 : 50;
  return settings_->rowHeight(path.row);
}

std::optional<CGFloat> GroupChatDetailViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  // A grouped UIKit table reads a height of 0 as "use the default", so a tiny height is used to
  // make the gap vanish.
  if (isGroup_ && section == 0) return 0.1;
  return GroupChatMemberActions::sectionHeaderHeight();
}

std::shared_ptr<UIView> GroupChatDetailViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (isGroup_ && section == 0) return nullptr;
  return GroupChatMemberActions::sectionHeader(
      table.bounds().size.width,
      isGroup_ ? stringWithFormat("全部成员(%d人)", chatGroup_ ? chatGroup_->groupOccupantsCount() : 0)
               : std::string("全部成员"));
}

std::optional<CGFloat> GroupChatDetailViewController::heightForFooterInSection(UITableView&, int64_t section) {
  // The footer with the expand button appears from the sixth member on: 5 members need none, 6 get
  // one of 44 points until expanded_ is set. viewForFooterInSection tests the same condition, and
  // the two must stay equal.
  if (isGroup_ && section == 1 && membersData_.size() > kCollapsedMembers && !expanded_) return 44;
  return 0.1;
}

std::shared_ptr<UIView> GroupChatDetailViewController::viewForFooterInSection(UITableView& table, int64_t section) {
  if (!(isGroup_ && section == 1 && membersData_.size() > kCollapsedMembers && !expanded_)) return nullptr;
  return GroupChatMemberActions::moreMembersFooter(table.bounds().size.width, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->claickExhibitionBut();
  });
}

std::shared_ptr<UITableViewCell> GroupChatDetailViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& path) {
  const auto self = std::static_pointer_cast<GroupChatDetailViewController>(sharedController());
  if (!isGroup_) {
    auto cell = std::make_shared<GroupChatMemberCell>("memberGridIdentifier");
    cell->index = path.row;
    cell->delegate = std::static_pointer_cast<GroupChatMemberCellDelegate>(self);
    // The two entries line up with items 0 and 1 in didPraiseSelected.
    cell->setContent({chatter_, ""}, std::nullopt);
    return cell;
  }
  if (path.section == 1) {
    // The cast yields null both when no cell is waiting and when the waiting one is of another
    // type; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<GroupChatMemberListCell>(table.dequeueReusableCellWithIdentifier("memberCellIdentifier"));
    if (!cell) cell = std::make_shared<GroupChatMemberListCell>(UITableViewCellStyleDefault, "memberCellIdentifier");
    // A reused cell still carries the values of its former row, so the delegate, path and flags
    // are set each time.
    cell->delegate = std::static_pointer_cast<GroupChatMemberListCellDelegate>(self);
    cell->indexPath = path;
    cell->canDeleteAdmin = false;
    cell->canDeleteMember = false;
    // The list can shrink between counting and drawing; a row past its end keeps the cell without
    // new content.
    if (static_cast<size_t>(path.row) < membersData_.size()) cell->setContent(membersData_[static_cast<size_t>(path.row)]);
    return cell;
  }
  return settings_->cell(table, path.row);
}

void GroupChatDetailViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  // Only the settings rows act on selection here; taps on members arrive through the cell's
  // delegate.
  if (isGroup_ && path.section == 0) settings_->didSelectRow(path.row);
}

// Row 0 holds the owner, who is the user whenever isGroupChatManage_ is true, so owners cannot
// remove themselves.
bool GroupChatDetailViewController::canEditRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  return isGroup_ && path.section == 1 && path.row > 0 && isGroupChatManage_;
}

UITableViewCellEditingStyle GroupChatDetailViewController::editingStyleForRowAtIndexPath(UITableView& table,
                                                                                        const NSIndexPath& path) {
  return canEditRowAtIndexPath(table, path) ? UITableViewCellEditingStyleDelete : UITableViewCellEditingStyleNone;
}

void GroupChatDetailViewController::commitEditingStyle(UITableView& table, UITableViewCellEditingStyle style,
                                                       const NSIndexPath& path) {
  // Checked again at commit time, because a fetch may have changed the ownership while the delete
  // button was open.
  if (style != UITableViewCellEditingStyleDelete || !canEditRowAtIndexPath(table, path)) return;
  if (static_cast<size_t>(path.row) >= membersData_.size()) return;
  removalOpen_ = true;
  // Keeps the record and not the row number, so a list that reloads while the question is open
  // cannot switch the removal to someone else.
  removalCandidate_ = membersData_[static_cast<size_t>(path.row)];
  auto alert = UIAlertView::create("", stringWithFormat(kRemoveQuestion, removalCandidate_->realName),
                                   std::static_pointer_cast<UIAlertViewDelegate>(
                                       std::static_pointer_cast<GroupChatDetailViewController>(sharedController())),
                                   std::string("取消"), {"确定"});
  alert->setTag(kRemoveAlertTag);
  alert->show();
}

// --- Single mode ---

bool GroupChatDetailViewController::didPraiseSelected(int64_t index, int64_t subItemIndex) {
  // Tiles are numbered five to a row: row 0, tile 1 gives 1, while row 1, tile 0 gives 5, which no
  // branch handles.
  const int64_t item = index * 5 + subItemIndex;
  if (item == 0) {
    const std::string uid = BaseUserConfigInfo::getUserUID();
    UserInforRequest person = UserInforRequest::person(chatter_, "");
    // Marks the page as the user's own when the chat partner has the user's uid.
    person.isSelfInfo = chatter_ == uid;
    auto page = ScreenMakers::make(person);
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = navigationController()) stack->pushViewController(page, true);
  } else if (item == 1) {
    ChatMemberManager& manager = ChatMemberManager::sharedManager();
    // A new group starts from the partner and the user, both preselected. The assignment replaces
    // whatever list was there.
    manager.originMembers = {group_chat_detail_detail::detailFixedPerson(chatter_),
                             group_chat_detail_detail::detailFixedPerson(BaseUserConfigInfo::getUserImName())};
    ChatMemberCategoryRequest request;
    request.categoryViewType = ChatMemberCategoryRequest::kGroupChat;
    request.categorySearchType = 1;
    auto picker = ScreenMakers::make(request);
    picker->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = navigationController()) stack->pushViewController(picker, true);
  }
  return true;
}
