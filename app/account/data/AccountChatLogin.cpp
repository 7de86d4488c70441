#include "app/account/data/AccountChatLogin.h"

#include "app/account/data/AccountHooks.h"
#include "app/foundation/state/AppState.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/kits/chat/EMChatManager.h"
#include "platform/kits/chat/EaseMob.h"

void AccountChatLogin::start() {
  const auto user = AppState::shared().userInfor();
  // A reply without a chat account has nothing to log in with.
  if (user->im_username.empty()) return;
  attempt(user->im_username, user->im_password, true);
}

void AccountChatLogin::attempt(const std::string& username, const std::string& password, bool mayRenew) {
  EMChatManager& chat = EaseMob::sharedInstance().chatManager();
  chat.asyncLoginWithUsername(
      username, password,
      [mayRenew](const Json&, const EMErrorPtr& error) {
        EMChatManager& kit = EaseMob::sharedInstance().chatManager();
        if (!error) {
          kit.setIsAutoLoginEnabled(true);
          kit.loadDataFromDatabase();
          kit.asyncFetchMyGroupsList();
          return;
        }
        if (error->errorCode() != kAccountRefused || !mayRenew) return;
        const Json reply = AccountHooks::reSetIMAccount(AppState::shared().userInfor()->uuid);
        const Json msg = reply.is_object() ? reply.value("msg", Json()) : Json();
        const std::string name = DictionaryValues::text(msg, "username");
        const std::string secret = DictionaryValues::text(msg, "password");
        AppState::shared().updateUserInfor([&](User_Infor& user) {
          user.im_username = name;
          user.im_password = secret;
        });
        if (!name.empty()) attempt(name, secret, false);
      },
      &DispatchQueue::main());
}
