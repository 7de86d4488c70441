#pragma once

#include <cstdint>

// What the mail viewer tells the list that opened it.
class MailOperationDelegate {
 public:
  virtual ~MailOperationDelegate() = default;
  // Delete this mail.
  virtual void deleteEmailAction(int64_t uid) = 0;
  // The connection was lost while reading it.
  virtual void requestMailWasAborted(int64_t uid) = 0;
};
