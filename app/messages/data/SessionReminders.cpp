/*
 * Fills the tab's reminder rows from sources fetched on a background queue, then keeps the rows
 * and the settings' reminder counter in step as counts are read, reported or removed. A load
 * builds the rows through `MessageCentreModel::reminderRows`, which hands a row to
 * `getUnReadMailCount` to take the stored mail count before a bound mailbox is asked. The
 * mailbox's later answer corrects the row and the total. The reset methods and `remove` lower the
 * settings' counter by what the row gave up.
 */
#include "app/messages/data/SessionReminders.h"

#include <algorithm>

#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/mail/data/Mailconnect.h"
#include "app/messages/data/MessageCentreModel.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSUserDefaults.h"

void SessionReminders::getDataWithPage(const std::string& uid, std::function<void()> loaded) {
  // A call during a running load is dropped, and its `loaded` is never run.
  if (isLoadingData_) return;
  isLoadingData_ = true;
  noticeUnReadCount_ = applicationCount_ = validationCount_ = 0;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High),
      [uid] { return std::make_shared<ReminderSources>(ReminderSources::fetch(uid)); },
      [weak = weak_from_this(), loaded = std::move(loaded)](auto sources) {
        // The fetch may outlive this object; then nothing is changed and `loaded` is not run.
        const auto self = weak.lock();
        if (!self) return;
        self->rows_.clear();
        if (sources->hasData()) {
          auto load = MessageCentreModel::reminderRows(
              *sources, [&self](SessionRemindInfo& row) { self->getUnReadMailCount(row); });
          self->rows_ = std::move(load.rows);
          self->applicationCount_ = load.applicationCount;
          self->validationCount_ = load.validationCount;
          self->noticeUnReadCount_ = load.total;
          BaseAppConfigInfo::setNoticeUnReadCount(load.total);
          self->tell();
        }
        // Runs even when the sources had no data. The loading flag is still set here, so a
        // `getDataWithPage` made from inside `loaded` returns at once.
        if (loaded) loaded();
        self->isLoadingData_ = false;
      });
}

void SessionReminders::getUnReadMailCount(SessionRemindInfo& row) {
  const int64_t stored = Mailconnect::obtainUnReadMailCount();
  if (stored > 0) row.count = stored;
  // Seconds become milliseconds: 1.5 gives 1500.
  if (const auto time = Mailconnect::obtainUnReadMailTime()) row.time = static_cast<int64_t>(*time * 1000);
  // Only a bound mailbox is asked; without one there is nothing to count.
  if (!MessageCentreModel::mailboxBound()) return;
  auto check = std::make_shared<Mailconnect>();
  // The id is copied because the rows may have been replaced by the time the answer comes; the
  // callback looks the row up again by it. The callback also holds `check`, which keeps the
  // connection object alive with it.
  const int64_t categoryId = row.messageCategoryId;
  check->startConnect([weak = weak_from_this(), check, stored, categoryId](int64_t count, std::optional<double> time) {
    const auto self = weak.lock();
    if (!self) return;
    for (const auto& mail : self->rows_) {
      if (mail->messageType != 7 || mail->messageCategoryId != categoryId) continue;
      mail->count = count;
      if (time) mail->time = static_cast<int64_t>(*time * 1000);
    }
    // Only the difference is added: with 3 stored and 5 reported, the total rises by 2.
    self->noticeUnReadCount_ += count - stored;
    BaseAppConfigInfo::setNoticeUnReadCount(self->noticeUnReadCount_);
    self->tell();
  });
}

void SessionReminders::mailCountChanged() {
  for (const auto& row : rows_)
    if (row->messageType == 7) row->count = Mailconnect::obtainUnReadMailCount();
  BaseAppConfigInfo::setNoticeUnReadCount(noticeUnReadCount_);
  tell();
}

void SessionReminders::lowerNoticeCount(int64_t by) {
  // The floor keeps the counter from going negative: 2 lowered by 5 gives 0.
  BaseAppConfigInfo::setNoticeUnReadCount(std::max<int64_t>(0, BaseAppConfigInfo::getNoticeUnReadCount() - by));
}

void SessionReminders::resetUnReadCountWithRemindType(uint64_t remindType) {
  for (const auto& row : rows_) {
    if (row->remindType != remindType) continue;
    const int64_t old = row->count;
    row->count = 0;
    lowerNoticeCount(old);
    break;
  }
  tell();
}

void SessionReminders::resetUnReadCountWithRemindMessageType(uint64_t messageType) {
  for (const auto& row : rows_) {
    if (row->messageType != messageType || row->remindType != 0) continue;
    const int64_t old = row->count;
    // For type 3 a count of 4 becomes 3 and the counter falls by 1; for another type 4 becomes 0
    // and the counter falls by 4. A type 3 row already at 0 stays there and lowers nothing.
    row->count = messageType == 3 ? std::max<int64_t>(0, old - 1) : 0;
    lowerNoticeCount(old - row->count);
    break;
  }
  tell();
}

void SessionReminders::applyCategoryReport(int64_t categoryId, int64_t count, int64_t time, bool hasMessages) {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [categoryId](const auto& row) { return row->messageCategoryId == categoryId; });
  if (found == rows_.end()) return;
  (*found)->count = count;
  (*found)->time = time;
  // Erasing comes last because it invalidates `found`.
  if (!hasMessages) rows_.erase(found);
}

void SessionReminders::remove(const std::shared_ptr<SessionRemindInfo>& row) {
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  // Type 4 also saves the row's time, as decimal text; rows of types other than 4 and 5 leave the
  // settings' flags alone.
  if (row->remindType == 4) {
    defaults.setBool(false, MessageCentreModel::userKey(MessageCentreModel::kHasApplication));
    defaults.setString(std::to_string(row->time), MessageCentreModel::userKey(MessageCentreModel::kLatestFriendCheckTime));
  } else if (row->remindType == 5) {
    defaults.setBool(false, MessageCentreModel::userKey(MessageCentreModel::kHasValidation));
  }
  rows_.erase(std::remove(rows_.begin(), rows_.end(), row), rows_.end());
  lowerNoticeCount(row->count);
}
