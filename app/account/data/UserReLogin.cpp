#include "app/account/data/UserReLogin.h"

#include <memory>
#include <tuple>

#include "app/account/data/AccountNotifications.h"
#include "app/account/data/AccountStore.h"
#include "app/account/data/UserAuthorityActions.h"
#include "app/foundation/state/UserInfoParser.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"

void UserReLogin::start(Completion completion) {
  run(UserAuthorityActions::reValidationUrl(), true, std::move(completion));
}

void UserReLogin::startWithUrl(const std::string& url, Completion completion) {
  run(url, false, std::move(completion));
}

void UserReLogin::run(const std::string& url, bool postOutcome, Completion completion) {
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [url] {
        auto user = AccountStore::copyOfCurrentUser();
        auto unit = AccountStore::copyOfCurrentUnit();
        UserAuthorityActions actions;
        const loginResult result = actions.loginWithUrl(url);
        const bool accepted = result.status && result.htmlValue &&
                              UserInfoParser::parseUserInforInString(*result.htmlValue, *user, *unit);
        return std::make_tuple(user, unit, accepted);
      },
      [postOutcome, completion](auto values) {
        auto& [user, unit, accepted] = values;
        if (accepted) AccountStore::publishLogin(user, unit);
        if (completion) completion(accepted);
        if (postOutcome) AccountNotifications::post(AccountNotifications::kAutoLoginThreadOver, accepted);
      });
}
