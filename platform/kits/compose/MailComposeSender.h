#pragma once

#include <functional>
#include <string>

#include "platform/kits/compose/MailDraft.h"

// Who takes a composed mail on: the desktop's mail program (XdgEmailSender) or a
// test's recorder. `message` is the whole mail as MimeMail built it.
class MailComposeSender {
 public:
  // Answers once, on the main thread: true when the mail was taken, else the reason.
  using Completion = std::function<void(bool sent, const std::string& error)>;
  virtual ~MailComposeSender() = default;
  virtual bool isAvailable() const = 0;
  virtual void send(const MailDraft& draft, const std::string& message, Completion completion) = 0;
};

// Who takes a composed text message on.
class MessageComposeSender {
 public:
  using Completion = std::function<void(bool sent)>;
  virtual ~MessageComposeSender() = default;
  virtual bool isAvailable() const = 0;
  virtual void send(const std::vector<std::string>& recipients, const std::string& body, Completion completion) = 0;
};
