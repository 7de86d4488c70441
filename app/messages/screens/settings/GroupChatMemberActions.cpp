/*
 * Holds the member actions and view pieces that group chat screens share. It turns occupant names
 * into member records, either from the server (usersOfOccupants) or from the local contact cache
 * (cachedMembers), and inOccupantOrder then sorts records by the group with the owner in front.
 * The remaining functions open a person's page, send friend requests, and build the headers, the
 * footer and the fading search overlay. The functions keep no state of their own; screens are
 * passed in, and work that finishes later holds them weakly.
 */
#include "app/messages/screens/settings/GroupChatMemberActions.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/friends/data/records/FriendScreenRequests.h"
#include "app/group/data/records/MemberInfo.h"
#include "app/messages/screens/settings/GroupChatDetailViewController.h"
#include "app/messages/screens/settings/GroupChatMemberListSearchView.h"
#include "app/userinfo/data/records/UserInforRequest.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIViewController.h"

void GroupChatMemberActions::openPersonPage(UIViewController& screen, const MemberInfo& member) {
  if (member.createrId.empty()) return;  // a record of the cache pass waits for the server's
  UserInforRequest person = UserInforRequest::person(member.createrId, "", member.headPicUrl, member.realName);
  // The flag tells the page whether it shows the user or somebody else.
  person.isSelfInfo = member.createrId == BaseUserConfigInfo::getUserUID();
  auto page = ScreenMakers::make(person);
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(page, true);
}

// Asks the server for a friendship and acts on its answer. The done callback runs on each path,
// including the early return, because MemberFriendRequests relies on it to accept the next
// request.
void GroupChatMemberActions::requestFriend(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
                                           std::function<void(const std::string&)> say, std::function<void()> done) {
  // Only members with attentioned 0 can be asked: usersOfOccupants gives 1 to friends and 2 to the
  // user. Records without an id have nobody to send the request to.
  if (!member || member->attentioned != 0 || member->createrId.empty()) {
    if (done) done();
    return;
  }
  std::weak_ptr<UIViewController> weak = screen.sharedController();
  // The request runs on a background queue so the interface stays responsive, while the reply
  // touches screens and belongs on the main queue.
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid = BaseUserConfigInfo::getUserUID(), friendUid = member->createrId] {
        return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "");
      },
      [weak, member, say, done](const std::optional<Json>& reply) {
        // Called before the checks below, so a closed screen or a missing reply still ends the
        // request.
        if (done) done();
        auto owner = weak.lock();
        if (!owner || !reply) return;
        // Result 0 reports the server's error text, 1 marks the member as a friend, and 2 opens a
        // page for sending a check message first. Other values have no effect.
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (result == 0) {
          if (say) say(DictionaryValues::text(*reply, "errorMsg"));
        } else if (result == 1) {
          // The record is shared with the caller's list, so a row drawn from it later sees the new
          // state.
          member->attentioned = 1;
          if (say) say(DictionaryValues::text(*reply, "msg"));
        } else if (result == 2) {
          const Json data = reply->value("data", Json::object());
          auto check = ScreenMakers::make(SendCheckMessageRequest::to(DictionaryValues::text(data, "friendid")));
          check->setHidesBottomBarWhenPushed(true);
          if (UINavigationController* stack = owner->navigationController()) stack->pushViewController(check, true);
        }
      });
}

void MemberFriendRequests::request(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
                                   std::function<void(const std::string&)> answered) {
  // One request at a time: further taps are dropped until the running one is done, whichever
  // member they concern.
  if (*running_) return;
  *running_ = true;
  // The closure holds its own reference to the flag, so the answer can clear it even after this
  // object is gone.
  GroupChatMemberActions::requestFriend(screen, member, std::move(answered), [running = running_] { *running = false; });
}

std::vector<std::string> GroupChatMemberActions::friendIds() {
  std::vector<std::string> ids;
  // A failed load gives an empty list, and then usersOfOccupants marks nobody as a friend.
  if (const auto friends = ContactsAPI::getFriends(0))
    for (const auto& person : *friends) ids.push_back(person->uid);
  return ids;
}

GroupChatMemberActions::Members GroupChatMemberActions::usersOfOccupants(const std::vector<std::string>& occupants,
                                                                         const std::vector<std::string>& friendIds,
                                                                         bool scoreIds) {
  std::string joined;
  // Each name is followed by a comma, the last one too: a and b become "a,b,".
  for (const auto& occupant : occupants) joined += occupant + ",";
  const auto reply = ContactsAPI::getMemberInfosParamsWithUUID(joined);
  // A missing or malformed reply gives an empty list, which a caller cannot tell from a group
  // without known users.
  if (!reply || !reply->is_object() || !reply->contains("msg") || !(*reply)["msg"].is_array()) return {};
  const std::string uid = BaseUserConfigInfo::getUserUID();
  Members members;
  for (const Json& user : (*reply)["msg"]) {
    if (!user.is_object()) continue;
    auto member = std::make_shared<MemberInfo>();
    member->realName = DictionaryValues::text(user, "name");
    // The nickname stands in when the user has no name.
    if (member->realName.empty()) member->realName = DictionaryValues::text(user, "nick");
    member->headPicUrl = DictionaryValues::text(user, "pic");
    member->createrId = DictionaryValues::text(user, "uid");
    member->uid = member->createrId;
    member->eMail = DictionaryValues::text(user, "email");
    member->phoneNumber = DictionaryValues::text(user, "phone");
    member->facilityName = DictionaryValues::text(user, "schoolname");
    member->fullPin = DictionaryValues::text(user, "fullpinyin");
    member->simPin = DictionaryValues::text(user, "simplepinyin");
    if (scoreIds) {
      member->puid = DictionaryValues::text(user, "puid");
      member->fid = DictionaryValues::text(user, "fid");
    }
    const bool isFriend = std::find(friendIds.begin(), friendIds.end(), member->createrId) != friendIds.end();
    // The user is tested first, so an own id that also appears among the friends still gives 2.
    member->attentioned = member->createrId == uid ? 2 : isFriend ? 1 : 0;
    members.push_back(std::move(member));
  }
  return members;
}

// Walks the group's occupants and picks the matching record for each, putting the owner first:
// occupants a, b, c with owner b give b, a, c. Occupants without a record are left out, as are
// records of people who are not occupants. The pointers are shared, so changes to memberManageType
// also show in the found list.
GroupChatMemberActions::Members GroupChatMemberActions::inOccupantOrder(const EMGroup& group, const Members& found,
                                                                        bool clearOthers) {
  Members ordered;
  for (const auto& occupant : group.occupants()) {
    const auto match =
        std::find_if(found.begin(), found.end(), [&occupant](const auto& m) { return m->createrId == occupant; });
    if (match == found.end()) continue;
    if (occupant == group.owner()) {
      (*match)->memberManageType = MemberInfo::kCreator;
      ordered.insert(ordered.begin(), *match);
    } else {
      // Without clearOthers, a member keeps whatever memberManageType the record already had.
      if (clearOthers) (*match)->memberManageType = 0;
      ordered.push_back(*match);
    }
  }
  return ordered;
}

// Gives a first list without the network. Occupants missing from the cache are skipped, so the
// result can be shorter than the group.
GroupChatMemberActions::Members GroupChatMemberActions::cachedMembers(const EMGroup& group) {
  Members members;
  for (const auto& occupant : group.occupants()) {
    ContactsSqlite cache;
    if (!cache.selectPersonInfo(occupant)) continue;
    const auto found = cache.arrayDataOf<PersonInfo>();
    if (found.empty()) continue;
    members.push_back(GroupChatDetailViewController::PersonInfosWithMemberInfo(*found.front(), group.owner()));
  }
  return members;
}

// Collects pictures and names for up to four occupants. Unlike cachedMembers it keeps unknown
// people, so heads and names stay equal in length and index i means the same person in both.
GroupChatMemberActions::Faces GroupChatMemberActions::firstOccupants(const std::vector<std::string>& occupants) {
  Faces faces;
  for (size_t i = 0; i < occupants.size() && i < 4; ++i) {
    ContactsSqlite cache;
    std::shared_ptr<PersonInfo> person;
    if (cache.selectPersonInfo(occupants[i])) {
      const auto found = cache.arrayDataOf<PersonInfo>();
      if (!found.empty()) person = found.front();
    }
    faces.heads.push_back(person ? person->headUrl : "");
    // Falls back from name to nick to the occupant's chat name, which is also used when the cache
    // has no entry.
    faces.names.push_back(person && !person->name.empty() ? person->name
                          : person && !person->nick.empty() ? person->nick
                                                           : occupants[i]);
  }
  return faces;
}

// Draws a search field that only looks editable. The field ignores touches, and a button of the
// same frame above it calls open, so typing happens in the real search view.
std::shared_ptr<UIView> GroupChatMemberActions::searchHeader(CGFloat width, bool closingLine, std::function<void()> open) {
  constexpr CGFloat kHeight = 49;
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, kHeight));
  header->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  // The field is centred vertically: 9 above, 31 high and 9 below make 49.
  const CGRect field = CGRectMake(10, 9, width - 20, 31);
  auto bar = std::make_shared<QMDiscoverySearchBar>(field, "搜索");
  bar->setUserInteractionEnabled(false);
  header->addSubview(bar);
  auto cover = UIButton::buttonWithType(UIButtonTypeCustom);
  cover->setFrame(field);
  cover->addTarget([open = std::move(open)](UIControl&, UIEvent*) {
    if (open) open();
  }, UIControlEventTouchUpInside, header.get());
  // Added after the bar so that it lies on top and receives the tap.
  header->addSubview(cover);
  if (closingLine) {
    // One physical pixel in points: at scale 2 this is 0.5, so the line starts at 48.5.
    const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
    auto line = std::make_shared<UIView>(CGRectMake(0, kHeight - pixel, width, pixel));
    line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
    header->addSubview(line);
  }
  return header;
}

// Used by both the table's height callback and sectionHeader, so the view fills the space the
// table reserves.
CGFloat GroupChatMemberActions::sectionHeaderHeight() { return Device::isIphone6OrLater() ? 24 : 20; }

std::shared_ptr<UIView> GroupChatMemberActions::sectionHeader(CGFloat width, const std::string& text) {
  const CGFloat height = sectionHeaderHeight();
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, width, height));
  header->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto label = std::make_shared<UILabel>(CGRectMake(10, 0, width - 20, height));
  label->setFont(getDefaultFontWithSize(12));
  label->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  label->setText(text);
  header->addSubview(label);
  return header;
}

std::shared_ptr<UIView> GroupChatMemberActions::moreMembersFooter(CGFloat width, std::function<void()> expand) {
  // The height must match the 44 that heightForFooterInSection returns in the detail screen.
  auto footer = std::make_shared<UIView>(CGRectMake(0, 0, width, 44));
  footer->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(footer->bounds());
  button->setBackgroundColor(UIColor::whiteColor());
  button->setImage(UIImage::imageNamed("drop_down.png"), UIControlStateNormal);
  // Called without a check, so expand must hold a function; calling an empty std::function throws.
  button->addTarget([expand = std::move(expand)](UIControl&, UIEvent*) { expand(); }, UIControlEventTouchUpInside);
  footer->addSubview(button);
  return footer;
}

// The view starts transparent and is not in any hierarchy yet; showSearch adds it and fades it in.
std::shared_ptr<GroupChatMemberListSearchView> GroupChatMemberActions::makeSearch(
    UIViewController& screen, const std::shared_ptr<GroupChatMemberListSearchViewDelegate>& delegate) {
  auto search = GroupChatMemberListSearchView::create(screen.view()->bounds());
  search->delegate = delegate;
  search->setAlpha(0);
  return search;
}

void GroupChatMemberActions::showSearch(UIViewController& screen,
                                        const std::shared_ptr<GroupChatMemberListSearchView>& search,
                                        const std::string& groupId) {
  if (!search) return;
  search->groupID = groupId;
  // The frame is taken again on each showing, since the screen's bounds may have changed since the
  // view was made.
  search->setFrame(screen.view()->bounds());
  screen.view()->addSubview(search);
  // The edge swipe is turned off, because it would pop the page underneath the open search.
  // dismissSearch turns it on again, so the two calls belong together.
  if (UINavigationController* stack = screen.navigationController())
    if (auto* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(false);
  search->showSearchBar();
  UIView::animateWithDuration(0.25, [search] { search->setAlpha(1); });
}

void GroupChatMemberActions::dismissSearch(UIViewController& screen,
                                           const std::shared_ptr<GroupChatMemberListSearchView>& search,
                                           std::function<void()> gone) {
  if (!search) return;
  search->dismissSearchBar();
  std::weak_ptr<UIViewController> weak = screen.sharedController();
  // The completion keeps the search view alive until the fade has ended, but holds the screen
  // weakly. The view is removed in any case, while the swipe is restored and gone is called only
  // if the screen still exists.
  UIView::animateWithDuration(0.25, [search] { search->setAlpha(0); }, [search, weak, gone = std::move(gone)](bool) {
    search->removeFromSuperview();
    auto owner = weak.lock();
    if (!owner) return;
    if (UINavigationController* stack = owner->navigationController())
      if (auto* swipe = stack->interactivePopGestureRecognizer()) swipe->setEnabled(true);
    if (gone) gone();
  });
}
