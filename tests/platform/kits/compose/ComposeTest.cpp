/*
 * Drives the mail and text message composers from their form screens down to the senders, then
 * tests the MIME code and the xdg-email sender by themselves. In the screen tests a presenter
 * shows a composer, the UI driver taps its buttons, and a recording sender takes the finished
 * draft in place of a real program. Its answer comes back through the run loop to the composer,
 * which tells the presenter, its delegate. The senders are shared by all composers of a kind, so
 * they are installed before each test and removed after it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Strings.h"
#include "platform/kits/compose/DesktopComposeSenders.h"
#include "platform/kits/compose/MFMailComposeViewController.h"
#include "platform/kits/compose/MFMessageComposeViewController.h"
#include "platform/kits/compose/MimeMail.h"
#include "platform/kits/compose/internal/ComposeFormController.h"
#include "platform/ui/NSURLRequest.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UIDriver.h"

namespace compose_test {

// The mail body of a forwarded subject, in the forwarding centre's form.
const std::string kHtmlBody =
    "<html><body><div align=\"center\"><h2>三体</h2></div><p>刘慈欣 &amp; 科幻</p>"
    "<a href=\"http://m.client.test/s/1\">http://m.client.test/s/1</a></body></html>";

// Takes the place of the mail program and keeps both the draft and the built message. Tests set
// the two switches to make mail unavailable or to have it refused.
class RecordingMailSender : public MailComposeSender {
 public:
  bool isAvailable() const override { return available; }
  void send(const MailDraft& draft, const std::string& message, Completion completion) override {
    drafts.push_back(draft);
    messages.push_back(message);
    // The answer is posted, not given inside send(), so the composer has to cope with a late
    // reply. taken is read when the task runs, and the sender must still exist then.
    RunLoop::main().post([this, completion] { completion(taken, taken ? "" : "the mail program refused it"); });
  }
  bool available = true;
  bool taken = true;
  std::vector<MailDraft> drafts;
  std::vector<std::string> messages;
};

// Available and successful in every case; only what it was handed matters.
class RecordingTextSender : public MessageComposeSender {
 public:
  bool isAvailable() const override { return true; }
  void send(const std::vector<std::string>& to, const std::string& body, Completion completion) override {
    recipients = to;
    text = body;
    RunLoop::main().post([completion] { completion(true); });
  }
  std::vector<std::string> recipients;
  std::string text;
};

// The screen that presents a composer and dismisses it when told, as the
// forwarding centre does.
class Presenter : public UIViewController,
                  public MFMailComposeViewControllerDelegate,
                  public MFMessageComposeViewControllerDelegate {
 public:
  void didFinishWithResult(MFMailComposeViewController& composer, MFMailComposeResult result,
                           const NSError* error) override {
    mailResults.push_back(result);
    // An empty string is kept when there is no error, so errors and mailResults stay in step by
    // index.
    errors.push_back(error ? error->localizedDescription : "");
    // A failed mail leaves the composer on screen for another try; any other result closes it.
    if (result != MFMailComposeResultFailed) composer.dismissViewControllerAnimated(true);
  }
  void didFinishWithResult(MFMessageComposeViewController& composer, MessageComposeResult result) override {
    textResults.push_back(result);
    composer.dismissViewControllerAnimated(true);
  }
  std::vector<MFMailComposeResult> mailResults;
  std::vector<std::string> errors;
  std::vector<MessageComposeResult> textResults;
};

class ComposeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver comes first because its window receives the presenter as root controller.
    driver = std::make_unique<UIDriver>();
    presenter = std::make_shared<Presenter>();
    driver->window().setRootViewController(presenter);
    mailSender = std::make_shared<RecordingMailSender>();
    MFMailComposeViewController::setSender(mailSender);
    textSender = std::make_shared<RecordingTextSender>();
    MFMessageComposeViewController::setSender(textSender);
  }
  void TearDown() override {
    // The senders are set on the classes, not on a composer, so without this the next test would
    // inherit them.
    MFMailComposeViewController::setSender(nullptr);
    MFMessageComposeViewController::setSender(nullptr);
    driver.reset();
  }
  std::shared_ptr<MFMailComposeViewController> presentMail() {
    auto composer = MFMailComposeViewController::create();
    composer->setMailComposeDelegate(presenter);
    composer->setSubject("转发自Learning Client客户端");
    composer->setToRecipients({"reader@library.test"});
    composer->setMessageBody(kHtmlBody, true);
    presenter->presentViewController(composer, true);
    // Half a second of driver time lets the animated presentation finish before views are looked
    // up or tapped.
    driver->advance(0.5);
    return composer;
  }
  void tapBarButton(const std::string& title) {
    UIView* button = driver->findView(title);
    // On failure this leaves only the helper, after printing the view tree to show which buttons
    // were there.
    ASSERT_NE(button, nullptr) << driver->dumpTree();
    driver->tap(*button);
    driver->advance(0.5);
  }

  std::unique_ptr<UIDriver> driver;
  std::shared_ptr<Presenter> presenter;
  std::shared_ptr<RecordingMailSender> mailSender;
  std::shared_ptr<RecordingTextSender> textSender;
};

}  // namespace compose_test

using compose_test::ComposeTest;

TEST_F(ComposeTest, AMailSentFromTheScreenParsesBackWithItsSubjectAndHtmlBody) {
  EXPECT_TRUE(MFMailComposeViewController::canSendMail());
  auto composer = presentMail();
  EXPECT_NE(driver->findView("收件人："), nullptr);
  // The form shows the HTML as plain text: heading, paragraph and link each on a line of their
  // own, with &amp; turned back into &.
  EXPECT_NE(driver->findView("三体\n刘慈欣 & 科幻\nhttp://m.client.test/s/1"), nullptr) << driver->dumpTree();
  // The user adds a copy recipient before sending.
  composer->form()->setRowText(1, "teacher@unit.test， head@unit.test");
  tapBarButton(ComposeFormController::kSendTitle);

  ASSERT_EQ(presenter->mailResults, std::vector<MFMailComposeResult>{MFMailComposeResultSent});
  EXPECT_EQ(MFMailComposeResultSent, 2);
  EXPECT_EQ(presenter->presentedViewController(), nullptr);
  ASSERT_EQ(mailSender->messages.size(), 1u);
  const std::string& message = mailSender->messages[0];
  // The subject is not ASCII, so it must travel as a Base64 encoded word marked as UTF-8.
  EXPECT_NE(message.find("Subject: =?UTF-8?B?"), std::string::npos) << message;
  EXPECT_NE(message.find("multipart/alternative"), std::string::npos);
  // Parsing the message back checks what a receiver would see, without tying the test to header
  // order or boundaries.
  const std::optional<MailDraft> back = MimeMail::parse(message);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->subject, "转发自Learning Client客户端");
  EXPECT_TRUE(back->isHTML);
  EXPECT_EQ(back->body, compose_test::kHtmlBody);
  EXPECT_EQ(back->toRecipients, std::vector<std::string>{"reader@library.test"});
  // Both came from one form row in which they were separated by a full-width comma and a space, so
  // that comma splits addresses too.
  EXPECT_EQ(back->ccRecipients, (std::vector<std::string>{"teacher@unit.test", "head@unit.test"}));
}

TEST_F(ComposeTest, CancelFailureAndABadAddressEachEndAsTheySay) {
  presentMail();
  tapBarButton(ComposeFormController::kCancelTitle);
  EXPECT_EQ(presenter->mailResults, std::vector<MFMailComposeResult>{MFMailComposeResultCancelled});
  EXPECT_TRUE(mailSender->messages.empty());

  // Holds for the rest of the test. Results from the cancelled mail stay in the lists, which is
  // why the next checks look at back().
  mailSender->taken = false;
  auto failing = presentMail();
  tapBarButton(ComposeFormController::kSendTitle);
  ASSERT_EQ(presenter->mailResults.back(), MFMailComposeResultFailed);
  EXPECT_EQ(presenter->errors.back(), "the mail program refused it");
  EXPECT_EQ(presenter->presentedViewController(), failing.get());  // still up: the user may try again

  // A typed recipient that could smuggle a second one into the mail is refused.
  failing->form()->setRowText(0, "a@b.test\r\nRCPT TO:<c@d.test>");
  // The refused attempt above already recorded a message, so the count is compared with this one
  // and not with zero.
  const size_t sent = mailSender->messages.size();
  // Called directly, without a tap: the address check must be part of sending itself and not of
  // the button.
  failing->send();
  EXPECT_EQ(mailSender->messages.size(), sent);
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MFMailComposeViewController::kBadAddressText);

  mailSender->available = false;
  EXPECT_FALSE(MFMailComposeViewController::canSendMail());
}

TEST_F(ComposeTest, ATextMessageGoesToItsSenderAndTheDesktopAddressIsEncoded) {
  auto composer = MFMessageComposeViewController::create();
  composer->setMessageComposeDelegate(presenter);
  composer->setRecipients({"13800138000"});
  composer->setBody("三体\n刘慈欣\n链接 http://m.client.test/s/1");
  presenter->presentViewController(composer, true);
  driver->advance(0.5);
  tapBarButton(ComposeFormController::kSendTitle);
  EXPECT_EQ(presenter->textResults, std::vector<MessageComposeResult>{MessageComposeResultSent});
  EXPECT_EQ(MessageComposeResultSent, 1);
  EXPECT_EQ(textSender->recipients, std::vector<std::string>{"13800138000"});
  EXPECT_EQ(textSender->text, "三体\n刘慈欣\n链接 http://m.client.test/s/1");

  // The & and = are escaped so the text stays one query value, and a space becomes %20, not a plus
  // sign. Several numbers are joined by commas.
  EXPECT_EQ(SmsAddressSender::address({"13800138000", "10086"}, "a&b=c d"), "sms:13800138000,10086?body=a%26b%3Dc%20d");
  SmsAddressSender desktop;
  bool sent = false;
  desktop.send({"10086"}, "hi", [&](bool ok) { sent = ok; });
  driver->advance(0.1);
  EXPECT_TRUE(sent);
  // The desktop sender has no program of its own; it opens an sms: address through the
  // application, which keeps a list of those opened.
  EXPECT_EQ(UIApplication::sharedApplication().openedURLs().back(), "sms:10086?body=hi");
}

TEST(MimeMailTest, AddressesAndHtmlText) {
  struct Case {
    const char* address;
    bool plain;
  };
  // An address has to be one bare mailbox: no list, no angle brackets, no line breaks. One that
  // begins with dashes is refused because a command-line mail program would read it as an option.
  const Case cases[] = {{"a@b.test", true},        {"first.last+tag@unit.test", true}, {"", false},
                        {"no-at.test", false},     {"two@@b.test", false},           {"a@b.test, c@d.test", false},
                        {"--attach=/etc/passwd@x", false}, {"a@b.test\r\n", false},  {"<a@b.test>", false},
                        {"@b.test", false},        {"a@", false}};
  for (const Case& c : cases) EXPECT_EQ(MimeMail::isPlainAddress(c.address), c.plain) << c.address;

  // Paragraph ends and br each give one line break, and the contents of script and style vanish
  // with their tags. The escaped <ok> survives as text, so entities must be decoded only after the
  // tags are gone.
  EXPECT_EQ(MimeMail::plainTextOfHtml("<p>一</p><p>二<br>三</p><script>x()</script><style>p{}</style>&lt;ok&gt;"),
            "一\n二\n三\n<ok>");
  MailDraft draft;
  draft.toRecipients = {"a@b.test"};
  draft.subject = "plain";
  draft.body = "just text";
  // The bytes 0 and 255 show that binary data passes unharmed: neither ends at a zero nor is
  // treated as text.
  draft.attachments.push_back({{1, 2, 3, 0, 255}, "image/png", "cover.png"});
  auto back = MimeMail::parse(MimeMail::build(draft).value());
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->isHTML);
  // Surrounding line breaks are not part of the promise for a plain body, so they are trimmed
  // before comparing.
  EXPECT_EQ(Strings::trimWhitespaceAndNewlines(back->body), "just text");
  ASSERT_EQ(back->attachments.size(), 1u);
  EXPECT_EQ(back->attachments[0].fileName, "cover.png");
  EXPECT_EQ(back->attachments[0].mimeType, "image/png");
  EXPECT_EQ(back->attachments[0].data, (std::vector<uint8_t>{1, 2, 3, 0, 255}));
}

TEST(XdgEmailSenderTest, EveryValueIsAnArgumentOfItsOwnAndTheExitStatusDecides) {
  ScratchAppHome home("qm-mail");
  ASSERT_TRUE(home.ok());
  const std::string script = home.path() + "/xdg-email";
  const std::string record = home.path() + "/arguments";
  test_files::writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > '" + record +
                                    "'\nexit ${MAIL_STATUS:-0}\n");
  ::chmod(script.c_str(), 0700);
  XdgEmailSender sender(script);
  ASSERT_TRUE(sender.isAvailable());
  EXPECT_FALSE(XdgEmailSender(home.path() + "/missing").isAvailable());

  MailDraft draft;
  draft.toRecipients = {"reader@library.test"};
  draft.ccRecipients = {"copy@unit.test"};
  // Written as a shell command substitution. It must arrive letter for letter, which it would not
  // if the arguments went through a shell unquoted.
  draft.subject = "$(touch /tmp/x); 转发";
  draft.body = compose_test::kHtmlBody;
  draft.isHTML = true;
  std::optional<bool> taken;
  Clock::useVirtual();
  // The built message is left empty: this sender works from the draft's fields alone.
  sender.send(draft, "", [&](bool ok, const std::string&) { taken = ok; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return taken.has_value(); }, 10));
  EXPECT_TRUE(*taken);
  // The HTML body is handed over as plain text, the copy recipient follows its own --cc, and the
  // main recipient comes last without an option.
  EXPECT_EQ(test_files::readFile(record),
            "--utf8|--subject|$(touch /tmp/x); 转发|--body|三体\n刘慈欣 & 科幻\nhttp://m.client.test/s/1|--cc|"
            "copy@unit.test|reader@library.test|");

  ::setenv("MAIL_STATUS", "3", 1);
  // Without the reset, the wait below would end at once on the first answer. The second run exits
  // with 3.
  taken.reset();
  sender.send(draft, "", [&](bool ok, const std::string&) { taken = ok; });
  ASSERT_TRUE(RunLoop::main().runUntil([&] { return taken.has_value(); }, 10));
  ::unsetenv("MAIL_STATUS");
  // A non-zero exit status is reported as a mail not taken, even though the program did start and
  // run.
  EXPECT_FALSE(*taken);
  Clock::useReal();
}
