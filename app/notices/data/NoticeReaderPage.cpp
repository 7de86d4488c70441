/*
 * Fetches one page of a notice's receivers and, only when it has members, the friends' uids, both
 * on the calling thread; if the friends cannot be had, `friendUids` stays empty and the page is
 * still returned.
 */
#include "app/notices/data/NoticeReaderPage.h"

#include "app/contacts/ContactsAPI.h"
#include "app/contacts/records/PersonInfo.h"

NoticeReaderPage NoticeReaderPage::fetch(const std::string& uid, const std::string& noticeId, int64_t status,
                                         int64_t page, const std::string& words) {
  NoticeReaderPage answer;
  answer.list = NotificationAPI::getNoticeReaderList(uid, noticeId, status, page, words);
  if (answer.list && !answer.list->members.empty())
    if (auto friends = ContactsAPI::getFriends(0))
      for (const auto& person : *friends)
        if (person) answer.friendUids.push_back(person->uid);
  return answer;
}
