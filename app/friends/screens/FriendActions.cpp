#include "app/friends/screens/FriendActions.h"

#include <optional>

#include "app/contacts/data/ContactsAPI.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/SendCheckMessageViewController.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"

namespace friend_actions_detail {

// "friendid" inside the answer's "data", as text; nothing without "data".
std::optional<std::string> friendActionsCheckedUid(const Json& answer) {
  const auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return std::nullopt;
  const auto id = data->find("friendid");
  if (id == data->end() || id->is_null()) return std::nullopt;
  return id->is_string() ? id->get<std::string>() : id->dump();
}

}  // namespace friend_actions_detail

std::shared_ptr<FriendActions> FriendActions::create(std::weak_ptr<FriendActionsHost> host) {
  return std::shared_ptr<FriendActions>(new FriendActions(std::move(host)));
}

FriendActions::FriendActions(std::weak_ptr<FriendActionsHost> host) : host_(std::move(host)) {}

void FriendActions::pushValidationScreen(UIViewController& from, const std::string& friendUid,
                                         const std::string& friendPuid) {
  auto screen = std::make_shared<SendCheckMessageViewController>();
  screen->friendid = friendUid;
  screen->friendPuid = friendPuid;
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = from.navigationController()) stack->pushViewController(screen, true);
}

void FriendActions::didAddOrCancelFriend(const std::shared_ptr<PersonInfo>& person) {
  if (!person || isAddorCancelFriend_) return;
  if (person->attentioned == 1) {
    deleteFriendInfo_ = person;
    deleteFriendTip();
    return;
  }
  isAddorCancelFriend_ = true;
  addUserFriend(person);
}

void FriendActions::askService(std::function<std::optional<Json>()> call,
                               std::function<void(FriendActionsHost&, const Json&)> answered) {
  std::weak_ptr<FriendActions> weak = weak_from_this();
  MainQueueReply::run(DispatchQueue::global(DispatchQueue::Priority::High), std::move(call),
                      [weak, answered = std::move(answered)](std::optional<Json> answer) {
                        auto self = weak.lock();
                        if (!self) return;
                        self->isAddorCancelFriend_ = false;
                        auto host = self->host_.lock();
                        if (host && answer) answered(*host, *answer);
                      });
}

void FriendActions::addUserFriend(const std::shared_ptr<PersonInfo>& person) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  askService([person, uid] { return ContactsAPI::addUserFriendNeedValidate(uid, person->uid, "", ""); },
             [person](FriendActionsHost& host, const Json& answer) {
               switch (DictionaryValues::integer(answer, "result")) {
                 case 1:
                   host.addUserFriendSucced(person);
                   host.friendActionHints().showAndDismissMessage(DictionaryValues::text(answer, "msg"));
                   break;
                 case 2:
                   if (auto checked = friend_actions_detail::friendActionsCheckedUid(answer)) host.needCheckInfo(*checked);
                   break;
                 case 0:
                   host.friendActionHints().showAndDismissMessage(DictionaryValues::text(answer, "errorMsg"));
                   break;
                 default:
                   break;
               }
             });
}

void FriendActions::deleteFriendTip() {
  std::weak_ptr<FriendActions> weak = weak_from_this();
  deleteAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView&, long index) {
    auto self = weak.lock();
    if (!self || index != 1 || !self->deleteFriendInfo_ || self->isAddorCancelFriend_) return;
    self->isAddorCancelFriend_ = true;
    self->cancelUserFriend(self->deleteFriendInfo_);
  });
  UIAlertView::create("提示", kDeleteQuestion, deleteAnswer_, std::string("取消"), {"确定"})->show();
}

void FriendActions::cancelUserFriend(const std::shared_ptr<PersonInfo>& person) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  askService([person, uid] { return ContactsAPI::cancelUserFriend(uid, person->uid); },
             [person](FriendActionsHost& host, const Json& answer) {
               const bool done = DictionaryValues::integer(answer, "result") == 1;
               if (done) host.cancelUserFriendSucced(person);
               host.friendActionHints().showAndDismissMessage(DictionaryValues::text(answer, done ? "msg" : "errorMsg"));
             });
}

void FriendActions::didSendInvite(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  if (auto host = host_.lock()) host->friendActionHints().displayMessage(kSendingInviteText);
  sendInfiteMsg(person);
}

void FriendActions::sendInfiteMsg(const std::shared_ptr<PersonInfo>& person) {
  std::weak_ptr<FriendActions> weak = weak_from_this();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [person] { return ContactsAPI::sendInviteMsg(person->uid, person->mphone, person->email); },
      [weak](std::optional<Json> answer) {
        auto self = weak.lock();
        auto host = self ? self->host_.lock() : nullptr;
        if (!host) return;
        // A lost answer must not leave "正在发送，请稍候..." on the screen for ever.
        std::string text = kNoAnswerText;
        if (answer)
          text =
              DictionaryValues::text(*answer, DictionaryValues::integer(*answer, "result") == 1 ? "msg" : "errorMsg");
        host->friendActionHints().updateMsgAndDismiss(text, PersonListViews::kUpdateDismissSeconds);
      });
}
