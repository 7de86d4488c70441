#include <filesystem>
#include <fstream>

#include "platform/kits/mail/MailMessageBuilder.h"
#include "tests/platform/kits/mail/MailKitFixture.h"

namespace mail_kit_test {
namespace {

using Sending = MailKitTest;

std::string firstMessageFile(const MailServer& server, const std::string& address) {
  const std::string dir = server.folder() + "/mail/" + address + "/Maildir";
  for (const char* sub : {"/new", "/cur"})
    for (const auto& entry : std::filesystem::directory_iterator(dir + sub)) {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  return {};
}

TEST_F(Sending, EveryToCcAndBccGetsTheMailAndBccStaysHidden) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  const std::string cc = newAccount();
  const std::string bcc = newAccount();
  const std::string mail = "From: Ann <" + from + ">\r\nTo: " + to + "\r\nCc: " + cc + "\r\nBcc: " + bcc +
                           "\r\nSubject: hello\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8"
                           "\r\n\r\nHi\r\n";
  auto session = smtpSessionFor(from, "secret-1");
  const auto error = send(*session, mail);
  ASSERT_FALSE(error) << error->description() << server().logTail();
  for (const std::string& address : {to, cc, bcc}) EXPECT_EQ(server().messageFileCount(address, "INBOX"), 1u) << address;
  const std::string delivered = firstMessageFile(server(), bcc);
  EXPECT_NE(delivered.find("Subject: hello"), std::string::npos);
  EXPECT_EQ(delivered.find("Bcc:"), std::string::npos);
  ASSERT_EQ(server().smtpDeliveries().size(), 1u);
  EXPECT_EQ(server().smtpDeliveries()[0], to + " " + cc + " " + bcc);
}

TEST_F(Sending, RefusalsFailTheSend) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  const std::string mail = "From: " + from + "\r\nTo: " + to + "\r\nSubject: x\r\n\r\nHi\r\n";
  struct Case {
    const char* what;
    std::string password;
    bool refuse;
    MailErrorCode expected;
  } cases[] = {
      {"a wrong password gets 535", "wrong", false, MailErrorCode::Authentication},
      {"a refused recipient", "secret-1", true, MailErrorCode::Send},
  };
  for (const Case& c : cases) {
    if (c.refuse) server().refuseRecipient(to);
    auto session = smtpSessionFor(from, c.password);
    const auto error = send(*session, mail);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, c.expected) << c.what << ": " << error->description();
    EXPECT_EQ(error->description().find(c.password), std::string::npos) << c.what;
  }
  EXPECT_EQ(server().messageFileCount(to, "INBOX"), 0u);
  auto session = smtpSessionFor(from, "secret-1");
  const auto noRecipient = send(*session, "From: " + from + "\r\nSubject: x\r\n\r\nHi\r\n");
  ASSERT_TRUE(noRecipient);
  EXPECT_EQ(noRecipient->code, MailErrorCode::Parse);
}

}  // namespace
}  // namespace mail_kit_test

namespace mail_kit_test {
namespace {

// A built message sent and read back: the subject, names and text decode in
// every charset, and an HTML body arrives with its plain alternative.
TEST_F(Sending, BuiltMessagesRoundTripInEveryCharset) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  const char* charsets[] = {"UTF-8", "GBK", "Big5"};
  for (const char* charset : charsets) {
    MailMessageBuilder builder;
    builder.from = {"张三", from};
    builder.to = {{"李四", to}};
    builder.subject = std::string("中文主") + (std::string(charset) == "Big5" ? "題 " : "题 ") + charset;
    builder.htmlBody = "<p>你好</p><p>" + std::string(charset) + "</p>";
    builder.charset = charset;
    const std::vector<uint8_t> bytes = builder.data();
    const std::string raw(bytes.begin(), bytes.end());
    if (std::string(charset) != "UTF-8") {
      EXPECT_NE(raw.find(std::string("=?") + charset), std::string::npos) << raw;
    }
    auto smtp = smtpSessionFor(from, "secret-1");
    const auto sent = send(*smtp, raw);
    ASSERT_FALSE(sent) << sent->description();
  }
  auto imap = sessionFor(to);
  const Fetched inbox = fetch(*imap, "INBOX", {1, MailIndexRange::kAll});
  ASSERT_EQ(inbox.messages.size(), 3u) << (inbox.error ? inbox.error->description() : "");
  for (size_t i = 0; i < 3; ++i) {
    const IMAPMessage& message = inbox.messages[i];
    EXPECT_EQ(message.header.subject.substr(message.header.subject.rfind(' ') + 1), charsets[i]);
    EXPECT_EQ(message.header.from.displayName, "张三");
    EXPECT_EQ(message.header.to.at(0).displayName, "李四");
    EXPECT_TRUE(message.attachments.empty());
    std::optional<std::string> text;
    imap->plainTextBodyRendering(message, "INBOX", true, [&](std::optional<MailError>, std::string body) { text = body; });
    EXPECT_EQ(await(text), std::string("你好 ") + charsets[i]);
  }
}

}  // namespace
}  // namespace mail_kit_test
