// The picking half of the chat member picker: the sources it opens, "完成" by view
// type, the forwarding question, and the chats it opens, makes or extends.
#include "app/messages/data/members/ChatMemberCategoryData.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/chat/screens/ChatScreens.h"
#include "app/contacts/data/ContactsAddressBook.h"
#include "app/contacts/data/records/MyContactsRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/data/records/FriendsRequest.h"
#include "app/friends/screens/PickedChats.h"
#include "app/messages/screens/picker/ChatMemberCategoryViewController.h"
#include "app/notices/data/records/NoticeScreenRequests.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Format.h"
#include "platform/ui/UINavigationController.h"

namespace chat_member_picking_detail {

// The friend list's modes for the three jobs.
constexpr int64_t kFriendsSingleChat = 3;
constexpr int64_t kFriendsGroupChat = 4;
constexpr int64_t kFriendsAddMembers = 5;

// The contacts screen's request for a pick of `viewType` among the contacts of
// `dataInfoType`, the shared selection ticked.
MyContactsRequest pickingContactsRequest(int64_t viewType, uint64_t dataInfoType) {
  // A single chat takes one person, so it gets neither select mode nor a ticked list. For the
  // three known view types exactly one of the action flags below comes out true.
  const bool single = viewType == ChatMemberCategoryRequest::kSingleChat;
  MyContactsRequest request;
  request.dataInfoType = dataInfoType;
  request.isSelectMode = !single;
  request.actionCreateSingleChat = single;
  request.actionCreateGroupChat = viewType == ChatMemberCategoryRequest::kGroupChat;
  request.actionAddChatMember = viewType == ChatMemberCategoryRequest::kAddMembers;
  if (!single) request.selectedListArray = ChatMemberManager::sharedManager().originMembers;
  return request;
}

}  // namespace chat_member_picking_detail

// Turns a source number into that source's request, lets ScreenMakers build the screen and pushes
// it. An unknown source, a null screen or a picker outside a navigation stack ends quietly without
// a push.
void ChatMemberCategoryViewController::showMemberListViewController(int64_t viewType, int64_t source) {
  namespace detail = chat_member_picking_detail;
  UINavigationController* stack = navigationController();
  if (!stack) return;
  const auto& selection = ChatMemberManager::sharedManager().originMembers;
  const bool single = viewType == ChatMemberCategoryRequest::kSingleChat;
  std::shared_ptr<UIViewController> screen;
  switch (source) {
    case kJoinedGroups: {
      // The group screen numbers the three jobs 2, 3 and 4, while the friend list below uses 3, 4
      // and 5, so the constants of one must not be passed to the other.
      SelectGroupRequest groups{.groupType = 1,
                                .isSelectMode = !single,
                                .memberIsSelectMode = !single,
                                .nextAction = single ? 2 : viewType == ChatMemberCategoryRequest::kGroupChat ? 3 : 4};
      // Whole copies go out, so a field set on a copy does not change the shared person. Unlike
      // the friend list's case, this one fills the list for a single chat too.
      for (const auto& person : selection)
        if (person) groups.selectedGroupPersonArray.push_back(std::make_shared<PersonInfo>(*person));
      screen = ScreenMakers::make(groups);
      break;
    }
    case kFriends: {
      FriendsRequest request;
      request.viewType = 1;
      request.isSelectMode = !single;
      request.nextActionType = single                                              ? detail::kFriendsSingleChat
                               : viewType == ChatMemberCategoryRequest::kGroupChat ? detail::kFriendsGroupChat
                                                                                   : detail::kFriendsAddMembers;
      // The picker ticks copies of the shared selection, with their marks.
      if (!single)
        for (const auto& person : selection) {
          // People without a uid are left out of the friend list's ticks. Of the others just the
          // four fields below travel, so a further field that list comes to need has to be copied
          // here as well.
          if (!person || person->uid.empty()) continue;
          auto copy = std::make_shared<PersonInfo>();
          copy->uid = person->uid;
          copy->name = person->name;
          copy->hasSelected = person->hasSelected;
          copy->alwaysSelected = person->alwaysSelected;
          request.selectedListArray.push_back(std::move(copy));
        }
      screen = ScreenMakers::make(request);
      break;
    }
    case kUnitContacts:
    case kOwnLists: {
      // The source number is itself used as dataInfoType, so kUnitContacts and kOwnLists must keep
      // the values the contacts screen expects.
      MyContactsRequest request = detail::pickingContactsRequest(viewType, static_cast<uint64_t>(source));
      request.needBackButton = true;
      screen = ScreenMakers::make(request);
      break;
    }
    // Returns instead of breaking because showPhoneContacts has its own alerts and does its own
    // push.
    case kPhoneContacts:
      showPhoneContacts(viewType);
      return;
    default:
      return;
  }
  if (!screen) return;
  // UIKit reads this flag at the push, so it has to be set before.
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

// Reads the phone's address book and hands the people over inside the request, after telling the
// user when access is refused or the book is empty.
void ChatMemberCategoryViewController::showPhoneContacts(int64_t viewType) {
  MyContactsRequest request = chat_member_picking_detail::pickingContactsRequest(viewType, 4);
  request.isContactMain = false;
  bool readable = false;
  // The block writes to two locals by reference and they are tested right after the call, so it
  // must run before userContactMembersBlock returns. Since readable starts false, a block that
  // does not run counts as no access.
  ChatMemberCategoryData::userContactMembersBlock([&](const Persons& persons, bool success) {
    readable = success;
    request.loacalData = persons;
  });
  if (!readable) {
    showAlert(ContactsAddressBook::kNoAccessText);
    return;
  }
  if (request.loacalData.empty()) {
    showAlert(ContactsAddressBook::kEmptyBookText);
    return;
  }
  auto screen = ScreenMakers::make(request);
  UINavigationController* stack = navigationController();
  if (!screen || !stack) return;
  screen->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(screen, true);
}

// Decides from the view type and the number of people whether to open, ask about, make or extend a
// chat. Typed entries are the condition: a shared selection alone does nothing here.
void ChatMemberCategoryViewController::doneBtnAction() {
  endEditing();
  if (entries_.persons().empty()) return;
  ChatMemberManager& manager = ChatMemberManager::sharedManager();
  const size_t n = entries_.persons().size() + manager.originMembers.size();
  const int64_t type = request_.categoryViewType;
  // As at least one entry is typed, n == 1 means one typed person and an empty shared selection,
  // so front() is the whole pick and a group of one becomes a single chat. One typed and two
  // shared give n = 3 and stay a group.
  if (type == ChatMemberCategoryRequest::kSingleChat || (type == ChatMemberCategoryRequest::kGroupChat && n == 1)) {
    // Kept in a member because the forwarding question is answered later, in clickedButtonAtIndex.
    currentPinfo_ = entries_.persons().front();
    if (!manager.isFromTransmit) {
      createSingleChat(currentPinfo_);
      return;
    }
    showTransmitConfirmAlert(!currentPinfo_->mphone.empty() ? currentPinfo_->mphone : currentPinfo_->email,
                             kSingleConfirmTag);
    return;
  }
  if (type == ChatMemberCategoryRequest::kGroupChat) {
    if (!manager.isFromTransmit) {
      createGroupChat(manager.originMembers, entries_.persons());
      return;
    }
    // Unlike the single pick, nothing is stored for the answer: clickedButtonAtIndex reads the
    // shared selection and the entries again.
    showTransmitConfirmAlert(entries_.groupConfirmText(), kGroupConfirmTag);
    return;
  }
  // Only the typed entries are sent on; the shared selection is not passed, and forwarding plays
  // no part in this case.
  addMembers({}, entries_.persons());
}

// The chats go the way of every picker's (`PickedChats`), their errors as hints.

void ChatMemberCategoryViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(*this, person);
}

// The error block gets its screen as an argument and captures nothing, so it does not hold on to
// the picker while the request runs.
void ChatMemberCategoryViewController::createGroupChat(const Persons& selection, const Persons& entries) {
  PickedChats::createGroupChatOf(*this, selection, entries,
                                 [](UIViewController& screen, const std::string& error) { showHint(screen, error); });
}

void ChatMemberCategoryViewController::addMembers(const Persons& selection, const Persons& entries) {
  PickedChats::addChatMembersOf(*this, selection, entries,
                                [](UIViewController& screen, const std::string& error) { showHint(screen, error); });
}
