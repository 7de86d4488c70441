// The members part of the group details: the pages of members, the expand strip,
// the section headers, the search band, and what the user does to a member.
#include <algorithm>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/home/GroupDetailInfoViewController.h"
#include "app/group/home/GroupScreenChrome.h"
#include "app/group/records/GroupInfo.h"
#include "app/group/records/MemberInfo.h"
#include "app/group/records/SetManagerRequest.h"
#include "app/group/records/UserAuthority.h"
#include "app/widgets/QMDiscoverySearchBar.h"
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

// Managers and ordinary members are kept in two lists, and these section numbers tell which one an
// index path refers to.
constexpr int64_t kDetailManagersSection = 1;
constexpr int64_t kDetailMembersSection = 2;

UIColor detailMembersLineColor() { return UIColor::colorWithRGB255(217, 217, 217); }

// The "result" of a friend reply as a number (a number, decimal text or flag).
int64_t detailFriendResult(const Json& reply) { return DictionaryValues::integer(reply, "result"); }

}  // namespace

// Ties a right to membership: it counts only for a user who has joined the loaded group. The
// argument is evaluated before the call, so callers must check that the rights record exists
// first.
bool GroupDetailInfoViewController::joinedWith(bool right) const { return group_ && group_->hasJoin && right; }

// Searches the list in order. It is empty until the friend ids arrive, so everyone looks like a
// non-friend until then.
bool GroupDetailInfoViewController::isFriendId(const std::string& uid) const {
  return std::find(friendIdsList_.begin(), friendIdsList_.end(), uid) != friendIdsList_.end();
}

// Levels are tested from the highest down: a joined user who may add managers gets 2 even if
// removal is also allowed, a user who may just remove members gets 1, and one without a rights
// record gets 0.
int64_t GroupDetailInfoViewController::OPLevelForUser() {
  const UserAuthority* rights = group_ ? group_->userAuth.get() : nullptr;
  if (!rights) return 0;
  if (joinedWith(rights->canAddManager())) return 2;
  return rights->canDeleteMember() ? 1 : 0;
}

// ---- the pages ----

void GroupDetailInfoViewController::groupMemberInfo() {
  // Fetches one page of members and, until the friend ids are known, those ids too. One request
  // runs at a time, as pageArrived relies on currPage_ still being the page that was asked for
  // when it tests for the first page.
  if (pageBusy_ || !group_) return;
  pageBusy_ = true;
  // The spinner appears only when there are no ordinary members to look at; a further page loads
  // quietly under the existing rows.
  if (membersData_.empty()) spinner_->startAnimating();
  const std::string groupId = group_->groupId, uid = BaseUserConfigInfo::getUserUID();
  // The page number and the friend flag are read here, on the caller's thread, and copied into the
  // work so that the background queue does not touch the screen's fields.
  const int64_t page = currPage_;
  const bool askFriends = !friendsKnown_;
  // Carries both answers back together. An empty optional for the friends means they were not
  // asked for or the call failed; an empty vector means the call succeeded and found none.
  struct Answer {
    GroupAPI::Result reply;
    std::optional<std::vector<std::string>> friends;
  };
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [=] {
        Answer answer;
        // The friend ids are fetched before the page and delivered with it, so pageArrived can
        // mark friends in the first page it handles. If this call fails, friendsKnown_ stays false
        // and the next page request tries again.
        if (askFriends) {
          const Json ids = GroupAPI::getFriendIdsListWithUUID(uid);
          if (DictionaryValues::flag(ids, "result")) {
            std::vector<std::string> friends;
            if (const Json* list = DictionaryValues::member(ids, "msg"); list && list->is_array())
              for (const Json& id : *list)
                if (auto text = JsonValues::text(id)) friends.push_back(*text);
            answer.friends = std::move(friends);
          }
        }
        answer.reply = GroupAPI::getAllMembersListWithGroupID(groupId, uid, page, false);
        return answer;
      },
      [weak = weakSelf()](Answer answer) {
        if (auto screen = weak.lock()) screen->pageArrived(answer.reply, std::move(answer.friends));
      });
}

void GroupDetailInfoViewController::pageArrived(const std::optional<GroupAPIResult>& reply,
                                                std::optional<std::vector<std::string>> friends) {
  // Cleared first and on failure too, since the flag would otherwise block further pages. The
  // friend ids are stored before the members are read because the loop below uses them to mark
  // friends.
  pageBusy_ = false;
  if (friends) {
    friendIdsList_ = std::move(*friends);
    friendsKnown_ = true;
  }
  const bool succeeded = reply && reply->result();
  // The page number moves on only when the page came, so a failed page is asked again.
  const bool firstPage = succeeded && currPage_ == 1;
  if (succeeded) {
    // firstPage was worked out before this step; testing currPage_ afterwards would miss it. The
    // first page replaces both lists, later ones add to them, which is what lets a refresh or the
    // expand button ask for page 1 again without doubling the rows.
    ++currPage_;
    if (firstPage) {
      managersData_.clear();
      membersData_.clear();
    }
    const std::string me = BaseUserConfigInfo::getUserUID();
    // Compares ids, not pointers, because each reply brings new record objects. It drops a member
    // who turns up on two pages, for instance when the membership changed between the requests.
    const auto holds = [](const std::vector<std::shared_ptr<MemberInfo>>& list, const std::string& id) {
      return std::any_of(list.begin(), list.end(), [&](const auto& m) { return m->createrId == id; });
    };
    for (const auto& member : reply->members) {
      // The user's own entry is marked like a friend's.
      if (isFriendId(member->createrId) || member->createrId == me) member->attentioned = 1;
      // A nonzero manage type puts the member among the managers. The duplicate test covers just
      // the list chosen here.
      auto& list = member->memberManageType != 0 ? managersData_ : membersData_;
      if (!holds(list, member->createrId)) list.push_back(member);
    }
    // Compared further down with the page number already moved on: with 3 pages in total, the
    // arrival of page 3 makes currPage_ 4, which is past the end, so all pages have been loaded.
    totalPage_ = reply->number("totalPage");
    // The first look shows at most kFirstLookMembers ordinary members, and managers are not
    // counted. A longer first page is cut and loadFirstPageAll_ stays false, which tells
    // loadNextPageMember to fetch this page again in full. A page that fits sets the flag at once.
    if (firstPage && static_cast<int64_t>(membersData_.size()) > kFirstLookMembers && !loadFirstPageAll_) {
      membersData_.resize(kFirstLookMembers);
    } else {
      loadFirstPageAll_ = true;
    }
    // Called after the cut, so the counts are asked for the members that remain in the lists.
    getMembersFlowerInfo();
    // "All loaded" from the pages, whatever the page held.
    if (reply->hasAll() || currPage_ > totalPage_) hasLoadAll_ = true;
  }
  // Runs after a failure as well, so the table shows what is already held.
  getGroupCellInfo();
  table_->setHidden(false);
  spinner_->stopAnimating();
  // Builds or adjusts the footer after a successful first page, or when there are several pages
  // and some members. A failed first request with nothing loaded leaves it unbuilt.
  if ((totalPage_ >= 2 && !membersData_.empty()) || firstPage) updateMemberFooter();
}

// The first press after a shortened list asks for page 1 again, this time uncut, although
// currPage_ already stands at 2. Later presses ask for the page currPage_ points to and stop once
// it exceeds totalPage_.
void GroupDetailInfoViewController::loadNextPageMember() {
  if (!loadFirstPageAll_) {
    loadFirstPageAll_ = true;
    currPage_ = 1;
    groupMemberInfo();
    return;
  }
  if (currPage_ > totalPage_) return;
  groupMemberInfo();
}

// Starts again from page 1 with empty lists. It does nothing while a page is on its way.
// loadFirstPageAll_ is left as it is, so a list the user has expanded is not cut back to the first
// look.
void GroupDetailInfoViewController::refreshMemberList() {
  if (pageBusy_) return;
  currPage_ = 1;
  managersData_.clear();
  membersData_.clear();
  hasLoadAll_ = false;
  groupMemberInfo();
}

// Asks for the counts of both lists in full after each page. Managers are sent with an empty puid,
// ordinary members with their own.
void GroupDetailInfoViewController::getMembersFlowerInfo() {
  std::vector<PetalPublic> users;
  for (const auto& m : managersData_) users.push_back(PetalPublic{m->realName, m->createrId, ""});
  for (const auto& m : membersData_) users.push_back(PetalPublic{m->realName, m->createrId, m->puid});
  if (users.empty()) return;
  TongInfoHelper::getPetalInfoByUidArray(users, [weak = weakSelf()](const TongInfoHelper::TongMap& counts) {
    auto screen = weak.lock();
    if (!screen) return;
    // Goes through the lists as they are when the answer comes, not as they were when asked. A
    // member without an entry in the answer gets null, which also clears an older value.
    for (auto* list : {&screen->managersData_, &screen->membersData_})
      for (const auto& member : *list) {
        const auto found = counts.find(member->createrId);
        member->tongInfo = found == counts.end() ? nullptr : found->second;
      }
    screen->table_->reloadData();
  });
}

// ---- the footer, the headers and the search band ----

void GroupDetailInfoViewController::buildMemberFooter() {
  // Builds the footer once; later calls keep the same views. Its height starts at 0 and the strip
  // hidden, and updateMemberFooter sets both.
  if (footer_) return;
  const CGFloat width = view()->bounds().size.width;
  footer_ = std::make_shared<UIView>(CGRectMake(0, 0, width, 0));
  footer_->setBackgroundColor(UIColor::clearColor());
  strip_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kStripHeight));
  strip_->setBackgroundColor(UIColor::whiteColor());
  nextButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  nextButton_->setFrame(CGRectMake((width - kStripHeight) / 2, 0, kStripHeight, kStripHeight));
  nextButton_->setImage(UIImage::imageNamed("group_next_page_btn.png"), UIControlStateNormal);
  nextButton_->addTarget([weak = weakSelf()](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->loadNextPageMember();
  }, UIControlEventTouchUpInside, this);
  strip_->addSubview(nextButton_);
  // A one-point line on the bottom edge of the strip, inside its height.
  auto line = std::make_shared<UIView>(CGRectMake(0, kStripHeight - 1, width, 1));
  line->setBackgroundColor(detailMembersLineColor());
  strip_->addSubview(line);
  strip_->setHidden(true);
  footer_->addSubview(strip_);
}

// Safe to repeat: it builds what is missing, then works out visibility and height from the present
// state. The base height is kQuitFooterHeight for a joined user who may quit or dismiss the group,
// and 0 for others.
void GroupDetailInfoViewController::updateMemberFooter() {
  buildMemberFooter();
  const UserAuthority* rights = group_ ? group_->userAuth.get() : nullptr;
  const bool leaves = rights && joinedWith(rights->canQuitGroup() || rights->canDismissGroup());
  const CGFloat base = leaves ? kQuitFooterHeight : 0;
  // Made once, and hidden at first. Only the branch for an ordinary new group below shows it, so
  // in the other modes it stays out of sight.
  if (newGroupMode_ && leaves && !addMemberButton_) {
    const CGFloat width = footer_->bounds().size.width;
    addMemberButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    addMemberButton_->setFrame(CGRectMake(10, 35, width - 20, 40));
    addMemberButton_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    addMemberButton_->setBackgroundColor(UIColor::colorWithRGB255(0, 153, 255));
    addMemberButton_->layer().setCornerRadius(5);
    addMemberButton_->setTitle(std::string(kAddMemberTitle), UIControlStateNormal);
    addMemberButton_->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
    addMemberButton_->setHidden(true);
    addMemberButton_->addTarget([weak = weakSelf()](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->toggleInviteMemberView();
    }, UIControlEventTouchUpInside, this);
    footer_->addSubview(addMemberButton_);
  }
  if (newGroupMode_ && fromType_ != 1) {
    // An ordinary new group: the button in 160 points, never the strip.
    strip_->setHidden(true);
    if (addMemberButton_) {
      // Set again at each update, because the rights may have changed since the button was made.
      // The width is also taken anew from the footer.
      addMemberButton_->setHidden(!leaves);
      addMemberButton_->setFrame(CGRectMake(10, 35, footer_->bounds().size.width - 20, 40));
    }
    CGRect frame = footer_->frame();
    frame.size.height = base;
    footer_->setFrame(frame);
    // Assigned again after the frame has changed, since a table takes the height of its footer
    // when the view is set.
    table_->tableView().setTableFooterView(footer_);
    return;
  }
  // Both flags are needed. For a single page with more members than the first look, hasLoadAll_ is
  // already true while the list is still cut, so the strip must stay for the user to expand it.
  // The strip adds kStripHeight to the base height while it is shown.
  const bool allShown = hasLoadAll_ && loadFirstPageAll_;
  strip_->setHidden(allShown);
  CGRect frame = footer_->frame();
  frame.size.height = allShown ? base : base + kStripHeight;
  footer_->setFrame(frame);
  table_->tableView().setTableFooterView(footer_);
}

void GroupDetailInfoViewController::buildSearchBand() {
  // Builds the band once and keeps it as the table's header.
  if (searchBand_) return;
  const CGFloat width = view()->bounds().size.width;
  searchBand_ = std::make_shared<UIView>(CGRectMake(0, 0, width, kSearchBandHeight));
  searchBand_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto bar = std::make_shared<QMDiscoverySearchBar>(CGRectMake(10, 9, width - 20, 31), "搜索");
  searchBand_->addSubview(bar);
  // A tap on the band opens the member search rather than typing here.
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // Has the same frame as the search bar and is added after it, so it lies on top and receives the
  // tap.
  searchButton_->setFrame(CGRectMake(10, 9, width - 20, 31));
  searchButton_->setBackgroundColor(UIColor::clearColor());
  searchButton_->addTarget([weak = weakSelf()](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->showMemberSearchView();
  }, UIControlEventTouchUpInside, this);
  searchBand_->addSubview(searchButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, kSearchBandHeight - 1, width, 1));
  line->setBackgroundColor(detailMembersLineColor());
  searchBand_->addSubview(line);
  table_->tableView().setTableHeaderView(searchBand_);
}

// The group's total less the managers loaded so far: a total of 50 with 3 managers gives 47. It
// does not count membersData_, which may hold only the pages fetched until now. Without a group
// the count is 0.
std::string GroupDetailInfoViewController::membersHeaderText() const {
  const int64_t count = group_ ? group_->groupMemberCount - static_cast<int64_t>(managersData_.size()) : 0;
  return stringWithFormat(kMembersHeader, static_cast<long>(count));
}

std::shared_ptr<UIView> GroupDetailInfoViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  if (section != kDetailManagersSection && section != kDetailMembersSection) return nullptr;
  // Takes the height from the same method the table uses, so an empty list gets neither space nor
  // a view.
  const CGFloat height = heightForHeaderInSection(table, section);
  if (height <= 0) return nullptr;
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, table.bounds().size.width, height));
  band->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, table.bounds().size.width - 20, height));
  label->setText(section == kDetailManagersSection ? std::string(kManagersHeader) : membersHeaderText());
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  label->setFont(getDefaultFontWithSize(12));
  label->setNumberOfLines(1);
  label->setTextAlignment(NSTextAlignmentLeft);
  band->addSubview(label);
  if (section == kDetailManagersSection) {
    // The band opens the managers' own list.
    const CGFloat width = table.bounds().size.width;
    auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
    // Twelve points square, ten from the right edge and centred in height: in a band 320 wide and
    // 20 high it sits at x 298 and y 4.
    arrow->setFrame(CGRectMake(width - 10 - 12, (height - 12) / 2, 12, 12));
    arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    band->addSubview(arrow);
    // Covers the whole band and is added last, so a tap on the label or the arrow also opens the
    // list.
    auto open = UIButton::buttonWithType(UIButtonTypeCustom);
    open->setFrame(band->bounds());
    open->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    open->addTarget([weak = weakSelf()](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->openManagerList();
    }, UIControlEventTouchUpInside, this);
    band->addSubview(open);
  }
  return band;
}

// Passes the managers loaded so far. Editing is allowed only for a joined user with the right to
// add managers; others get the list to read.
void GroupDetailInfoViewController::openManagerList() {
  UINavigationController* navigation = navigationController();
  if (!navigation || !group_) return;
  SetManagerRequest request;
  request.groupID = group_->groupId;
  request.managerListArray = managersData_;
  request.canEdit = group_->userAuth && joinedWith(group_->userAuth->canAddManager());
  navigation->pushViewController(ScreenMakers::make(request), true);
}

// A height of 0 removes the header of an empty list and of the other sections;
// viewForHeaderInSection depends on this.
CGFloat GroupDetailInfoViewController::heightForHeaderInSection(UITableView&, int64_t section) {
  const bool shown = (section == kDetailManagersSection && !managersData_.empty()) ||
                     (section == kDetailMembersSection && !membersData_.empty());
  if (!shown) return 0;
  return Device::isIphone6plus() ? 24 : 20;
}

// ---- the member search ----

void GroupDetailInfoViewController::showMemberSearchView() {
  UIView& root = *view();
  // The search view is made at the first opening and reused. The delegate is this screen, so
  // actions on a result come back to the didSearch methods below.
  if (!searchView_) {
    // The rights are those of the first opening.
    const UserAuthority* rights = group_ ? group_->userAuth.get() : nullptr;
    searchView_ = SearchGroupDetailMemberView::create(root.bounds());
    searchView_->delegate = std::static_pointer_cast<SearchGroupDetailMemberViewDelegate>(
        std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
    searchView_->canAddMember = rights && joinedWith(rights->canInviteMember());
    searchView_->canDeleteMember = rights && joinedWith(rights->canDeleteMember());
    searchView_->canDeleteAdmin = rights && joinedWith(rights->canAddManager());
    searchView_->setAlpha(0);
  }
  // Set at each opening, unlike the rights, because the friend list changes as friends are added
  // and removed here.
  searchView_->groupID = groupId_;
  searchView_->friendsData = friendIdsList_;
  searchView_->showOver(*this);
}

void GroupDetailInfoViewController::didDismissSearchViewCompletion() {
  if (searchView_) searchView_->closeOver(sharedController());
}

// This and the following didSearch methods lead to the same steps as the table rows, so a member
// found by searching is opened, removed or changed in the same way as one in the list.
void GroupDetailInfoViewController::didSearchGroupMemberSelected(const std::shared_ptr<MemberInfo>& member) {
  openPerson(member);
}
void GroupDetailInfoViewController::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  toggleAddFriendWithMember(member);
}
void GroupDetailInfoViewController::didSearchSubmitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  askRemoval(member);
}
void GroupDetailInfoViewController::didSearchSetAdminMember(const std::shared_ptr<MemberInfo>& member) {
  askManagerChange(member);
}
void GroupDetailInfoViewController::didSearchClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  didClickStarFlower(member);
}

// ---- the rows' calls ----

bool GroupDetailInfoViewController::canShowEditStatus() {
  // Despite its name this also acts: it closes the visible rows that are open for editing and
  // returns true only if there were none. Cells of other types give null in the cast and are
  // skipped.
  bool closed = false;
  for (const auto& cell : table_->visibleCells()) {
    auto* row = dynamic_cast<GroupDetailInfoMemberCell*>(cell.get());
    if (row && row->editStatus()) {
      row->closeEditStatusAnimated(true);
      closed = true;
    }
  }
  return !closed;
}

// Closes the open rows without reporting whether there were any. It runs when a question about a
// member is declined, so the row does not stay open.
void GroupDetailInfoViewController::closeOpenRows() {
  for (const auto& cell : table_->visibleCells())
    if (auto* row = dynamic_cast<GroupDetailInfoMemberCell*>(cell.get()); row && row->editStatus())
      row->closeEditStatusAnimated(true);
}

void GroupDetailInfoViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  // The list chosen here is membersData_ for any section but the managers'; the next line turns
  // away the other sections before it is read. The row is checked too, as the lists may have
  // shrunk since the cell was filled.
  const auto& list = indexPath.section == kDetailManagersSection ? managersData_ : membersData_;
  if (indexPath.section != kDetailManagersSection && indexPath.section != kDetailMembersSection) return;
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(list.size())) return;
  toggleAddFriendWithMember(list[static_cast<size_t>(indexPath.row)]);
}

void GroupDetailInfoViewController::didTriggerDeleteEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  askRemoval(member);
}

void GroupDetailInfoViewController::didTriggerSetAdminEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  askManagerChange(member);
}

// With a row open, the first tap only closes it; a tap with no row open goes to the person's page.
void GroupDetailInfoViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  if (canShowEditStatus()) openPerson(member);
}

void GroupDetailInfoViewController::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::showPetal(*this, member);
}

void GroupDetailInfoViewController::openPerson(const std::shared_ptr<MemberInfo>& member) {
  if (member) GroupScreenChrome::openPersonPage(*this, *member);
}

void GroupDetailInfoViewController::toggleInviteMemberView() {
  // Falls back to the id the screen was opened with while the group has not loaded, and gives up
  // if that is empty too.
  const std::string id = group_ ? group_->groupId : groupId_;
  if (id.empty()) return;
  Json arguments = {{"groupId", id}, {"isInviteOnly", true}};
  // From a new group's details the way back leads to the group's page.
  if (newGroupMode_) arguments["popLevel"] = 4;
  auto screen = ScreenMakers::make(kInviteScreen, arguments);
  if (!screen) return;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, true);
}

// ---- the confirmations ----

std::weak_ptr<UIAlertViewDelegate> GroupDetailInfoViewController::asker() {
  // Goes down to this class and then up to the delegate, because the controller type does not lead
  // to the delegate type directly. The result is weak, so holding it does not keep the screen
  // alive.
  return std::static_pointer_cast<UIAlertViewDelegate>(std::static_pointer_cast<GroupDetailInfoViewController>(sharedController()));
}

void GroupDetailInfoViewController::askRemoval(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::askRemoval(asker(), member);
}

void GroupDetailInfoViewController::askManagerChange(const std::shared_ptr<MemberInfo>& member) {
  GroupMemberQuestions::askManagerChange(asker(), member);
}

// Hands over one action per possible answer. A confirmed removal thus runs askRemoval, the alert,
// this method and then removeMember; ending a friendship arrives as state 0.
void GroupDetailInfoViewController::memberAlertAnswered(const std::any& info, long buttonIndex) {
  GroupMemberQuestions::Answers answers;
  answers.declined = [this] { closeOpenRows(); };
  answers.remove = [this](const std::shared_ptr<MemberInfo>& member) { removeMember(member); };
  answers.changeManager = [this](const std::shared_ptr<MemberInfo>& member) { changeManager(member); };
  answers.cancelFriend = [this](const std::shared_ptr<MemberInfo>& member) { submitFriendlyState(0, member); };
  GroupMemberQuestions::answered(info, buttonIndex, answers);
}

// ---- removing, managers, friends ----

void GroupDetailInfoViewController::removeMember(const std::shared_ptr<MemberInfo>& member) {
  if (!member || !group_) return;
  // Touches go off before the busy test. If a removal is already running, its reply turns them on
  // again.
  setTakesTouches(false);
  if (removeBusy_) return;
  removeBusy_ = true;
  spinner_->startAnimating();
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group_->groupId, removed = member->createrId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, groupId, removed] { return GroupAPI::goDeleteMembersWithUUID(uid, groupId, removed); },
      [weak = weakSelf(), member](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->removeBusy_ = false;
        std::string message = replyText(reply ? &*reply : nullptr, "msg");
        if (reply && DictionaryValues::flag(*reply, "result")) {
          // The new total comes from the service and not from subtracting one, so joins and
          // departures elsewhere are counted as well. Without a data object the old total stays.
          if (const Json* data = DictionaryValues::member(*reply, "data"); data && data->is_object() && screen->group_)
            screen->group_->groupMemberCount = DictionaryValues::integer(*data, "allMemCount");
          // Looks the member up by id, since the lists may have been refreshed with new objects
          // during the request. The result tells whether something was erased: the members list is
          // searched only if the managers list did not hold the person.
          const auto drop = [&](std::vector<std::shared_ptr<MemberInfo>>& list) {
            const auto at = std::find_if(list.begin(), list.end(),
                                         [&](const auto& m) { return m->createrId == member->createrId; });
            if (at == list.end()) return false;
            list.erase(at);
            return true;
          };
          if (!drop(screen->managersData_)) drop(screen->membersData_);
          // Sent after both lists are up to date, so an observer does not find the removed member
          // here.
          NSNotificationCenter::defaultCenter().postNotificationName(kMemberRemovedNotice, member.get());
        } else {
          message = replyText(reply ? &*reply : nullptr, "errorMsg");
          if (!reply) message = kNoReplyText;
        }
        screen->setTakesTouches(true);
        screen->getGroupCellInfo();
        screen->spinner_->stopAnimating();
        screen->showHint(message);
      });
}

void GroupDetailInfoViewController::changeManager(const std::shared_ptr<MemberInfo>& member) {
  if (!member || !group_) return;
  spinner_->startAnimating();
  setTakesTouches(false);
  // Returns with the spinner on and touches off when a change is already running; that request's
  // reply resets both.
  if (managerBusy_) return;
  managerBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID(), groupId = group_->groupId, changed = member->createrId;
  // Read before the request starts, so the type sent is the one chosen at this moment even if the
  // shared record changes later.
  const int64_t type = member->newManageType;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, groupId, changed, type] { return GroupAPI::goSetGroupManagerWithUUID(uid, groupId, changed, type); },
      [weak = weakSelf(), member](GroupAPI::Reply reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->managerBusy_ = false;
        std::string message = replyText(reply ? &*reply : nullptr, "msg");
        if (reply && DictionaryValues::flag(*reply, "result")) {
          NSNotificationCenter::defaultCenter().postNotificationName(kManagerChangedNotice, member.get());
          // The list is loaded again instead of moving the member from one vector to the other, so
          // the managers and members come freshly sorted from the service.
          screen->refreshMemberList();
        } else {
          message = replyText(reply ? &*reply : nullptr, "errorMsg");
          if (message.empty()) message = screen->networkText();
        }
        screen->setTakesTouches(true);
        screen->spinner_->stopAnimating();
        screen->showHint(message);
      });
}

// Ending a friendship needs a confirmation, whose answer arrives in memberAlertAnswered; adding a
// friend is sent straight away. Presses during a running request are ignored.
void GroupDetailInfoViewController::toggleAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  if (!member || friendBusy_) return;
  if (member->attentioned) {
    GroupMemberQuestions::askFriendRemoval(asker(), member);
    return;
  }
  submitFriendlyState(1, member);
}

// State 1 asks to add the member as a friend, and the confirmation path passes 0 to end the
// friendship. The member's mark and friendIdsList_ change only after the service agrees, and they
// change together so that isFriendId and the row agree.
void GroupDetailInfoViewController::submitFriendlyState(int64_t state, const std::shared_ptr<MemberInfo>& member) {
  if (!member || friendBusy_) return;
  friendBusy_ = true;
  const std::string uid = BaseUserConfigInfo::getUserUID(), friendUid = member->createrId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [uid, friendUid, state] {
        return state == 1 ? ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "")
                          : ContactsAPI::cancelUserFriend(uid, friendUid);
      },
      [weak = weakSelf(), member, state](std::optional<Json> reply) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->friendBusy_ = false;
        // Tests that the reply is an object before looking for its members, so other Json counts
        // as a failure.
        const bool ok = reply && reply->is_object() && DictionaryValues::flag(*reply, "result");
        if (!ok) {
          std::string message = replyText(reply ? &*reply : nullptr, "errorMsg");
          if (message.empty()) message = screen->networkText();
          screen->showHint(message);
        } else if (state == 1) {
          // The result is read a second time as a number, because success has two forms: 2 opens a
          // further check and marks nothing yet, 1 means the two are friends now.
          const int64_t result = detailFriendResult(*reply);
          if (result == 2) {
            GroupScreenChrome::openFriendCheck(*screen, *reply);
          } else if (result == 1) {
            member->attentioned = 1;
            // The id is added only if it is missing, which keeps the list free of duplicates.
            if (!screen->isFriendId(member->createrId)) screen->friendIdsList_.push_back(member->createrId);
            screen->showHint(replyText(&*reply, "msg"));
            // Tells observers which record changed and its new state: 1 after adding, 0 after
            // ending the friendship.
            NSNotificationCenter::defaultCenter().postNotificationName(kFriendChangedNotice, member.get(),
                                                                       Json{{"state", 1}});
          }
        } else {
          member->attentioned = 0;
          auto& ids = screen->friendIdsList_;
          // Removes each entry equal to the id; if there is none, the list is unchanged.
          ids.erase(std::remove(ids.begin(), ids.end(), member->createrId), ids.end());
          NSNotificationCenter::defaultCenter().postNotificationName(kFriendChangedNotice, member.get(),
                                                                     Json{{"state", 0}});
        }
        // Redraws after success and failure alike, so the visible rows match the records.
        screen->table_->reloadData();
      });
}
