#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class SessionRemindInfo;

// The reminder rows of the messages tab (friend requests, group join requests,
// server message categories, the mailbox) and the tab's reminder count kept in the
// settings (`BaseAppConfigInfo::noticeUnReadCount`, never below 0). Loaded from
// their sources off the main queue, one load at a time; the mailbox row asks a bound
// mailbox for its unread count. Every change of a count is told to `changed` (the
// badges); the rows and counts change on the main queue only.
class SessionReminders : public std::enable_shared_from_this<SessionReminders> {
 public:
  using Rows = std::vector<std::shared_ptr<SessionRemindInfo>>;

  explicit SessionReminders(std::function<void()> changed) : changed_(std::move(changed)) {}

  // The rows of the user's sources; `loaded` runs on the main queue once they are in.
  void getDataWithPage(const std::string& uid, std::function<void()> loaded);
  void getUnReadMailCount(SessionRemindInfo& row);
  // A category's count read (its list was opened): the first row of the kind back to 0.
  void resetUnReadCountWithRemindType(uint64_t remindType);
  // One notice read (message type 3), or every message of another type.
  void resetUnReadCountWithRemindMessageType(uint64_t messageType);
  // The mailbox's count changed elsewhere.
  void mailCountChanged();
  // A category's list reports its count and time; a category without messages leaves.
  void applyCategoryReport(int64_t categoryId, int64_t count, int64_t time, bool hasMessages);
  // A row swiped away: a friend-request or join-request row forgets its flag.
  void remove(const std::shared_ptr<SessionRemindInfo>& row);

  const Rows& rows() const { return rows_; }
  int64_t noticeUnReadCount() const { return noticeUnReadCount_; }
  int64_t applicationCount() const { return applicationCount_; }
  int64_t validationCount() const { return validationCount_; }
  bool isLoadingData() const { return isLoadingData_; }

 private:
  void lowerNoticeCount(int64_t by);
  void tell() const {
    if (changed_) changed_();
  }

  std::function<void()> changed_;
  Rows rows_;
  int64_t noticeUnReadCount_ = 0;
  int64_t applicationCount_ = 0;
  int64_t validationCount_ = 0;
  bool isLoadingData_ = false;
};
