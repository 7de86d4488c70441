/*
 * Opens a member's personal page and sends friend requests on behalf of whichever screen passes
 * itself in; no state is kept here. A request runs on a background queue, and its result code
 * decides whether a text is handed back, the member is marked or a further screen is pushed. The
 * calling screen is held weakly meanwhile, while the member is held strongly and changed in place.
 */
#include "app/messages/settings/GroupChatMemberActions.h"

#include "app/contacts/ContactsAPI.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/group/records/MemberInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"

void GroupChatMemberActions::openPersonPage(UIViewController& screen, const MemberInfo& member) {
  if (member.createrId.empty()) return;  // a record of the cache pass waits for the server's
  // Compares the id with the signed-in user's, so that the page can tell one's own profile from
  // another member's.
  auto page = ScreenMakers::make("UserInforViewController",
                                 Json{{"isSelfInfo", member.createrId == BaseUserConfigInfo::getUserUID()},
                                      {"editBtnHidden", true},
                                      {"quiteBtnHidden", true},
                                      {"userUUID", member.createrId},
                                      {"userHeadUrl", member.headPicUrl},
                                      {"userName", member.realName}});
  page->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = screen.navigationController()) stack->pushViewController(page, true);
}

void GroupChatMemberActions::requestFriend(UIViewController& screen, const std::shared_ptr<MemberInfo>& member,
                                           std::function<void(const std::string&)> say, std::function<void()> done) {
  // done runs here too, before the method returns, so a caller's busy flag must be set before the
  // call.
  if (!member || member->attentioned != 0 || member->createrId.empty()) {
    if (done) done();
    return;
  }
  std::weak_ptr<UIViewController> weak = screen.sharedController();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::Default),
      [uid = BaseUserConfigInfo::getUserUID(), friendUid = member->createrId] {
        return ContactsAPI::addUserFriendNeedValidate(uid, friendUid, "", "");
      },
      [weak, member, say, done](const std::optional<Json>& reply) {
        // First, ahead of the early return below, so that the caller is released even when no
        // reply came or its screen has gone.
        if (done) done();
        auto owner = weak.lock();
        if (!owner || !reply) return;
        const int64_t result = DictionaryValues::integer(*reply, "result");
        if (result == 0) {
          if (say) say(DictionaryValues::text(*reply, "errorMsg"));
        } else if (result == 1) {
          // Marked before say runs, because say may redraw the row from this object; the mark also
          // stops a repeated request.
          member->attentioned = 1;
          if (say) say(DictionaryValues::text(*reply, "msg"));
        } else if (result == 2) {
          // The friend must be asked with a message first: the member stays unmarked and the next
          // screen takes over with the id from the reply.
          const Json data = reply->value("data", Json::object());
          auto check = ScreenMakers::make("SendCheckMessageViewController",
                                          Json{{"friendid", DictionaryValues::text(data, "friendid")}});
          check->setHidesBottomBarWhenPushed(true);
          if (UINavigationController* stack = owner->navigationController()) stack->pushViewController(check, true);
        }
      });
}
