#include "app/friends/screens/PickedChats.h"

#include <optional>
#include <utility>

#include "app/chat/data/records/SimpleChatRequest.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIViewControllerHUD.h"
#include "platform/core/Format.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UINavigationController.h"

namespace picked_chats_detail {

constexpr const char* kPickedChatSettings = "GroupChatDetailViewController";

void showPickedSelfChatAlert() { UIAlertView::create("提示", "不能和自己聊天", {}, std::string("确定"))->show(); }

// Set once at start, read on the main thread.
PickedChatService& pickedChatService() {
  static PickedChatService service;
  return service;
}

// Shows `text` in a hud over `from` and gives the handler of the service's answer:
// while the screen lives the hud goes, an error goes to `showError`, else `done` runs
// with the screen and the rest of the answer.
template <class Done>
auto answerOver(UIViewController& from, const char* text, PickedChats::ShowError showError, Done done) {
  showHudInView(from, *from.view(), text);
  std::weak_ptr<UIViewController> weak = from.sharedController();
  return [weak, showError = std::move(showError), done = std::move(done)](std::optional<std::string> error,
                                                                        auto... rest) {
    auto screen = weak.lock();
    if (!screen) return;
    hideHud(*screen);
    if (error) {
      showError(*screen, *error);
      return;
    }
    done(*screen, rest...);
  };
}

}  // namespace picked_chats_detail

void PickedChats::setChatService(PickedChatService service) {
  picked_chats_detail::pickedChatService() = std::move(service);
}

bool PickedChats::forwarding() {
  const auto& service = picked_chats_detail::pickedChatService();
  return service.forwarding && service.forwarding();
}

PickedChats::Persons PickedChats::chatMembers(const Departments& departments, const Persons& persons,
                                              Persons& noUid) {
  Persons members;
  for (const auto& department : departments) {
    auto member = std::make_shared<PersonInfo>();
    member->addPersonType = PersonInfo::kDepartment;
    member->uid = department->departmentId;
    member->name = department->departmentName;
    members.push_back(std::move(member));
  }
  for (const auto& person : persons) {
    if (person->addPersonType == PersonInfo::kUser) members.push_back(person);
    else if (person->addPersonType == PersonInfo::kAddressBookEntry) noUid.push_back(person);
  }
  return members;
}

void PickedChats::openChat(UIViewController& from, const std::string& chatter, bool isGroup, const std::string& title,
                           int64_t conversationType) {
  if (const auto& send = picked_chats_detail::pickedChatService().sendForwarded) send(chatter, conversationType);
  auto chat = ScreenMakers::make(SimpleChatRequest::of(chatter, isGroup ? 1 : 0, title));
  if (UINavigationController* stack = from.navigationController()) stack->pushViewController(chat, true);
}

void PickedChats::createGroupChat(UIViewController& from, const Departments& departments, const Persons& persons,
                                  ShowError showError) {
  if (departments.empty() && persons.size() == 1) {
    createSingleChat(from, persons.front());
    return;
  }
  Persons noUid;
  const Persons members = chatMembers(departments, persons, noUid);
  createGroupChatOf(from, members, noUid, std::move(showError));
}

void PickedChats::createGroupChatOf(UIViewController& from, const Persons& members, const Persons& noUid,
                                    ShowError showError) {
  const auto& create = picked_chats_detail::pickedChatService().createGroupChat;
  if (!create) return;
  // Asked for even with nobody chosen: the service answers that as it sees fit.
  const auto opened = [](UIViewController& screen, std::optional<std::string> groupId, int64_t count) {
    if (groupId) openChat(screen, *groupId, true, stringWithFormat(kGroupChatTitleFormat, count), 1);
  };
  create(members, noUid, picked_chats_detail::answerOver(from, kCreatingText, std::move(showError), opened));
}

void PickedChats::createSingleChat(UIViewController& from, const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  std::string chatter = person->im_username.empty() ? person->uid : person->im_username;
  if (person->addPersonType == PersonInfo::kAddressBookEntry) chatter.clear();
  const std::string ownChatId = BaseUserConfigInfo::getUserImName();
  if (!chatter.empty()) {
    if (chatter == ownChatId) {
      picked_chats_detail::showPickedSelfChatAlert();
      return;
    }
    openChat(from, chatter, false, !person->name.empty() ? person->name : !person->nick.empty() ? person->nick : chatter,
             0);
    return;
  }
  const auto& find = picked_chats_detail::pickedChatService().findChatter;
  if (!find) return;
  showHudInView(from, *from.view(), kCreatingText);
  std::weak_ptr<UIViewController> weak = from.sharedController();
  find(person, [weak, ownChatId](std::shared_ptr<PersonInfo> found) {
    auto screen = weak.lock();
    if (!screen) return;
    hideHud(*screen);
    if (!found || found->uid.empty()) {
      showHint(*screen, kNoUidText);
      return;
    }
    if (found->uid == ownChatId) {
      picked_chats_detail::showPickedSelfChatAlert();
      return;
    }
    openChat(*screen, found->uid, false, found->pickLabel(), 0);
  });
}

void PickedChats::addChatMembers(UIViewController& from, const Departments& departments, const Persons& persons,
                                 ShowError showError) {
  Persons noUid;
  const Persons members = chatMembers(departments, persons, noUid);
  addChatMembersOf(from, members, noUid, std::move(showError));
}

void PickedChats::addChatMembersOf(UIViewController& from, const Persons& members, const Persons& noUid,
                                   ShowError showError) {
  const auto& add = picked_chats_detail::pickedChatService().addMembers;
  if (!add) return;
  add(members, noUid,
      picked_chats_detail::answerOver(from, kAddingText, std::move(showError),
                                      [](UIViewController& screen) { returnToChatSettings(screen); }));
}

void PickedChats::returnToChatSettings(UIViewController& from) {
  UINavigationController* stack = from.navigationController();
  if (!stack) return;
  for (const auto& candidate : stack->viewControllers()) {
    if (ScreenMakers::nameOf(*candidate) != picked_chats_detail::kPickedChatSettings) continue;
    const Json arguments = ScreenMakers::argumentsOf(*candidate);
    if (!arguments.is_object() || !arguments.value("isGroup", false)) continue;
    stack->popToViewController(candidate.get(), true);
    return;
  }
  stack->popViewControllerAnimated(true);
}

std::string PickedChats::forwardReceiversText(const std::vector<std::string>& groupNames, const Persons& persons) {
  std::vector<std::string> names = groupNames;
  for (const auto& person : persons) {
    if (!person) continue;
    names.push_back(!person->name.empty() ? person->name : !person->nick.empty() ? person->nick : person->uid);
  }
  std::string text;
  for (size_t i = 0; i < names.size() && i < 3; ++i) text += i == 0 ? names[i] : "、" + names[i];
  if (names.size() > 3) text += "...";
  if (!(groupNames.empty() && persons.size() == 1)) text += "(群聊)";
  return text;
}
