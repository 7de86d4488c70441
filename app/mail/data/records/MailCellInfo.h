#pragma once

#include <cstdint>
#include <string>

// The summary of one listed message, shared by the mail list, the header cache,
// the unread check and the viewer and writer. Dates are seconds since 1970.
struct MailCellInfo {
  // Bits of mailStatu.
  static constexpr int64_t kSenderIsFrom = 1;
  static constexpr int64_t kUnread = 2;
  static constexpr int64_t kHasAttachment = 4;

  int64_t uid = 0;
  std::string subject;
  std::string senderName;
  std::string reciverName;
  double reciveDate = 0;
  double sendDate = 0;
  std::string mailBody;
  int64_t mailStatu = 0;
  std::string floderName;
  std::string fromMailBox;
};
