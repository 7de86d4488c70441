/*
 * Runs one group's information screen: it fetches the group, then its members page by page, and
 * rebuilds the table's rows from what has come. Control goes from viewDidLoad through getGroupInfo
 * to groupArrived, which starts loadMembers; membersArrived then merges the page, recounts the
 * managers and calls buildRows. The rows are derived from group_ alone, so a change to the group
 * shows only after the rows are rebuilt or patched. Requests run on a background queue with copied
 * values, and their replies reach the screen through a weak pointer. Busy flags let one request of
 * a kind run at a time.
 */
#include "app/group/screens/home/GroupInfoViewController.h"

#include <algorithm>

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/screens/home/GroupInfoOptionViewController.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/screens/members/GroupQRCodeScreens.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UISwitch.h"

namespace {

// The dequeue and the making of a cell in cellForRowAtIndexPath must use the same id, or no cell
// would be reused.
constexpr const char* kOlderInfoCellId = "praiseCellIdentifier";
// Notices are matched by their text, so changing a name here without changing it where it is
// posted silences the observer in viewDidLoad.
constexpr const char* kOlderInvitedNotice = "InviteGroupMemberFinished";
constexpr const char* kOlderQRBackNotice = "qrcodeViewBackToGroupInfoVC";
constexpr const char* kOlderManagerNotice = "SetGroupManagerTypeSuccessFinished";

}  // namespace

GroupInfoViewController::GroupInfoViewController() : GroupInfoScreen(kTitle) {}

// Callbacks that may run late hold the screen through this, so a pending request or timer does not
// keep a closed screen alive.
std::weak_ptr<GroupInfoViewController> GroupInfoViewController::weakSelf() {
  return std::static_pointer_cast<GroupInfoViewController>(sharedController());
}

// ---- rights ----

const UserAuthority* GroupInfoViewController::rights() const {
  // Rights held by the screen itself win over those that came with the group. The result is null
  // while neither is there, and the pointer is only borrowed from its holder.
  if (userAuth_) return userAuth_.get();
  return group_ ? group_->userAuth.get() : nullptr;
}

namespace {

// Missing rights or a missing groupAuth count as a refusal, and only the exact value 1 grants: 0
// and 2 both give false. The member pointer lets every query below share these checks.
bool olderRight(const UserAuthority* rights, int64_t GroupAuthority::*field) {
  return rights && rights->groupAuth && (*rights->groupAuth).*field == 1;
}

}  // namespace

bool GroupInfoViewController::mayRename() const { return olderRight(rights(), &GroupAuthority::modifyName); }
bool GroupInfoViewController::mayDismiss() const { return olderRight(rights(), &GroupAuthority::dismiss); }
bool GroupInfoViewController::mayShowQRCode() const { return olderRight(rights(), &GroupAuthority::showQRCode); }
bool GroupInfoViewController::mayJoin() const { return olderRight(rights(), &GroupAuthority::join); }
bool GroupInfoViewController::mayQuitOrDismiss() const {
  return olderRight(rights(), &GroupAuthority::quit) || mayDismiss();
}
bool GroupInfoViewController::mayInvite() const { return olderRight(rights(), &GroupAuthority::invite); }
bool GroupInfoViewController::mayExpel() const { return olderRight(rights(), &GroupAuthority::expelled); }

// The creator is a manager whatever the rights say. The empty check keeps a group without a
// creator id from matching an empty user id. For others the group's own userAuth decides, not the
// result of rights().
bool GroupInfoViewController::isManager() const {
  if (!group_) return false;
  if (!group_->createrId.empty() && group_->createrId == BaseUserConfigInfo::getUserUID()) return true;
  return olderRight(group_->userAuth.get(), &GroupAuthority::addManager);
}

// A right that makes sense only for members also needs membership: a user who may rename but has
// not joined gets false.
bool GroupInfoViewController::joinedWith(bool right) const { return right && group_ && group_->hasJoin; }

// ---- building ----

void GroupInfoViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  hintSeconds_ = kHintSeconds;
  buildChrome();
  const auto weak = weakSelf();
  // The lambdas read the group and the rights when they are called, so a group that arrives later
  // is still seen. They hold the screen weakly because the screen owns logo_, and a strong pointer
  // would form a cycle.
  logo_ = std::make_shared<GroupLogoUpload>(GroupLogoUpload::Host{
      weak, [weak] { auto screen = weak.lock(); return screen ? screen->group_ : nullptr; },
      [weak] { auto screen = weak.lock(); return screen && screen->joinedWith(screen->mayRename()); },
      [weak] {
        auto screen = weak.lock();
        if (!screen) return CGPointZero;
        // The point is measured from the right edge: a view 375 wide gives x = 320 on an iPhone 6
        // or later. Its y starts at the table's top, so it moves with the table.
        const CGFloat width = screen->view()->bounds().size.width;
        return CGPointMake(width - (Device::isIphone6OrLater() ? 55 : 50),
                           screen->table_->frame().origin.y + (Device::isIphone6plus() ? 62 : 55));
      },
      kUploadSuccessClose, kHintSeconds,
      [weak] {
        if (auto screen = weak.lock()) screen->buildRows();
      }});
  auto self = std::static_pointer_cast<GroupInfoViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  // The invite screen names the group and its new member count.
  center.addObserver(self, kOlderInvitedNotice, nullptr, [](GroupInfoViewController& screen, const NSNotification& n) {
    // Every post of this name arrives here, whichever group it is about. It counts when it carries
    // this very group object or a userInfo with the same groupId.
    if (!screen.group_) return;
    const bool same = n.object == screen.group_.get() ||
                      (n.userInfo.is_object() && DictionaryValues::text(n.userInfo, "groupId") == screen.group_->groupId);
    if (!same) return;
    if (n.userInfo.is_object() && n.userInfo.contains("groupMemberCount"))
      screen.group_->groupMemberCount = DictionaryValues::integer(n.userInfo, "groupMemberCount");
    // Shows the new count at once, before any reload. With nextPage_ 2 and totalPages_ 3 the list
    // is still incomplete, so the pages already held are kept and nothing is reloaded here.
    screen.buildRows();
    // Every page was there (or none came): the new members come with page 1.
    if (screen.nextPage_ > screen.totalPages_ || screen.members_.empty()) screen.reloadMembers();
  });
  center.addObserver(self, kOlderQRBackNotice, nullptr, [](GroupInfoViewController& screen, const NSNotification&) {
    // Set before the request so that groupArrived finds it and restarts the members at page 1
    // instead of asking for the next page.
    screen.refreshOnArrival_ = true;
    screen.getGroupInfo();
  });
  // The managers shown are picked out of the loaded members, so a changed manager needs the
  // members fetched again.
  center.addObserver(self, kOlderManagerNotice, nullptr,
                     [](GroupInfoViewController& screen, const NSNotification&) { screen.reloadMembers(); });
  // Comes last, so that logo_ and the observers are in place before the request starts.
  getGroupInfo();
}

void GroupInfoViewController::groupArrived() {
  buildFooter();
  const bool refresh = refreshOnArrival_;
  // Cleared as it is read: one refresh request restarts the list once, and a later plain arrival
  // goes on from nextPage_.
  refreshOnArrival_ = false;
  if (refresh) {
    reloadMembers();
  } else {
    loadMembers();
  }
}

void GroupInfoViewController::groupRenamed() {
  // Patches the one row in place instead of rebuilding the sections. buildRows makes rows only
  // when there is a group, and without a name row nothing is read from it.
  if (auto row = rowWithTag(GroupInfoRows::kNameTag)) row->subTitle = group_->groupName;
  table_->reloadData();
}

void GroupInfoViewController::joined() {
  // Null unless buildFooter made the leave footer. This reverses the hiding done in leaveAnswered.
  if (leaveButton_) leaveButton_->setHidden(false);
}

void GroupInfoViewController::updateJoinButton() {
  joinButton_->setHidden(!(mayJoin() && group_ && !group_->hasJoin));
}

void GroupInfoViewController::buildFooter() {
  // Made once: a later arrival, such as the refresh after the QR code screen, keeps the footer
  // already in place.
  if (footerBuilt_) return;
  footerBuilt_ = true;
  const CGFloat width = view()->bounds().size.width;
  if (!joinedWith(mayQuitOrDismiss())) {
    // Even without a button there is a footer view, of no height, so membersArrived can set
    // footer_ the same way in both cases.
    footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 0));
  } else {
    const auto weak = weakSelf();
    footer_ = GroupScreenChrome::leaveFooter(
        width, mayDismiss() ? GroupInfoOptionViewController::kDismissTitle : GroupInfoOptionViewController::kQuitTitle,
        [weak] {
          if (auto screen = weak.lock()) screen->leaveButtonPressed();
        },
        &leaveButton_);
  }
  table_->tableView().setTableFooterView(footer_);
}

// ---- members ----

void GroupInfoViewController::loadMembers() {
  // membersBusy_ stays set until membersArrived, so repeated calls cannot ask for the same page
  // twice.
  if (membersBusy_ || !group_) return;
  membersBusy_ = true;
  if (members_.empty()) spinner_->startAnimating();
  const std::string groupId = firstMembersLoad_ ? groupId_ : group_->groupId;
  firstMembersLoad_ = false;
  // The user id and page are copied here, so the background work reads nothing from the screen.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const int64_t page = nextPage_;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [groupId, uid, page] { return GroupAPI::getAllMembersListWithGroupID(groupId, uid, page, false); },
      [weak](GroupAPI::Result reply) {
        if (auto screen = weak.lock()) screen->membersArrived(reply);
      });
}

void GroupInfoViewController::reloadMembers() {
  // A page on its way would land in the emptied list: the reload waits for it.
  if (membersBusy_) {
    // A flag, not a queue: any number of reload requests during one load end in a single reload.
    reloadPending_ = true;
    return;
  }
  // Both go together: asking for page 1 with the old members kept would hide the spinner, which
  // loadMembers starts only for an empty list.
  nextPage_ = 1;
  members_.clear();
  loadMembers();
}

void GroupInfoViewController::membersArrived(const std::optional<GroupAPIResult>& reply) {
  // Must be cleared before the pending reload below, or reloadMembers would see a busy list and
  // only mark itself pending again.
  membersBusy_ = false;
  if (reloadPending_) {
    // The page that just came is dropped whole, since the list is about to start over at page 1.
    reloadPending_ = false;
    reloadMembers();
    return;
  }
  // The page number moves on only with a page that came, so a failed page is asked again.
  if (reply && reply->result()) {
    if (nextPage_ == 1) members_.clear();
    ++nextPage_;
    for (const auto& member : reply->members) {
      // Pages can overlap when the list shifts between requests. With A, B held and a page of B,
      // C, the result is A, B, C; the copy held first stays.
      const bool held = std::any_of(members_.begin(), members_.end(),
                                    [&](const auto& m) { return m->createrId == member->createrId; });
      if (!held) members_.push_back(member);
    }
    totalPages_ = reply->number("totalPage");
    // An empty page adds nobody, so the group keeps its present manager list and count.
    if (!reply->members.empty()) countManagers();
  }
  // After countManagers, because the rows are made from the group it updates. A failed reply comes
  // through here too, so the table is shown and the spinner stopped in either case.
  buildRows();
  updateJoinButton();
  table_->loadDataSucceed();
  table_->setHidden(false);
  spinner_->stopAnimating();
  // After page 3 of 3 nextPage_ is 4, which marks the list as complete and puts the footer at its
  // end.
  if (nextPage_ > totalPages_ && footer_) table_->tableView().setTableFooterView(footer_);
}

// Counts only the members loaded so far, so the number can grow with each page: manage types 0, 1,
// 2, 0 give two managers. The array replaces the group's own and keeps the list's order, which
// didGroupInfoCellSelectedSubItem relies on to find the tapped person.
void GroupInfoViewController::countManagers() {
  std::vector<std::shared_ptr<MemberInfo>> managers;
  for (const auto& member : members_)
    if (member->memberManageType != 0) managers.push_back(member);
  group_->groupManagerCount = static_cast<int64_t>(managers.size());
  group_->groupMemberArray = std::move(managers);
}

// ---- the rows ----

std::shared_ptr<CellRowInfo> GroupInfoViewController::rowWithTag(int64_t tag) const {
  return GroupInfoRows::rowWithTag(sections_, tag);
}

void GroupInfoViewController::buildRows() {
  // Without a group the table is left empty, so no old rows outlive it.
  sections_.clear();
  if (group_) {
    const GroupInfoRows::Choices choices{joinedWith(mayRename()), mayShowQRCode(),
                                         !GroupSqlite().getGroupInfoRedDotIgnoreState(*group_)};
    sections_ = GroupInfoRows::sections(*group_, choices);
  }
  table_->reloadData();
}

int64_t GroupInfoViewController::numberOfSetionsInMyTableView(UITableView&) {
  return static_cast<int64_t>(sections_.size());
}

// A section out of range has no rows. The height, cell and selection methods use this as their
// bounds check before they index sections_.
int64_t GroupInfoViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return section >= 0 && section < static_cast<int64_t>(sections_.size())
             ? static_cast<int64_t>(sections_[section].size())
             : 0;
}

std::shared_ptr<UITableViewCell> GroupInfoViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<GroupInfoTableCell>(table.dequeueReusableCellWithIdentifier(kOlderInfoCellId));
  // The cast gives null both when no cell is waiting and when the waiting one has another type;
  // either way a new cell is made.
  if (!cell) cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, kOlderInfoCellId);
  cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // The cell keeps its delegate weakly, so reused cells do not hold the screen. The delegate and
  // the index path are set on each use because a reused cell still has those of its previous row.
  cell->setDelegate(std::static_pointer_cast<GroupInfoViewController>(sharedController()));
  cell->setIndexPath(indexPath);
  if (indexPath.row < numberOfRowsInSection(table, indexPath.section))
    cell->setCellContent(sections_[indexPath.section][indexPath.row]);
  return cell;
}

CGFloat GroupInfoViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const bool plus = Device::isIphone6plus();
  if (indexPath.section < 2) return plus ? 55 : 50;
  const int64_t rows = numberOfRowsInSection(table, indexPath.section);
  // From the third section on, height follows position. With four rows on a small phone, row 0 is
  // 52, row 3 is 60, and rows 1 and 2 are 76 plus a line of 12-point text. Row 0 is tested first,
  // so a section's only row gets the first row's height.
  if (indexPath.row == 0) return plus ? 62 : 52;
  if (indexPath.row == rows - 1) return plus ? 70 : 60;
  const bool later = Device::isIphone6OrLater();
  // Without managers there are no names under pictures to make room for, so the row is lower.
  if (!group_ || group_->groupMemberArray.empty()) return later ? 68 : 58;
  return (later ? 90 : 76) + getDefaultFontWithSize(plus ? 13 : 12)->lineHeight();
}

std::shared_ptr<UIView> GroupInfoViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (section == 0) return nullptr;
  // A clear view serves as the gap between sections; the first section has none, and its height is
  // 0 to match.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, heightForHeaderInSection(table, section)));
  header->setBackgroundColor(UIColor::clearColor());
  return header;
}

CGFloat GroupInfoViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  if (section == 0) return 0;
  return Device::isIphone6OrLater() ? 12 : 11;
}

void GroupInfoViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.row >= numberOfRowsInSection(table, indexPath.section)) return;
  const CellRowInfo& row = *sections_[indexPath.section][indexPath.row];
  // Chosen by tag, not position, so rows can move or be left out without changing this.
  switch (row.tag) {
    case GroupInfoRows::kNameTag:
      if (row.canClick) editName();
      break;
    case GroupInfoRows::kLogoTag: showLogoActions(); break;
    case GroupInfoRows::kQRCodeTag: openQRCode(); break;
    case GroupInfoRows::kVerifyTag:
      if (isManager()) showVerifySheet();
      break;
    case GroupInfoRows::kAllMembersTag: openMemberList(); break;
    default: break;
  }
}

// ---- screens opened ----

void GroupInfoViewController::editName() {
  auto rename = std::make_shared<EditInfoViewController>();
  rename->setGroupInfo(group_);
  rename->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(rename, true);
}

void GroupInfoViewController::openQRCode() {
  if (!group_) return;
  GroupQRCodeRequest request;
  request.controllerType = 0;
  request.groupInfo = group_;
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void GroupInfoViewController::openMemberList() {
  if (!group_) return;
  GroupMemberListRequest request;
  request.groupID = group_->groupId;
  // The member picked there comes back through didGroupMemberListSelected.
  request.delegate = weakSelf();
  // Each permission also needs membership, so an outsider can open the list but gets no editing.
  // Adding and removing managers depend on one and the same right.
  request.canAddMember = joinedWith(mayInvite());
  request.canDeleteMember = joinedWith(mayExpel());
  request.canSetAdmin = joinedWith(isManager());
  request.canDeleteAdmin = request.canSetAdmin;
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

void GroupInfoViewController::didGroupInfoCellSelectedSubItem(int64_t index, const NSIndexPath& indexPath,
                                                              bool isEditingMode) {
  // Managers start at row 1 of the third section. The negative check has to come before the cast
  // below, which would turn -1 into a huge position.
  if (isEditingMode || !group_ || indexPath.section != 2 || indexPath.row < 1 || index < 0) return;
  // With four people to a row, slot 1 of row 2 is (2 - 1) * 4 + 1 = 5, the sixth manager. A slot
  // past the last manager falls to the size check and does nothing.
  const size_t position = static_cast<size_t>((indexPath.row - 1) * GroupInfoRows::kManagersPerRow + index);
  if (position >= group_->groupMemberArray.size()) return;
  GroupScreenChrome::openPersonPage(*this, *group_->groupMemberArray[position]);
}

// ---- the reminder and the join verification ----

void GroupInfoViewController::didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath&) {
  if (!group_) return;
  // Kept on the device only.
  group_->isIgnoreUnReadMsgCount = !control.isOn();
  GroupSqlite().updateGroupInfo(*group_);
}

void GroupInfoViewController::showVerifySheet() {
  if (!group_) return;
  sheet_ = CheckedActionSheet::make(*view());
  // The cast goes through this class because the controller's base type and the delegate interface
  // are unrelated, and a direct static cast between them would not compile.
  sheet_->setDelegate(std::static_pointer_cast<CheckedActionSheetDelegate>(
      std::static_pointer_cast<GroupInfoViewController>(sharedController())));
  // The order matters: index 0 is off and 1 is on, both for the checked index below and in
  // dismissCheckedActionSheetView.
  sheet_->setOtherButtonTitles({GroupInfoRows::kVerifyOff, GroupInfoRows::kVerifyOn});
  sheet_->setCheckedIndex(group_->groupType == "1" ? 1 : 0);
  sheet_->show();
}

void GroupInfoViewController::dismissCheckedActionSheetView(CheckedActionSheet&, int64_t buttonIndex) {
  if (!group_) return;
  std::string value;
  // A value is set only for a real change: from "0", button 1 gives "1", while button 0 leaves it
  // empty and sends nothing.
  if (buttonIndex == 1 && group_->groupType == "0") value = "1";
  if (buttonIndex == 0 && group_->groupType == "1") value = "0";
  if (value.empty() || verifyBusy_) return;  // the state in force, a cancel or an unknown state
  requestedVerify_ = value;
  spinner_->startAnimating();
  // The group is changed only in the callback, so a sheet opened before then still checks the old
  // state. Held weakly, a group that is gone by then is simply skipped.
  const std::weak_ptr<GroupInfo> weakGroup = group_;
  sendChange(3, value, &verifyBusy_, [weakGroup, value](const Json&, std::string&) {
    if (auto group = weakGroup.lock()) {
      // Both fields describe the same setting and must change together.
      group->groupType = value;
      group->needCheckJoin = value == "1";
    }
  });
}

// ---- making a manager ----

void GroupInfoViewController::didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) {
  if (!member || !group_ || managerBusy_) return;
  managerBusy_ = true;
  // Touches stay off until the answer, so nothing else can be started on the screen meanwhile.
  setTakesTouches(false);
  member->newManageType = 1;
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupId_;
  const std::string memberId = member->createrId;
  const int64_t type = member->newManageType;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, memberId, type] { return GroupAPI::goSetGroupManagerWithUUID(uid, groupId, memberId, type); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Undone before the outcome is looked at, so the screen is usable again after a missing,
        // accepted or refused reply.
        screen->managerBusy_ = false;
        screen->spinner_->stopAnimating();
        screen->setTakesTouches(true);
        if (!reply) {
          screen->showHint(kNoReplyText);
        } else if (GroupLeaving::succeeded(reply)) {
          // The new manager appears through countManagers once the fresh members arrive.
          // Acceptance is worded in "msg", refusal in "errorMsg".
          screen->reloadMembers();
          screen->showHint(replyText(&*reply, "msg"));
        } else {
          screen->showHint(replyText(&*reply, "errorMsg"));
        }
      });
}

// ---- quitting and dismissing ----

void GroupInfoViewController::leaveButtonPressed() {
  // A press while a leave request is running opens no second question.
  if (!group_ || !group_->hasJoin || leaving_) return;
  UIAlertView::create("", mayDismiss() ? GroupInfoOptionViewController::kDismissQuestion
                                       : GroupInfoOptionViewController::kQuitQuestion,
                      std::static_pointer_cast<UIAlertViewDelegate>(
                          std::static_pointer_cast<GroupInfoViewController>(sharedController())),
                      std::string("取消"), {"确定"})
      ->show();
}

void GroupInfoViewController::clickedButtonAtIndex(UIAlertView&, long buttonIndex) {
  // The cancel button is index 0, so 1 is the confirm button.
  if (buttonIndex == 1) leave();
}

void GroupInfoViewController::leave() {
  if (!group_ || leaving_) return;
  leaving_ = true;
  // Read once and carried to the answer, so the reply is handled as the action that was sent even
  // if the rights change meanwhile.
  const bool dismiss = mayDismiss();
  if (!dismiss) joinButton_->setEnabled(false);
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // A strong copy, so the group lives through the background call even if the screen closes.
  const auto group = group_;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, group, dismiss] { return GroupLeaving::quitOrDismiss(*group, uid, dismiss); },
      [weak, dismiss](GroupAPI::Reply reply) {
        if (auto screen = weak.lock()) screen->leaveAnswered(reply, dismiss);
      });
}

void GroupInfoViewController::leaveAnswered(const GroupAPI::Reply& reply, bool dismiss) {
  leaving_ = false;
  // Any answer shows its "msg", accepted or not.
  showHint(reply ? replyText(&*reply, "msg") : kNoReplyText);
  spinner_->stopAnimating();
  UINavigationController* nav = navigationController();
  if (!GroupLeaving::succeeded(reply)) {
    // Only a failure gives touches back here; after a success they stay off until the screen goes
    // away.
    joinButton_->setEnabled(true);
    setTakesTouches(true);
    return;
  }
  if (!dismiss) {
    // Set before the notice is posted, so an observer reading the group already sees it as left. A
    // dismissal skips this block and posts nothing here.
    group_->hasJoin = false;
    joinButton_->setTitle(kJoinTitle, UIControlStateNormal);
    joinButton_->setEnabled(true);
    joinButton_->setHidden(false);
    if (leaveButton_) leaveButton_->setHidden(true);
    NSNotificationCenter::defaultCenter().postNotificationName(kEscapeNotification, group_.get());
  }
  // The gesture belongs to the navigation controller, which outlives this screen, so it is enabled
  // for the screens that remain.
  if (nav && nav->interactivePopGestureRecognizer()) nav->interactivePopGestureRecognizer()->setEnabled(true);
  const auto weak = weakSelf();
  // The hint shown above has kLeaveDelay to be read before the screen returns. If the screen is
  // already gone by then, nothing happens.
  RunLoop::main().performAfter(kLeaveDelay, [weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::returnPastOpener(*screen);
  });
}

// ---- the logo ----

void GroupInfoViewController::showLogoActions() { logo_->show(); }
