/*
 * Keeps one group's managers and members in two lists and serves them to the host screen as two
 * table sections with headers, a footer and a search band. Pages go from groupMemberInfo through a
 * background request to pageArrived, which fills the lists, asks for the petal counts and has the
 * host redraw. Row taps and search results lead to the same question and request methods, whose
 * replies change the lists or reload them from page 1. Pages, removals, role changes and friend
 * requests have a busy flag each, set before the request leaves and cleared when its reply
 * arrives. Replies hold this object weakly, so one that comes after the screen has gone is
 * dropped.
 */
#include "app/group/screens/home/GroupDetailMembers.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/TongInfoHelper.h"
#include "app/contacts/data/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/records/GroupScreenRequests.h"
#include "app/group/screens/home/GroupInfoScreen.h"
#include "app/group/screens/home/GroupMemberQuestions.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/group/data/records/SetManagerRequest.h"
#include "app/group/data/records/UserAuthority.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/Guarded.h"
#include "app/widgets/QMEventAlertView.h"
#include "app/widgets/UIMyTableView.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITableView.h"

namespace {

UIColor detailMembersLineColor() { return UIColor::colorWithRGB255(217, 217, 217); }

// The "result" of a friend reply as a number (a number, decimal text or flag).
int64_t detailFriendResult(const Json& reply) { return DictionaryValues::integer(reply, "result"); }

// A request that got no reply is passed on as a null pointer, so the reply handlers can ask for a
// text before they have tested the reply, as removeMember does with "msg".
std::string detailReplyText(const GroupAPI::Reply& reply, const char* key) {
  return GroupInfoScreen::replyText(reply ? &*reply : nullptr, key);
}

}  // namespace

// The observers are added here and not in the constructor because they need the object's shared
// pointer, which does not exist until make_shared has returned. The same holds for the
// weak_from_this() calls in the other methods: an object made without a shared owner would hand
// out empty pointers.
std::shared_ptr<GroupDetailMembers> GroupDetailMembers::make(Host host) {
  auto members = std::make_shared<GroupDetailMembers>(std::move(host));
  NSNotificationCenter::defaultCenter().addObserver(
      members, kInvitedNotice, nullptr, [](GroupDetailMembers& self, const NSNotification& n) {
        // The invitation names the group by a record of its own and by "groupId".
        const auto group = self.host_.group();
        if (!group) return;
        // Either match is enough: the very record the host holds, or another record whose
        // "groupId" text is equal. A notice about another group ends here.
        if (n.object != group.get() &&
            !(n.userInfo.is_object() && DictionaryValues::text(n.userInfo, "groupId") == group->groupId))
          return;
        // The invitation's own record carries the count the service gave; the held one takes it.
        if (n.userInfo.is_object() && n.userInfo.contains("groupMemberCount"))
          group->groupMemberCount = DictionaryValues::integer(n.userInfo, "groupMemberCount");
        // The redraw comes first and in either case, because the new count shows in the members'
        // header. The reload is kept for a list whose pages had all been read; a list still being
        // paged stays at the page it has reached.
        self.host_.rowsChanged();
        if (self.hasLoadAll_) self.refreshMemberList();
      });
  // A role changed on another screen (the managers' list, the member list): the
  // member is listed again by her new role, once, from page 1. The own changes
  // reload by themselves.
  NSNotificationCenter::defaultCenter().addObserver(
      members, kManagerChangedNotice, nullptr, [](GroupDetailMembers& self, const NSNotification&) {
        if (self.postingOwnChange_) return;
        self.refreshMemberList();
      });
  return members;
}

// Starts are not counted: when two requests overlap, the first spin(false) stops the spinner for
// both. A spinner that has gone with its screen is skipped.
void GroupDetailMembers::spin(bool on) const {
  auto spinner = host_.spinner.lock();
  if (!spinner) return;
  if (on) spinner->startAnimating();
  else spinner->stopAnimating();
}

// A right counts only together with membership of the group, so a visitor gets false whatever the
// rights say. No group also gives false.
bool GroupDetailMembers::joinedWith(bool right) const {
  const auto group = host_.group();
  return group && group->hasJoin && right;
}

bool GroupDetailMembers::isFriendId(const std::string& uid) const {
  return std::find(friendIdsList_.begin(), friendIdsList_.end(), uid) != friendIdsList_.end();
}

// The stronger right is tested first, so a joined user who may both add managers and delete
// members gets 2 and not 1. Until the group and its rights are there the answer is 0.
int64_t GroupDetailMembers::OPLevelForUser() {
  const auto group = host_.group();
  const UserAuthority* rights = group ? group->userAuth.get() : nullptr;
  if (!rights) return 0;
  if (joinedWith(rights->canAddManager())) return 2;
  return rights->canDeleteMember() ? 1 : 0;
}

// ---- the pages ----

void GroupDetailMembers::groupMemberInfo() {
  const auto group = host_.group();
  // One page at a time: pageArrived reads currPage_ to tell which page has come, so two requests
  // under way would be mistaken for one another.
  if (pageBusy_ || !group) return;
  pageBusy_ = true;
  if (membersData_.empty()) spin(true);
  const std::string groupId = group->groupId, uid = BaseUserConfigInfo::getUserUID();
  const int64_t page = currPage_;
  // The friend ids are asked for along with a page until they have arrived once. If they fail to
  // come, friendsKnown_ stays false and the next page asks again.
  const bool askFriends = !friendsKnown_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [=] {
        // This runs off the main thread and works on copies of the ids and the page number, not on
        // the object's fields. The inner lambda refers to those copies by reference, so it has to
        // be called before the outer one returns.
        return GroupAPI::memberPageWithFriends(
            uid, askFriends, [&] { return GroupAPI::getAllMembersListWithGroupID(groupId, uid, page, false); });
      },
      [weak = weak_from_this()](GroupAPI::MemberPage answer) {
        if (auto members = weak.lock()) members->pageArrived(answer.reply, std::move(answer.friends));
      });
}

void GroupDetailMembers::pageArrived(const std::optional<GroupAPIResult>& reply,
                                                std::optional<std::vector<std::string>> friends) {
  pageBusy_ = false;
  // Friends are taken before the members are gone through, since the loop below marks members by
  // this list. They are kept even when the page itself failed.
  if (friends) {
    friendIdsList_ = std::move(*friends);
    friendsKnown_ = true;
  }
  const bool succeeded = reply && reply->result();
  // The page number moves on only when the page came, so a failed page is asked again.
  const bool firstPage = succeeded && currPage_ == 1;
  if (succeeded) {
    ++currPage_;
    // Old rows are dropped when page 1 is in hand, not before. This also lets loadNextPageMember
    // ask for page 1 again without listing the first look's members twice.
    if (firstPage) {
      managersData_.clear();
      membersData_.clear();
    }
    const std::string me = BaseUserConfigInfo::getUserUID();
    const auto holds = [](const std::vector<std::shared_ptr<MemberInfo>>& list, const std::string& id) {
      return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m->createrId == id; });
    };
    for (const auto& member : reply->members) {
      // The user's own row is marked like a friend's, and toggleAddFriendWithMember takes the mark
      // to mean that no request to add is needed.
      if (isFriendId(member->createrId) || member->createrId == me) member->attentioned = 1;
      // Any manage type other than 0 goes to the managers. The id check keeps a member from being
      // listed twice when she turns up again on a later page, as can happen when the membership
      // shifts between two requests.
      auto& list = member->memberManageType != 0 ? managersData_ : membersData_;
      if (!holds(list, member->createrId)) list.push_back(member);
    }
    totalPage_ = reply->number("totalPage");
    // The first look cuts page 1 short: with 3 managers and 17 members on it, all 3 managers stay
    // and the members are cut to the first five. With five members or fewer nothing is hidden, so
    // loadFirstPageAll_ becomes true at once and the next press goes on to page 2.
    if (firstPage && static_cast<int64_t>(membersData_.size()) > kFirstLookMembers && !loadFirstPageAll_) {
      membersData_.resize(kFirstLookMembers);
    } else {
      loadFirstPageAll_ = true;
    }
    getMembersFlowerInfo();
    // "All loaded" from the pages, whatever the page held.
    if (reply->hasAll() || currPage_ > totalPage_) hasLoadAll_ = true;
  }
  // From here on the steps run for a failed page too, so the table is shown and the spinner stops
  // whatever the answer was.
  host_.rowsChanged();
  if (auto table = host_.table.lock()) table->setHidden(false);
  spin(false);
  // Page 1 sets up the footer even when it held no plain members. Later pages update it while
  // there are several pages, so that the strip goes away after the last one.
  if ((totalPage_ >= 2 && !membersData_.empty()) || firstPage) updateMemberFooter();
}

void GroupDetailMembers::loadNextPageMember() {
  // The first press only opens up page 1. The first look threw away the members past the fifth, so
  // the page has to be fetched again, and currPage_, which is 2 by then, is set back to 1. The
  // flag is set before the request so that pageArrived does not cut the list a second time.
  if (!loadFirstPageAll_) {
    loadFirstPageAll_ = true;
    currPage_ = 1;
    groupMemberInfo();
    return;
  }
  if (currPage_ > totalPage_) return;
  groupMemberInfo();
}

void GroupDetailMembers::refreshMemberList() {
  // A reply still under way would arrive with currPage_ back at 1 and be taken for the first page,
  // whatever page it was, so nothing is reset while one is expected.
  if (pageBusy_) return;
  currPage_ = 1;
  managersData_.clear();
  membersData_.clear();
  // loadFirstPageAll_ is left as it is: a list the user has expanded comes back with the whole of
  // page 1, not cut to the first look.
  hasLoadAll_ = false;
  groupMemberInfo();
}

// Asks about everyone listed so far, not just the newest page. The answer is matched by id against
// the lists held when it arrives, so members added or reloaded meanwhile are covered as well;
// those it does not name have their tongInfo cleared.
void GroupDetailMembers::getMembersFlowerInfo() {
  std::vector<PetalPublic> users;
  for (const auto& m : managersData_) users.push_back(PetalPublic{m->realName, m->createrId, ""});
  for (const auto& m : membersData_) users.push_back(PetalPublic{m->realName, m->createrId, m->puid});
  if (users.empty()) return;
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weak_from_this()](const TongInfoHelper::TongMap& counts) {
    auto members = weak.lock();
    if (!members) return;
    for (auto* list : {&members->managersData_, &members->membersData_})
      for (const auto& member : *list) {
        const auto found = counts.find(member->createrId);
        member->tongInfo = found == counts.end() ? nullptr : found->second;
      }
    if (members->host_.rowsChanged) members->host_.rowsChanged();  // in place
  });
}

// ---- the footer, the headers and the search band ----

void GroupDetailMembers::buildMemberFooter() {
  auto screen = host_.screen.lock();
  // The footer is built once and starts with no height and a hidden strip; updateMemberFooter
  // gives it its size. Without a screen there is no width to build from, and a later call tries
  // again.
  if (footer_ || !screen) return;
  const CGFloat width = screen->view()->bounds().size.width;
  footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 0));
  footer_->setBackgroundColor(UIColor::clearColor());
  strip_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kStripHeight));
  strip_->setBackgroundColor(UIColor::whiteColor());
  nextButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  nextButton_->setFrame(CGRectMake((width - kStripHeight) / 2, 0, kStripHeight, kStripHeight));
  nextButton_->setImage(UIImage::imageNamed("group_next_page_btn.png"), UIControlStateNormal);
  nextButton_->addTarget(guardedBy(weak_from_this(), &GroupDetailMembers::loadNextPageMember),
                         UIControlEventTouchUpInside, this);
  strip_->addSubview(nextButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, kStripHeight - 1, width, 1));
  line->setBackgroundColor(detailMembersLineColor());
  strip_->addSubview(line);
  strip_->setHidden(true);
  footer_->addSubview(strip_);
}

void GroupDetailMembers::updateMemberFooter() {
  buildMemberFooter();
  auto table = host_.table.lock();
  if (!footer_ || !table) return;
  const auto group = host_.group();
  const UserAuthority* rights = group ? group->userAuth.get() : nullptr;
  // Room below the rows is kept for a joined user who may quit or dismiss the group. In a new
  // group's details the add button stands in that room.
  const bool leaves = rights && joinedWith(rights->canQuitGroup() || rights->canDismissGroup());
  const CGFloat base = leaves ? kQuitFooterHeight : 0;
  // Made at most once, and hidden until the branch below decides. The rights may arrive after the
  // footer was built, so this is tested on every update.
  if (host_.newGroupMode && leaves && !addMemberButton_) {
    const CGFloat width = footer_->bounds().size.width;
    addMemberButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    addMemberButton_->setFrame(CGRectMake(10, 35, width - 20, 40));
    addMemberButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addMemberButton_->setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    addMemberButton_->layer().setCornerRadius(5);
    addMemberButton_->setTitle(std::string(kAddMemberTitle), UIControlStateNormal);
    addMemberButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    addMemberButton_->setHidden(true);
    addMemberButton_->addTarget(guardedBy(weak_from_this(), &GroupDetailMembers::toggleInviteMemberView),
                                UIControlEventTouchUpInside, this);
    footer_->addSubview(addMemberButton_);
  }
  if (host_.newGroupMode && host_.fromType != 1) {
    // An ordinary new group: the button in 160 points, never the strip.
    strip_->setHidden(true);
    if (addMemberButton_) {
      // The button stays in the footer once made, so it is hidden again if the right has gone, and
      // its width is worked out anew: a footer of 320 points gives a button of 300.
      addMemberButton_->setHidden(!leaves);
      addMemberButton_->setFrame(CGRectMake(10, 35, footer_->bounds().size.width - 20, 40));
    }
    CGRect frame = footer_->frame();
    frame.size.height = base;
    footer_->setFrame(frame);
    // The footer is handed over again even if it is already in place, because a table takes the
    // footer's height when it is set; a changed frame alone would leave the old space.
    table->tableView().setTableFooterView(footer_);
    return;
  }
  // Both flags are needed. A group of one page with 12 members has hasLoadAll_ true after that
  // page, but only five of them are on show, so loadFirstPageAll_ is false and the strip stays.
  // One press fetches the page again, shows all 12 and hides the strip.
  const bool allShown = hasLoadAll_ && loadFirstPageAll_;
  strip_->setHidden(allShown);
  CGRect frame = footer_->frame();
  frame.size.height = allShown ? base : base + kStripHeight;
  footer_->setFrame(frame);
  table->tableView().setTableFooterView(footer_);
}

void GroupDetailMembers::buildSearchBand() {
  auto screen = host_.screen.lock();
  auto table = host_.table.lock();
  if (searchBand_ || !screen || !table) return;
  const CGFloat width = screen->view()->bounds().size.width;
  searchBand_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kSearchBandHeight));
  searchBand_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 9, width - 20, 31), "搜索");
  searchBand_->addSubview(bar);
  // A tap on the band opens the member search rather than typing here.
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(10, 9, width - 20, 31));
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget(guardedBy(weak_from_this(), &GroupDetailMembers::showMemberSearchView),
                           UIControlEventTouchUpInside, this);
  // Added after the bar and with the same frame, the clear button lies on top and takes the taps
  // that would otherwise start typing in the bar.
  searchBand_->addSubview(searchButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, kSearchBandHeight - 1, width, 1));
  line->setBackgroundColor(detailMembersLineColor());
  searchBand_->addSubview(line);
  table->tableView().setTableHeaderView(searchBand_);
}

std::string GroupDetailMembers::membersHeaderText() const {
  const auto group = host_.group();
  // Counted from the group's total and not from membersData_, which holds only the pages read so
  // far. A total of 48 with 3 managers listed gives 45 even while five members are on show.
  // Without a group the count is 0.
  const int64_t count = group ? group->groupMemberCount - static_cast<int64_t>(managersData_.size()) : 0;
  return stringWithFormat(kMembersHeader, static_cast<long>(count));
}

std::shared_ptr<UIView> GroupDetailMembers::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (section != kManagersSection && section != kMembersSection) return nullptr;
  const CGFloat height = heightForHeaderInSection(section);
  if (height <= 0) return nullptr;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  band->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, height));
  label->setText(section == kManagersSection ? std::string(kManagersHeader) : membersHeaderText());
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  label->setFont(getDefaultFontWithSize(12));
  label->setNumberOfLines(1);
  label->setTextAlignment(NSTextAlignmentLeft);
  band->addSubview(label);
  if (section == kManagersSection) {
    // The band opens the managers' own list.
    const CGFloat width = table.bounds().size.width;
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
    // The arrow is centred in height and ends 10 points from the right edge: a band 320 wide and
    // 20 high puts it at x 298, y 4.
    arrow->setFrame(CGRectMake(width - 10 - 12, (height - 12) / 2, 12, 12));
    arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    band->addSubview(arrow);
    auto open = UIButton::buttonWithType(UIButtonTypeCustom);
    open->setFrame(band->bounds());
    open->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    open->addTarget(guardedBy(weak_from_this(), &GroupDetailMembers::openManagerList), UIControlEventTouchUpInside,
                    this);
    // Added last, the button covers the label and the arrow, so a tap anywhere on the band opens
    // the list.
    band->addSubview(open);
  }
  return band;
}

void GroupDetailMembers::openManagerList() {
  auto screen = host_.screen.lock();
  UINavigationController* navigation = screen ? screen->navigationController() : nullptr;
  const auto group = host_.group();
  if (!navigation || !group) return;
  SetManagerRequest request;
  request.groupID = group->groupId;
  request.managerListArray = managersData_;
  // Missing rights and a user who has not joined both give false here; the list is opened all the
  // same.
  request.canEdit = group->userAuth && joinedWith(group->userAuth->canAddManager());
  navigation->pushViewController(ScreenMakers::make(request), true);
}

double GroupDetailMembers::heightForHeaderInSection(int64_t section) const {
  // A section without rows gets height 0, and viewForHeaderInSection takes that to mean that no
  // band is made.
  const bool shown = (section == kManagersSection && !managersData_.empty()) ||
                     (section == kMembersSection && !membersData_.empty());
  if (!shown) return 0;
  return Device::isIphone6plus() ? 24 : 20;
}

// ---- the rows ----

int64_t GroupDetailMembers::numberOfRowsInSection(int64_t section) const {
  if (section == kManagersSection) return static_cast<int64_t>(managersData_.size());
  if (section == kMembersSection) return static_cast<int64_t>(membersData_.size());
  return 0;
}

std::shared_ptr<UITableViewCell> GroupDetailMembers::cellForRowAtIndexPath(UITableView& table,
                                                                          const NSIndexPath& indexPath) {
  const auto& list = indexPath.section == kManagersSection ? managersData_ : membersData_;
  auto row = std::dynamic_pointer_cast<GroupDetailInfoMemberCell>(table.dequeueReusableCellWithIdentifier(kMemberCellId));
  if (!row) {
    row = std::make_shared<GroupDetailInfoMemberCell>(UITableViewCellStyleDefault, kMemberCellId);
    row->setBackgroundColor(UIColor::whiteColor());
    row->setSelectionStyle(UITableViewCellSelectionStyleNone);
    row->delegate = weak_from_this();
  }
  const auto group = host_.group();
  const UserAuthority* rights = group ? group->userAuth.get() : nullptr;
  // All that follows is set on a reused cell as well as a new one: the cell may come from another
  // row or section, and the rights may have changed since it was filled.
  row->indexPath = indexPath;
  row->bottomLineHidden = false;
  row->topLineHidden = indexPath.row != 0;
  row->canDeleteMember = rights && joinedWith(rights->canDeleteMember());
  row->canDeleteAdmin = rights && joinedWith(rights->canAddManager());
  const auto index = static_cast<size_t>(indexPath.row);
  // refreshMemberList empties the lists without a redraw, so the table can still ask for a row
  // that is no longer there. Such a row gets a null member instead of a read past the end.
  row->setContent(index < list.size() ? list[index] : nullptr);
  return row;
}

// ---- the member search ----

void GroupDetailMembers::showMemberSearchView() {
  auto screen = host_.screen.lock();
  if (!screen) return;
  if (!searchView_) {
    // The rights are those of the first opening.
    const auto group = host_.group();
    const UserAuthority* rights = group ? group->userAuth.get() : nullptr;
    searchView_ = SearchGroupDetailMemberView::create(screen->view()->bounds());
    searchView_->delegate = weak_from_this();
    searchView_->canAddMember = rights && joinedWith(rights->canInviteMember());
    searchView_->canDeleteMember = rights && joinedWith(rights->canDeleteMember());
    searchView_->canDeleteAdmin = rights && joinedWith(rights->canAddManager());
    searchView_->setAlpha(0);
  }
  // The view is kept between openings, but the group id and the friends are handed over each time,
  // since friends can be added or removed while it is closed.
  searchView_->groupID = host_.groupId();
  searchView_->friendsData = friendIdsList_;
  searchView_->showOver(*screen);
}

void GroupDetailMembers::didDismissSearchViewCompletion() {
  if (searchView_) searchView_->closeOver(host_.screen.lock());
}

// The search's calls join the paths the rows use. Only this one differs: it does not go through
// canShowEditStatus, which concerns rows left open in the main table.
void GroupDetailMembers::didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& member) {
  openPerson(member);
}
void GroupDetailMembers::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  toggleAddFriendWithMember(member);
}
void GroupDetailMembers::didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  askRemoval(member);
}
void GroupDetailMembers::didSearchSetAdminMember(const std::shared_ptr<MemberInfo>& member) {
  askManagerChange(member);
}
void GroupDetailMembers::didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  didClickStarFlower(member);
}

// ---- the rows' calls ----

bool GroupDetailMembers::canShowEditStatus() {
  auto table = host_.table.lock();
  if (!table) return true;
  // Asking has an effect: it closes rows left open in the table. When closeOpenRows reports true
  // the answer is false, and the tap that led here does not open the person as well.
  return !GroupDetailInfoMemberCell::closeOpenRows(*table);
}

void GroupDetailMembers::closeOpenRows() {
  auto table = host_.table.lock();
  if (!table) return;
  GroupDetailInfoMemberCell::closeOpenRows(*table);
}

void GroupDetailMembers::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  const auto& list = indexPath.section == kManagersSection ? managersData_ : membersData_;
  // The choice above falls to the members for any section that is not the managers', so other
  // sections have to be turned away before the row is used as an index.
  if (indexPath.section != kManagersSection && indexPath.section != kMembersSection) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(list.size())) return;
  toggleAddFriendWithMember(list[static_cast<size_t>(indexPath.row)]);
}

void GroupDetailMembers::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  askRemoval(member);
}

void GroupDetailMembers::didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  askManagerChange(member);
}

void GroupDetailMembers::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (canShowEditStatus()) openPerson(member);
}

void GroupDetailMembers::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  if (auto screen = host_.screen.lock()) GroupMemberQuestions::showPetal(*screen, member);
}

void GroupDetailMembers::openPerson(const std::shared_ptr<MemberInfo>& member) {
  auto screen = host_.screen.lock();
  if (member && screen) GroupScreenChrome::openPersonPage(*screen, *member);
}

void GroupDetailMembers::toggleInviteMemberView() {
  const auto group = host_.group();
  // Before the group's record has loaded, the id the host was opened with is used. If both are
  // empty nothing opens.
  const std::string id = group ? group->groupId : host_.groupId();
  if (id.empty()) return;
  InviteGroupMemberRequest request;
  request.groupId = id;
  request.isInviteOnly = true;
  // From a new group's details the way back leads to the group's page.
  if (host_.newGroupMode) request.popLevel = 4;
  auto invite = ScreenMakers::make(request);
  auto screen = host_.screen.lock();
  if (!invite || !screen) return;
  // Has to be set before the push, as the navigation controller reads it while pushing.
  invite->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = screen->navigationController()) nav->pushViewController(invite, true);
}

// ---- the confirmations ----

void GroupDetailMembers::askRemoval(const std::shared_ptr<MemberInfo>& member) {
  // This only puts the question. The answer comes back through clickedButtonAtIndex, which starts
  // the removal.
  GroupMemberQuestions::askRemoval(weak_from_this(), member);
}

void GroupDetailMembers::askManagerChange(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::askManagerChange(weak_from_this(), member);
}

void GroupDetailMembers::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  auto* event = dynamic_cast<QMEventAlertView*>(&alert);
  // The event alert carries the question and its member in eventInfo; any other kind of alert has
  // nothing to answer and is ignored.
  if (!event) return;
  GroupMemberQuestions::Answers answers;
  // These callbacks hold a bare this, so they have to be used up within the answered call and not
  // kept for later.
  answers.declined = [this] { closeOpenRows(); };
  answers.remove = [this](const std::shared_ptr<MemberInfo>& member) { removeMember(member); };
  answers.changeManager = [this](const std::shared_ptr<MemberInfo>& member) { changeManager(member); };
  answers.cancelFriend = [this](const std::shared_ptr<MemberInfo>& member) { submitFriendlyState(0, member); };
  GroupMemberQuestions::answered(event->eventInfo(), buttonIndex, answers);
}

// ---- removing, managers, friends ----

void GroupDetailMembers::removeMember(const std::shared_ptr<MemberInfo>& member) {
  const auto group = host_.group();
  if (!member || !group) return;
  // Touches go off even when a removal is already running. That one's reply turns them on again,
  // so the early return leaves nothing locked.
  host_.takeTouches(false);
  if (removeBusy_) return;
  removeBusy_ = true;
  spin(true);
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId, removed = member->createrId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, groupId, removed] { return GroupAPI::goDeleteMembersWithUUID(uid, groupId, removed); },
      [weak = weak_from_this(), member](GroupAPI::Reply reply) {
        auto members = weak.lock();
        if (!members) return;
        members->removeBusy_ = false;
        std::string message = detailReplyText(reply, "msg");
        if (reply && DictionaryValues::flag(*reply, "result")) {
          // The group is read again, since the host may hold another record by the time the reply
          // comes. Its count is the one the service reports, not the old one less 1.
          const auto group = members->host_.group();
          if (const Json* data = DictionaryValues::member(*reply, "data"); data && data->is_object() && group)
            group->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
          // Looks for the id and not the pointer: the member may come from the search or from a
          // list reloaded since, and then the same person is held in a different record.
          const auto drop = [&](std::vector<std::shared_ptr<MemberInfo>>& list) {
            const auto at = std::find_if(list.begin(), list.end(),
                                         [&](const auto& m) { return m->createrId == member->createrId; });
            if (at == list.end()) return false;
            list.erase(at);
            return true;
          };
          // The members are searched only if she was not among the managers. If neither list holds
          // her, as with a search result from a page not yet read, the lists stay as they are.
          if (!drop(members->managersData_)) drop(members->membersData_);
          NSNotificationCenter::defaultCenter().postNotificationName(kMemberRemovedNotice, member.get());
        } else {
          message = detailReplyText(reply, "errorMsg");
          if (!reply) message = GroupInfoScreen::kNoReplyText;
        }
        // Reached after success and failure alike; if either way left early, the screen would stay
        // without touches.
        members->host_.takeTouches(true);
        members->host_.rowsChanged();
        members->spin(false);
        members->host_.hint(message);
      });
}

void GroupDetailMembers::changeManager(const std::shared_ptr<MemberInfo>& member) {
  const auto group = host_.group();
  if (!member || !group) return;
  spin(true);
  host_.takeTouches(false);
  if (managerBusy_) return;
  managerBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group->groupId, changed = member->createrId;
  // The wanted role has to be in newManageType before this is called. It is copied now, so a later
  // change to the record does not alter the request.
  const int64_t type = member->newManageType;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, groupId, changed, type] { return GroupAPI::goSetGroupManagerWithUUID(uid, groupId, changed, type); },
      [weak = weak_from_this(), member](GroupAPI::Reply reply) {
        auto members = weak.lock();
        if (!members) return;
        members->managerBusy_ = false;
        std::string message = detailReplyText(reply, "msg");
        if (reply && DictionaryValues::flag(*reply, "result")) {
          // Observers run inside the post call, so the flag covers exactly this notice: this
          // object's own observer passes it over, and the single reload is the one made below.
          members->postingOwnChange_ = true;
          NSNotificationCenter::defaultCenter().postNotificationName(kManagerChangedNotice, member.get());
          members->postingOwnChange_ = false;
          members->refreshMemberList();
        } else {
          message = detailReplyText(reply, "errorMsg");
          if (message.empty()) message = GroupInfoScreen::networkText();
        }
        members->host_.takeTouches(true);
        members->spin(false);
        members->host_.hint(message);
      });
}

void GroupDetailMembers::toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  if (!member || friendBusy_) return;
  // Adding goes out at once, while ending a friendship is asked about first and sent from
  // clickedButtonAtIndex with state 0.
  if (member->attentioned) {
    GroupMemberQuestions::askFriendRemoval(weak_from_this(), member);
    return;
  }
  submitFriendlyState(1, member);
}

void GroupDetailMembers::submitFriendlyState(int64_t state, const std::shared_ptr<MemberInfo>& member) {
  // Tested again although the toggle has done so, because the answer to the question arrives later
  // and another friend request may have started meanwhile.
  if (!member || friendBusy_) return;
  friendBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID(), friendUid = member->createrId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak_from_this(),
      [uid, friendUid, state] {
        return state == 1 ? ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "")
                          : ContactsAPI::cancelUserFriend(uid, friendUid);
      },
      [weak = weak_from_this(), member, state](std::optional<Json> reply) {
        auto members = weak.lock();
        if (!members) return;
        members->friendBusy_ = false;
        const bool ok = reply && reply->is_object() && DictionaryValues::flag(*reply, "result");
        if (!ok) {
          std::string message = detailReplyText(reply, "errorMsg");
          if (message.empty()) message = GroupInfoScreen::networkText();
          members->host_.hint(message);
        } else if (state == 1) {
          // "result" is read twice, first as a flag for success and then as a number that picks
          // the outcome. With 2 the check screen opens and she is not marked as a friend yet; with
          // 1 she is one at once. Any other number changes nothing.
          const int64_t result = detailFriendResult(*reply);
          if (result == 2) {
            if (auto screen = members->host_.screen.lock()) GroupScreenChrome::openFriendCheck(*screen, *reply);
          } else if (result == 1) {
            member->attentioned = 1;
            // friendIdsList_ is fetched only once, so it has to be kept in step here. Otherwise
            // the next reload would build new records and mark her by the old list.
            if (!members->isFriendId(member->createrId)) members->friendIdsList_.push_back(member->createrId);
            members->host_.hint(detailReplyText(reply, "msg"));
            NSNotificationCenter::defaultCenter().postNotificationName(kFriendChangedNotice, member.get(),
                                                                       Json{{"state", 1}});
          }
        } else {
          member->attentioned = 0;
          auto& ids = members->friendIdsList_;
          // The id goes out of the list for the same reason: left in, it would make pageArrived
          // mark her as a friend again after the next reload.
          ids.erase(std::remove(ids.begin(), ids.end(), member->createrId), ids.end());
          NSNotificationCenter::defaultCenter().postNotificationName(kFriendChangedNotice, member.get(),
                                                                     Json{{"state", 0}});
        }
        if (members->host_.rowsChanged) members->host_.rowsChanged();  // in place
      });
}
