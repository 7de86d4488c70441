/*
 * Checks the HTML that MailHtmlRenderer makes from templates, raw message bytes and hand-built
 * IMAP messages. Delegate answers the renderer's questions: its templates shape the expected
 * strings, partData holds the IMAP bytes it can hand out, and asked and prefetched record calls
 * for later comparison. The rendering tests look for fragments instead of whole pages, so markup
 * around those fragments can change without failing them. The date test replaces the current
 * DeviceProfile and resets it at the end.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/DeviceProfile.h"
#include "platform/kits/mail/MailHtmlRenderer.h"

namespace mail_renderer_test {
namespace {

// Answers like the mail screens: images preview, attachments get a template of
// their own, IMAP parts come from a map; every question is recorded.
class Delegate : public MailHtmlRendererDelegate {
 public:
  // Keyed by part ID, such as "1.2". A missing key makes dataForIMAPPart return nothing, which is
  // how a test plays a part that has not been fetched yet.
  std::map<std::string, std::string> partData;
  // Filled before the lookup, so misses are recorded too. It keeps growing while one delegate
  // serves several renderings.
  std::vector<std::string> asked;
  std::vector<std::string> prefetched;
  // While this is off, templateForAttachment returns nothing and the renderer's own attachment
  // markup is used, as the IMAP test expects.
  bool ownAttachmentTemplate = false;

  bool canPreviewPart(const MailAttachmentPart& part) override { return part.mimeType.rfind("image/", 0) == 0; }
  std::optional<std::string> templateForAttachment() override {
    if (!ownAttachmentTemplate) return std::nullopt;
    // The slash comes only from inside the two size sections, so the text after the file name
    // shows whether one of them was filled.
    return std::string("<a class=\"file\">{{FILENAME}}{{#HASSIZE}}/{{SIZE}}{{/HASSIZE}}{{#NOSIZE}}/none{{/NOSIZE}}</a>");
  }
  // The main header template puts EXTRA straight after FROM, so an "x" behind the sender proves
  // that these values join the renderer's own.
  std::optional<Json> templateValuesForHeader(const MailHeader&) override { return Json{{"EXTRA", "x"}}; }
  std::optional<std::string> templateForMainHeader() override {
    return std::string("<h1>{{SUBJECT}}</h1><p>{{FROM}}{{EXTRA}}</p>");
  }
  std::string filteredHTMLForMessage(const std::string& html) override { return "[" + html + "]"; }
  std::optional<std::vector<uint8_t>> dataForIMAPPart(const MailAttachmentPart& part, const std::string&) override {
    asked.push_back(part.partID);
    const auto found = partData.find(part.partID);
    if (found == partData.end()) return std::nullopt;
    return std::vector<uint8_t>(found->second.begin(), found->second.end());
  }
  void prefetchImageIMAPPart(const MailAttachmentPart& part, const std::string&) override {
    prefetched.push_back("image " + part.partID);
  }
  void prefetchAttachmentIMAPPart(const MailAttachmentPart& part, const std::string&) override {
    prefetched.push_back("attachment " + part.partID);
  }
};

TEST(MailHtmlRenderer, FillsValuesAndSections) {
  // OFF, EMPTY and a name that is missing hide their section, while true and the number 3 show it.
  // A tag that is never closed stays in the text as written.
  const Json values = {{"A", "1"}, {"ON", true}, {"OFF", false}, {"EMPTY", ""}, {"N", 3}};
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"x{{A}}y", "x1y"},           {"{{MISSING}}", ""},          {"{{#ON}}in{{/ON}}", "in"},
      {"{{#OFF}}in{{/OFF}}out", "out"}, {"{{#EMPTY}}in{{/EMPTY}}", ""}, {"{{#N}}{{N}}{{/N}}", "3"},
      {"{{#MISSING}}in{{/MISSING}}", ""}, {"open {{A", "open {{A"},
  };
  for (const Case& c : cases) EXPECT_EQ(MailHtmlRenderer::fillTemplate(c.text, values), c.expected) << c.text;
}

TEST(MailHtmlRenderer, ParsedMessageIsCleanedAndListsItsParts) {
  // The HTML part carries a script, two event handlers and a javascript link with a leading space.
  // It refers to the PNG by content ID, while nothing refers to the PDF.
  const std::string mail =
      "From: =?UTF-8?B?5byg5LiJ?= <ann@mail.test>\r\nTo: bob@mail.test\r\nSubject: <b>hi</b>\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
      "--m\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
      "<p onclick=\"steal()\">Hello</p><script>steal()</script><img src=\"cid:pic@x\" onerror=\"steal()\">"
      "<a href=\" javascript:steal()\">link</a><a href=\"https://library.test/\">ok</a>\r\n"
      "--m\r\nContent-Type: image/png\r\nContent-ID: <pic@x>\r\nContent-Transfer-Encoding: base64\r\n\r\niVBORw0K\r\n"
      "--m\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\nContent-Disposition: attachment; filename=\"a.pdf\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n--m--\r\n";
  Delegate delegate;
  delegate.ownAttachmentTemplate = true;
  const auto html = MailHtmlRenderer::htmlForMessage(mail, delegate);
  ASSERT_TRUE(html);
  EXPECT_EQ(html->front(), '[');  // the message filter ran last
  // The subject is markup in the mail and has to come out as escaped text inside the delegate's
  // own heading.
  EXPECT_NE(html->find("<h1>&lt;b&gt;hi&lt;/b&gt;</h1>"), std::string::npos) << *html;
  EXPECT_NE(html->find("张三 &lt;ann@mail.test&gt;x"), std::string::npos) << *html;
  EXPECT_NE(html->find("Hello"), std::string::npos);
  // "steal()" also catches a script body or handler value left behind after its tag or attribute
  // name was removed.
  for (const char* gone : {"<script", "steal()", "onclick", "onerror", "javascript:"})
    EXPECT_EQ(html->find(gone), std::string::npos) << gone << " in " << *html;
  // Both addresses must survive, so a cleaner that simply dropped every link and image source
  // would fail here.
  EXPECT_NE(html->find("cid:pic@x"), std::string::npos);
  EXPECT_NE(html->find("https://library.test/"), std::string::npos);
  // The image the HTML shows is not listed again; the PDF is an attachment.
  EXPECT_EQ(html->find("<img src=\"cid:pic@x\"/>"), std::string::npos) << *html;
  EXPECT_NE(html->find("<a class=\"file\">a.pdf/"), std::string::npos) << *html;
}

TEST(MailHtmlRenderer, ImapMessageAsksForItsTextAndPointsImagesAtTheirSection) {
  IMAPMessage message;
  message.header.subject = "s";
  message.textParts = {{"1.1", "text/plain"}, {"1.2", "text/html"}};
  message.attachments = {{"2", "image/png"}, {"3", "application/zip"}};
  Delegate delegate;
  // partData is still empty here: the message must render even though its text is not there yet.
  const auto first = MailHtmlRenderer::htmlForIMAPMessage(message, "INBOX", delegate);
  ASSERT_TRUE(first);
  EXPECT_EQ(delegate.asked, (std::vector<std::string>{"1.2"}));  // the plain alternative is not asked
  EXPECT_NE(first->find("<img src=\"x-sovrix-image:2\"/>"), std::string::npos) << *first;
  // The attachment was given just a part ID and a type, so the ID is what appears as its label.
  EXPECT_NE(first->find("<div class=\"attachment\">3</div>"), std::string::npos) << *first;
  // The whole list is compared, so a text part being prefetched, a repeated call or a changed
  // order would fail.
  EXPECT_EQ(delegate.prefetched, (std::vector<std::string>{"image 2", "attachment 3"}));

  // The same message is rendered again with its HTML part available. Bytes from the IMAP path must
  // be cleaned like those of a parsed mail.
  delegate.partData["1.2"] = "<p>fetched <b>now</b></p><script>x()</script>";
  const auto second = MailHtmlRenderer::htmlForIMAPMessage(message, "INBOX", delegate);
  ASSERT_TRUE(second);
  EXPECT_NE(second->find("fetched <b>now</b>"), std::string::npos) << *second;
  EXPECT_EQ(second->find("<script"), std::string::npos);

  // With plain text alone, that part is used: "<" is escaped and the line feed becomes a line
  // break element.
  message.textParts = {{"1", "text/plain"}};
  delegate.partData["1"] = "a < b\nnext";
  const auto plain = MailHtmlRenderer::htmlForIMAPMessage(message, "INBOX", delegate);
  EXPECT_NE(plain->find("<div>a &lt; b<br/>next</div>"), std::string::npos) << *plain;
}

// Shows only the header's date.
class MailDateDelegate : public Delegate {
 public:
  std::optional<std::string> templateForMainHeader() override { return std::string("<p>{{DATE}}</p>"); }
};

TEST(MailHtmlRenderer, DateIsShownInTheDevicesTimeZone) {
  // 08:30 at +0800 is 00:30 UTC, and New York in December is five hours behind that, so there the
  // date itself moves back to the 14th.
  const std::string mail =
      "From: ann@mail.test\r\nTo: bob@mail.test\r\nSubject: s\r\nDate: Tue, 15 Dec 2026 08:30:00 +0800\r\n"
      "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello\r\n";
  struct Case {
    const char* zone;
    const char* shown;
  } cases[] = {
      {"Asia/Shanghai", "<p>2026-12-15 08:30</p>"},
      {"UTC", "<p>2026-12-15 00:30</p>"},
      {"America/New_York", "<p>2026-12-14 19:30</p>"},
  };
  for (const Case& c : cases) {
    // Just the zone differs from the current profile. It must be set before rendering, since
    // htmlForMessage takes no zone argument.
    DeviceProfile profile = DeviceProfile::current();
    profile.timeZoneIdentifier = c.zone;
    DeviceProfile::setCurrent(profile);
    MailDateDelegate delegate;
    const auto html = MailHtmlRenderer::htmlForMessage(mail, delegate);
    ASSERT_TRUE(html);
    EXPECT_NE(html->find(c.shown), std::string::npos) << c.zone << ": " << *html;
  }
  // Tests that run later in this process should not inherit New York, the last zone of the loop.
  DeviceProfile::reset();
}

TEST(MailHtmlRenderer, BytesThatAreNoMessageRenderNothing) {
  Delegate delegate;
  EXPECT_FALSE(MailHtmlRenderer::htmlForMessage("", delegate));
}

}  // namespace
}  // namespace mail_renderer_test
