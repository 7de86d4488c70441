#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/kits/mail/IMAPSession.h"

// One check of the unread mail among the newest 100 messages of the bound
// inbox. The callback runs at most once, on the main queue, with the count and
// the time of the newest unread message; every failure ends the check without
// it (an authentication failure also removes the bound account).
class Mailconnect : public std::enable_shared_from_this<Mailconnect> {
 public:
  using Callback = std::function<void(int64_t count, std::optional<double> time)>;

  std::shared_ptr<IMAPSession> imapSession;
  std::string floderName;
  int64_t newMailNum = 0;
  std::optional<double> send_Date;
  int64_t mailConnectStatu = 0;

  void startConnect(Callback callback);
  void unReadMailSum(const IMAPMessage& message);

  static int64_t obtainUnReadMailCount();
  static void addUnReadMailCount(int64_t count);
  static std::optional<double> obtainUnReadMailTime();
  static void addUnReadMailTime(std::optional<double> time);

  static constexpr uint64_t kNewestCount = 100;

 private:
  void loadFolder(Callback callback);
  void countMessages(uint32_t messageCount, Callback callback);
};
