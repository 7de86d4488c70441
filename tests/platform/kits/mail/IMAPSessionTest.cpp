/*
 * Tests IMAPSession and its helpers for certificates, dates, namespaces and body text. The session
 * tests run once for each mail server setup: they make an account, put messages straight into the
 * server, then act through the session and check the answers or the server's own state. Calls
 * report through callbacks, which store their result in an optional that await() waits on. The
 * other tests call the parsing helpers directly, without a server.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include "platform/kits/mail/internal/MailBodyText.h"
#include "platform/kits/mail/internal/MailCertificateCheck.h"
#include "platform/kits/mail/internal/VmimeImap.h"
#include "tests/platform/kits/mail/MailKitFixture.h"

namespace mail_kit_test {
namespace {

// Gives the first certificate of a PEM file in DER form, or an empty vector when the file does not
// open or holds no certificate. Callers check for emptiness first.
std::vector<unsigned char> derOfPem(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "r");
  if (!file) return {};
  X509* cert = PEM_read_X509(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  if (!cert) return {};
  unsigned char* bytes = nullptr;
  // With a null pointer passed in, i2d_X509 allocates the buffer itself, which is why it is
  // released with OPENSSL_free. It returns a negative number on failure; the max() below turns
  // that into an empty range.
  const int length = i2d_X509(cert, &bytes);
  std::vector<unsigned char> der(bytes, bytes + std::max(length, 0));
  OPENSSL_free(bytes);
  X509_free(cert);
  return der;
}

using Session = MailKitTest;
INSTANTIATE_TEST_SUITE_P(Setups, Session, ::testing::ValuesIn(MailServer::setups()), setupName);

TEST_P(Session, LoginChecksCertificateHostAndPassword) {
  const std::string account = newAccount();
  struct Case {
    const char* what;
    bool trustTestAnchor;
    std::string password;
    // No value means that the login should succeed.
    std::optional<MailErrorCode> expected;
  } cases[] = {
      {"the test anchor logs in", true, "secret-1", std::nullopt},
      {"the system's authorities refuse the test server", false, "secret-1", MailErrorCode::Certificate},
      {"a wrong password", true, "wrong", MailErrorCode::Authentication},
  };
  for (const Case& c : cases) {
    auto session = sessionFor(account, c.password);
    if (!c.trustTestAnchor) session->setTrustAnchorFile("");
    const auto error = check(*session);
    // First compares whether there is an error at all; the code is compared only when both sides
    // have one, so neither optional is read while empty.
    EXPECT_EQ(error.has_value(), c.expected.has_value()) << c.what << ": " << (error ? error->description() : "");
    if (error && c.expected) {
      EXPECT_EQ(error->code, *c.expected) << c.what << ": " << error->description();
    }
    if (error) {
      // The description may end up in logs or on the screen, so it must not contain the password.
      EXPECT_EQ(error->description().find(c.password), std::string::npos) << c.what;
    }
  }
}

TEST_P(Session, CertificateMustNameTheHost) {
  const std::vector<std::vector<unsigned char>> chain = {derOfPem(server().certificateFile())};
  ASSERT_FALSE(chain.front().empty());
  const std::string anchor = server().trustAnchorFile();
  using mail_kit::CertificateVerdict;
  EXPECT_EQ(mail_kit::checkServerCertificate(chain, "127.0.0.1", anchor), CertificateVerdict::Trusted);
  EXPECT_EQ(mail_kit::checkServerCertificate(chain, "localhost", anchor), CertificateVerdict::Trusted);
  EXPECT_EQ(mail_kit::checkServerCertificate(chain, "other.test", anchor), CertificateVerdict::WrongHost);
  EXPECT_EQ(mail_kit::checkServerCertificate(chain, "127.0.0.2", anchor), CertificateVerdict::WrongHost);
  EXPECT_EQ(mail_kit::checkServerCertificate(chain, "127.0.0.1", ""), CertificateVerdict::Untrusted);
}

TEST_P(Session, FetchesTheRangeItWasGiven) {
  const std::string account = newAccount();
  // The received date is the server's INTERNALDATE, not the Date header.
  const double firstReceived = 1797300000;
  // Message i has the subject "m" + i and is received i seconds after the base, so its number,
  // subject and date all tell which message came back.
  for (int i = 1; i <= 40; ++i)
    ASSERT_TRUE(server().addMessage(account, "INBOX", message("m" + std::to_string(i)), 0, firstReceived + i));
  auto session = sessionFor(account);
  struct Case {
    // The second number of a range counts the messages after the first: {21, 9} is 21 to 30, ten
    // messages, and {40, 0} is message 40 alone. kAll runs to the end of the folder.
    MailIndexRange range;
    uint32_t first;
    uint32_t last;
  } cases[] = {{{21, 9}, 21, 30}, {{1, MailIndexRange::kAll}, 1, 40}, {{40, 0}, 40, 40}};
  for (const Case& c : cases) {
    const Fetched result = fetch(*session, "INBOX", c.range);
    ASSERT_FALSE(result.error) << result.error->description();
    // Both ends count, hence the + 1: 30 - 21 + 1 = 10. This is an ASSERT because front() and
    // back() need a message.
    ASSERT_EQ(result.messages.size(), c.last - c.first + 1) << c.range.location;
    EXPECT_EQ(result.messages.front().sequenceNumber, c.first);
    EXPECT_EQ(result.messages.back().sequenceNumber, c.last);
    EXPECT_EQ(result.messages.front().header.subject, "m" + std::to_string(c.first));
    EXPECT_DOUBLE_EQ(result.messages.front().header.receivedDate, firstReceived + c.first);
    EXPECT_DOUBLE_EQ(result.messages.back().header.receivedDate, firstReceived + c.last);
    // The Date header is the same in each message, so it cannot be mistaken for the received date,
    // which differs from one to the next.
    EXPECT_DOUBLE_EQ(result.messages.back().header.date, 1797294600);
  }
  const IMAPMessage one = fetch(*session, "INBOX", {1, 0}).messages.at(0);
  EXPECT_EQ(one.header.from.mailbox, "ann@mail.test");
  EXPECT_EQ(one.header.sender.mailbox, "ann@mail.test");
  ASSERT_EQ(one.header.to.size(), 1u);
  EXPECT_EQ(one.header.to[0].displayName, "Bob");
  EXPECT_DOUBLE_EQ(one.header.date, 1797294600);  // 15 Dec 2026 00:30 UTC
  // The fetches above have read the headers of this message several times without marking it as
  // seen.
  EXPECT_EQ(one.flags & MailMessageFlagSeen, 0);
}

TEST_P(Session, DecodesEncodedSubjectsAndNames) {
  const std::string account = newAccount();
  // The same four characters, here in GBK and next in Big5: messages 0 and 1 must end up with the
  // same UTF-8 subject.
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("=?GBK?B?1tDOxNb3zOI=?=")));
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("=?Big5?B?pKSk5aVEw0Q=?=")));
  ASSERT_TRUE(server().addMessage(account, "INBOX",
                                  message("plain", "Ann <ann@mail.test>", "=?UTF-8?B?5byg5LiJ?= <a@x.test>")));
  // Raw UTF-8 without an encoded word, alone and next to one.
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("会议 通知 café", "李四 <li@mail.test>")));
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("回复: =?UTF-8?B?5Lit5paH?=")));
  auto session = sessionFor(account);
  const Fetched result = fetch(*session, "INBOX", {1, MailIndexRange::kAll});
  // Results come in the order in which the messages were added, so the indexes below follow the
  // calls above.
  ASSERT_EQ(result.messages.size(), 5u) << (result.error ? result.error->description() : "") << server().logTail();
  EXPECT_EQ(result.messages[0].header.subject, "中文主题");
  EXPECT_EQ(result.messages[1].header.subject, "中文主題");
  EXPECT_EQ(result.messages[2].header.to.at(0).displayName, "张三");
  EXPECT_EQ(result.messages[3].header.subject, "会议 通知 café");
  EXPECT_EQ(result.messages[3].header.from.displayName, "李四");
  EXPECT_EQ(result.messages[4].header.subject, "回复: 中文");
}

TEST_P(Session, AddingSeenKeepsTheOtherFlags) {
  const std::string account = newAccount();
  // Starts with two other flags set; an Add that replaced the whole set would lose them.
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("a"), MailServer::Flagged | MailServer::Answered));
  auto session = sessionFor(account);
  const uint32_t uid = fetch(*session, "INBOX", {1, 0}).messages.at(0).uid;
  // The outer optional says whether the callback has run, the inner one whether it brought an
  // error. So EXPECT_FALSE(await(stored)) means that the call ended without an error.
  std::optional<std::optional<MailError>> stored;
  session->storeFlagsByUID("INBOX", uid, MailStoreFlagsKind::Add, MailMessageFlagSeen,
                           [&](std::optional<MailError> error) { stored = std::move(error); });
  EXPECT_FALSE(await(stored));
  // Fetched again from the server, so the check covers what was stored and not what was sent.
  const int flags = fetch(*session, "INBOX", {1, 0}).messages.at(0).flags;
  EXPECT_EQ(flags, MailMessageFlagSeen | MailMessageFlagFlagged | MailMessageFlagAnswered);
}

TEST_P(Session, ExpungeRemovesEveryDeletedMessage) {
  const std::string account = newAccount();
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("kept")));
  // Marked as deleted before the session exists: expunge works on the whole folder, not just on
  // messages that this session has marked.
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("deleted-before"), MailServer::Deleted));
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("deleted-now")));
  auto session = sessionFor(account);
  const uint32_t uid = fetch(*session, "INBOX", {3, 0}).messages.at(0).uid;
  std::optional<std::optional<MailError>> stored;
  std::optional<std::optional<MailError>> expunged;
  session->storeFlagsByUID("INBOX", uid, MailStoreFlagsKind::Add, MailMessageFlagDeleted,
                           [&](std::optional<MailError> error) { stored = std::move(error); });
  // Started without waiting for the flag to be stored, so the test also relies on the session
  // running its calls in order. Expunging first would leave "deleted-now" in the folder.
  session->expunge("INBOX", [&](std::optional<MailError> error) { expunged = std::move(error); });
  EXPECT_FALSE(await(stored));
  EXPECT_FALSE(await(expunged));
  const Fetched left = fetch(*session, "INBOX", {1, MailIndexRange::kAll});
  ASSERT_EQ(left.messages.size(), 1u);
  EXPECT_EQ(left.messages[0].header.subject, "kept");
  // Counts the files on the server itself: of three messages, two must be gone from the disk as
  // well as from the listing.
  EXPECT_EQ(server().messageFileCount(account, "INBOX"), 1u);
}

TEST_P(Session, CopyReportsTheNewUidOrTheFailure) {
  const std::string account = newAccount();
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("to-copy")));
  auto session = sessionFor(account);
  const uint32_t uid = fetch(*session, "INBOX", {1, 0}).messages.at(0).uid;
  using Copied = std::pair<std::optional<MailError>, std::map<uint32_t, uint32_t>>;
  // Two separate results, as both copies are started before either is awaited. The failing one
  // must not disturb the other.
  std::optional<Copied> good;
  std::optional<Copied> missing;
  session->copyMessage("INBOX", uid, server().setup().trash, [&](std::optional<MailError> error, auto mapping) {
    good = Copied{std::move(error), std::move(mapping)};
  });
  session->copyMessage("INBOX", uid, "No Such Folder", [&](std::optional<MailError> error, auto mapping) {
    missing = Copied{std::move(error), std::move(mapping)};
  });
  const Copied copied = await(good);
  EXPECT_FALSE(copied.first);
  // The mapping goes from the old UID to the new one. at() below would throw without this entry,
  // hence the ASSERT.
  ASSERT_EQ(copied.second.count(uid), 1u);
  const Fetched trash = fetch(*session, server().setup().trash, {1, MailIndexRange::kAll});
  ASSERT_EQ(trash.messages.size(), 1u);
  // The reported UID is compared with the one that a fetch from the trash folder gives.
  EXPECT_EQ(trash.messages[0].uid, copied.second.at(uid));
  const Copied refused = await(missing);
  ASSERT_TRUE(refused.first);
  EXPECT_EQ(refused.first->code, MailErrorCode::Copy);
  EXPECT_TRUE(refused.second.empty());
}

TEST_P(Session, PartsAndPlainTextOfAMultipartMessage) {
  const std::string account = newAccount();
  // Part numbers follow the nesting: the alternative is part 1 with the GBK text as 1.1 and the
  // HTML as 1.2, and the attachment is part 2.
  const std::string mail =
      "From: ann@mail.test\r\nTo: bob@mail.test\r\nSubject: parts\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
      "--outer\r\nContent-Type: multipart/alternative; boundary=\"inner\"\r\n\r\n"
      "--inner\r\nContent-Type: text/plain; charset=GBK\r\nContent-Transfer-Encoding: base64\r\n\r\n"
      "1tDOxNb3zOI=\r\n"
      "--inner\r\nContent-Type: text/html; charset=utf-8\r\n\r\n<p>html</p>\r\n--inner--\r\n"
      "--outer\r\nContent-Type: application/octet-stream; name=\"a.bin\"\r\n"
      "Content-Disposition: attachment; filename=\"a.bin\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
      "AAECAw==\r\n--outer--\r\n";
  ASSERT_TRUE(server().addMessage(account, "INBOX", mail));
  auto session = sessionFor(account);
  const Fetched parts = fetch(*session, "INBOX", {1, 0});
  ASSERT_EQ(parts.messages.size(), 1u) << (parts.error ? parts.error->description() : "");
  const IMAPMessage& fetched = parts.messages[0];
  ASSERT_EQ(fetched.attachments.size(), 1u);
  EXPECT_EQ(fetched.attachments[0].partID, "2");
  EXPECT_EQ(fetched.attachments[0].mimeType, "application/octet-stream");
  // Both forms of the text are listed, but neither counts as an attachment.
  ASSERT_EQ(fetched.textParts.size(), 2u);
  EXPECT_EQ(fetched.textParts[0].partID, "1.1");
  EXPECT_EQ(fetched.textParts[1].partID, "1.2");
  EXPECT_EQ(fetched.textParts[1].mimeType, "text/html");

  // Three calls are started before the first wait. Their callbacks write to locals of this test by
  // reference, so each one has to be awaited before the test returns.
  std::optional<std::pair<std::optional<MailError>, std::vector<uint8_t>>> part;
  session->fetchMessageAttachmentByUID("INBOX", fetched.uid, "2", [&](std::optional<MailError> error, auto bytes) {
    part = std::make_pair(std::move(error), std::move(bytes));
  });
  std::optional<std::pair<std::optional<MailError>, std::string>> text;
  session->plainTextBodyRendering(fetched, "INBOX", true, [&](std::optional<MailError> error, std::string body) {
    text = std::make_pair(std::move(error), std::move(body));
  });
  std::optional<std::vector<uint8_t>> gbkText;
  session->fetchMessageAttachmentByUID("INBOX", fetched.uid, "1.1", [&](std::optional<MailError>, auto bytes) {
    gbkText = std::move(bytes);
  });
  const auto bytes = await(part);
  EXPECT_FALSE(bytes.first);
  // The bytes come with the base64 already removed: four bytes, not the eight characters of the
  // mail.
  EXPECT_EQ(bytes.second, (std::vector<uint8_t>{0, 1, 2, 3}));
  const auto rendered = await(text);
  EXPECT_FALSE(rendered.first);
  // Of the two alternatives, the plain text is rendered and not the "html" of part 1.2.
  EXPECT_EQ(rendered.second, "中文主题");
  // A text part fetched as an attachment arrives converted to UTF-8, although the mail holds it in
  // GBK.
  const std::vector<uint8_t> utf8 = await(gbkText);
  EXPECT_EQ(std::string(utf8.begin(), utf8.end()), "中文主题");
}

TEST(MailBodyText, FoldsWhitespaceAndReadsHtmlOnlyBodies) {
  // Each run of spaces, tabs and line breaks becomes one space, and both ends are trimmed.
  EXPECT_EQ(mail_kit::foldWhitespace("  a \r\n\t b  c\n"), "a b c");
  const std::string html =
      "Subject: x\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
      "<html><head><style>p{}</style></head><body><p>Hello</p><script>x()</script><p>world</p></body></html>";
  // The contents of style and script are left out, and the end of a paragraph separates words:
  // "Hello world", not "Helloworld".
  EXPECT_EQ(mail_kit::plainTextOfMessage(html, true), "Hello world");
  // An empty message gives empty text, not an error.
  EXPECT_EQ(mail_kit::plainTextOfMessage("", true), "");
  // Headings, list items and table cells stand apart like paragraphs.
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"<h1>每周简报</h1><p>第一期：欢迎订阅。</p>", "每周简报 第一期：欢迎订阅。"},
      {"<h3>a</h3>b<h6>c</h6>d", "a b c d"},
      {"<ul><li>一</li><li>二</li></ul>", "一 二"},
      {"<table><tr><td>姓名</td><td>张三</td></tr><tr><th>x</th><th>y</th></tr></table>", "姓名 张三 x y"},
      {"<p>in<b>line</b> <span>kept</span></p>", "inline kept"},
  };
  // Block elements part words and inline ones do not: "in<b>line</b>" stays "inline", while
  // "</h3>b<h6>" gets a space on either side of the b.
  for (const Case& c : cases) {
    EXPECT_EQ(mail_kit::foldWhitespace(mail_kit::textOfHtml(c.html)), c.text) << c.html;
  }
}

// Parts that need no decoding are read as they stand, the others through GMime's
// decoders and converters: the same text either way, whatever the transfer
// encoding and the charset.
TEST(MailBodyText, EveryEncodingAndCharsetGivesTheSameText) {
  struct Case {
    const char* name;
    const char* headers;
    // A std::string with a given length, since two bodies hold a NUL byte at which a plain C
    // string would end.
    std::string body;
    // Null where the exact result is left to the converter; then only the start of the text is
    // compared.
    const char* text;
  };
  // The quoted-printable row shows two rules at once: =3D is an equals sign, and = at the end of a
  // line joins the lines, so "a=3Db=" followed by "c" gives "a=bc".
  const Case cases[] = {
      {"UTF-8, 8 bit", "charset=utf-8\r\nContent-Transfer-Encoding: 8bit", "中文\r\n正文", "中文\r\n正文"},
      {"UTF-8, nothing said", "charset=UTF8", "中文", "中文"},
      {"no charset, 7 bit", "format=flowed\r\nContent-Transfer-Encoding: 7bit", "plain\r\n", "plain\r\n"},
      {"base64", "charset=utf-8\r\nContent-Transfer-Encoding: base64", "5Lit5paH\r\n", "中文"},
      {"quoted-printable", "charset=utf-8\r\nContent-Transfer-Encoding: quoted-printable", "a=3Db=\r\nc", "a=bc"},
      {"GBK", "charset=GBK", "\xd6\xd0\xce\xc4", "中文"},
      {"UTF-8 that is not", "charset=utf-8", "ab\xff\xfe", nullptr},  // left to the converter
      {"a NUL ends the text", "charset=utf-8", std::string("ab\0cd", 5), "ab"},
      {"GBK, base64", "charset=GBK\r\nContent-Transfer-Encoding: base64", "1tDOxA==\r\n", "中文"},
      {"GBK, base64 over lines", "charset=gbk\r\nContent-Transfer-Encoding: base64", "1tDO\r\nxA==\r\n", "中文"},
      {"GBK, quoted-printable", "charset=GBK\r\nContent-Transfer-Encoding: quoted-printable", "=D6=D0=CE=C4", "中文"},
      {"GB2312", "charset=gb2312", "\xd6\xd0\xce\xc4", "中文"},
      {"Big5", "charset=Big5", "\xa4\xa4\xa4\xe5", "中文"},
      {"GBK, a NUL ends the text", "charset=GBK", std::string("\xd6\xd0\0\xce\xc4", 5), "中"},
      {"GBK cut inside a character", "charset=GBK", "ab\xd6", nullptr},  // left to the converter
      {"Base64 that is not", "charset=GBK\r\nContent-Transfer-Encoding: base64", "1tDOxA=!=\r\n", "中文"},
      {"a charset without a converter", "charset=x-no-such-charset", "abc", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The headers of a case follow straight after "text/plain; ", so each begins with a parameter
    // and may go on with a header line of its own.
    const std::string message = std::string("Subject: x\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; ") +
                                c.headers + "\r\n\r\n" + c.body;
    // Passing false keeps the line breaks, which is why the first case expects its \r\n back.
    const std::string text = mail_kit::plainTextOfMessage(message, false);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    } else {
      // Both cases without a fixed text start with "ab", so two bytes are what must survive the
      // bad bytes after them.
      EXPECT_EQ(text.substr(0, 2), c.body.substr(0, 2)) << "the converter's text";
    }
  }
}

TEST_P(Session, CancelEndsRunningWorkAndTheNextCallWorks) {
  const std::string account = newAccount();
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("a")));
  auto session = sessionFor(account);
  std::optional<Fetched> cancelled;
  session->fetchMessagesByNumber("INBOX", IMAPMessagesRequestKindFlags, {1, MailIndexRange::kAll},
                                 [&](std::optional<MailError> error, std::vector<IMAPMessage> messages, auto) {
                                   cancelled = Fetched{std::move(error), std::move(messages)};
                                 });
  // Called straight after the fetch was started. The callback must still run, now with the code
  // Canceled; without it, await() would have nothing to return.
  session->cancelAllOperations();
  const Fetched first = await(cancelled);
  ASSERT_TRUE(first.error);
  EXPECT_EQ(first.error->code, MailErrorCode::Canceled);
  // Cancelling ends the work at hand and not the session: the same object fetches again.
  EXPECT_EQ(fetch(*session, "INBOX", {1, 0}).messages.size(), 1u);
}

TEST_P(Session, FoldersComeInTheServersNotationWithTheirUse) {
  const std::string account = newAccount();
  const MailServer::Setup& setup = server().setup();
  ASSERT_TRUE(server().addMessage(account, setup.trash, message("in the trash")));
  auto session = sessionFor(account);
  std::optional<std::pair<std::optional<MailError>, std::vector<IMAPFolder>>> listed;
  std::optional<std::pair<std::optional<MailError>, IMAPNamespace>> personal;
  session->fetchAllFolders([&](std::optional<MailError> error, std::vector<IMAPFolder> folders) {
    listed = std::make_pair(std::move(error), std::move(folders));
  });
  session->fetchNamespace([&](std::optional<MailError> error, IMAPNamespace found) {
    personal = std::make_pair(std::move(error), std::move(found));
  });
  const auto folders = await(listed);
  ASSERT_FALSE(folders.first) << folders.first->description();
  const auto space = await(personal);
  ASSERT_FALSE(space.first) << space.first->description();
  // The setups differ in prefix and separator, so the expected values are taken from the setup and
  // not written out.
  EXPECT_EQ(space.second.prefix, setup.prefix);
  EXPECT_EQ(space.second.delimiter, setup.separator);
  const std::pair<std::string, int> expected[] = {{"INBOX", IMAPFolderFlagNone},
                                                  {setup.sent, IMAPFolderFlagSentMail},
                                                  {setup.drafts, IMAPFolderFlagDrafts},
                                                  {setup.trash, IMAPFolderFlagTrash}};
  for (const auto& [path, use] : expected) {
    const auto found = std::find_if(folders.second.begin(), folders.second.end(),
                                    [&](const IMAPFolder& folder) { return folder.path == path; });
    // Stops the test when a path is missing, since `found` is read below.
    ASSERT_NE(found, folders.second.end()) << path;
    EXPECT_EQ(found->delimiter, setup.separator) << path;
    // A server that does not announce special uses gives no flag, even for the folder that serves
    // as trash.
    EXPECT_EQ(found->flags, setup.specialUse ? use : IMAPFolderFlagNone) << path;
  }
  // Its paths are what the other calls take.
  const Fetched trash = fetch(*session, setup.trash, {1, MailIndexRange::kAll});
  ASSERT_EQ(trash.messages.size(), 1u) << (trash.error ? trash.error->description() : "");
  EXPECT_EQ(trash.messages[0].header.subject, "in the trash");
}

// The server ends the connection of an idle session: the next call connects
// again instead of failing.
TEST_P(Session, ACallAfterTheServerDroppedTheConnectionConnectsAgain) {
  const std::string account = newAccount();
  ASSERT_TRUE(server().addMessage(account, "INBOX", message("a")));
  auto session = sessionFor(account);
  ASSERT_EQ(fetch(*session, "INBOX", {1, 0}).messages.size(), 1u);
  // Closes the connection that the first fetch opened, behind the session's back; the log tail
  // helps when that does not work.
  ASSERT_TRUE(server().dropConnections(account)) << server().logTail();
  const Fetched again = fetch(*session, "INBOX", {1, 0});
  EXPECT_FALSE(again.error) << again.error->description();
  EXPECT_EQ(again.messages.size(), 1u);
  std::optional<IMAPFolderInfo> info;
  // Dropped a second time, because the fetch has connected again: folderInfo must recover too, not
  // just fetching.
  ASSERT_TRUE(server().dropConnections(account));
  session->folderInfo("INBOX", [&](std::optional<MailError> error, IMAPFolderInfo found) {
    EXPECT_FALSE(error) << error->description();
    // Stored on failure as well, so that the wait below ends either way.
    info = found;
  });
  EXPECT_EQ(await(info).messageCount, 1u);
}

TEST(IMAPAnswers, InternalDatesAndNamespaces) {
  // 1797325201 is 09:00:01 read as UTC. A zone of +0800 is ahead of UTC, so eight hours come off:
  // 1797296401, or 01:00:01 UTC.
  EXPECT_EQ(mail_kit::secondsOfDateTime("15-Dec-2026 09:00:01 +0800"), 1797325201 - 8 * 3600);
  // A day of one digit is padded with a space. A zone behind UTC is added: one hour and a half is
  // 5,400 seconds.
  EXPECT_EQ(mail_kit::secondsOfDateTime(" 5-Jan-2027 00:00:00 -0130"), 1799107200 + 5400);
  // An unknown month gives no value, not a wrong date.
  EXPECT_FALSE(mail_kit::secondsOfDateTime("15-Foo-2026 09:00:01 +0800"));
  const auto date = mail_kit::internalDateOf("* 3 FETCH (UID 12 INTERNALDATE \"15-Dec-2026 09:00:01 +0800\")");
  ASSERT_TRUE(date);
  // The key is the UID 12 and not the sequence number 3 at the start of the line.
  EXPECT_EQ(date->first, 12u);
  EXPECT_FALSE(mail_kit::internalDateOf("* 3 EXISTS"));
  // The answer holds three lists, and the first is the personal one, so "#shared." must not be
  // picked.
  const auto inbox = mail_kit::personalNamespaceOf("* NAMESPACE ((\"INBOX.\" \".\")) NIL ((\"#shared.\" \".\"))");
  ASSERT_TRUE(inbox);
  EXPECT_EQ(inbox->prefix, "INBOX.");
  EXPECT_EQ(inbox->delimiter, '.');
  const auto top = mail_kit::personalNamespaceOf("* NAMESPACE ((\"\" \"/\")) NIL NIL");
  ASSERT_TRUE(top);
  EXPECT_EQ(top->prefix, "");
  EXPECT_EQ(top->delimiter, '/');
  // The prefix can also come as a literal: {5} announces five bytes after the line break, which
  // are "Mail/".
  const auto literal = mail_kit::personalNamespaceOf("* NAMESPACE (({5}\r\nMail/ \"/\")) NIL NIL");
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->prefix, "Mail/");
}

}  // namespace
}  // namespace mail_kit_test
