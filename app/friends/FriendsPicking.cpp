// The picking half of the friend list: the selection, the confirm button and what
// it does by mode, the forwarding question and the chats it opens.
#include <algorithm>

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/FriendsViewController.h"
#include "app/friends/PickedChats.h"
#include "app/friends/records/SelectPersonFinished.h"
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

constexpr const char* kNoticeComposer = "SendNotificationViewController";

}  // namespace friends_picking_detail

int64_t FriendsViewController::isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const {
  return person ? person->indexAmongPickedUsers(tempSelPersonArray_) : PersonInfo::kNotFound;
}

void FriendsViewController::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const int64_t index = isContainsObjectInTemp(person);
  if (index == PersonInfo::kNotFound && person->hasSelected) tempSelPersonArray_.push_back(person);
  else if (index != PersonInfo::kNotFound && !person->hasSelected)
    tempSelPersonArray_.erase(tempSelPersonArray_.begin() + index);
  setSelectedCount(tempSelPersonArray_.size());
}

void FriendsViewController::setSelectedCount(size_t count) {
  if (!confirmButton_) return;
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  confirmButton_->setTitle(title, UIControlStateNormal);
}

void FriendsViewController::resetPersonObjects(const Persons& selection) {
  for (const auto& chosen : selection) {
    // Typed addresses, phone-book entries, departments and groups never stand for a
    // listed friend, whatever their uid says.
    if (chosen->addPersonType != PersonInfo::kUser) continue;
    for (const auto& section : engine_->personSectionArray) {
      const auto found = std::find_if(section.begin(), section.end(),
                                      [&chosen](const auto& person) { return person->uid == chosen->uid; });
      if (found == section.end()) continue;
      (*found)->hasSelected = chosen->hasSelected;
      (*found)->alwaysSelected = chosen->alwaysSelected;
      break;
    }
  }
}

void FriendsViewController::didSearchContactsAddAllSelected(const Persons& selection) {
  tempSelPersonArray_ = selection;
  setSelectedCount(tempSelPersonArray_.size());
  resetPersonObjects(tempSelPersonArray_);
  if (auto receiver = delegate.lock()) receiver->didSelectedFinished(tempSelPersonArray_);
}

void FriendsViewController::submitInvitePersons() {
  switch (nextActionType) {
    case kGroupChat:
      if (PickedChats::forwarding()) showTransmitConfirmAlert(transmitConfirmText(tempSelPersonArray_));
      else createGroupChat();
      break;
    case kAddChatMembers:
      addChatMembers();
      break;
    case kNewFriendGroupMembers:
    case kFriendGroupMembers:
      saveFriendGroupMembers();
      break;
    default:
      finishPick();
      break;
  }
}

void FriendsViewController::finishPick() {
  UINavigationController* stack = navigationController();
  if (isFromSendNotification) {
    SelectPersonFinished result;
    result.personinfolist = tempSelPersonArray_;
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
  if (auto receiver = delegate.lock()) receiver->didSelectedFinished(tempSelPersonArray_);
  if (stack) stack->popViewControllerAnimated(true);
}

std::string FriendsViewController::transmitConfirmText(const Persons& selection) {
  std::string text;
  for (size_t i = 0; i < selection.size(); ++i) {
    if (i == 3) {
      text += "...";
      break;
    }
    const std::string label = selection[i]->pickLabel();
    text += i == 0 ? label : "、" + label;
  }
  if (selection.size() != 1) text += kGroupChatMark;
  return text;
}

void FriendsViewController::showTransmitConfirmAlert(const std::string& text) {
  if (text.empty()) return;
  showAlert(kTransmitTitle, text, kTransmitAlertTag);
}

void FriendsViewController::createGroupChat() {
  if (tempSelPersonArray_.size() == 1) {
    createSingleChat(tempSelPersonArray_.front());
    return;
  }
  PickedChats::createGroupChatOf(*this, tempSelPersonArray_, {}, toastError());
}

void FriendsViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(*this, person);
}

void FriendsViewController::addChatMembers() { PickedChats::addChatMembersOf(*this, tempSelPersonArray_, {}, toastError()); }

PickedChats::ShowError FriendsViewController::toastError() {
  return [](UIViewController& screen, const std::string& error) {
    if (auto* list = dynamic_cast<FriendsViewController*>(&screen)) list->showToast(error);
  };
}

FriendsViewController::MemberChange FriendsViewController::friendGroupChange(const std::vector<std::string>& before,
                                                                           const std::vector<std::string>& after) {
  MemberChange change;
  for (const auto& uid : after)
    if (std::find(before.begin(), before.end(), uid) == before.end()) change.added.push_back(uid);
  for (const auto& uid : before)
    if (std::find(after.begin(), after.end(), uid) == after.end()) change.removed.push_back(uid);
  return change;
}

void FriendsViewController::saveFriendGroupMembers() {
  std::vector<std::string> collected;
  for (const auto& person : tempSelPersonArray_)
    if (!person->uid.empty()) collected.push_back(person->uid);
  const bool update = nextActionType == kFriendGroupMembers;
  const MemberChange change = friendGroupChange(defaultSeletedUids_, collected);
  showHudInView(*this, *view(), kAddingText);
  std::weak_ptr<FriendsViewController> weak = self();
  auto keep = self();
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string groupId = friendGroupId;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [keep, update, change, collected, uid, groupId] {
        auto answer = update ? ContactsAPI::updateFriendGroupMembersWithUid(uid, groupId, change.added, change.removed)
                             : ContactsAPI::addFriendGroupMembersWithUid(uid, groupId, collected);
        // Only a membership the service took is shared; anything else says why and
        // leaves the pick as it is.
        const bool taken = answer && DictionaryValues::integer(*answer, "result") == 1;
        if (taken) {
          if (auto share = friendGroupNotebookShare()) share(groupId, collected);
        }
        std::string error;
        if (!taken) {
          error = answer ? DictionaryValues::text(*answer, "errorMsg") : "";
          if (error.empty()) error = kNoAnswerText;
        }
        return error;  // empty when taken
      },
      [weak, keep](const std::string& error) {
        auto screen = weak.lock();
        if (!screen) return;
        hideHud(*screen);
        if (!error.empty()) {
          screen->showToast(error);
          return;
        }
        if (UINavigationController* stack = screen->navigationController()) stack->popViewControllerAnimated(true);
      });
}
