/*
 * Drives the client's mail screens through one mailbox's life, against a mail server the fixture
 * starts and fills. SetUp puts three mails in the demo user's inbox and points the client at the
 * server's ports; the test then goes from screen to screen, and each step starts from the screen
 * the step before left on top. Results are checked on two sides: in the controllers' own state,
 * and in the message files the server holds. The controllers are mostly called directly, with the
 * run loop turned between calls until the awaited state is there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/screens/AccountScreens.h"
#include "app/foundation/state/AppState.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/MailFolderMenu.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailMessageView.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/mail/screens/MailScreens.h"
#include "app/mail/screens/MailSettingViewController.h"
#include "app/mail/screens/MailViewerViewController.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/chat/data/records/SessionRemindInfo.h"
#include "app/messages/screens/MessageCentreScreens.h"
#include "app/messages/screens/SimpleSessionViewController.h"
#include "app/shell/MyHomepageScreen.h"
#include "app/shell/root/RootTabbarViewController.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/PrivateFile.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/mail/MailMessageParser.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "tests/e2e/InProcessClient.h"
#include "tests/e2e/RoadWaits.h"
#include "tests/e2e/ServiceSession.h"
#include "tests/e2e/RoadPicture.h"
#include "tests/support/MailServer.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/UIPanelDriver.h"

namespace {

constexpr const char* kMailRoadDemo = "demo@client.test";
constexpr const char* kMailRoadPassword = "demo-mail";

// A 1 x 1 red PNG.
constexpr const char* kMailRoadPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// Builds the raw text of a mail. `headers` is spliced in before the subject, so it is either empty
// or ends with its own CRLF, as the Cc line of "Reading group" does. `body` follows the
// MIME-Version line directly and therefore starts with its Content-Type header and brings the
// blank line that ends the headers. The date is the same for every mail, so it cannot decide their
// order in a list.
std::string mailRoadMessage(const std::string& from, const std::string& subject, const std::string& headers,
                            const std::string& body) {
  return "From: " + from + "\r\nTo: Demo <demo@client.test>\r\n" + headers + "Subject: " + subject +
         "\r\nDate: Fri, 18 Dec 2026 09:00:00 +0800\r\nMIME-Version: 1.0\r\n" + body;
}

// The mail road on the fixture's servers, as the demo user: "消息", the mailbox
// row, the binding, the inbox, a mail with an inline picture, a reply to all that
// reaches each recipient's INBOX, a delete and the trash that shows it.
class MailRoad : public ::testing::Test {
 protected:
  // The order matters: the mail server must be up before its ports and trust anchor can be handed
  // to the client, and the shared state is reset before the screens are installed. A failed
  // assertion here skips the test's body, but TearDown still runs, with whatever members were made
  // by then.
  void SetUp() override {
    session_ = std::make_unique<ServiceSession>("qm-e2e-mail");
    ASSERT_TRUE(session_->ok()) << session_->error();
    mail_ = std::make_unique<MailServer>();
    ASSERT_TRUE(mail_->ok()) << mail_->logTail();
    // The other three accounts start with empty inboxes, which lets the test count the arriving
    // reply as exactly one file in each.
    for (const char* user : {kMailRoadDemo, "ann@client.test", "cy@client.test", "di@client.test"})
      ASSERT_TRUE(mail_->addUser(user, kMailRoadPassword));
    ASSERT_TRUE(mail_->addMessage(
        kMailRoadDemo, "INBOX",
        mailRoadMessage("Library <library@client.test>", "Welcome", "",
                        "Content-Type: text/plain; charset=utf-8\r\n\r\nYour mailbox is ready.\r\n"),
        MailServer::Seen));
    // The second mail carries an attachment and is the one deleted later.
    ASSERT_TRUE(mail_->addMessage(
        kMailRoadDemo, "INBOX",
        mailRoadMessage("Library <library@client.test>", "Reading list", "",
                        "Content-Type: multipart/mixed; boundary=\"m1\"\r\n\r\n--m1\r\nContent-Type: text/plain; "
                        "charset=utf-8\r\n\r\nThe list for the spring term.\r\n--m1\r\nContent-Type: application/pdf\r\n"
                        "Content-Disposition: attachment; filename=\"list.pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                        "JVBERi0xLjQKJcTl8uXrCg==\r\n--m1--\r\n"),
        MailServer::Seen));
    // The mail with the most to check. The picture's "cid:" address names the Content-ID of the
    // second part, so the viewer has one replacement to make, and the script would set the page's
    // title to "ran" if it were executed. The first literal is wrapped in std::string because two
    // character pointers cannot be joined with "+".
    ASSERT_TRUE(mail_->addMessage(
        kMailRoadDemo, "INBOX",
        mailRoadMessage("Ann <ann@client.test>", "Reading group", "Cc: cy@client.test, di@client.test\r\n",
                        std::string("Content-Type: multipart/related; boundary=\"r1\"\r\n\r\n--r1\r\nContent-Type: "
                                    "text/html; charset=utf-8\r\n\r\n<p>We meet on Friday in the reading room.</p>"
                                    "<p><img src=\"cid:room@client.test\" width=\"120\" height=\"80\"></p>"
                                    "<script>document.title='ran'</script>\r\n--r1\r\nContent-Type: image/png\r\n"
                                    "Content-ID: <room@client.test>\r\nContent-Transfer-Encoding: base64\r\n\r\n") +
                            kMailRoadPng + "\r\n--r1--\r\n")));
    ASSERT_TRUE(MailCommon::useLocalServers("imap=" + std::to_string(mail_->imapPort()) +
                                            " smtp=" + std::to_string(mail_->smtpPort()) +
                                            " anchor=" + mail_->trustAnchorFile()));
    AppState::shared().resetState();
    UIApplication::sharedApplication().reset();
    AccountScreens::install();
    MyHomepageScreen::registerScreenMaker();
    MessageCentreScreens::install();
    MailScreens::install();
  }
  // The client quits while both servers still stand, so work it is waiting for can still be
  // answered; only then are the mail server and the session taken down. The screen makers are
  // registered by name outside the fixture and would outlast it, so they are removed one by one.
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    for (const char* name : {"MailSettingViewController", "MailListViewController", "MailWriterViewController",
                             "MasterViewController"})
      ScreenMakers::removeMaker(name);
    client_.quit();
    mail_.reset();
    session_.reset();
  }
  UINavigationController* stack() { return client_.selectedStack(); }
  // Null while a push or pop is under way, so a wait for a screen also waits for the transition to
  // end. A check that the top is not some screen is true for null as well and needs a second
  // condition beside it.
  UIViewController* top() { return stack()->isTransitioning() ? nullptr : stack()->viewControllers().back().get(); }
  bool await(const std::function<bool()>& done, double seconds = 60) { return RunLoop::main().runUntil(done, seconds); }
  void shot(const std::string& name) {
    awaitStillScreens();
    EXPECT_TRUE(writeRoadPicture(name));
  }
  // Counts files on the server, so it tells what was delivered or moved there, whatever the
  // client's list shows.
  size_t inboxCount(const std::string& address) { return mail_->messageFileCount(address, "INBOX"); }
  // The row of the first mail with that subject, or -1. Entries without a summary are passed over
  // but still counted, so the result is an index into shownList() itself.
  static int64_t rowWithSubject(const MailListViewController& list, const std::string& subject) {
    const auto& rows = list.shownList();
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto summary = MailListEntries::summaryOf(*rows[i]);
      if (summary && summary->subject == subject) return static_cast<int64_t>(i);
    }
    return -1;
  }

  std::unique_ptr<ServiceSession> session_;
  std::unique_ptr<MailServer> mail_;
  // Declared last and so destroyed first, before the servers it talks to.
  InProcessClient client_;
};

}  // namespace

TEST_F(MailRoad, BindReadReplyToAllDeleteAndFindItInTheTrash) {
  // Installed before the launch, so that it is in place when the mail page and the editor make
  // their web views.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView()) << "the web engine needs a display (scripts/test starts Xvfb)";
  ASSERT_TRUE(client_.launch());
  ASSERT_TRUE(InProcessClient::logIn("demo", "read2026"));
  // The first-start view may be absent; when it is there, it is left through its own event and its
  // going is awaited.
  if (client_.root().userStartView()) client_.root().triggerTryEventInStartView();
  ASSERT_TRUE(await([&] { return client_.root().userStartView() == nullptr; }));

  // "消息": the third tab; its mailbox row.
  client_.root().setSelectedIndex(2);
  auto* messages = dynamic_cast<SimpleSessionViewController*>(stack()->viewControllers().front().get());
  ASSERT_NE(messages, nullptr);
  // Each poll reads the rows afresh, since they arrive from the service while the loop runs. A row
  // can hold other kinds of record, for which get_if gives null. If several rows matched, the last
  // would be taken.
  int64_t mailRow = -1;
  ASSERT_TRUE(await([&] {
    const auto& rows = messages->tableData();
    for (size_t i = 0; i < rows.size(); ++i)
      if (const auto* remind = std::get_if<std::shared_ptr<SessionRemindInfo>>(&rows[i]);
          remind && (*remind)->messageType == 7)
        mailRow = static_cast<int64_t>(i);
    return mailRow >= 0;
  })) << "the service's categories bring the mailbox row";
  shot("mail-road-messages.png");
  messages->didSelectRowAtIndexPath(messages->listView().tableView(), NSIndexPath::indexPathForRow(mailRow, 0));
  ASSERT_TRUE(await([&] { return dynamic_cast<MailSettingViewController*>(top()) != nullptr; }))
      << "no mailbox bound: the binding screen";
  // The binding uses the account and password the fixture gave the server; any other pair would
  // leave the next wait to run out.
  auto* binding = dynamic_cast<MailSettingViewController*>(top());
  binding->accountField().setText(kMailRoadDemo);
  binding->passwordField().setText(kMailRoadPassword);
  shot("mail-road-binding.png");
  binding->goWithDone();
  ASSERT_TRUE(await([&] { return dynamic_cast<MailListViewController*>(top()) != nullptr; }))
      << MailScreenParts::lastToast();
  auto* inbox = dynamic_cast<MailListViewController*>(top());
  // Three rows are the three mails of SetUp. The count alone is not enough: the list may be
  // complete while an operation is still running.
  ASSERT_TRUE(await([&] { return inbox->shownList().size() == 3 && inbox->pendingOperations() == 0; }));
  awaitHintsGone();  // the binding's toast gone
  EXPECT_EQ(MailListEntries::summaryOf(*inbox->shownList().front())->subject, "Reading group") << "newest first";
  shot("mail-road-inbox.png");

  // The newest mail: its picture replaced, its script stopped.
  inbox->openRow(static_cast<size_t>(rowWithSubject(*inbox, "Reading group")));
  ASSERT_TRUE(await([&] { return dynamic_cast<MailViewerViewController*>(top()) != nullptr; }));
  auto* viewer = dynamic_cast<MailViewerViewController*>(top());
  // The conditions go from left to right: the message view may not exist during the fetch, so it
  // is tested before its replacements are read.
  ASSERT_TRUE(await([&] {
    return !viewer->isFetching() && viewer->messageView() && viewer->messageView()->replacements().size() == 1;
  })) << "the inline picture";
  EXPECT_EQ(viewer->ccList().size(), 2u);
  // Asks the page itself for its title; finding no "ran" in it shows that the mail's script was
  // not executed.
  EXPECT_EQ(viewer->messageView()->webView().stringByEvaluatingJavaScriptFromString("document.title").find("ran"),
            std::string::npos);
  shot("mail-road-mail.png");

  ASSERT_TRUE(viewer->replyButton().isEnabled());
  viewer->showReplySheet();
  ASSERT_TRUE(awaitThenStill([] { return ButtonPanelView::topmostPanel() != nullptr; })) << "the reply sheet";
  EXPECT_TRUE(awaitHintsGone()) << "the loading hint of the mail, timed";
  shot("mail-road-reply-sheet.png");
  ButtonPanelView* sheet = ButtonPanelView::topmostPanel();
  ASSERT_NE(sheet, nullptr);
  // The button is looked up by its title, so the sheet's order may change; -1 remains if the title
  // is missing and stops the test at the next assertion.
  long replyAll = -1;
  for (long i = 0; i < sheet->numberOfButtons(); ++i)
    if (sheet->buttonTitleAtIndex(i) == "回复全部") replyAll = i;
  ASSERT_GE(replyAll, 0);
  ASSERT_TRUE(UIPanelDriver::answerPanel(replyAll));
  ASSERT_TRUE(await([&] { return dynamic_cast<MailWriterViewController*>(top()) != nullptr; }));
  auto* writer = dynamic_cast<MailWriterViewController*>(top());
  // Reply to all takes the sender first and then the two Cc addresses. The demo user, who stands
  // in the mail's To line, is left out, which makes three tokens from four addresses.
  EXPECT_EQ(writer->toField().tokenTitles(),
            (std::vector<std::string>{"ann@client.test", "cy@client.test", "di@client.test"}));
  ASSERT_NE(writer->editor(), nullptr);
  // setHTML sets the whole content, so the quoted history is joined on again behind the new text.
  writer->editor()->setHTML("<div>I will be there.</div>" + writer->historyMailHtml());
  ASSERT_TRUE(awaitThenStill([&] { return writer->editor()->getHTML().find("I will be there.") != std::string::npos; }))
      << "the editor holds the text";
  awaitPageStanding(writer->editor()->webView());
  shot("mail-road-writer.png");
  writer->sendTapped();
  // The result is an optional that stays empty until the sending has ended. Its presence is
  // awaited first and its value checked after, so a failed send is reported at once with its toast
  // and not as a timeout.
  ASSERT_TRUE(await([&] { return writer->lastSendSucceeded().has_value(); })) << MailScreenParts::lastToast();
  EXPECT_TRUE(*writer->lastSendSucceeded()) << MailScreenParts::lastToast();
  EXPECT_EQ(MailScreenParts::lastToast(), MailWriterViewController::kSentText);
  for (const char* recipient : {"ann@client.test", "cy@client.test", "di@client.test"})
    ASSERT_TRUE(await([&] { return inboxCount(recipient) == 1; })) << recipient << " gets the reply";
  ASSERT_TRUE(await([&] { return dynamic_cast<MailViewerViewController*>(top()) != nullptr; }))
      << "the sent reply closes the writer";

  // Back in the inbox, the reading list goes to the trash.
  stack()->popViewControllerAnimated(false);
  // The same controller as before is expected on top, so the pointer taken at the binding is still
  // the one in use.
  ASSERT_TRUE(await([&] { return top() == inbox; }));
  // Looked up again, since the list may have been loaded anew while the mail was open.
  const int64_t reading = rowWithSubject(*inbox, "Reading list");
  ASSERT_GE(reading, 0);
  inbox->commitEditingStyle(inbox->listView().tableView(), UITableViewCellEditingStyleDelete,
                            NSIndexPath::indexPathForRow(reading, 0));
  // Three mails less the deleted one leave two. This also shows that the reply to all put no copy
  // in the sender's own inbox. The client's operations must have ended too, as the server's files
  // can change before the client is done.
  ASSERT_TRUE(await([&] { return inboxCount(kMailRoadDemo) == 2 && inbox->pendingOperations() == 0; }));
  EXPECT_EQ(mail_->messageFileCount(kMailRoadDemo, MailListViewController::kTrashFolder), 1u);
  inbox->menu()->showOrHideMenu();
  shot("mail-road-menu.png");
  inbox->toggleGroupButtonPressed(2);
  // The trash opens as another controller of the same class, so the type alone would already be
  // met by the inbox, and the inequality alone by the null of a running transition.
  ASSERT_TRUE(await([&] { return top() != inbox && dynamic_cast<MailListViewController*>(top()) != nullptr; }));
  auto* trash = dynamic_cast<MailListViewController*>(top());
  EXPECT_EQ(trash->floderName(), MailListViewController::kTrashFolder);
  // The folder's rows come from the server after the screen is up, so the deleted mail is awaited
  // by its subject and not expected at once.
  ASSERT_TRUE(await([&] { return trash->pendingOperations() == 0 && rowWithSubject(*trash, "Reading list") >= 0; }));
  EXPECT_TRUE(awaitHintsGone()) << "the folder's timed hint";
  shot("mail-road-trash.png");
}
