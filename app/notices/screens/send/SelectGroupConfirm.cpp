/*
 * Carries out a finished pick according to its nextAction: it hands the lists back to the screen
 * that opened the picker, starts a chat, or adds members to one. A new chat made while forwarding
 * waits for an alert, and its answer comes back through clickedButtonAtIndex. Each step asks the
 * host for the choice anew, so after the alert the choice of that moment counts. The chat steps do
 * nothing once the picker screen is gone.
 */
#include "app/notices/screens/send/SelectGroupConfirm.h"

#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/friends/screens/PickedChats.h"
#include "app/friends/data/records/SelectClassFinished.h"
#include "app/friends/data/records/SelectGroupFinished.h"
#include "app/group/data/records/GroupInfo.h"
#include "app/notices/screens/send/NoticeComposerScreen.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UINavigationController.h"

void SelectGroupConfirm::submitInvitePersons() {
  const Choice choice = host_.choice();
  switch (choice.nextAction) {
    case kHandBack: {
      // Type 2 hands back classes and students, type 1 groups and persons. Any other type ends
      // here, with nothing posted and no screen closed.
      if (choice.groupType == 2) {
        SelectClassFinished result;
        result.classinfolist = choice.classes;
        result.classpersoninfolist = choice.students;
        // The result lives on the stack and is passed by address, so observers must copy what they
        // need during the call.
        NSNotificationCenter::defaultCenter().postNotificationName(SelectClassFinished::kName, &result);
      } else if (choice.groupType == 1) {
        SelectGroupFinished result;
        result.groupinfolist = choice.groups;
        result.grouppersoninfolist = choice.persons;
        NSNotificationCenter::defaultCenter().postNotificationName(SelectGroupFinished::kName, &result);
      } else {
        return;
      }
      const auto picker = host_.screen.lock();
      UINavigationController* stack = picker ? picker->navigationController() : nullptr;
      if (!stack) return;
      const auto screens = stack->viewControllers();
      // Runs from the root upwards, so with two possible openers on the stack the lower one is
      // returned to. If none is found the picker stays, though the lists have been posted.
      for (const auto& screen : screens) {
        const std::string name = ScreenMakers::nameOf(*screen);
        const bool opener = name == kNoticeComposer || name == kGroupInviter || name == kHomeworkComposer ||
                            dynamic_cast<NoticeComposerScreen*>(screen.get()) != nullptr;
        if (!opener) continue;
        stack->popToViewController(screen.get(), true);
        return;
      }
      return;
    }
    case kGroupChat:
      if (!ChatMemberManager::sharedManager().isFromTransmit) {
        createGroupChat();
        return;
      }
      showTransmitConfirmAlert(receiversText(choice.groups, choice.persons));
      return;
    case kAddMembers:
      addChatMembers();
      return;
    default:
      return;
  }
}

std::string SelectGroupConfirm::receiversText(const Groups& groups, const Persons& members) {
  std::vector<std::string> names;
  for (const auto& group : groups) names.push_back(group->groupName);
  return PickedChats::forwardReceiversText(names, members);
}

void SelectGroupConfirm::showTransmitConfirmAlert(const std::string& message) {
  // Kept in a member so that the answer can be matched to this alert.
  forwardAlert_ = UIAlertView::create(kForwardQuestion, message, weak_from_this(), std::string("取消"), {kConfirmTitle});
  forwardAlert_->show();
}

void SelectGroupConfirm::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != forwardAlert_.get()) return;
  // Read before the reset below, which may destroy the alert that the reference points to.
  const bool confirmed = buttonIndex == alert.firstOtherButtonIndex();
  forwardAlert_.reset();
  if (confirmed) createGroupChat();
}

// Sorts a choice into the two lists the chat calls take. A group becomes an entry with its id as
// uid, users join it in members, address book entries go to noUid, and persons of another type are
// left out. One group, two users and one address book entry give three members and one in noUid.
void SelectGroupConfirm::chatMembers(const Choice& choice, Persons& members, Persons& noUid) {
  for (const auto& group : choice.groups) {
    auto entry = std::make_shared<PersonInfo>();
    entry->addPersonType = PersonInfo::kGroup;
    entry->uid = group->groupId;
    entry->name = group->groupName;
    members.push_back(std::move(entry));
  }
  for (const auto& person : choice.persons) {
    if (person->addPersonType == PersonInfo::kUser) members.push_back(person);
    else if (person->addPersonType == PersonInfo::kAddressBookEntry) noUid.push_back(person);
  }
}

void SelectGroupConfirm::createGroupChat() {
  const auto picker = host_.screen.lock();
  if (!picker) return;
  const Choice choice = host_.choice();
  // One person alone gets a single chat; one group alone still takes the path below.
  if (choice.groups.empty() && choice.persons.size() == 1) {
    createSingleChat(choice.persons.front());
    return;
  }
  Persons members, noUid;
  chatMembers(choice, members, noUid);
  // The handler copies the toast function instead of capturing this, so a late error can be shown
  // after this object is gone.
  PickedChats::createGroupChatOf(*picker, members, noUid,
                                 [toast = host_.toast](UIViewController&, const std::string& error) { toast(error); });
}

// Ends with an alert if the person is the user. The uid must not be empty for that, or someone
// without one would match a user whose own uid is empty.
void SelectGroupConfirm::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  const auto picker = host_.screen.lock();
  if (!person || !picker) return;
  // The user's own row is told by uid against uid.
  if (!person->uid.empty() && person->uid == BaseUserConfigInfo::getUserUID()) {
    // Has no delegate, since its single button needs no answer.
    UIAlertView::create("提示", "不能和自己聊天", {}, std::string("确定"))->show();
    return;
  }
  PickedChats::createSingleChat(*picker, person);
}

// Sorts the choice as createGroupChat does but has no case for a single person, who is added like
// the others.
void SelectGroupConfirm::addChatMembers() {
  const auto picker = host_.screen.lock();
  if (!picker) return;
  Persons members, noUid;
  chatMembers(host_.choice(), members, noUid);
  PickedChats::addChatMembersOf(*picker, members, noUid,
                                [toast = host_.toast](UIViewController&, const std::string& error) { toast(error); });
}
