#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/notices/data/NotificationAPI.h"

// A page of a notice's receivers of one tab (`status` 1 read, 0 not) as the
// readers' screen and its search ask for it on a worker: the service's page and,
// when it lists anyone, the uids of the user's friends, to mark them. No window.
struct NoticeReaderPage {
  std::optional<NotificationAPI::ReaderList> list;
  std::vector<std::string> friendUids;

  // On a worker: page `page` for `uid` of the notice `noticeId`, searched for `words`
  // when they are not empty.
  static NoticeReaderPage fetch(const std::string& uid, const std::string& noticeId, int64_t status, int64_t page,
                                const std::string& words);
};
