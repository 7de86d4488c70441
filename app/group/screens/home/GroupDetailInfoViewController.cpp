/*
 * Runs the detail page of one group as a table of three sections: the group's own rows, built here
 * as CellRowInfo records, then the managers and the members, which GroupDetailMembers supplies.
 * When group data arrives, groupArrived calls getGroupCellInfo, which rebuilds rows_ from group_,
 * the viewer's rights and the new-group mode; shownRows_ then brings the table in line. Taps on
 * cells come back with an index path, are resolved to a row tag, and open a screen, change local
 * state or go to the server through sendChange. Answers are written into the group record, so
 * group_ stays the source from which the rows are drawn.
 */
#include "app/group/screens/home/GroupDetailInfoViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/data/records/EnterSectionRequest.h"
#include "app/group/screens/home/CellRowInfo.h"
#include "app/group/screens/home/EditInfoViewController.h"
#include "app/group/data/GroupLeaving.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/screens/members/GroupQRCodeViewController.h"
#include "app/group/data/records/GroupAuthority.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/group/screens/widgets/GroupHeadPicView.h"
#include "app/webapp/data/records/WebAppPageRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMEventAlertView.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/TableRowChanges.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"

namespace {

constexpr const char* kDetailCellId = "praiseCellIdentifier";
// Used both to turn a chosen day into the expiry value and to show that value again, so the two
// directions have to keep the same pattern.
constexpr const char* kExpiryPattern = "yyyy-MM-dd HH:mm";
constexpr const char* kQRBackNotice = "qrcodeViewBackToGroupInfoVC";

UIColor linkBlue() { return UIColor::colorWithRGB255(0, 150, 255); }

}  // namespace

GroupDetailInfoViewController::GroupDetailInfoViewController() : GroupInfoScreen(kTitle) {}

// Callbacks that may outlive the screen capture this weak pointer and lock it when they run, so a
// late answer neither keeps the screen alive nor touches a destroyed one.
std::weak_ptr<GroupDetailInfoViewController> GroupDetailInfoViewController::weakSelf() {
  return std::static_pointer_cast<GroupDetailInfoViewController>(sharedController());
}

// Connects the members' part to this screen. The group and its id are handed over as functions, so
// a later change of group_ or groupId_ is seen. The table, spinner, mode and fromType_ are read
// once here, so they must have their final values before this runs.
void GroupDetailInfoViewController::buildMembers() {
  const auto weak = weakSelf();
  GroupDetailMembers::Host host;
  host.screen = weak;
  host.table = table_;
  host.group = [weak]() -> std::shared_ptr<GroupInfo> {
    auto screen = weak.lock();
    return screen ? screen->group_ : nullptr;
  };
  host.groupId = [weak] {
    auto screen = weak.lock();
    return screen ? screen->groupId_ : std::string();
  };
  host.spinner = spinner_;
  host.takeTouches = guardedBy(weak, &GroupDetailInfoViewController::setTakesTouches);
  host.hint = guardedBy(weak, &GroupDetailInfoViewController::showHint);
  host.rowsChanged = guardedBy(weak, &GroupDetailInfoViewController::getGroupCellInfo);
  host.newGroupMode = newGroupMode_;
  host.fromType = fromType_;
  members_ = GroupDetailMembers::make(std::move(host));
}

// True while at least one kind of work is under way. The submit methods below lend the address of
// their own flag to sendChange, which is why the invite switch, the visibility switch and the
// expiry date have separate flags.
bool GroupDetailInfoViewController::isBusy() const {
  return loading_ || inviteBusy_ || visibleBusy_ || expiryBusy_ || joining_;
}

// Needs a loaded group, membership and the right to edit the name together. Missing rights count
// as no, so the name and logo rows show no arrow for such a viewer.
bool GroupDetailInfoViewController::isEditor() const {
  return group_ && group_->hasJoin && group_->userAuth && group_->userAuth->canEditName();
}

// The chosen day counts to its end: "2024-05-01" becomes "2024-05-01 23:59" before conversion.
// dayText must be in yyyy-MM-dd form, or the joined text no longer fits kExpiryPattern.
std::string GroupDetailInfoViewController::expiryValueForDay(const std::string& dayText) {
  return BaseApi::getIntervalTimeWithTimeStr(stringWithFormat("%@ 23:59", dayText), kExpiryPattern);
}

// Order matters here: buildMembers copies the table and spinner pointers, and the row keys and
// callbacks set up afterwards rely on members_. The load is started last.
void GroupDetailInfoViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  buildChrome();
  buildMembers();
  // The group's rows by tag and the members by id: a page, the members' counts or a
  // friend's answer change the list under a finger that stays on its row.
  shownRows_ = TableRowKeys([this] {
    // The keys must mirror what the table is told: no sections without a group, otherwise three
    // lists in section order with as many entries as the section has rows. A new section or row
    // source has to be added here and in the counting methods alike.
    if (!group_) return TableRowKeys::Keys{};
    TableRowKeys::Keys keys(3);
    for (const auto& row : rows_) keys[0].push_back(std::to_string(row->tag));
    for (const auto& m : members_->managersData()) keys[GroupDetailMembers::kManagersSection].push_back(m->createrId);
    for (const auto& m : members_->membersData()) keys[GroupDetailMembers::kMembersSection].push_back(m->createrId);
    return keys;
  });
  const auto weak = std::weak_ptr<GroupDetailInfoViewController>(
      std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  logo_ = std::make_shared<GroupLogoUpload>(GroupLogoUpload::Host{
      weak, [weak] { auto screen = weak.lock(); return screen ? screen->group_ : nullptr; },
      [weak] { auto screen = weak.lock(); return screen && screen->isEditor(); },
      [weak] {
        auto screen = weak.lock();
        if (!screen) return CGPointZero;
        // The point is measured from the right edge and the table's top. On a view 320 wide that
        // is no 6 Plus, x is 320 - 10 - 40 = 270 and y is the table's top + 125; on a 6 Plus 414
        // wide, x is 414 - 15 - 40 = 359 and y is the top + 137.
        const bool plus = Device::isIphone6plus();
        return CGPointMake(screen->view()->bounds().size.width - (plus ? 15 : 10) - 40,
                           screen->table_->frame().origin.y + (plus ? 130 + 7 : 120 + 5));
      },
      std::nullopt, std::nullopt,
      [weak] {
        if (auto screen = weak.lock()) screen->getGroupCellInfo();
      }});
  auto self = std::static_pointer_cast<GroupDetailInfoViewController>(sharedController());
  auto& center = NSNotificationCenter::defaultCenter();
  // The handler captures nothing and gets the screen as an argument, so the registration itself
  // holds no extra reference through the lambda. The notice makes the page load the group afresh.
  center.addObserver(self, kQRBackNotice, nullptr,
                     [](GroupDetailInfoViewController& screen, const NSNotification&) { screen.getGroupInfo(); });
  // A group that was just created is left through 确定, which leads on to the group's page, so the
  // back button is hidden.
  if (newGroupMode_) {
    backButton_->setHidden(true);
    const CGFloat width = view()->bounds().size.width;
    const bool later = Device::isIphone6OrLater();
    doneButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    // With a width of 320 the button starts at 261 on an iPhone 6 or later and at 266 otherwise,
    // so its right edge lies 1 or 6 points past the view's. The flexible left margin keeps that
    // distance when the bar's width changes.
    doneButton_->setFrame(CGRectMake(width - 60 + (later ? 1 : 6), 22, 60, 40));
    doneButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    doneButton_->setBackgroundColor(UIColor::clearColor());
    doneButton_->setTitle(std::string("确定"), UIControlStateNormal);
    doneButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
    doneButton_->titleLabel()->setFont(getDefaultFontWithSize(later ? 16 : 14));
    doneButton_->addTarget([weak = weakSelf()](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->openGroupPage();
    }, UIControlEventTouchUpInside);
    bar_->addSubview(doneButton_);
  }
  // Comes last because groupArrived and getGroupCellInfo use members_ and shownRows_, which have
  // to exist before an answer is handled.
  getGroupInfo();
}

// Replaces this screen instead of pushing on top of it: a stack of list, this screen becomes list,
// group page, so going back skips the finished creation step. It relies on this screen being the
// top one. Without an id, a page or a navigation controller nothing changes.
void GroupDetailInfoViewController::openGroupPage() {
  if (groupId_.empty()) return;
  auto page = ScreenMakers::make(EnterSectionRequest::byId(groupId_));
  UINavigationController* nav = navigationController();
  if (!page || !nav) return;
  auto stack = nav->viewControllers();
  if (!stack.empty()) stack.pop_back();
  stack.push_back(page);
  nav->setViewControllers(stack, true);
}

// Updates the one row instead of rebuilding the section. group_ is read only when the name row
// exists, and that row is made only for a loaded group.
void GroupDetailInfoViewController::groupRenamed() {
  if (auto row = rowWithTag(kNameTag)) row->subTitle = group_->groupName;
  shownRows_.showInPlace(table_->tableView());
}

// Expects group_ to be set. It settles the invite switch first, then builds the rows that depend
// on it, and only then shows the table.
void GroupDetailInfoViewController::groupArrived() {
  const bool invitingMember = group_->hasJoin && group_->userAuth && group_->userAuth->canInviteMember();
  // For a viewer who cannot invite, the switch is just whether the invite rows are unfolded, so it
  // comes from the local database, where toggleInviteRows stores it. For one who can, the value
  // already in the record stands.
  if (!invitingMember) group_->QRCodeSwitchIsOn = GroupSqlite().getGroupMemberQRSwitchState(*group_);
  getGroupCellInfo();
  table_->setHidden(false);
  if (newGroupMode_) {
    // No joining and no member search here; members for a department's group, or on a refresh.
    joinButton_->setHidden(true);
    // Read before the flag is set, so it is true for the first arrival alone. That first time the
    // member list is fetched only when fromType_ is 1; later arrivals fetch it whatever fromType_
    // is.
    const bool first = !arrivedOnce_;
    arrivedOnce_ = true;
    members_->updateMemberFooter();
    if (!first || fromType_ == 1) members_->refreshMemberList();
    return;
  }
  // Joining is offered to a viewer who holds the right and is not yet in the group. Unknown rights
  // hide the button.
  joinButton_->setHidden(!(group_->userAuth && group_->userAuth->canJoinGroup() && !group_->hasJoin));
  members_->buildSearchBand();
  members_->updateMemberFooter();
  members_->refreshMemberList();
}

// ---- the rows ----

std::shared_ptr<CellRowInfo> GroupDetailInfoViewController::rowWithTag(int64_t tag) const {
  // Null means the row is not on the page at the moment, which is normal for rows that depend on
  // rights or mode, so callers have to test the result.
  for (const auto& row : rows_)
    if (row->tag == tag) return row;
  return nullptr;
}

// Rebuilds the first section from nothing, in the order the rows appear. Call it after a change to
// group_ that the rows show; it sends no request, so it also serves to put a control back to the
// stored state.
void GroupDetailInfoViewController::getGroupCellInfo() {
  rows_.clear();
  // Without a group the section count is 0, so the table is reloaded as a whole; there are no rows
  // to update in place.
  if (!group_) {
    shownRows_.reloaded();
    table_->reloadData();
    return;
  }
  const GroupInfo& group = *group_;
  const UserAuthority* rights = group.userAuth.get();
  const bool editor = isEditor();
  // Appends the row and returns the same shared object, so settings made after the call still
  // reach the entry in rows_.
  auto row = [this](int64_t tag, const std::string& title, const std::string& subTitle, int64_t kind) {
    auto info = std::make_shared<CellRowInfo>();
    info->setCellInfo(tag, title, subTitle, kind);
    info->titleMarginLeft = 10;
    rows_.push_back(info);
    return info;
  };

  auto name = row(kNameTag, kNameTitle, group.groupName, CellRowInfo::kTitleAndValue);
  name->bottomLineMarginX = 0;
  if (editor) {
    name->arrowHidden = false;
    name->canClick = true;
  }
  if (!newGroupMode_) {
    auto logo = row(kLogoTag, kLogoTitle, group.groupPicUrl, CellRowInfo::kGroupLogo);
    logo->photoList = group.groupMemberPicArray;
    logo->bottomLineMarginX = 0;
    logo->canClick = true;
    logo->arrowHidden = !editor;
  }

  // The right to show the QR code decides what the invite row is. With it, the row is a real
  // switch whose change goes to the server. Without it, the row is a tappable arrow that folds and
  // unfolds the details locally, and it is left out when the code is hidden from members or the
  // group is new.
  const bool serverSwitch = rights && rights->canShowQRCode();
  if (serverSwitch || (!group.memberQRCodeHidden && !newGroupMode_)) {
    auto invite = row(kInviteTag, kInviteTitle, "", serverSwitch ? CellRowInfo::kSwitch : CellRowInfo::kQRCodeIcon);
    invite->switchOn = group.QRCodeSwitchIsOn;
    invite->bottomLineMarginX = 0;
    if (!serverSwitch) {
      invite->arrowHidden = false;
      invite->canClick = true;
      invite->arrowCanRotate = true;
    }
    // Must follow the invite row directly, since the details are appended to the end of rows_.
    // With the switch off they are absent, not hidden.
    if (group.QRCodeSwitchIsOn) buildInviteRows();
  }

  // Either right is enough, but membership is required as well: an outsider with rights sees no
  // add row.
  if (!newGroupMode_ && group.hasJoin && rights && (rights->canEditName() || rights->canInviteMember())) {
    auto add = row(kAddMemberTag, kAddMemberTitle, "", CellRowInfo::kAddButton);
    add->canClick = true;
    add->canClickAddBtn = true;
    add->bottomLineMarginX = 0;
  }
  // The key function from viewDidLoad reads rows_, so the list has to be complete before this
  // call.
  shownRows_.showInPlace(table_->tableView());
}

// Appends the code, the expiry date, the QR block and, for viewers with the right, the
// member-visible switch. group_ must be set; getGroupCellInfo has checked it.
void GroupDetailInfoViewController::buildInviteRows() {
  const GroupInfo& group = *group_;
  const UserAuthority* rights = group.userAuth.get();
  const bool serverSwitch = rights && rights->canShowQRCode();
  const bool plus = Device::isIphone6plus();
  // Unlike the row helper in getGroupCellInfo, this one insets the bottom line by 10 and sets the
  // link colour. Rows that end the block set the margin back to 0.
  auto row = [this](int64_t tag, const std::string& title, const std::string& subTitle, int64_t kind) {
    auto info = std::make_shared<CellRowInfo>();
    info->setCellInfo(tag, title, subTitle, kind);
    info->titleMarginLeft = 10;
    info->bottomLineMarginX = 10;
    info->subTitleHighlightColor = linkBlue();
    rows_.push_back(info);
    return info;
  };

  // The subtitle and its highlighted part are the same text, so the whole subtitle acts as the
  // link that openInstructions answers.
  auto code = row(kCodeTag, kCodeTitle, kInstructionLink, CellRowInfo::kCopyableCode);
  code->maxTitleWidth = 200;
  code->highlightSubTitle = kInstructionLink;
  code->canClickSubTitle = true;
  code->toCopyText = group.inviteCode;
  code->toCopyTextFontSize = plus ? 23 : 22;
  // An empty code would give the user nothing to paste, so copying is switched off for it.
  code->canCopyText = !group.inviteCode.empty();

  // An empty expiry time gets its own wording and is not passed to the date conversion.
  const std::string expiry =
      group.inviteCodeExpireTime.empty()
          ? kExpiryUnknown
          : stringWithFormat(kExpiryFormat, BaseApi::getDateTimeWithTimeStr(Json(group.inviteCodeExpireTime), kExpiryPattern));
  // In new-group mode the date can be changed even when the rights do not include showing the QR
  // code. Others see the date without the link.
  const bool offerExpiry = serverSwitch || newGroupMode_;
  auto date = row(kExpiryTag, expiry, offerExpiry ? kExpiryLink : "", CellRowInfo::kCopyableCode);
  date->maxTitleWidth = 260;
  if (!newGroupMode_ && !(rights && (rights->canSetVisibleState() || rights->canSetExpose()))) date->bottomLineMarginX = 0;
  if (offerExpiry) {
    date->highlightSubTitle = kExpiryLink;
    date->canClickSubTitle = true;
  }

  // The block has no title, only the caption with its link. The caption's font size also enters
  // heightForRowAtIndexPath, so change both together.
  auto qr = row(kQRTag, "", kScanText, CellRowInfo::kQRCodeBlock);
  qr->highlightSubTitle = kScanLink;
  qr->canClickSubTitle = true;
  qr->QRCodeUrl = group.QRCodeUrl;
  qr->subTitleFontSize = plus ? 13 : 12;
  qr->highlightSubTitleFontSize = plus ? 13 : 12;
  if (newGroupMode_) {
    // The section's last row: no forward button, a full-width line, no member-visible switch.
    qr->arrowHidden = true;
    qr->bottomLineMarginX = 0;
    return;
  }

  if (rights && rights->canSetVisibleState()) {
    auto visible = row(kMemberVisibleTag, kMemberVisibleTitle, "", CellRowInfo::kSwitch);
    visible->switchOn = group.QRCodeMemberVisible;
    if (rights->canSetExpose()) visible->bottomLineMarginX = 0;
  }
}

// Must agree with the key function in viewDidLoad: 0 before the group is there, then 3 even if a
// member section is empty.
int64_t GroupDetailInfoViewController::numberOfSetionsInMyTableView(UITableView&) { return group_ ? 3 : 0; }

int64_t GroupDetailInfoViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  switch (section) {
    case 0: return static_cast<int64_t>(rows_.size());
    case GroupDetailMembers::kManagersSection:
    case GroupDetailMembers::kMembersSection: return members_->numberOfRowsInSection(section);
    default: return 0;
  }
}

std::shared_ptr<UITableViewCell> GroupDetailInfoViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  // The member sections have their own cells and data, so their paths are passed on before a group
  // info cell is dequeued.
  if (indexPath.section == GroupDetailMembers::kManagersSection || indexPath.section == GroupDetailMembers::kMembersSection)
    return members_->cellForRowAtIndexPath(table, indexPath);
  auto cell = std::dynamic_pointer_cast<GroupInfoTableCell>(table.dequeueReusableCellWithIdentifier(kDetailCellId));
  if (!cell) cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, kDetailCellId);
  cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // Set on each pass because a dequeued cell may have served another row. The cell's actions
  // return this index path, and the handlers below use it to find the row, so a stale path would
  // act on the wrong one.
  cell->setDelegate(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  cell->setIndexPath(indexPath);
  if (indexPath.section == 0 && indexPath.row < static_cast<int64_t>(rows_.size()))
    cell->setCellContent(rows_[indexPath.row]);
  return cell;
}

CGFloat GroupDetailInfoViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const bool plus = Device::isIphone6plus();
  if (indexPath.section == 1 || indexPath.section == 2) return plus ? 70 : 60;
  // This bounds check has to stay ahead of the tag test below, which indexes rows_ directly.
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return plus ? 55 : 50;
  // The QR block grows with its caption's font: 235 plus the line height at size 13 on a 6 Plus,
  // 220 plus that at size 12 elsewhere. The sizes repeat those set in buildInviteRows.
  if (rows_[indexPath.row]->tag == kQRTag)
    return plus ? 235 + getDefaultFontWithSize(13)->lineHeight() : 220 + getDefaultFontWithSize(12)->lineHeight();
  return plus ? 65 : 60;
}

std::shared_ptr<UIView> GroupDetailInfoViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  return members_->viewForHeaderInSection(table, section);
}

CGFloat GroupDetailInfoViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  return members_->heightForHeaderInSection(section);
}

// Pressing the button does the same as tapping its row. The path is checked against rows_ because
// the list may have become shorter since the cell was set up.
void GroupDetailInfoViewController::didGroupInfoCellAddButtonAction(UIButton*, const std::string&, const std::string&,
                                                                    const NSIndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return;
  if (rows_[indexPath.row]->tag == kAddMemberTag) members_->toggleInviteMemberView();
}

void GroupDetailInfoViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return;
  // Only a reference is held. toggleInviteRows rebuilds rows_ and may thereby destroy the record,
  // so `row` must not be read after that call.
  const CellRowInfo& row = *rows_[indexPath.row];
  switch (row.tag) {
    case kNameTag:
      if (row.canClick) editNamePressed();
      break;
    // There is no canClick test as for the name: the logo row is made clickable for all viewers,
    // and logo_ asks isEditor through its host.
    case kLogoTag: toggleUploadGroupLogoView(); break;
    // canClick is set only on the folding form of this row. In the switch form a tap on the row
    // does nothing and the switch itself has to be used.
    case kInviteTag:
      if (row.canClick) toggleInviteRows();
      break;
    case kAddMemberTag: members_->toggleInviteMemberView(); break;
    default: break;
  }
}

// ---- the changes ----

void GroupDetailInfoViewController::editNamePressed() {
  auto rename = std::make_shared<EditInfoViewController>();
  rename->setGroupInfo(group_);
  rename->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(rename, true);
}

void GroupDetailInfoViewController::toggleUploadGroupLogoView() { logo_->show(); }

// Folds or unfolds the invite details on this device only. The rows are rebuilt from the flipped
// flag, and the flag is saved so that groupArrived can restore it for a viewer who cannot invite.
void GroupDetailInfoViewController::toggleInviteRows() {
  if (!group_ || group_->memberQRCodeHidden) return;
  group_->QRCodeSwitchIsOn = !group_->QRCodeSwitchIsOn;
  getGroupCellInfo();
  GroupSqlite().updateGroupMemberStateInfo(*group_);
}

// The control has already flipped when this runs, so isOn gives the wanted state, while group_
// still holds the old one.
void GroupDetailInfoViewController::didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size()) || !group_) return;
  const int64_t tag = rows_[indexPath.row]->tag;
  if (tag == kInviteTag) {
    // Stops a second flip while the question or the request for the first one is still open.
    control.setEnabled(false);
    if (group_->userAuth && group_->userAuth->canShowQRCode()) {
      // Switching on is sent at once; switching off needs a confirmation first.
      if (control.isOn()) {
        submitQRCodeVisibleState("1");
      } else {
        auto alert = QMEventAlertView::create(kCloseTitle, kCloseQuestion,
                                              std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()),
                                              std::string("取消"), {"确定"});
        // The alert carries the value to send and the event type, so clickedButtonAtIndex can
        // finish the change without a field on the screen remembering it.
        alert->setEventInfo(Json{{"dataInfo", "0"}, {"eventType", kCloseEvent}});
        alert->show();
      }
    } else {
      toggleInviteRows();
    }
  } else if (tag == kMemberVisibleTag) {
    submitMemberVisibleState(control.isOn() ? "1" : "0");
  }
}

// Alerts of other types, or with other event data, are ignored: the pointer form of any_cast gives
// null on a type mismatch, and each later step passes that null on.
void GroupDetailInfoViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  auto* event = dynamic_cast<QMEventAlertView*>(&alert);
  const Json* info = event ? std::any_cast<Json>(&event->eventInfo()) : nullptr;
  const Json* type = info ? DictionaryValues::member(*info, "eventType") : nullptr;
  if (!type || JsonValues::integer(*type) != kCloseEvent) return;
  // 取消 has index 0 and 确定 index 1. Declining needs no undo, because the record was not changed
  // when the switch was flipped; redrawing from it is enough.
  if (buttonIndex != 1) {
    getGroupCellInfo();  // the switch shows on again
    return;
  }
  const std::string value = replyText(info, "dataInfo");
  if (!value.empty()) submitQRCodeVisibleState(value);
}

void GroupDetailInfoViewController::submitQRCodeVisibleState(const std::string& value) {
  // The answer belongs to the record the request was made for. If that record has been released in
  // the meantime, the callback finds nothing to update instead of changing a different group.
  const std::weak_ptr<GroupInfo> weakGroup = group_;
  const auto weak = weakSelf();
  sendChange(4, value, &inviteBusy_, [weakGroup, weak, value](const Json& reply, std::string& hint) {
    auto record = weakGroup.lock();
    auto screen = weak.lock();
    if (!record || !screen) return;
    record->takeInviteSwitchAnswer(value, reply);
    // The switch answers even an accepted change without a text.
    if (hint.empty()) hint = screen->networkText();
  });
}

// The callback flips the stored flag and does not copy `value`. This fits as long as the switch
// showed the stored flag when it was tapped, as buildInviteRows sets it.
void GroupDetailInfoViewController::submitMemberVisibleState(const std::string& value) {
  const std::weak_ptr<GroupInfo> weakGroup = group_;
  sendChange(5, value, &visibleBusy_, [weakGroup](const Json&, std::string&) {
    if (auto group = weakGroup.lock()) group->QRCodeMemberVisible = !group->QRCodeMemberVisible;
  });
}

// The tag sent by the cell chooses the action; the index path serves only to drop taps from rows
// that are no longer in the list.
void GroupDetailInfoViewController::didGroupInfoCellSubTitleButtonAction(UIButton&, int64_t cellTag,
                                                                         const NSIndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return;
  switch (cellTag) {
    case kCodeTag: openInstructions(); break;
    case kExpiryTag: toggleDatePickerView(); break;
    case kQRTag: openDownloadPage(); break;
    default: break;
  }
}

void GroupDetailInfoViewController::openInstructions() {
  auto screen = ScreenMakers::make(QRCodeInstructionViewController::kScreen);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// The address comes from the configuration and doubles as the page's title. With none configured
// the tap has no effect.
void GroupDetailInfoViewController::openDownloadPage() {
  const std::string link = ConfigUtil::appDownloadUrl();
  if (link.empty()) return;
  WebAppPageRequest request;
  request.link = link;
  request.title = link;
  request.toolbarType = 1;
  auto screen = ScreenMakers::make(request);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// A fresh picker replaces the previous one each time. The member pointer keeps it alive after this
// method returns, and the delegate and the day limits are in place before it is shown.
void GroupDetailInfoViewController::toggleDatePickerView() {
  datePicker_ = std::make_shared<QMDatePickerView>(view());
  datePicker_->setDelegate(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  datePicker_->setMinOffsetDay(kMinOffsetDay);
  datePicker_->setMaxOffsetDay(kMaxOffsetDay);
  datePicker_->show();
}

// An empty dateString is taken as no choice and sends nothing. Otherwise the day is formatted anew
// from `date`, because expiryValueForDay needs yyyy-MM-dd whatever form the picker's own text has.
void GroupDetailInfoViewController::pickerDate(QMDatePickerView&, double date, const std::string& dateString) {
  if (dateString.empty()) return;
  submitInviteCodeExpireDate(DateFormatter("yyyy-MM-dd").stringFromDate(date));
}

// The value sent is also the one stored in the record, so after the answer buildInviteRows can
// show the new date without loading the group again.
void GroupDetailInfoViewController::submitInviteCodeExpireDate(const std::string& dateText) {
  const std::string value = expiryValueForDay(dateText);
  const std::weak_ptr<GroupInfo> weakGroup = group_;
  sendChange(6, value, &expiryBusy_, [weakGroup, value](const Json&, std::string&) {
    if (auto group = weakGroup.lock()) group->inviteCodeExpireTime = value;
  });
}

