/*
 * Shows one group's details as a table whose rows are rebuilt from a single shared GroupInfo
 * record. viewDidLoad builds the views, then asks for the group; the answer reaches groupLoaded,
 * which stores the record and has resetGroupCellInfo turn it into rows. Taps and switches are
 * traced to a row by its tag, and the changes sent to the service run on a background queue; their
 * replies update the record and rebuild the rows. Busy flags hold back a second request of the
 * same kind, and replies find the screen through a weak pointer, since it may be gone by then.
 */
#include "app/group/home/GroupDetailInfoViewController.h"

#include "app/foundation/BaseApi.h"
#include "app/foundation/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/home/CellRowInfo.h"
#include "app/group/home/EditInfoViewController.h"
#include "app/group/home/GroupLeaving.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/members/GroupQRCodeViewController.h"
#include "app/group/records/GroupAuthority.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/UserAuthority.h"
#include "app/group/widgets/GroupHeadPicView.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMEventAlertView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DateFormatter.h"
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
#include "platform/ui/UIScreen.h"
#include "platform/ui/UISwitch.h"

namespace {

constexpr const char* kDetailCellId = "praiseCellIdentifier";
// Used in both directions: expiryValueForDay reads a day's text with it to make the stored value,
// and buildInviteRows formats the stored value for display with it. Changing it for one side alone
// would make the two disagree.
constexpr const char* kExpiryPattern = "yyyy-MM-dd HH:mm";
// The rename, invite and QR notices are observed in viewDidLoad; the joined notice is posted from
// here after a successful join.
constexpr const char* kRenameNotice = EditInfoViewController::kNameChangedNotification;
constexpr const char* kInvitedNotice = "InviteGroupMemberFinished";
constexpr const char* kQRBackNotice = "qrcodeViewBackToGroupInfoVC";
constexpr const char* kJoinedNotice = "AddGroupFinished";

// Gives "" for a null reply, a missing key and a value that has no text form, so callers test for
// an empty string instead of handling three cases.
std::string detailText(const Json* reply, const char* key) {
  const Json* value = reply ? JsonValues::member(*reply, key) : nullptr;
  return value ? JsonValues::text(*value).value_or("") : "";
}

// A reply without a "result" member counts as refused, the same as no reply. After a true answer
// the reply can be dereferenced, which the submit methods rely on.
bool detailAccepted(const GroupAPI::Reply& reply) {
  const Json* result = reply ? JsonValues::member(*reply, "result") : nullptr;
  return result && JsonValues::flag(*result);
}

UIColor linkBlue() { return UIColor::colorWithRGB255(0, 150, 255); }

}  // namespace

GroupDetailInfoViewController::GroupDetailInfoViewController() = default;

// Takes this object off the notification center, which is a process-wide object that outlives the
// screen.
GroupDetailInfoViewController::~GroupDetailInfoViewController() {
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

// The callbacks hold this weak pointer and lock it when they run. A strong one stored in a button
// that the screen itself owns would form a cycle and keep the screen alive.
std::weak_ptr<GroupDetailInfoViewController> GroupDetailInfoViewController::weakSelf() {
  return std::static_pointer_cast<GroupDetailInfoViewController>(sharedController());
}

// True while the group load, the QR switch request, the member visibility request, the expiry
// change or the join is in flight. The flags of the members part, such as pageBusy_ and
// removeBusy_, are not counted here.
bool GroupDetailInfoViewController::isBusy() const {
  return loading_ || inviteBusy_ || visibleBusy_ || expiryBusy_ || joining_;
}

// Needs a loaded group, a joined user and the right to edit the name. The same answer decides
// whether the name row can be tapped and whether the logo can be replaced.
bool GroupDetailInfoViewController::isEditor() const {
  return group_ && group_->hasJoin && group_->userAuth && group_->userAuth->canEditName();
}

// Fallback text for a request that gave no message of its own: the busy text when the network is
// reachable, the offline text when it is not.
std::string GroupDetailInfoViewController::networkText() const {
  return BaseAppConfigInfo::isNetWorkReachable() ? kNetworkBusyText : kOfflineText;
}

// Extends the chosen day to its last minute, so the code stays valid through that day: for a day D
// the text converted is "D 23:59". A bare day would not match the pattern, which also has hours
// and minutes.
std::string GroupDetailInfoViewController::expiryValueForDay(const std::string& dayText) {
  return BaseApi::getIntervalTimeWithTimeStr(stringWithFormat("%@ 23:59", dayText), kExpiryPattern);
}

// Creates the views before observing notices and before the first load, because the handlers and
// getGroupInfo use table_, spinner_ and reload_ without null checks. The table and the join button
// start hidden and are shown by groupLoaded once there is a group to show.
void GroupDetailInfoViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  if (UINavigationController* nav = navigationController()) nav->setNavigationBarHidden(true);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  const CGRect area = root.bounds();
  const CGFloat barHeight = ScreenParts::barHeight();
  auto self = std::static_pointer_cast<GroupDetailInfoViewController>(sharedController());
  const auto weak = weakSelf();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, barHeight));
  bar_->setTitle(kTitle);
  // The closure locks the weak pointer at tap time, and so do the other button actions here.
  backButton_ = GroupScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) GroupScreenChrome::close(*screen);
  });
  bar_->addSubview(backButton_);
  joinButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  joinButton_->setFrame(CGRectMake(area.size.width - 60, barHeight - 42, 60, 40));
  joinButton_->setBackgroundColor(UIColor::clearColor());
  joinButton_->setTitle(kJoinTitle, UIControlStateNormal);
  joinButton_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  joinButton_->titleLabel()->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
  joinButton_->setHidden(true);
  joinButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->joinButtonPressed();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(joinButton_);
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->cancelPullDownRefresh();
  table_->cancelPullUpRefresh();
  // The table gets the screen as both data source and delegate, so it asks this object for rows,
  // cells, heights and taps.
  table_->setDataSource(self);
  table_->setDelegate(self);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->tableView().setBackgroundColor(UIColor::clearColor());
  table_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  table_->tableView().setShowsVerticalScrollIndicator(false);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setHidden(true);
  root.addSubview(table_);

  hint_ = ScreenParts::addHintBox(root);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((area.size.width - 20) / 2, (area.size.height - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  root.addSubview(spinner_);

  // Covers the same area as the table and stays hidden until a load fails. Tapping it hides it
  // again and repeats the request, so a second failure can show it anew.
  reload_ = std::make_shared<LoadView>(CGRectMake(0, barHeight, area.size.width, area.size.height - barHeight));
  reload_->setHidden(true);
  reload_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) {
      screen->reload_->setHidden(true);
      screen->getGroupInfo();
    }
  }, UIControlEventTouchUpInside);
  root.addSubview(reload_);

  auto& center = NSNotificationCenter::defaultCenter();
  // The rename screen is given the same GroupInfo object as this one, so the notice only has to
  // say which record changed; nameChanged then reads the new name from it.
  center.addObserver(self, &GroupDetailInfoViewController::nameChanged, kRenameNotice);
  // The invite screen changes the shared record's member count itself.
  center.addObserver(self, kInvitedNotice, nullptr, [](GroupDetailInfoViewController& screen, const NSNotification& n) {
    // Notices about other groups are ignored by comparing the address of the record, not its id. A
    // separate copy of the same group would therefore not match.
    if (screen.group_ && n.object == screen.group_.get()) screen.resetGroupCellInfo();
  });
  // Coming back from the QR code screen fetches the group again, which replaces group_ with a new
  // record if the load succeeds.
  center.addObserver(self, kQRBackNotice, nullptr,
                     [](GroupDetailInfoViewController& screen, const NSNotification&) { screen.getGroupInfo(); });
  getGroupInfo();
}

// Changes the subtitle of the existing name row instead of rebuilding the list. The row may be
// absent, as when the rows have not been built yet, and is then skipped.
void GroupDetailInfoViewController::nameChanged(const NSNotification& notification) {
  if (!group_ || notification.object != group_.get()) return;
  if (auto row = rowWithTag(kNameTag)) row->subTitle = group_->groupName;
  table_->reloadData();
}

// ---- loading ----

void GroupDetailInfoViewController::getGroupInfo() {
  // Guards against overlapping loads: the first load, the reload view and the QR notice can all
  // lead here. groupLoaded clears the flag on success and on failure, otherwise no later load
  // could start.
  if (loading_) return;
  loading_ = true;
  spinner_->startAnimating();
  // The user id and group id are copied into locals so that the background work does not read
  // members of the screen, which belongs to the main thread and may be destroyed meanwhile.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = groupId_;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::getGroupInfoWithUid(uid, "", groupId, 100, 0, ""); },
      [weak](GroupAPI::Result result) {
        auto screen = weak.lock();
        if (!screen) return;
        // Success needs a reply, a true result and a group record. A reply that says yes but
        // carries no group is handled as a failure, so groupLoaded gets either a usable record or
        // null.
        const bool ok = result && result->result() && result->groupInfo;
        std::string error;
        if (result && !ok) error = detailText(&result->values, "errorMsg");
        screen->groupLoaded(ok ? result->groupInfo : nullptr, error);
      });
}

// On failure an earlier group_ and its rows are kept, and the reload view is placed over them.
// With no error text, as when no reply came, the reload view appears without a hint.
void GroupDetailInfoViewController::groupLoaded(std::shared_ptr<GroupInfo> group, const std::string& errorMsg) {
  loading_ = false;
  spinner_->stopAnimating();
  if (!group) {
    if (!errorMsg.empty()) showHint(errorMsg);
    reload_->setHidden(false);
    view()->bringSubviewToFront(reload_.get());
    return;
  }
  group_ = std::move(group);
  // For a user who may not invite, the fold state of the invite rows is a local choice, read back
  // from the store where toggleInviteRows saved it. For an inviting member the value from the
  // service stands. This must happen before the rows are built, since they depend on
  // QRCodeSwitchIsOn.
  const bool invitingMember = group_->hasJoin && group_->userAuth && group_->userAuth->canInviteMember();
  if (!invitingMember) group_->QRCodeSwitchIsOn = GroupSqlite().getGroupMemberQRSwitchState(*group_);
  resetGroupCellInfo();
  table_->setHidden(false);
  // The join button appears only for a user who has the right to join and has not joined yet.
  // Missing rights keep it hidden.
  joinButton_->setHidden(!(group_->userAuth && group_->userAuth->canJoinGroup() && !group_->hasJoin));
}

// ---- the rows ----

std::shared_ptr<CellRowInfo> GroupDetailInfoViewController::rowWithTag(int64_t tag) const {
  // Gives null when the row is not in the current list, which is normal because several rows
  // depend on rights. The pointer refers to the present build of rows_; resetGroupCellInfo
  // replaces the row objects.
  for (const auto& row : rows_)
    if (row->tag == tag) return row;
  return nullptr;
}

// Rebuilds the whole list from group_, so callers change the record first and then call this. The
// order of the row calls is the order on screen. It also puts a switch back to the recorded state
// when a request was refused or a question declined.
void GroupDetailInfoViewController::resetGroupCellInfo() {
  rows_.clear();
  if (!group_) {
    table_->reloadData();
    return;
  }
  const GroupInfo& group = *group_;
  const UserAuthority* rights = group.userAuth.get();
  const bool editor = isEditor();
  // Adds the row at once and returns the shared pointer, so the settings made afterwards still
  // reach the row inside rows_.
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
  auto logo = row(kLogoTag, kLogoTitle, group.groupPicUrl, CellRowInfo::kGroupLogo);
  logo->photoList = group.groupMemberPicArray;
  logo->bottomLineMarginX = 0;
  // The logo row can be tapped by everyone, to look at the picture; the arrow appears just for an
  // editor, and toggleUploadGroupLogoView decides again whether uploading is allowed.
  logo->canClick = true;
  logo->arrowHidden = !editor;

  // Chooses between two forms of the invite row. With the right to show the QR code it is a switch
  // whose change is sent to the service. Without it, and if the code is not hidden from members,
  // it is a tappable row that folds the details on this device. If the code is hidden and the
  // right is missing, there is no invite row at all.
  const bool serverSwitch = rights && rights->canShowQRCode();
  if (serverSwitch || !group.memberQRCodeHidden) {
    auto invite = row(kInviteTag, kInviteTitle, "", serverSwitch ? CellRowInfo::kSwitch : CellRowInfo::kQRCodeIcon);
    invite->switchOn = group.QRCodeSwitchIsOn;
    invite->bottomLineMarginX = 0;
    if (!serverSwitch) {
      invite->arrowHidden = false;
      invite->canClick = true;
      invite->arrowCanRotate = true;
    }
    // The detail rows follow directly under the invite row while the switch is on, so turning it
    // off removes them at the next rebuild.
    if (group.QRCodeSwitchIsOn) buildInviteRows();
  }

  if (group.hasJoin && rights && (rights->canEditName() || rights->canInviteMember())) {
    auto add = row(kAddMemberTag, kAddMemberTitle, "", CellRowInfo::kAddButton);
    add->canClick = true;
    add->bottomLineMarginX = 0;
  }
  table_->reloadData();
}

// Dereferences group_ without a test; resetGroupCellInfo calls it after checking. It appends to
// rows_, so it must run between the invite row and the add-member row.
void GroupDetailInfoViewController::buildInviteRows() {
  const GroupInfo& group = *group_;
  const UserAuthority* rights = group.userAuth.get();
  const bool serverSwitch = rights && rights->canShowQRCode();
  const bool plus = Device::isIphone6plus();
  auto row = [this](int64_t tag, const std::string& title, const std::string& subTitle, int64_t kind) {
    auto info = std::make_shared<CellRowInfo>();
    info->setCellInfo(tag, title, subTitle, kind);
    info->titleMarginLeft = 10;
    info->bottomLineMarginX = 10;
    info->subTitleHighlightColor = linkBlue();
    rows_.push_back(info);
    return info;
  };

  auto code = row(kCodeTag, kCodeTitle, kInstructionLink, CellRowInfo::kCopyableCode);
  code->maxTitleWidth = 200;
  code->highlightSubTitle = kInstructionLink;
  code->canClickSubTitle = true;
  code->toCopyText = group.inviteCode;
  code->toCopyTextFontSize = plus ? 23 : 22;
  // An empty invite code leaves the row in place but gives nothing to copy.
  code->canCopyText = !group.inviteCode.empty();

  const std::string expiry =
      group.inviteCodeExpireTime.empty()
          ? kExpiryUnknown
          : stringWithFormat(kExpiryFormat, BaseApi::getDateTimeWithTimeStr(Json(group.inviteCodeExpireTime), kExpiryPattern));
  // The link to change the date is added only for a user with the server switch. For others the
  // subtitle is empty and not clickable, so the date picker is not offered.
  auto date = row(kExpiryTag, expiry, serverSwitch ? kExpiryLink : "", CellRowInfo::kCopyableCode);
  date->maxTitleWidth = 260;
  if (!(rights && (rights->canSetVisibleState() || rights->canSetExpose()))) date->bottomLineMarginX = 0;
  if (serverSwitch) {
    date->highlightSubTitle = kExpiryLink;
    date->canClickSubTitle = true;
  }

  auto qr = row(kQRTag, "", kScanText, CellRowInfo::kQRCodeBlock);
  qr->highlightSubTitle = kScanLink;
  qr->canClickSubTitle = true;
  qr->QRCodeUrl = group.QRCodeUrl;
  qr->subTitleFontSize = plus ? 13 : 12;
  qr->highlightSubTitleFontSize = plus ? 13 : 12;

  if (rights && rights->canSetVisibleState()) {
    auto visible = row(kMemberVisibleTag, kMemberVisibleTitle, "", CellRowInfo::kSwitch);
    visible->switchOn = group.QRCodeMemberVisible;
    if (rights->canSetExpose()) visible->bottomLineMarginX = 0;
  }
}

// Without a group there are no sections, so the table asks for no rows before the first load.
int64_t GroupDetailInfoViewController::numberOfSetionsInMyTableView(UITableView&) { return group_ ? 1 : 0; }

int64_t GroupDetailInfoViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return section == 0 ? static_cast<int64_t>(rows_.size()) : 0;
}

std::shared_ptr<UITableViewCell> GroupDetailInfoViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                     const NSIndexPath& indexPath) {
  // The cast gives null both when no cell waits for reuse and when the cell is of another type; a
  // new one is made in either case.
  auto cell = std::dynamic_pointer_cast<GroupInfoTableCell>(table.dequeueReusableCellWithIdentifier(kDetailCellId));
  if (!cell) cell = std::make_shared<GroupInfoTableCell>(UITableViewCellStyleDefault, kDetailCellId);
  cell->setBackgroundColor(UIColor::colorWithRGB255(252, 252, 254));
  cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  // Delegate, index path and content are set on reused cells too, because such a cell still
  // carries those of its former row. The index path comes back in the switch and link callbacks
  // and is used there to find the row.
  cell->setDelegate(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  cell->setIndexPath(indexPath);
  if (indexPath.section == 0 && indexPath.row < static_cast<int64_t>(rows_.size()))
    cell->setCellContent(rows_[indexPath.row]);
  return cell;
}

// The QR row is taller: 235 points plus one line of 13-point text on the plus size, 220 plus one
// line of 12-point text elsewhere. These sizes match the subtitle sizes set in buildInviteRows. An
// index outside the rows gets a plain height instead of reading past the vector.
CGFloat GroupDetailInfoViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath& indexPath) {
  const bool plus = Device::isIphone6plus();
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return plus ? 55 : 50;
  if (rows_[indexPath.row]->tag == kQRTag)
    return plus ? 235 + getDefaultFontWithSize(13)->lineHeight() : 220 + getDefaultFontWithSize(12)->lineHeight();
  return plus ? 65 : 60;
}

// Selects by the row's tag and not its position, since the rows present vary with the rights.
// canClick is tested for the name and invite rows: an invite row that carries the server switch
// does not react to a tap on the row, just to its switch.
void GroupDetailInfoViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  table.deselectRowAtIndexPath(indexPath, true);
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size())) return;
  const CellRowInfo& row = *rows_[indexPath.row];
  switch (row.tag) {
    case kNameTag:
      if (row.canClick) editNamePressed();
      break;
    case kLogoTag: toggleUploadGroupLogoView(); break;
    case kInviteTag:
      if (row.canClick) toggleInviteRows();
      break;
    case kAddMemberTag:
      if (auto screen = ScreenMakers::make(kInviteScreen, {{"groupId", group_->groupId}})) {
        screen->setHidesBottomBarWhenPushed(true);
        if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
      }
      break;
    default: break;
  }
}

// ---- the changes ----

void GroupDetailInfoViewController::editNamePressed() {
  // Hands over the shared record itself, not a copy. That identity is what lets nameChanged
  // recognise the notice sent after a rename.
  auto rename = std::make_shared<EditInfoViewController>();
  rename->setGroupInfo(group_);
  rename->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(rename, true);
}

void GroupDetailInfoViewController::toggleUploadGroupLogoView() {
  if (!group_) return;
  const bool plus = Device::isIphone6plus();
  const CGFloat width = view()->bounds().size.width;
  // A new upload view is made at each call and set up from the current record before it is shown.
  // Users who are not editors get the same view with uploading turned off.
  logoView_ = QMUploadLogoView::create(view());
  logoView_->setParentController(sharedController());
  logoView_->setDelegate(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  logoView_->setCanUploadLogo(isEditor());
  logoView_->setUploadURL(GroupAPI::uploadGroupLogoUrlWithUUID(BaseUserConfigInfo::getUserUID(), group_->groupId));
  logoView_->setCurrentLogoUrl(group_->groupPicUrl);
  logoView_->setPlaceholderImage(UIImage::imageNamed(GroupHeadPicView::kGroupDefaultHeadPic));
  logoView_->setOriginLogoUrl(BaseAppConfigInfo::constructQMHeadPicOriginUrl(group_->originLogoUrl).value_or(""));
  logoView_->setCurLogoOffsetX(width - (plus ? 15 : 10) - 40);
  logoView_->setCurLogoOffsetY(table_->frame().origin.y + (plus ? 130 + 7 : 120 + 5));
  logoView_->show();
}

// Both picture addresses are set to the one returned, so the row and the full-size view agree. A
// failed upload or a reply without a logo leaves the old picture in place.
void GroupDetailInfoViewController::didQMUploadLogoViewUploadSucced(bool success, const Json& response) {
  if (!success || !group_) return;
  const Json* data = JsonValues::member(response, "data");
  const std::string logo = data ? detailText(data, "logo") : "";
  if (logo.empty()) return;
  group_->groupPicUrl = logo;
  group_->originLogoUrl = logo;
  resetGroupCellInfo();
}

// The local form of the switch: it flips the flag, redraws and saves the state without asking the
// service. groupLoaded reads the saved state at the next load.
void GroupDetailInfoViewController::toggleInviteRows() {
  if (!group_ || group_->memberQRCodeHidden) return;
  group_->QRCodeSwitchIsOn = !group_->QRCodeSwitchIsOn;
  resetGroupCellInfo();
  GroupSqlite().updateGroupMemberStateInfo(*group_);
}

// The index path is checked against the present rows because the list may have been rebuilt since
// the cell was filled. The row's tag then tells which switch was moved.
void GroupDetailInfoViewController::didGroupInfoCellSwitchAction(UISwitch& control, const NSIndexPath& indexPath) {
  if (indexPath.section != 0 || indexPath.row >= static_cast<int64_t>(rows_.size()) || !group_) return;
  const int64_t tag = rows_[indexPath.row]->tag;
  if (tag == kInviteTag) {
    control.setEnabled(false);
    if (group_->userAuth && group_->userAuth->canShowQRCode()) {
      // Turning on is sent at once as "1". Turning off asks first: the alert carries the value "0"
      // and the event kCloseEvent, and clickedButtonAtIndex sends that value if the user confirms.
      // Nothing in the record changes until the service accepts.
      if (control.isOn()) {
        submitQRCodeVisibleState("1");
      } else {
        auto alert = QMEventAlertView::create(kCloseTitle, kCloseQuestion,
                                              std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()),
                                              std::string("取消"), {"确定"});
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

// Answers just the closing question. Another kind of alert, or one whose info is not Json or has a
// different event type, ends here without effect: the pointer form of any_cast gives null on a
// type mismatch and does not throw.
void GroupDetailInfoViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  auto* event = dynamic_cast<QMEventAlertView*>(&alert);
  const Json* info = event ? std::any_cast<Json>(&event->eventInfo()) : nullptr;
  const Json* type = info ? JsonValues::member(*info, "eventType") : nullptr;
  if (!type || JsonValues::integer(*type) != kCloseEvent) return;
  if (buttonIndex != 1) {
    resetGroupCellInfo();  // the switch shows on again
    return;
  }
  const std::string value = detailText(info, "dataInfo");
  if (!value.empty()) submitQRCodeVisibleState(value);
}

// Sends "1" to turn the QR code on and "0" to turn it off, as property 4 of the group. The record
// stays as it was until the reply, so a refusal followed by the rebuild shows the switch in its
// old position.
void GroupDetailInfoViewController::submitQRCodeVisibleState(const std::string& value) {
  if (inviteBusy_ || !group_) return;
  inviteBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, value] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, 4, value); },
      [weak, value](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->inviteBusy_ = false;
        GroupInfo& group = *screen->group_;
        std::string message;
        if (detailAccepted(reply)) {
          message = detailText(&*reply, "msg");
          // The flip is the default result; a showQrcode value in the data overrides it. For
          // example, with the switch off, an accepted "1" makes it on, but a showQrcode of 0 in
          // the same reply sets it off again.
          group.QRCodeSwitchIsOn = !group.QRCodeSwitchIsOn;
          const Json* data = JsonValues::member(*reply, "data");
          if (value == "1" && data && data->is_object()) {
            group.inviteCode = detailText(data, "inviteCode");
            group.inviteCodeExpireTime = detailText(data, "expireTime");
            group.QRCodeUrl = detailText(data, "qrcode_img");
            if (const Json* visible = JsonValues::member(*data, "memberVisible"))
              group.QRCodeMemberVisible = JsonValues::flag(*visible);
            if (const Json* shown = JsonValues::member(*data, "showQrcode")) group.QRCodeSwitchIsOn = JsonValues::flag(*shown);
            // The rights are replaced only when the reply holds them. configUserAuthority gives a
            // record with the rights at 0 for missing parts, so calling it regardless would take
            // rights away on the screen.
            if (JsonValues::member(*data, "groupAuth")) group.userAuth = UserAuthority::configUserAuthority(*data);
          } else if (value == "0" && group.userAuth && group.userAuth->groupAuth) {
            // Closing sets these two rights to 0 in the local record, so the change shows without
            // loading the group again.
            group.userAuth->groupAuth->modifyVisibleState = 0;
            group.userAuth->groupAuth->modifyExpose = 0;
          }
        } else {
          message = detailText(reply ? &*reply : nullptr, "errorMsg");
        }
        if (message.empty()) message = screen->networkText();
        screen->showHint(message);
        screen->resetGroupCellInfo();
        screen->spinner_->stopAnimating();
      });
}

// Sends the choice as property 5. On acceptance the recorded flag is flipped, not set from the
// value: off with "1" sent becomes on. On refusal the flag stays, and the rebuild returns the
// switch to it.
void GroupDetailInfoViewController::submitMemberVisibleState(const std::string& value) {
  if (visibleBusy_ || !group_) return;
  visibleBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, value] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, 5, value); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->visibleBusy_ = false;
        std::string message;
        if (detailAccepted(reply)) {
          message = detailText(&*reply, "msg");
          screen->group_->QRCodeMemberVisible = !screen->group_->QRCodeMemberVisible;
        } else {
          message = detailText(reply ? &*reply : nullptr, "errorMsg");
          if (message.empty()) message = screen->networkText();
        }
        screen->showHint(message);
        screen->resetGroupCellInfo();
        screen->spinner_->stopAnimating();
      });
}

// The tag picks the action; the index path serves to reject a call for a row that is no longer
// there.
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

// Without a configured download address nothing opens. The address also serves as the page title.
void GroupDetailInfoViewController::openDownloadPage() {
  const std::string link = ConfigUtil::appDownloadUrl();
  if (link.empty()) return;
  WebAppPageRequest request;
  request.link = link;
  request.title = link;
  request.toolbarType = 1;
  auto screen = ScreenMakers::make(WebAppPageRequest::kScreen, request.toJson());
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// Makes a new picker for each opening, limited to the allowed range of days. The chosen date comes
// back through pickerDate.
void GroupDetailInfoViewController::toggleDatePickerView() {
  datePicker_ = std::make_shared<QMDatePickerView>(view());
  datePicker_->setDelegate(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
  datePicker_->setMinOffsetDay(kMinOffsetDay);
  datePicker_->setMaxOffsetDay(kMaxOffsetDay);
  datePicker_->show();
}

// The picker's own text is tested for being empty and then not used. The day is formatted again
// from the date value, because expiryValueForDay needs the year-month-day form.
void GroupDetailInfoViewController::pickerDate(QMDatePickerView&, double date, const std::string& dateString) {
  if (dateString.empty()) return;
  submitInviteCodeExpireDate(DateFormatter("yyyy-MM-dd").stringFromDate(date));
}

// Sends the end of the chosen day as property 6. The value that was sent is stored on acceptance,
// so the row shows the new expiry without another load.
void GroupDetailInfoViewController::submitInviteCodeExpireDate(const std::string& dateText) {
  if (expiryBusy_ || !group_) return;
  expiryBusy_ = true;
  const std::string value = expiryValueForDay(dateText);
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId, value] { return GroupAPI::modifyGroupInfoWithUUID(uid, groupId, 6, value); },
      [weak, value](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->expiryBusy_ = false;
        std::string message;
        if (detailAccepted(reply)) {
          message = detailText(&*reply, "msg");
          screen->group_->inviteCodeExpireTime = value;
        } else {
          message = detailText(reply ? &*reply : nullptr, "errorMsg");
          if (message.empty()) message = screen->networkText();
        }
        screen->showHint(message);
        screen->resetGroupCellInfo();
        screen->spinner_->stopAnimating();
      });
}

// ---- joining ----

void GroupDetailInfoViewController::setTakesTouches(bool on) {
  // Blocks leaving and tapping rows while a request must finish. The swipe-back gesture is
  // included because it would leave the screen even with the back button off. Joining, removing a
  // member and changing a manager turn touches off and must turn them on in the reply, on failure
  // as well.
  backButton_->setUserInteractionEnabled(on);
  table_->setUserInteractionEnabled(on);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->setEnabled(on);
}

// The flag stops a second join, and the disabled button shows that one is running. These are
// undone at the head of the reply, before the outcome is examined, so the early returns cannot
// leave the screen locked.
void GroupDetailInfoViewController::joinButtonPressed() {
  if (!group_ || group_->hasJoin || joining_) return;
  joining_ = true;
  joinButton_->setEnabled(false);
  setTakesTouches(false);
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = group_->groupId;
  const auto weak = weakSelf();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, groupId] { return GroupAPI::goJoinGroupWithUUID(uid, groupId, ""); },
      [weak](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->joining_ = false;
        screen->spinner_->stopAnimating();
        screen->joinButton_->setEnabled(true);
        screen->setTakesTouches(true);
        if (!reply) {
          screen->showHint(kNoReplyText);
          return;
        }
        if (!GroupLeaving::succeeded(reply)) {
          screen->showHint(detailText(&*reply, "errorMsg"));
          return;
        }
        screen->showHint(detailText(&*reply, "msg"));
        // hasJoin is set before the notice goes out, so an observer that reads the record sees the
        // user as a member.
        screen->group_->hasJoin = true;
        screen->joinButton_->setHidden(true);
        NSNotificationCenter::defaultCenter().postNotificationName(kJoinedNotice, screen->group_.get());
        // Closing waits for kLeaveDelay so that the hint can be read. The screen is locked anew
        // when the timer runs, since it may have been left by then.
        RunLoop::main().performAfter(kLeaveDelay, [weak] {
          if (auto leaving = weak.lock()) GroupScreenChrome::close(*leaving);
        });
      });
}

// Ignores empty text, so callers can pass a message from a reply unchecked. The box is brought to
// the front because views such as the reload view may lie over it, and its alpha is reset because
// the previous message faded out.
void GroupDetailInfoViewController::showHint(const std::string& text) {
  if (text.empty()) return;
  view()->bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, MessageCenterView::kFadeOutAfterDelay);
}
