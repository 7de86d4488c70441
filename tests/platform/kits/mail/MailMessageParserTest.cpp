/*
 * Checks MailMessageParser on whole messages given as strings: how nested parts are numbered and
 * found, what happens to address domains, and how much of a damaged mail is still read. The tests
 * look at the header, parts and partData of the parsed result. One of them also passes
 * MailMessageBuilder's output through the parser, so both have to treat an undecodable domain
 * alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/mail/MailMessageBuilder.h"
#include "platform/kits/mail/MailMessageParser.h"

namespace {

TEST(MailMessageParser, PartsByUniqueIdAndContentId) {
  // The outer multipart has two children: the alternative, whose texts become 1.1 and 1.2, and the
  // picture, which becomes 2.
  const std::string mail =
      "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>, team: cy@mail.test, di@mail.test;\r\n"
      "Cc: Eve <eve@mail.test>\r\nSubject: =?UTF-8?B?6K+75Lmm5Lya?=\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"o\"\r\n\r\n--o\r\n"
      "Content-Type: multipart/alternative; boundary=\"a\"\r\n\r\n--a\r\nContent-Type: text/plain\r\n\r\nplain\r\n"
      "--a\r\nContent-Type: text/html\r\n\r\n<p>html</p>\r\n--a--\r\n--o\r\nContent-Type: IMAGE/PNG\r\n"
      "Content-ID: <Pic@X>\r\nContent-Transfer-Encoding: base64\r\n\r\nAAECAw==\r\n--o--\r\n";
  const auto parsed = MailMessageParser::parse(mail);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->header.subject, "读书会");
  ASSERT_EQ(parsed->header.to.size(), 3u) << "a group's members count as addresses";
  EXPECT_EQ(parsed->header.to[2].mailbox, "di@mail.test");
  ASSERT_EQ(parsed->header.cc.size(), 1u);
  // Only the leaves are listed. The two multipart containers show up just as levels in the part
  // IDs.
  ASSERT_EQ(parsed->parts.size(), 3u);
  EXPECT_EQ(parsed->parts[0].partID, "1.1");
  EXPECT_EQ(parsed->parts[1].partID, "1.2");
  const MailAttachmentPart* picture = parsed->partForContentID("<pic@x>");
  ASSERT_NE(picture, nullptr) << "content ids match without brackets, ignoring case";
  EXPECT_EQ(picture->partID, "2");
  // The mail says IMAGE/PNG, so the type is expected in lower case whatever the sender wrote.
  EXPECT_EQ(picture->mimeType, "image/png");
  ASSERT_NE(parsed->dataForPart("2"), nullptr);
  EXPECT_EQ(*parsed->dataForPart("2"), (std::vector<uint8_t>{0, 1, 2, 3})) << "decoded";
  EXPECT_EQ(parsed->partForUniqueID("9"), nullptr);
}

TEST(MailMessageParser, AnAddressKeepsItsDomainEncodedOrNot) {
  struct Case {
    const char* field;
    const char* mailbox;
  };
  const Case cases[] = {
      {"a@xn--a", "a@xn--a"},  // no valid punycode: kept as written
      {"Ann <ann@xn--a>", "ann@xn--a"},
      {"b@xn--bcher-kva.example", "b@bücher.example"},  // decoded
      {"c@bücher.example", "c@bücher.example"},
      {"d@mail.test", "d@mail.test"},
  };
  for (const Case& c : cases) {
    // The same field is read once as the single From and once as the first of two To entries, so
    // both ways of reading must agree on the domain.
    const std::string mail = std::string("From: ") + c.field + "\r\nTo: " + c.field + ", x@mail.test\r\n"
                             "Subject: s\r\n\r\nbody\r\n";
    const auto parsed = MailMessageParser::parse(mail);
    ASSERT_TRUE(parsed) << c.field;
    EXPECT_EQ(parsed->header.from.mailbox, c.mailbox) << c.field;
    ASSERT_EQ(parsed->header.to.size(), 2u) << c.field;
    EXPECT_EQ(parsed->header.to[0].mailbox, c.mailbox) << c.field;
  }
  // Written by the builder and read back.
  MailMessageBuilder builder;
  // The builder has to accept a domain that is not valid punycode and write it so that the parser
  // returns it unchanged, in From as well as in To.
  builder.from = {"Ann", "a@xn--a"};
  builder.to = {{"", "b@xn--a"}};
  builder.textBody = "body";
  const auto bytes = builder.data();
  ASSERT_TRUE(bytes);
  const auto parsed = MailMessageParser::parse(std::string(bytes->begin(), bytes->end()));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->header.from.mailbox, "a@xn--a");
  ASSERT_EQ(parsed->header.to.size(), 1u);
  EXPECT_EQ(parsed->header.to[0].mailbox, "b@xn--a");
}

TEST(MailMessageParser, BrokenMailIsReadAsFarAsItGoes) {
  struct Case {
    const char* what;
    std::string mail;
    const char* text;  // found in some part
  };
  const Case cases[] = {
      {"an unclosed multipart",
       "Subject: cut\r\nContent-Type: multipart/mixed; boundary=\"x\"\r\n\r\n--x\r\nContent-Type: text/plain\r\n\r\n"
       "started but never closed",
       "started"},
      {"an unknown charset", "Subject: cs\r\nContent-Type: text/plain; charset=x-no-such\r\n\r\nhello there", "hello"},
  };
  for (const Case& c : cases) {
    const auto parsed = MailMessageParser::parse(c.mail);
    ASSERT_TRUE(parsed) << c.what;
    bool found = false;
    // The test does not fix which part ID broken mail gets, so every part's data is searched for
    // the text.
    for (const auto& [id, data] : parsed->partData)
      found = found || std::string(data.begin(), data.end()).find(c.text) != std::string::npos;
    EXPECT_TRUE(found) << c.what;
  }
  EXPECT_FALSE(MailMessageParser::parse("")) << "no bytes, no message";
}

}  // namespace
