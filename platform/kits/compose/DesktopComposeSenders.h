#pragma once

#include <optional>
#include <string>

#include "platform/kits/compose/MailComposeSender.h"

// The desktop's mail program through xdg-email: started with posix_spawn, every
// value its own argument (so no shell reads them): "--utf8", "--subject" and the
// subject, "--body" and the plain text of the body, "--cc"/"--bcc" and each copy
// address, "--attach" and a file in the app's tmp folder for each attachment, then
// the recipients. The mail counts as taken when the program ends with status 0.
// Available when the program is found.
class XdgEmailSender : public MailComposeSender {
 public:
  explicit XdgEmailSender(std::string program = kDefaultProgram) : program_(std::move(program)) {}
  bool isAvailable() const override;
  void send(const MailDraft& draft, const std::string& message, Completion completion) override;

  static constexpr const char* kDefaultProgram = "xdg-email";

 private:
  std::string program_;
};

// The desktop's handler of "sms:" addresses, through UIApplication::openURL:
// "sms:" with the recipients (comma-separated) and "?body=" with the text, both
// percent-encoded. Available when the desktop names a handler for the scheme
// (xdg-mime, asked once).
class SmsAddressSender : public MessageComposeSender {
 public:
  bool isAvailable() const override;
  void send(const std::vector<std::string>& recipients, const std::string& body, Completion completion) override;

  static std::string address(const std::vector<std::string>& recipients, const std::string& body);
  // Tests: the answer of the handler check.
  static void setAvailableForTesting(std::optional<bool> available);
};

// Runs a program with its arguments and answers its exit status (-1 when it could
// not be started). Blocks the calling thread.
int runProgramAndWait(const std::string& program, const std::vector<std::string>& arguments,
                      std::string* output = nullptr);
// Whether a program of that name is found on PATH (or exists, for a path).
bool programExists(const std::string& program);
