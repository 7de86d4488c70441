/*
 * Sends mail through SMTPSession to the test server in each of its set-ups and checks what
 * arrives, then checks MailMessageBuilder without a server. The sending tests make fresh accounts,
 * send, and look at mailbox files, delivery records or the message as read over IMAP. The server
 * and its records outlive a single test, so totals are taken before a send and compared
 * afterwards, whereas a fresh account's mailbox can be counted from zero.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Json.h"
#include "platform/kits/mail/MailMessageBuilder.h"
#include "platform/kits/mail/MailMessageParser.h"
#include "tests/platform/kits/mail/MailKitFixture.h"

namespace mail_kit_test {
namespace {

using Sending = MailKitTest;
// Each TEST_P of this suite runs once per set-up, with the set-up's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(Setups, Sending, ::testing::ValuesIn(MailServer::setups()), setupName);

// Looks in "new" before "cur", because Maildir keeps mail there until a client has seen it.
// Directory order is unspecified, so the result is definite only for a mailbox with one message.
// Two empty folders give an empty string, and a missing folder throws.
std::string firstMessageFile(const MailServer& server, const std::string& address) {
  const std::string dir = server.folder() + "/mail/" + address + "/Maildir";
  for (const char* sub : {"/new", "/cur"})
    for (const auto& entry : std::filesystem::directory_iterator(dir + sub)) {
      std::ifstream in(entry.path(), std::ios::binary);
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
  return {};
}

TEST_P(Sending, EveryToCcAndBccGetsTheMailAndBccStaysHidden) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  const std::string cc = newAccount();
  const std::string bcc = newAccount();
  // The session is handed these bytes and no separate recipient list, so it has to find all three
  // recipients in the header, Bcc included, and still leave the Bcc line out of what it sends.
  const std::string mail = "From: Ann <" + from + ">\r\nTo: " + to + "\r\nCc: " + cc + "\r\nBcc: " + bcc +
                           "\r\nSubject: hello\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8"
                           "\r\n\r\nHi\r\n";
  // The suite's server keeps the deliveries of the tests before this one.
  const size_t earlier = server().smtpDeliveries().size();
  auto session = smtpSessionFor(from, "secret-1");
  const auto error = send(*session, mail);
  ASSERT_FALSE(error) << error->description() << server().logTail();
  for (const std::string& address : {to, cc, bcc}) EXPECT_EQ(server().messageFileCount(address, "INBOX"), 1u) << address;
  // Even the hidden recipient's own copy must lack the Bcc field.
  const std::string delivered = firstMessageFile(server(), bcc);
  EXPECT_NE(delivered.find("Subject: hello"), std::string::npos);
  EXPECT_EQ(delivered.find("Bcc:"), std::string::npos);
  const std::vector<std::string> deliveries = server().smtpDeliveries();
  ASSERT_EQ(deliveries.size(), earlier + 1);
  // One send makes one record that names all its recipients, in the order To, Cc, Bcc.
  EXPECT_EQ(deliveries.back(), to + " " + cc + " " + bcc);
}

TEST_P(Sending, RefusalsFailTheSend) {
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
    // The refusal is set after the wrong-password case, so the login is the only thing that can
    // fail there.
    if (c.refuse) server().refuseRecipient(to);
    auto session = smtpSessionFor(from, c.password);
    const auto error = send(*session, mail);
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->code, c.expected) << c.what << ": " << error->description();
    // Neither password may turn up in the error text, the mistyped one included.
    EXPECT_EQ(error->description().find(c.password), std::string::npos) << c.what;
  }
  EXPECT_EQ(server().messageFileCount(to, "INBOX"), 0u);
  auto session = smtpSessionFor(from, "secret-1");
  // The password is right this time and no To, Cc or Bcc is given. That must be reported as a
  // Parse error, distinct from the Send error of a refused recipient.
  const auto noRecipient = send(*session, "From: " + from + "\r\nSubject: x\r\n\r\nHi\r\n");
  ASSERT_TRUE(noRecipient);
  EXPECT_EQ(noRecipient->code, MailErrorCode::Parse);
}

// Where the server wants STARTTLS first, a session in the clear never gets to send (the
// server offers it no login and takes no mail before TLS), and one that says STARTTLS does.
TEST_P(Sending, WhereStartTlsComesFirstOnlyASessionThatSaysItSends) {
  // Port 0 marks a set-up without STARTTLS, where there is nothing to compare.
  if (server().smtpStartTlsPort() == 0) GTEST_SKIP() << "implicit TLS only";
  const std::string from = newAccount();
  const std::string to = newAccount();
  const std::string mail = "From: " + from + "\r\nTo: " + to + "\r\nSubject: first\r\n\r\nHi\r\n";
  const size_t earlier = server().smtpDeliveries().size();
  auto clear = smtpSessionFor(from, "secret-1");
  // smtpSessionFor has already chosen the STARTTLS port. Changing the type alone makes the session
  // talk to that same port in the clear.
  clear->setConnectionType(MailConnectionType::Clear);
  const auto refused = send(*clear, mail);
  ASSERT_TRUE(refused) << "sent in the clear";
  EXPECT_EQ(refused->description().find("secret-1"), std::string::npos);
  EXPECT_EQ(server().smtpDeliveries().size(), earlier);
  EXPECT_EQ(server().messageFileCount(to, "INBOX"), 0u);

  // Same mail, account and port as before, with the type left at STARTTLS, so the type is what
  // makes the difference between 0 messages and 1.
  auto secured = smtpSessionFor(from, "secret-1");
  const auto error = send(*secured, mail);
  ASSERT_FALSE(error) << error->description() << server().logTail();
  EXPECT_EQ(server().messageFileCount(to, "INBOX"), 1u);
  EXPECT_EQ(server().smtpDeliveries().size(), earlier + 1);
}

}  // namespace
}  // namespace mail_kit_test

namespace mail_kit_test {
namespace {

// A built message sent and read back: the subject, names and text decode in
// every charset, and an HTML body arrives with its plain alternative.
TEST_P(Sending, BuiltMessagesRoundTripInEveryCharset) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  // The order matters: the messages are sent one after another, and message i in the inbox is
  // compared with entry i here.
  const char* charsets[] = {"UTF-8", "GBK", "Big5"};
  for (const char* charset : charsets) {
    MailMessageBuilder builder;
    builder.from = {"张三", from};
    builder.to = {{"李四", to}};
    // Big5 has no simplified 题, so that round uses the traditional 題. The sender's 张 is not in
    // Big5 either, yet the name must still come back intact.
    builder.subject = std::string("中文主") + (std::string(charset) == "Big5" ? "題 " : "题 ") + charset;
    builder.htmlBody = "<p>你好</p><p>" + std::string(charset) + "</p>";
    builder.charset = charset;
    const std::vector<uint8_t> bytes = builder.data().value_or(std::vector<uint8_t>{});
    const std::string raw(bytes.begin(), bytes.end());
    // Text that had quietly fallen back to UTF-8 would decode correctly as well, so the raw bytes
    // must name the requested charset.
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
    // The charset follows the last space of the subject: "中文主题 GBK" gives "GBK".
    EXPECT_EQ(message.header.subject.substr(message.header.subject.rfind(' ') + 1), charsets[i]);
    EXPECT_EQ(message.header.from.displayName, "张三");
    EXPECT_EQ(message.header.to.at(0).displayName, "李四");
    // The plain alternative that goes with the HTML body must not be taken for an attachment.
    EXPECT_TRUE(message.attachments.empty());
    std::optional<std::string> text;
    // The callback writes to a local variable, and await below runs the main loop until it is
    // filled. The two paragraphs of the body come back as one line, joined by a space.
    imap->plainTextBodyRendering(message, "INBOX", true, [&](std::optional<MailError>, std::string body) { text = body; });
    EXPECT_EQ(await(text), std::string("你好 ") + charsets[i]);
  }
}

}  // namespace
}  // namespace mail_kit_test

namespace mail_kit_test {
namespace {

// What Python's email package reads in a mail file: the decoded subject, and the
// longest encoded word and the longest line of the raw Subject field.
constexpr const char* kReadSubject = R"py(
import email, email.policy, json, re, sys
raw = open(sys.argv[1], "rb").read()
message = email.message_from_bytes(raw, policy=email.policy.default)
field, inside = [], False
for line in raw.split(b"\r\n\r\n", 1)[0].decode("ascii").split("\r\n"):
    if line[:1] in (" ", "\t"):
        if inside: field.append(line)
    else:
        inside = line.lower().startswith("subject:")
        if inside: field.append(line)
words = re.findall(r"=\?[^?]+\?[bBqQ]\?[^?]*\?=", "\r\n".join(field))
print(json.dumps({"subject": str(message["subject"]), "word": max(map(len, words), default=0),
                  "line": max(map(len, field), default=0), "words": len(words)}))
)py";

// Lets Python's email package judge the header, so an error shared by this kit's builder and
// parser cannot hide itself. If the script prints nothing usable, the result is an empty object
// and the caller's default values apply.
Json readSubject(const std::string& file) {
  const std::string script = ::testing::TempDir() + "read_subject.py";
  // The stream is a temporary, closed at the end of this statement, so the script is completely
  // written before Python opens it.
  std::ofstream(script) << kReadSubject;
  FILE* pipe = ::popen(("/usr/bin/python3 '" + script + "' '" + file + "'").c_str(), "r");
  if (!pipe) return Json::object();
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return parseJsonLenient(out).value_or(Json::object());
}

// The subject as the builder made it reaches the recipient: every encoded word
// within 75 characters on lines of at most 76, and nothing added in between,
// whether or not the server offers SMTPUTF8.
TEST_P(Sending, SubjectsArriveAsBuiltWithinTheLimitsOfEncodedWords) {
  const std::string from = newAccount();
  const std::string to = newAccount();
  struct Case {
    const char* charset;
    std::string subject;  // the first two of 40 characters
  } cases[] = {
      {"UTF-8", "关于召开二〇二七年度全体教职工大会暨学术委员会换届选举工作的通知请老师们准时参加"},
      {"GBK", "图书馆二〇二七年寒假开放时间调整及读者借阅期限顺延的公告请全体读者周知并相互转告"},
      {"UTF-8", "Re: 会议 通知（第2期） — café"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subject);
    MailMessageBuilder builder;
    builder.from = {"", from};
    builder.to = {{"", to}};
    builder.subject = c.subject;
    builder.textBody = "正文";
    builder.charset = c.charset;
    const auto bytes = builder.data();
    ASSERT_TRUE(bytes);
    // The suite's earlier mails are still listed. Exactly one more file is expected after the
    // send, and the last one is taken as this mail.
    const size_t before = server().smtpMailFiles().size();
    auto smtp = smtpSessionFor(from, "secret-1");
    const auto sent = send(*smtp, std::string(bytes->begin(), bytes->end()));
    ASSERT_FALSE(sent) << sent->description();
    const auto files = server().smtpMailFiles();
    ASSERT_EQ(files.size(), before + 1);
    std::ifstream in(files.back(), std::ios::binary);
    const std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(received, std::string(bytes->begin(), bytes->end())) << "sent byte for byte";
    const Json read = readSubject(files.back());
    // The script decodes the raw header as ASCII. Unencoded characters there would stop it before
    // it prints, and the subject would read as empty.
    EXPECT_EQ(read.value("subject", ""), c.subject);
    // The default of 999 makes a missing value fail both limits. A folded line starts with a
    // space, so a word of 75 characters fills it to exactly 76.
    EXPECT_LE(read.value("word", 999), 75);
    EXPECT_LE(read.value("line", 999), 76);
  }
}

// Nothing of the caller's starts a header line: an address that is no single
// mailbox makes no message, and line breaks in names and the subject stay inside
// their field.
TEST(MailMessageBuilder, OutsideTextNeverStartsAHeaderLine) {
  // Starts from a message that is valid in every field and applies one change, so a refusal or an
  // odd header can come only from that change.
  const auto build = [](const std::function<void(MailMessageBuilder&)>& change) {
    MailMessageBuilder builder;
    builder.from = {"Ann", "ann@mail.test"};
    builder.to = {{"Bob", "bob@mail.test"}};
    builder.subject = "Hello";
    builder.textBody = "Hi";
    change(builder);
    return builder.data();
  };
  // Covers CR LF in the sender and in a recipient, bare line feeds in Cc, two addresses in one
  // entry, an address with its angle brackets, and an empty sender.
  const std::function<void(MailMessageBuilder&)> refused[] = {
      [](MailMessageBuilder& b) { b.from.mailbox = "ann@mail.test\r\nBcc: eve@evil.test"; },
      [](MailMessageBuilder& b) { b.to[0].mailbox = "bob@mail.test\r\nBcc: eve@evil.test"; },
      [](MailMessageBuilder& b) { b.cc = {{"", "cy@mail.test\n\nbody"}}; },
      [](MailMessageBuilder& b) { b.to.push_back({"", "a@b, c@d"}); },
      [](MailMessageBuilder& b) { b.to.push_back({"", "<c@d>"}); },
      [](MailMessageBuilder& b) { b.from.mailbox = ""; },
  };
  for (const auto& change : refused) EXPECT_FALSE(build(change));
  // Names and subjects are free text, so these messages are still built, but their line breaks
  // must not take effect. The last case does the same with a subject that needs encoding.
  const std::function<void(MailMessageBuilder&)> kept[] = {
      [](MailMessageBuilder& b) { b.subject = "Hi\r\nBcc: eve@evil.test\r\n\r\nbody"; },
      [](MailMessageBuilder& b) { b.from.displayName = "Ann\r\nBcc: eve@evil.test"; },
      [](MailMessageBuilder& b) { b.to[0].displayName = "\"Bob\"\r\n\r\nX-Evil: 1"; },
      [](MailMessageBuilder& b) { b.subject = "会议\r\nBcc: eve@evil.test"; },
  };
  for (const auto& change : kept) {
    const auto bytes = build(change);
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    // The header runs to the first blank line. Adding 2 keeps the CR LF that ends its last field.
    const std::string header = text.substr(0, text.find("\r\n\r\n") + 2);
    EXPECT_EQ(header.find("\r\nBcc:"), std::string::npos) << header;
    EXPECT_EQ(header.find("\r\nX-Evil"), std::string::npos) << header;
    EXPECT_EQ(header.find("\r\nbody"), std::string::npos) << header;
    // If a blank line from outside text ended the header before Message-ID, the search in the
    // whole text would find the field and the one in the header would not.
    EXPECT_EQ(text.find("\r\nMessage-ID: <"), header.find("\r\nMessage-ID: <")) << "one header";
    for (size_t at = 0; (at = header.find('\n', at)) != std::string::npos; ++at)
      EXPECT_EQ(header[at - 1], '\r') << "no bare line feed";
    // Reading the message back shows that no text turned into a further recipient: still one To
    // and no Cc.
    const auto parsed = MailMessageParser::parse(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->header.to.size(), 1u);
    EXPECT_TRUE(parsed->header.cc.empty());
  }
  // The Message-ID's domain is the sender's only when it is a host name.
  const auto odd = build([](MailMessageBuilder& b) { b.from.mailbox = "ann@ex!ample"; });
  ASSERT_TRUE(odd);
  // An exclamation mark cannot stand in a host name, yet the address is accepted. The message is
  // built, with localhost in its Message-ID.
  EXPECT_NE(std::string(odd->begin(), odd->end()).find("@localhost>"), std::string::npos);
}

}  // namespace
}  // namespace mail_kit_test
