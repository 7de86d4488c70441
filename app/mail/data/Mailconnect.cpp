/*
 * Performs one unread check as a chain of asynchronous steps: connect, read the folder's message
 * count, load the newest messages, then count the unread ones and find their latest date. Each
 * step starts the next from its success callback and holds a shared pointer to the object, so the
 * check survives its caller letting go. The results go to the callback and to the shared
 * UnReadMailCount.
 */
#include "app/mail/data/Mailconnect.h"

#include <algorithm>

#include "app/mail/data/IMAPManager.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailSummary.h"
#include "app/mail/data/UnReadMailCount.h"
#include "app/mail/data/records/MailCellInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

int64_t Mailconnect::obtainUnReadMailCount() { return UnReadMailCount::shared().obtainValue(); }
void Mailconnect::addUnReadMailCount(int64_t count) { UnReadMailCount::shared().addValue(count); }
std::optional<double> Mailconnect::obtainUnReadMailTime() { return UnReadMailCount::shared().obtainTime(); }
void Mailconnect::addUnReadMailTime(std::optional<double> time) { UnReadMailCount::shared().addTime(time); }

void Mailconnect::startConnect(Callback callback) {
  send_Date = Clock::nowSeconds();
  if (!imapSession) {
    imapSession = std::make_shared<IMAPSession>();
    // Answers on the main queue, because they update UnReadMailCount, which belongs to that queue.
    // A session supplied from outside keeps the queue it has.
    imapSession->setDispatchQueue(DispatchQueue::main());
  }
  if (floderName.empty()) floderName = "INBOX";
  // The object must already be owned by a shared_ptr, otherwise this call throws.
  auto self = shared_from_this();
  IMAPManager::mail(
      *imapSession, [self, callback]() mutable { self->loadFolder(std::move(callback)); },
      [self](const MailError& error) {
        Log::info("失败原因 == " + error.description());
        // Only rejected credentials remove the bound account; other errors are just logged and
        // leave it in place.
        if (error.code == MailErrorCode::Authentication) MailCommon::clearUserInfo();
      });
}

void Mailconnect::loadFolder(Callback callback) {
  auto self = shared_from_this();
  IMAPManager::loadFolderInfo(
      *imapSession, floderName,
      [self, callback](IMAPFolderInfo info) mutable { self->countMessages(info.messageCount, std::move(callback)); },
      [](const MailError& error) { Log::info("ERROR:" + error.description()); });
}

void Mailconnect::countMessages(uint32_t messageCount, Callback callback) {
  // An empty folder ends the check here without the callback. It also keeps messageCount - first
  // below from wrapping, as first would be 1.
  if (messageCount == 0) {
    newMailNum = 0;
    return;
  }
  // For 250 messages, first is 151 and the next argument is 99, the distance to the last message.
  // For 60 they are 1 and 59. The comparison avoids an unsigned wrap in small folders.
  const uint64_t first = messageCount > kNewestCount - 1 ? messageCount - (kNewestCount - 1) : 1;
  auto self = shared_from_this();
  IMAPManager::loadMessageWithFoladerName(
      *imapSession, floderName, first, messageCount - first,
      [self, callback](std::vector<IMAPMessage> messages, std::vector<uint32_t>) {
        self->newMailNum = 0;
        bool sawUnread = false;
        for (const IMAPMessage& message : messages) {
          self->unReadMailSum(message);
          // unReadMailSum has just stored this message's status in mailConnectStatu, so the two
          // lines must stay in this order.
          if (!(self->mailConnectStatu & MailCellInfo::kUnread)) continue;
          const double date = message.header.date;
          // The first unread date replaces the start time set in startConnect; later ones only
          // raise it. Dates 500, 900, 700 leave 900.
          self->send_Date = sawUnread ? std::max(self->send_Date.value_or(date), date) : date;
          sawUnread = true;
        }
        // Without unread mail the stored time stays as it is and is what the callback receives.
        if (self->newMailNum != 0)
          addUnReadMailTime(self->send_Date);
        else
          self->send_Date = obtainUnReadMailTime();
        if (callback) callback(self->newMailNum, self->send_Date);
        // Set after the callback, so a callback that reads obtainUnReadMailCount() still sees the
        // previous count and can compare.
        addUnReadMailCount(self->newMailNum);
        self->imapSession->disconnect();
      },
      [](const MailError&) {});
}

void Mailconnect::unReadMailSum(const IMAPMessage& message) {
  mailConnectStatu = MailSummary::statusOf(message);
  if (mailConnectStatu & MailCellInfo::kUnread) ++newMailNum;
}
