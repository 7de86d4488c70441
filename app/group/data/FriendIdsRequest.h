#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupAPI.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Json.h"

// The topic pages' request of the user's friends: asked off the main thread, the
// service's reply handed to `answered(page, reply)` on the main queue while `page`
// lives. Each page reads the reply by its own rule.
template <class Page, class Answered>
void askFriendIds(std::weak_ptr<Page> page, Answered answered) {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), page,
      [uid] { return GroupAPI::getFriendIdsListWithUUID(uid); },
      [page, answered = std::move(answered)](Json reply) {
        if (auto shown = page.lock()) answered(*shown, reply);
      });
}
