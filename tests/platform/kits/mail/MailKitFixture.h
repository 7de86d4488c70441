#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/kits/mail/SMTPSession.h"
#include "tests/support/MailServer.h"

namespace mail_kit_test {

// The kit against each set-up of the test server (a parameter of the test): one
// server per set-up for the suite, started when its first test runs; each test
// makes accounts of its own. Sessions (IMAP and SMTP) reach a set-up with STARTTLS
// through that, the others over implicit TLS.
class MailKitTest : public ::testing::TestWithParam<MailServer::Setup> {
 public:
  static void TearDownTestSuite() { MailServer::stopRunning(); }
  void SetUp() override {
    server_ = &MailServer::running(GetParam());
    ASSERT_TRUE(server_->ok()) << server_->logTail();
  }

  MailServer& server() { return *server_; }

  // A new account with a name unique in the program.
  std::string newAccount(const std::string& password = "secret-1") {
    static int counter = 0;
    const std::string address = "user" + std::to_string(++counter) + "@mail.test";
    EXPECT_TRUE(server_->addUser(address, password));
    return address;
  }

  std::unique_ptr<IMAPSession> sessionFor(const std::string& address, const std::string& password = "secret-1") {
    auto session = std::make_unique<IMAPSession>();
    session->setHostname(MailServer::host());
    const bool startTLS = server_->startTlsPort() != 0;
    session->setPort(startTLS ? server_->startTlsPort() : server_->imapPort());
    session->setUsername(address);
    session->setPassword(password);
    session->setConnectionType(startTLS ? MailConnectionType::StartTLS : MailConnectionType::TLS);
    session->setTrustAnchorFile(server_->trustAnchorFile());
    return session;
  }

  std::unique_ptr<SMTPSession> smtpSessionFor(const std::string& address, const std::string& password) {
    auto session = std::make_unique<SMTPSession>();
    session->setHostname(MailServer::host());
    const bool startTLS = server_->smtpStartTlsPort() != 0;
    session->setPort(startTLS ? server_->smtpStartTlsPort() : server_->smtpPort());
    session->setUsername(address);
    session->setPassword(password);
    session->setConnectionType(startTLS ? MailConnectionType::StartTLS : MailConnectionType::TLS);
    session->setTrustAnchorFile(server_->trustAnchorFile());
    return session;
  }

  static std::optional<MailError> send(SMTPSession& session, const std::string& rfc822) {
    auto result = std::make_shared<std::optional<std::optional<MailError>>>();
    session.sendMessage(std::vector<uint8_t>(rfc822.begin(), rfc822.end()),
                        [result](std::optional<MailError> error) { *result = std::move(error); });
    return await(*result);
  }

  static std::string message(const std::string& subject, const std::string& from = "Ann <ann@mail.test>",
                             const std::string& to = "Bob <bob@mail.test>", const std::string& extra = "") {
    return "From: " + from + "\r\nTo: " + to + "\r\nSubject: " + subject +
           "\r\nDate: Tue, 15 Dec 2026 08:30:00 +0800\r\nMessage-ID: <" + subject + "@mail.test>\r\n" + extra +
           "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nBody of " + subject + "\r\n";
  }

  // Waits on the main loop until the callback ran. The helpers below keep their slot
  // in the callback, so that one that comes after the wait gave up writes nowhere stale.
  template <class T>
  static T await(std::optional<T>& slot) {
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return slot.has_value(); }, 30.0));
    return slot ? std::move(*slot) : T{};
  }

  static std::optional<MailError> check(IMAPSession& session) {
    auto result = std::make_shared<std::optional<std::optional<MailError>>>();
    session.checkAccount([result](std::optional<MailError> error) { *result = std::move(error); });
    return await(*result);
  }

  struct Fetched {
    std::optional<MailError> error;
    std::vector<IMAPMessage> messages;
  };
  static Fetched fetch(IMAPSession& session, const std::string& folder, MailIndexRange range,
                       int kind = IMAPMessagesRequestKindFlags | IMAPMessagesRequestKindHeaders |
                                  IMAPMessagesRequestKindStructure | IMAPMessagesRequestKindInternalDate) {
    auto result = std::make_shared<std::optional<Fetched>>();
    session.fetchMessagesByNumber(folder, kind, range,
                                  [result](std::optional<MailError> error, std::vector<IMAPMessage> messages,
                                           std::vector<uint32_t>) { *result = Fetched{std::move(error), std::move(messages)}; });
    return await(*result);
  }

 private:
  MailServer* server_ = nullptr;
};

inline std::string setupName(const ::testing::TestParamInfo<MailServer::Setup>& info) { return info.param.name; }

}  // namespace mail_kit_test
