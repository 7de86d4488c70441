/*
 * Keeps the persons picked in a friend list and carries out the confirm button's action. Row taps
 * and the search screen's answers change the selection, and the count on the button follows it.
 * Confirming branches on the list's mode: open or forward to a chat, add chat members, save a
 * friend group, or hand the pick to whoever opened the list. Saving a group runs off the main
 * thread and comes back to the list through a weak pointer.
 */
#include "app/friends/screens/FriendsPicking.h"

#include <algorithm>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/friends/screens/FriendsViewController.h"
#include "app/friends/screens/PickedChats.h"
#include "app/friends/data/records/SelectPersonFinished.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

namespace friends_picking_detail {

// Compared with the registered names of the screens on the stack in finishPick, so it must match
// the name of that screen exactly.
constexpr const char* kNoticeComposer = "SendNotificationViewController";

}  // namespace friends_picking_detail

FriendsPicking::FriendsPicking(FriendsViewController& list) : list_(list) {}

int64_t FriendsPicking::isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const {
  return person ? person->indexAmongPickedUsers(tempSelPersonArray) : PersonInfo::kNotFound;
}

// The caller flips hasSelected first; this brings the array in line with it. A ticked person not
// yet in the array is appended, an unticked one in it is erased, and the other two cases change
// nothing, so repeating a call does no harm.
void FriendsPicking::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const int64_t index = isContainsObjectInTemp(person);
  if (index == PersonInfo::kNotFound && person->hasSelected) tempSelPersonArray.push_back(person);
  else if (index != PersonInfo::kNotFound && !person->hasSelected)
    tempSelPersonArray.erase(tempSelPersonArray.begin() + index);
  setSelectedCount(tempSelPersonArray.size());
}

void FriendsPicking::setSelectedCount(size_t count) {
  UIButton* confirm = list_.confirmButton();
  // With no confirm button there is no count to show, yet the selection itself has already been
  // changed.
  if (!confirm) return;
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  confirm->setTitle(title, UIControlStateNormal);
}

void FriendsPicking::resetPersonObjects(const Persons& selection) {
  for (const auto& chosen : selection) {
    // Typed addresses, phone-book entries, departments and groups never stand for a
    // listed friend, whatever their uid says.
    if (chosen->addPersonType != PersonInfo::kUser) continue;
    // The search may hold other PersonInfo objects than the list for the same friend, hence
    // copying the ticks by uid.
    FriendListParts::copyTicks(*chosen, list_.engine().personSectionArray);
  }
}

void FriendsPicking::didSearchContactsAddAllSelected(const Persons& selection) {
  // The search's answer replaces the selection as a whole; it isn't merged, because the search
  // started from the picks made here.
  tempSelPersonArray = selection;
  setSelectedCount(tempSelPersonArray.size());
  resetPersonObjects(tempSelPersonArray);
  if (auto receiver = list_.delegate.lock()) receiver->didSelectedFinished(tempSelPersonArray);
}

void FriendsPicking::submitInvitePersons() {
  switch (list_.nextActionType) {
    case FriendsViewController::kGroupChat:
      // In chat mode a pending forward asks for confirmation first; without one the chat is opened
      // straight away.
      if (PickedChats::forwarding()) showTransmitConfirmAlert(transmitConfirmText(tempSelPersonArray));
      else createGroupChat();
      break;
    case FriendsViewController::kAddChatMembers:
      addChatMembers();
      break;
    case FriendsViewController::kNewFriendGroupMembers:
    case FriendsViewController::kFriendGroupMembers:
      saveFriendGroupMembers();
      break;
    default:
      finishPick();
      break;
  }
}

void FriendsPicking::finishPick() {
  UINavigationController* stack = list_.navigationController();
  // The result is posted as a notification first. If the composer is on the stack, everything
  // above it is popped and the receiver isn't called; otherwise the ordinary ending below runs as
  // well.
  if (list_.isFromSendNotification) {
    SelectPersonFinished result;
    result.personinfolist = tempSelPersonArray;
    result.onlyPerson = true;
    result.post();
    if (stack) {
      for (const auto& screen : stack->viewControllers()) {
        if (ScreenMakers::nameOf(*screen) != friends_picking_detail::kNoticeComposer) continue;
        stack->popToViewController(screen.get(), true);
        return;
      }
    }
  }
  if (auto receiver = list_.delegate.lock()) receiver->didSelectedFinished(tempSelPersonArray);
  if (stack) stack->popViewControllerAnimated(true);
}

std::string FriendsPicking::transmitConfirmText(const Persons& selection) {
  std::string text;
  for (size_t i = 0; i < selection.size(); ++i) {
    // The fourth person only adds the dots and ends the loop: A, B, C and D give "A、B、C...",
    // followed by the group mark.
    if (i == 3) {
      text += "...";
      break;
    }
    const std::string label = selection[i]->pickLabel();
    text += i == 0 ? label : "、" + label;
  }
  // Two picks, A and B, give "A、B" and the mark, while A alone stays "A", since a single pick
  // leads to a chat with that person.
  if (selection.size() != 1) text += FriendsViewController::kGroupChatMark;
  return text;
}

void FriendsPicking::showTransmitConfirmAlert(const std::string& text) {
  if (text.empty()) return;
  list_.showAlert(FriendsViewController::kTransmitTitle, text, FriendsViewController::kTransmitAlertTag);
}

void FriendsPicking::createGroupChat() {
  // One pick opens a chat between two persons; a group is created only through the other path.
  if (tempSelPersonArray.size() == 1) {
    createSingleChat(tempSelPersonArray.front());
    return;
  }
  PickedChats::createGroupChatOf(list_, tempSelPersonArray, {}, toastError());
}

void FriendsPicking::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(list_, person);
}

void FriendsPicking::addChatMembers() { PickedChats::addChatMembersOf(list_, tempSelPersonArray, {}, toastError()); }

PickedChats::ShowError FriendsPicking::toastError() {
  // Captures nothing: the screen is passed in when the error arrives, and one that isn't a friend
  // list is skipped by the cast.
  return [](UIViewController& screen, const std::string& error) {
    if (auto* list = dynamic_cast<FriendsViewController*>(&screen)) list->showToast(error);
  };
}

// Compares the two lists both ways. With a and b before, and b and c after, c is added, a is
// removed and b appears in neither. Order follows the input lists.
FriendsPicking::MemberChange FriendsPicking::friendGroupChange(const std::vector<std::string>& before,
                                                                           const std::vector<std::string>& after) {
  MemberChange change;
  for (const auto& uid : after)
    if (std::find(before.begin(), before.end(), uid) == before.end()) change.added.push_back(uid);
  for (const auto& uid : before)
    if (std::find(after.begin(), after.end(), uid) == after.end()) change.removed.push_back(uid);
  return change;
}

void FriendsPicking::saveFriendGroupMembers() {
  std::vector<std::string> collected;
  // A person without a uid can't be named to the service and is left out.
  for (const auto& person : tempSelPersonArray)
    if (!person->uid.empty()) collected.push_back(person->uid);
  const bool update = list_.nextActionType == FriendsViewController::kFriendGroupMembers;
  // Used only when an existing group is updated; a new group sends the whole collected list.
  const MemberChange change = friendGroupChange(defaultSeletedUids, collected);
  showHudInView(list_, *list_.view(), FriendsViewController::kAddingText);
  std::weak_ptr<FriendsViewController> weak = list_.self();
  // Held by the work and by the reply, so the list outlives the request even if it is popped
  // meanwhile.
  auto keep = list_.self();
  // Read before the work starts, so that the background part uses its own values and never reads
  // the list's fields.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = list_.friendGroupId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [keep, update, change, collected, uid, groupId] {
        auto answer = update ? ContactsAPI::updateFriendGroupMembersWithUid(uid, groupId, change.added, change.removed)
                             : ContactsAPI::addFriendGroupMembersWithUid(uid, groupId, collected);
        // Only a membership the service took is shared; anything else says why and
        // leaves the pick as it is.
        const bool taken = answer && DictionaryValues::integer(*answer, "result") == 1;
        // Still on the background queue, so the share handler must not touch views.
        if (taken) {
          if (auto share = FriendsViewController::friendGroupNotebookShare()) share(groupId, collected);
        }
        std::string error;
        if (!taken) {
          // The service's own words come first; a missing answer or an empty message falls back to
          // the fixed text, so a failure is never mistaken for the empty string that means
          // success.
          error = answer ? DictionaryValues::text(*answer, "errorMsg") : "";
          if (error.empty()) error = FriendsViewController::kNoAnswerText;
        }
        return error;  // empty when taken
      },
      [weak, keep](const std::string& error) {
        auto screen = weak.lock();
        if (!screen) return;
        // Comes before either outcome, so the progress view goes away on failure too.
        hideHud(*screen);
        if (!error.empty()) {
          screen->showToast(error);
          return;
        }
        if (UINavigationController* stack = screen->navigationController()) stack->popViewControllerAnimated(true);
      });
}
