// The settings' members (the cache pass, the server pass with the friends and the
// statistics, the expand button, the friend request, the personal page and the
// owner's removal, kept until the chat server has answered) and the group's codes
// (the invite code, its expiry and the flag in the group's description).
#include <algorithm>

#include "app/messages/members/QRMessageInfo.h"
#include "app/chat/sessions/ChatTool.h"
#include "app/contacts/ContactsAPI.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/TongInfoHelper.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/contacts/records/PetalPublic.h"
#include "app/foundation/BaseApi.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/ConfigUtil.h"
#include "app/group/records/MemberInfo.h"
#include "app/messages/settings/GroupChatDetailViewController.h"
#include "app/messages/settings/GroupChatMemberActions.h"
#include "app/petal/PetalButtonHelper.h"
#include "app/webapp/records/WebAppPageRequest.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSBundle.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EMError.h"
#include "platform/kits/chat/EMGroup.h"
#include "platform/kits/chat/EaseMob.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UISwitch.h"
#include "platform/ui/UITableView.h"

namespace group_chat_detail_members_detail {

EMChatManager& membersKit() { return EaseMob::sharedInstance().chatManager(); }

}  // namespace group_chat_detail_members_detail

// --- Members ---

std::shared_ptr<MemberInfo> GroupChatDetailViewController::PersonInfosWithMemberInfo(const PersonInfo& person,
                                                                                     const std::string& owner) {
  // Builds a row from a cached contact; the name wins, and the nick stands in when it is empty.
  auto member = std::make_shared<MemberInfo>();
  member->realName = !person.name.empty() ? person.name : person.nick;
  member->headPicUrl = person.headUrl;
  member->eMail = person.email;
  member->phoneNumber = person.mphone;
  // The cache lookup leaves the id, unit and short pinyin empty, so taps on these
  // rows wait for the server pass.
  member->createrId = "";
  // requestFriend goes ahead only for a 0 here, so a cached row can't start a friend request.
  member->attentioned = 2;
  if (!owner.empty() && member->createrId == owner) member->memberManageType = MemberInfo::kCreator;
  return member;
}

// Fills the list from the local contacts database, without asking a server. Occupants the cache
// doesn't know are skipped, so the list can be shorter than the group until refreshMembersList
// replaces it.
void GroupChatDetailViewController::chatGroupInfo() {
  membersData_.clear();
  if (!chatGroup_) return;
  for (const auto& occupant : chatGroup_->occupants()) {
    // The query and its result go through the same object: arrayDataOf reads what selectPersonInfo
    // has just found for this occupant.
    ContactsSqlite cache;
    if (!cache.selectPersonInfo(occupant)) continue;
    const auto found = cache.arrayDataOf<PersonInfo>();
    if (found.empty()) continue;
    membersData_.push_back(PersonInfosWithMemberInfo(*found.front(), chatGroup_->owner()));
  }
  tableView_->reloadData();
}

// Loads the friends and the members on a background queue and hands both over as one Pass, so that
// the screen's fields are changed only in the reply. The group id is copied first, because the
// background part must not touch the screen.
void GroupChatDetailViewController::refreshMembersList() {
  // A counter and not a flag, since passes can overlap: two calls give 2, and each answer takes
  // one away.
  ++memberLoads_;
  const std::string groupId = chatter_;
  struct Pass {
    std::vector<std::string> friends;
    Members members;
  };
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [groupId] {
        namespace detail = group_chat_detail_members_detail;
        Pass pass;
        // Fetched before the group is looked up: usersOfOccupants needs the ids, and they are
        // handed over even when the group isn't found.
        pass.friends = GroupChatMemberActions::friendIds();
        const auto group = detail::membersKit().groupWithId(groupId);
        if (!group) return pass;
        const Members found = GroupChatMemberActions::usersOfOccupants(group->occupants(), pass.friends, false);
        // Walks the occupants and not the fetched records, so the rows follow the group's own
        // order whatever order the records came in. An occupant without a record gets no row.
        for (const auto& occupant : group->occupants()) {
          const auto match = std::find_if(found.begin(), found.end(),
                                          [&occupant](const auto& m) { return m->createrId == occupant; });
          if (match == found.end()) continue;
          if (occupant == group->owner()) {
            (*match)->memberManageType = MemberInfo::kCreator;
            // The owner goes to the front, the others keep their order: occupants b, a, c with
            // owner a become a, b, c.
            pass.members.insert(pass.members.begin(), *match);
          } else {
            pass.members.push_back(*match);
          }
        }
        return pass;
      },
      [weak = weakSelf()](const Pass& pass) {
        auto screen = weak.lock();
        if (!screen) return;
        --screen->memberLoads_;
        screen->friendIds_ = pass.friends;
        // Runs after friendIds_ is set, so the table reloads with the friends and members of the
        // same pass.
        screen->applyServerMembers(pass.members);
      });
}

// Replaces the whole list and shows it at once, then asks for the statistics and reloads when they
// come. The rows are thus usable before the second answer, with tongInfo filled in later.
void GroupChatDetailViewController::applyServerMembers(Members members) {
  membersData_ = std::move(members);
  tableView_->reloadData();
  std::vector<PetalPublic> users;
  for (const auto& member : membersData_)
    if (!member->createrId.empty()) users.push_back({member->realName, member->createrId, member->puid});
  // With no ids there is nothing to ask for, and the reload above has already shown the list.
  if (users.empty()) return;
  const auto weak = weakSelf();
  TongInfoHelper::getPetalInfoByUidArray(users, [weak](const TongInfoHelper::TongMap& records) {
    auto screen = weak.lock();
    if (!screen) return;
    // Goes over the list as it is when the answer comes and matches by id, not by position, so a
    // list replaced or shortened in the meantime still gets the right records. Members without a
    // record keep the tongInfo they had.
    for (const auto& member : screen->membersData_) {
      const auto found = records.find(member->createrId);
      if (found != records.end()) member->tongInfo = found->second;
    }
    screen->tableView_->reloadData();
  });
}

void GroupChatDetailViewController::claickExhibitionBut() {
  expanded_ = true;
  tableView_->reloadData();
}

void GroupChatDetailViewController::didTriggerSingleTapEventInCellWithInfo(const std::shared_ptr<MemberInfo>& member) {
  // Taps on rows do nothing while removal is open, so that a tap meant for removing doesn't also
  // push a page.
  if (removalOpen_ || !member) return;
  GroupChatMemberActions::openPersonPage(*this, *member);
}

void GroupChatDetailViewController::didAddFriendClickedWithIndexPath(const NSIndexPath& indexPath) {
  // Members are in section 1. The cast makes a negative row a huge number, so the one comparison
  // refuses it as well as a row past the end.
  if (indexPath.section != 1 || static_cast<size_t>(indexPath.row) >= membersData_.size()) return;
  addFriend(membersData_[static_cast<size_t>(indexPath.row)]);
}

// Serves both the list and the search, which share addingFriend_: while one request is under way,
// a second tap in either place is dropped.
void GroupChatDetailViewController::addFriend(const std::shared_ptr<MemberInfo>& member) {
  if (addingFriend_) return;
  // Must be set before the call: for a member that can't be asked, requestFriend runs the last
  // closure at once, and setting the flag afterwards would leave it on for good.
  addingFriend_ = true;
  const auto weak = weakSelf();
  GroupChatMemberActions::requestFriend(
      *this, member,
      [weak](const std::string& text) {
        auto screen = weak.lock();
        if (!screen) return;
        // The member may just have been marked a friend, so its row is drawn again before the text
        // is shown.
        screen->tableView_->reloadData();
        screen->showAndDismissMessage(text);
      },
      [weak] {
        if (auto screen = weak.lock()) screen->addingFriend_ = false;
      });
}

void GroupChatDetailViewController::didClickStarFlower(const std::shared_ptr<MemberInfo>& member) {
  // The statistics come with a later answer than the row itself; until then a tap has nothing to
  // show.
  if (!member || !member->tongInfo) return;
  PetalButtonHelper::showPetalResultView(TongInfoHelper::convertPersonTongInfo2PetalInfo(member->tongInfo),
                                         member->dictionary(), view(), sharedController());
}

// --- The member search ---

void GroupChatDetailViewController::showMemberSearchView() {
  // The search is made once and kept, while its member list is replaced at each opening. That list
  // is a copy of the vector with the same MemberInfo objects, so a friend mark set from the search
  // also shows in the table behind it.
  if (!memberSearch_) {
    memberSearch_ = GroupChatMemberActions::makeSearch(
        *this, std::static_pointer_cast<GroupChatDetailViewController>(sharedController()));
    memberSearch_->canDeleteMember = false;
  }
  // The search looks at the list as it is now.
  memberSearch_->membersData = std::make_shared<Members>(membersData_);
  GroupChatMemberActions::showSearch(*this, memberSearch_, chatter_);
}

void GroupChatDetailViewController::didDismissSearchViewCompletion() {
  // Reloads once the search has gone, to show what was changed on the shared members while it
  // covered the table.
  GroupChatMemberActions::dismissSearch(*this, memberSearch_, [weak = weakSelf()] {
    if (auto screen = weak.lock()) screen->tableView_->reloadData();
  });
}

void GroupChatDetailViewController::didSearchToggleUserInfoView(const std::shared_ptr<MemberInfo>& member) {
  if (member) GroupChatMemberActions::openPersonPage(*this, *member);
}

void GroupChatDetailViewController::didSearchAddFriendWithMember(const std::shared_ptr<MemberInfo>& member) {
  addFriend(member);
}

// Only a member with an id can be taken out, because the request to the chat server names it by
// that id. removals_ changes membersData_ itself and remembers what it needs for the answer in
// groupDidUpdateInfo.
void GroupChatDetailViewController::submitDeleteMember(const std::shared_ptr<MemberInfo>& member) {
  // The row goes now and comes back should the chat server refuse.
  if (member && !member->createrId.empty()) removals_.remove(membersData_, member, chatter_);
  tableView_->reloadData();
}

// Receives group updates from the chat kit, whatever caused them, and lets removals_ tell which
// ones answer a removal of this screen. The list is passed along because a refusal puts the row
// back into it.
void GroupChatDetailViewController::groupDidUpdateInfo(const std::shared_ptr<EMGroup>& group, const EMErrorPtr& error) {
  const auto answer = removals_.answer(membersData_, group, chatter_, error);
  // Leaves both the rows and chatGroup_ untouched.
  if (answer == GroupChatMemberRemovals::Answer::NotOurs) return;
  // This branch reads error, so answer() must return Refused only when an error was given.
  // chatGroup_ stays the earlier one, as the group has not changed.
  if (answer == GroupChatMemberRemovals::Answer::Refused) {
    tableView_->reloadData();
    showAndDismissMessage(error->description());
    return;
  }
  chatGroup_ = group;
  tableView_->reloadData();
}

// --- Codes ---

void GroupChatDetailViewController::obtainQR(std::function<void(bool)> completion) {
  const auto group = EaseMob::sharedInstance().chatManager().groupWithId(chatter_);
  const std::vector<std::string> occupants = group ? group->occupants() : std::vector<std::string>{};
  Json logos = Json::array();
  // At most four pictures, from the front of the list: six members give four, two give two.
  for (size_t i = 0; i < membersData_.size() && i < 4; ++i) logos.push_back(membersData_[i]->headPicUrl);
  const Json parameter = {{"id", chatter_},
                          {"name", ChatTool::groupSubject(group ? group->groupSubject() : "", chatter_, occupants, 0)},
                          {"logo", logos},
                          {"description", ""}};
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [parameter] { return ContactsAPI::getGroupChatQR(parameter, std::nullopt); },
      [weak = weakSelf(), completion](const std::optional<Json>& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        // Comes before any result is looked at, so the loading sign put up by cellSwitchAction
        // goes away on failure too.
        hideHud(*screen);
        // value() may be asked only of a JSON object, hence the check; no reply or another kind of
        // reply ends as nullptr.
        const auto info = reply && reply->is_object() ? QRMessageInfo::dicWithQRMessageInfo(reply->value("data", Json()))
                                                      : nullptr;
        // A failed fetch leaves the earlier code in place instead of clearing it.
        if (info) screen->qrInfo_ = info;
        if (completion) completion(info != nullptr);
      });
}

// Stores the flag as 1 or 0 inside the group's description. The present description goes into the
// new one, and the name is passed as nullopt because this call doesn't set it. completion isn't
// tied to the screen's life, so a caller that uses the screen in it must hold it weakly.
void GroupChatDetailViewController::showQRCode(bool on, std::function<void(bool)> completion) {
  const std::string description = ChatTool::newGroupDescriptionWithDes(chatGroup_ ? chatGroup_->groupDescription() : "",
                                                                       Json{{"showQRCode", on ? 1 : 0}});
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default), weakSelf(),
      [groupId = chatter_, description] {
        return ContactsAPI::updateGroupChatInfo(groupId, std::nullopt, description, std::nullopt).has_value();
      },
      [completion](bool ok) {
        if (completion) completion(ok);
      });
}

// Flips the state first and talks to the service afterwards. Turning off hides the rows at once
// and doesn't wait for the answer; turning on first needs a code, and the flag is sent only after
// that fetch has ended.
void GroupChatDetailViewController::cellSwitchAction() {
  showsCodes_ = !showsCodes_;
  if (qrSwitch_) qrSwitch_->setOn(showsCodes_);
  if (!showsCodes_) {
    tableView_->reloadData();
    showQRCode(false);
    return;
  }
  showHudInView(*this, *view(), NSBundle::mainBundle().localizedStringForKey("loadData", "正在加载..."));
  const auto weak = weakSelf();
  obtainQR([weak](bool ok) {
    auto screen = weak.lock();
    if (!screen) return;
    if (!ok) {
      // Undone before the reload and the sending below, so that both already see the switch as
      // off.
      screen->showsCodes_ = false;
      if (screen->qrSwitch_) screen->qrSwitch_->setOn(false, true);
      showHint(*screen, NSBundle::mainBundle().localizedStringForKey("group.fetchQRCodeFail", "获取二维码失败"));
    }
    screen->tableView_->reloadData();
    // Reads the state again instead of sending true: it is false after a failed fetch, and also
    // when the user switched off while the fetch was running.
    screen->showQRCode(screen->showsCodes_);
  });
}

// The tag picks the action: 0 opens the download address, if one is configured, 2 the help page
// and 3 the expiry picker. Other tags do nothing.
void GroupChatDetailViewController::ClickCellButSelected(long tag) {
  if (tag == 0) {
    const std::string address = ConfigUtil::appDownloadUrl();
    if (address.empty()) return;
    WebAppPageRequest request;
    request.link = address;
    request.title = address;
    request.toolbarType = 1;
    auto page = ScreenMakers::make(request);
    // Has to be set before the push, since the navigation controller looks at it while pushing.
    page->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = navigationController()) stack->pushViewController(page, true);
  } else if (tag == 3) {
    toggleDatePickerView();
  } else if (tag == 2) {
    auto help = ScreenMakers::make("QRCodeInstructionViewController");
    help->setHidesBottomBarWhenPushed(true);
    if (UINavigationController* stack = navigationController()) stack->pushViewController(help, true);
  }
}

void GroupChatDetailViewController::toggleDatePickerView() {
  // Only a manager may change the expiry, and submitInviteCodeExpireDate needs the invite code
  // held by qrInfo_.
  if (!isGroupChatManage_ || !qrInfo_) return;
  datePicker_ = std::make_shared<QMDatePickerView>(view());
  // Two casts are needed: a static cast can't go from the controller base class straight to the
  // delegate interface, but it can by way of this class, which derives from both.
  datePicker_->setDelegate(std::static_pointer_cast<QMDatePickerViewDelegate>(
      std::static_pointer_cast<GroupChatDetailViewController>(sharedController())));
  datePicker_->setMinOffsetDay(90);
  datePicker_->setMaxOffsetDay(365);
  datePicker_->show();
}

void GroupChatDetailViewController::pickerDate(QMDatePickerView&, double date, const std::string& dateString) {
  if (dateString.empty()) return;
  // The picker's seconds become whole milliseconds, so 1.5 turns into 1500, and 64 bits hold the
  // product. Formatting to the day drops the time of day, which the next method adds itself;
  // dateString only tells whether a date was picked.
  submitInviteCodeExpireDate(BaseApi::getDateTimeWithTimeStr(Json(static_cast<int64_t>(date * 1000)), "yyyy-MM-dd"));
}

// Sends the new expiry for the current invite code and changes the shown one only after the
// service has agreed.
void GroupChatDetailViewController::submitInviteCodeExpireDate(const std::string& dayText) {
  if (!qrInfo_ || dayText.empty()) return;
  // The code stays valid through the chosen day, up to its last minute. The joined text has to fit
  // kExpirePattern, by which the next line turns it into milliseconds.
  const std::string expiry = dayText + " 23:59";
  const std::string milliseconds = BaseApi::getIntervalTimeWithTimeStr(expiry, QRMessageInfo::kExpirePattern);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakSelf(),
      [groupId = chatter_, code = qrInfo_->inviteCode, milliseconds] {
        return ContactsAPI::updateGroupChatQRExpireTime(groupId, code, milliseconds);
      },
      [weak = weakSelf(), expiry](const std::optional<Json>& reply) {
        auto screen = weak.lock();
        if (!screen) return;
        if (reply && DictionaryValues::flag(*reply, "result")) {
          if (screen->qrInfo_) screen->qrInfo_->expireTime = expiry;
          screen->showAndDismissMessage(kExpirySetText);
        } else {
          std::string text = reply ? DictionaryValues::text(*reply, "errorMsg") : "";
          // The service's own text comes first; only without one does the network state choose
          // between the two general texts.
          if (text.empty()) text = BaseAppConfigInfo::isNetWorkReachable() ? kNetworkBusyText : kNoNetworkText;
          screen->showAndDismissMessage(text);
        }
        screen->tableView_->reloadData();
      });
}
