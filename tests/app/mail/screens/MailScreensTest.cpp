// The mail screens against Dovecot and the SMTP peer on loopback (the mail test
// fixture), driven through their controls and operations in a headless window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/data/records/User_Infor.h"
#include "app/contacts/screens/ContactsRowTexts.h"
#include "app/foundation/state/AppState.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "app/mail/screens/MailInfoCell.h"
#include "app/mail/screens/MailListViewController.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/mail/screens/MailSettingViewController.h"
#include "app/mail/screens/MailViewerViewController.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/data/Mailconnect.h"
#include "app/mail/screens/MasterViewController.h"
#include "app/mail/screens/WriterViewController.h"
#include "app/mail/data/UnReadMailCount.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertView.h"
#include "app/mail/screens/MailFolderMenu.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/ButtonPanelView.h"
#include "platform/ui/webengine/WebEnginePageHost.h"
#include "app/mail/screens/MailMessageView.h"
#include "app/mail/data/IMAPManager.h"
#include "platform/core/PrivateFile.h"
#include "tests/support/MailServer.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/UIGraphics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/CGContext.h"
#include "platform/core/Base64.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScreenshotPath.h"
#include "tests/support/ScriptedImapPeer.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace mail_screens_test {
namespace {

// Builds a complete plain-text mail with CRLF line ends. `extraHeaders` is spliced in right before
// the Subject line, so each header in it must end with its own "\r\n", as the Cc line of the reply
// test does. `day` goes into a December 2026 Date header as two digits, and the body repeats the
// subject so a test can find the mail again by its text.
std::string mailText(const std::string& subject, int day, const std::string& extraHeaders = "",
                     const std::string& from = "Ann <ann@mail.test>") {
  char date[64];
  std::snprintf(date, sizeof date, "Tue, %02d Dec 2026 08:30:00 +0800", day);
  return "From: " + from + "\r\nTo: Bob <bob@mail.test>\r\n" + extraHeaders + "Subject: " + subject +
         "\r\nDate: " + date + "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nBody of " +
         subject + "\r\n";
}

// Records what a viewer tells its list.
class RecordingMailList : public MailOperationDelegate {
 public:
  // The viewer's two reports are kept in separate lists, in call order, so a test can tell "take
  // this mail away" from "the connection broke" and also see that the other report did not come.
  void deleteEmailAction(int64_t uid) override { deleted.push_back(uid); }
  void requestMailWasAborted(int64_t uid) override { aborted.push_back(uid); }
  std::vector<int64_t> deleted, aborted;
};

// The screens against each set-up of the test server (the test's parameter).
class MailScreens : public ::testing::TestWithParam<MailServer::Setup> {
 protected:
  // MailServer::running() hands out a server that outlives a single test, so stopping it belongs
  // to the end of the suite and not to TearDown().
  static void TearDownTestSuite() { MailServer::stopRunning(); }

  // Sets up the process-wide state (keychain, unread counter, signed-in user) before the window
  // and its navigation stack, so that a screen pushed later meets a known state. The stack starts
  // with a bare root controller; tests push on top of it and pop back to it.
  void SetUp() override {
    // The server's log goes into the failure message, because a server that did not start says why
    // only there.
    ASSERT_TRUE(server_->ok()) << server_->logTail();
    // A new store over an in-memory key takes the shared store's place, so passwords saved by an
    // earlier test are not met again.
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    UnReadMailCount::shared().reset();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "u-mail";
    user->name = "reader";
    AppState::shared().setUserInfor(user);
    ui_.emplace();
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    // With the bar hidden, the mail screens draw their own title bars and controls into the whole
    // window.
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }

  // Order matters here: alerts go first, then the screens, then background work is waited for.
  // What the workers posted to the main loop is run while the stack and the driver still exist,
  // and only then are both destroyed, the stack before the window that shows it.
  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // SetUp() leaves early when the server is not up, and the stack is still null then.
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    DispatchQueue::waitForWorkers(30);
    RunLoop::main().runUntilIdle();
    stack_.reset();
    ui_.reset();
    // An empty user replaces the test's reader, so the shared state does not carry "u-mail" into
    // whatever runs next.
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }

  // A new mailbox with `count` plain mails in INBOX (the newest last), bound.
  std::string boundAccount(int count, int flags = 0) {
    // The counter lives as long as the process, because tests share a running server: each call
    // gets an address of its own (screens1, screens2 and so on) and so starts with an empty
    // mailbox.
    static int counter = 0;
    const std::string address = "screens" + std::to_string(++counter) + "@mail.test";
    EXPECT_TRUE(server_->addUser(address, "pass-1"));
    // Mails are numbered from 1 in the order of delivery, so "Mail 25" of 25 is the newest. The
    // day is 1 + i % 28 and stays within 1 to 28: mail 1 gets day 2, mail 27 day 28, mail 28 day 1
    // again.
    for (int i = 1; i <= count; ++i)
      EXPECT_TRUE(server_->addMessage(address, "INBOX", mailText("Mail " + std::to_string(i), 1 + i % 28), flags));
    // Binding replaces the account bound before. A test that needs a recipient and a sender calls
    // this twice and sends from the account made last.
    MailCommon::setUserName(address, "pass-1");
    return address;
  }

  // Lets the app work while the test waits: each turn runs the main loop for up to 0.05 s and
  // moves the UI on by the same step. The limit is real time on the steady clock. `done` is called
  // many times, so it should only look at state; the result is false when the limit passes first.
  bool await(const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.05);
      ui_->advance(0.05);
    }
    // Asked once more after the limit, so a condition met during the last slice still counts.
    return done();
  }

  // Pushes without animation and returns a plain pointer for the test's convenience. The pointer
  // is good as long as the stack, or a shared_ptr the test kept, holds the screen; after a pop it
  // may be gone.
  template <class Screen>
  Screen* push(std::shared_ptr<Screen> screen) {
    stack_->pushViewController(screen, false);
    ui_->advance(0.5);
    // Asking for the view makes sure it is loaded, so the screen's controls exist before the test
    // touches them.
    screen->view();
    return screen.get();
  }

  // The folder is set before the push, because showing the list is what starts reading the cache
  // and the server.
  MailListViewController* openList(const std::string& folder = MailListViewController::kInbox) {
    auto list = std::make_shared<MailListViewController>();
    list->setFloderName(folder);
    return push(list);
  }

  // Waits until the list's work is done: logged in, its page fetched and drawn.
  bool settled(MailListViewController& list) {
    // Both halves are needed: no operation under way, and no refresh still showing in the list
    // view. A list that has not begun any work meets them too, so callers that just opened a list
    // also ask for a fetched range or a number of rows.
    return await([&] { return list.pendingOperations() == 0 && !list.listView().isUpdating(); });
  }

  // Does one load-more and returns the ranges asked for since the list was opened, as a copy. The
  // newest range is the last element, and the size tells how many fetches there have been.
  std::vector<std::pair<uint64_t, uint64_t>> rangesAfterPullUp(MailListViewController& list) {
    list.pullUp();
    EXPECT_TRUE(settled(list));
    return list.fetchedRanges();
  }

  // Chosen by the test's parameter in the member initializer, which works because the parameter is
  // set before the fixture is constructed. It must stay declared above `settings_`, whose
  // initializer reads the ports and the certificate file from it; members are initialized in the
  // order of declaration.
  MailServer* server_ = &MailServer::running(GetParam());
  ScratchAppHome home_;
  // Points the mail settings at the local server for the lifetime of the fixture. "mailDomain"
  // also shows up in the binding screen's hint text, which the binding test compares literally. A
  // test may lay a further override over this one for its own scope.
  SettingsOverride settings_{Json{{MailCommon::kSettingsKey,
                                   {{"imapHost", MailServer::host()},
                                    {"imapPort", server_ ? server_->imapPort() : 0},
                                    {"smtpHost", MailServer::host()},
                                    {"smtpPort", server_ ? server_->smtpPort() : 0},
                                    {"mailDomain", "mail.test"},
                                    {"trustAnchorFile", server_ ? server_->trustAnchorFile() : ""}}}},
                             {"images", "MailMessageViewScript.js"}};
  // Empty until SetUp() fills it, so the window is made after the shared state is in place, and
  // TearDown() can end it at a chosen moment instead of leaving that to the destructor.
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationViewController> stack_;
};

// Each test of the fixture runs once for each set-up, with the set-up's name as suffix. Those
// names must be unique and made of letters, digits and underscores, or the test framework rejects
// them.
INSTANTIATE_TEST_SUITE_P(Setups, MailScreens, ::testing::ValuesIn(MailServer::setups()),
                         [](const auto& info) { return info.param.name; });

using Range = std::pair<uint64_t, uint64_t>;

// Follows the message ranges a list asks for. Ranges are positions in the folder counted from 1 at
// the oldest mail, so the newest page is the one with the highest numbers.
TEST_P(MailScreens, ListPagesFromTheTopOfTheFolder) {
  struct Case {
    int mails;
    std::vector<Range> pages;  // the first page, then one per pull-up
    size_t shownAtEnd;
  };
  // Pages hold ten mails and go down from the top. With 25 mails: 16 to 25, then 6 to 15, then the
  // remaining 1 to 5; one further pull-up asks for the whole folder, 1 to 25. With 7 mails the
  // first page already covers everything, so no pull-up is made.
  const Case cases[] = {
      {25, {{16, 25}, {6, 15}, {1, 5}, {1, 25}}, 25},
      {7, {{1, 7}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mails);
    boundAccount(c.mails);
    MailListViewController* list = openList();
    // A new list has nothing pending yet, so the wait first asks for a recorded range and only
    // then for the work to be over.
    ASSERT_TRUE(await([&] { return !list->fetchedRanges().empty() && settled(*list); }))
        << MailScreenParts::lastToast();
    EXPECT_EQ(list->fetchedRanges().front(), c.pages.front());
    // The first page shows ten rows at most: 10 for the 25 mails, 7 for the 7.
    EXPECT_EQ(list->shownList().size(), std::min<size_t>(c.mails, 10));
    EXPECT_EQ(list->shownList().front()->mailCellMessage->subject, "Mail " + std::to_string(c.mails))
        << "newest first";
    // Starts at 1 because the first page came with opening the list. Each pull-up must add exactly
    // one range, hence page + 1 in total.
    for (size_t page = 1; page < c.pages.size(); ++page) {
      const auto ranges = rangesAfterPullUp(*list);
      ASSERT_EQ(ranges.size(), page + 1);
      EXPECT_EQ(ranges.back(), c.pages[page]);
    }
    // The last fetch of the 25 mails covers rows that are already shown, so a count of 25 also
    // proves that they were merged and not added twice.
    EXPECT_EQ(list->shownList().size(), c.shownAtEnd);
    // Checked for the long folder only, where pull-ups were made until the range reached the whole
    // folder.
    if (c.mails == 25) {
      EXPECT_FALSE(list->listView().pullUpRefreshEnabled()) << "load-more off for good";
    }
    // Both cases run in one fixture: the old list leaves the stack and the stored headers are
    // deleted, so the next case's first rows come from its own mailbox.
    stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    MailHeadMessageStore::deleteAllMailHeadMessageDataSouce();
  }
}

// The mailbox on the server is empty and the server is out of reach, so whatever row appears can
// only come from the header store.
TEST_P(MailScreens, CachedHeadersShowFirstAlsoOfflineAndSwipeDeleteWaits) {
  boundAccount(0);
  MailCellInfo cached;
  cached.uid = 41;
  cached.subject = "From the cache";
  cached.floderName = MailListViewController::kInbox;
  cached.mailStatu = MailCellInfo::kUnread;
  MailHeadMessageStore().storeMailHeadMessageDataSouce(cached);
  // The same object is stored a second time under another uid and folder. Were the folder ignored
  // when the cache is read, the list would show two rows instead of the one with uid 41.
  cached.uid = 40;
  cached.floderName = MailListViewController::kSentFolder;  // another folder's entry stays out
  MailHeadMessageStore().storeMailHeadMessageDataSouce(cached);
  // Offline: nothing answers on the IMAP port.
  SettingsOverride offline(Json{{MailCommon::kSettingsKey, {{"imapHost", "127.0.0.1"}, {"imapPort", 1}}}});
  MailListViewController* list = openList();
  // Checked without a wait: the cached rows have to be there once the push is done, before the
  // login has failed.
  ASSERT_EQ(list->shownList().size(), 1u) << "the cache fills the list before any answer";
  EXPECT_EQ(list->shownList().front()->uid, 41);
  // The cell comes from the table itself, so this checks what the row shows and not just the
  // list's data.
  auto* cell = dynamic_cast<MailInfoCell*>(
      list->listView().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->subjectLabel().text(), "From the cache");
  EXPECT_EQ(cell->statusImageName(), MailInfoCell::kUnreadImageName);
  // Waiting for the failure text makes sure the login attempt is over, so the swipe below meets a
  // list whose fetched part is still empty for good.
  ASSERT_TRUE(await([&] { return MailScreenParts::lastToast() == MailListViewController::kLoginFailedText; }));
  list->commitEditingStyle(list->listView().tableView(), UITableViewCellEditingStyleDelete,
                           NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(list->shownList().size(), 1u) << "nothing fetched yet: a swipe-delete does nothing";
}

// Covers the order of a delete: copy to the trash first, then flag and expunge. The second half
// makes the copy fail and checks that the later steps did not run.
TEST_P(MailScreens, DeleteCopiesIntoTheTrashBeforeTheExpungeAndARefusedCopyKeepsTheMail) {
  const std::string address = boundAccount(3);
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return list->shownList().size() == 3 && settled(*list); }));
  // The front row is the newest mail, "Mail 3", which is the subject looked for in the trash
  // below.
  list->deleteEmailWithUid(list->shownList().front()->uid);
  // The row goes at once, ahead of the server's answer; a failed delete therefore has to put it
  // back, as the end of this test checks.
  EXPECT_EQ(list->shownList().size(), 2u);
  ASSERT_TRUE(settled(*list));
  // Counts the files in the mailbox on disk, which shows the expunge itself and not just what the
  // app believes.
  ASSERT_TRUE(await([&] { return server_->messageFileCount(address, "INBOX") == 2; })) << server_->logTail();
  // The trash has another path in each set-up, so the path comes from the set-up and not from the
  // screen's folder name.
  EXPECT_EQ(server_->messageFileCount(address, server_->setup().trash), 1u);
  // The trash lists the mail once, from the cache or the server alike.
  MailListViewController* trashList = openList(MailListViewController::kTrashFolder);
  // Waits for the fetched list and not just for a row: a row could come from the cache alone, and
  // the check for one entry means something only once both sources have been merged.
  ASSERT_TRUE(await([&] { return !trashList->fetchedList().empty() && settled(*trashList); }))
      << MailScreenParts::lastToast();
  ASSERT_EQ(trashList->shownList().size(), 1u);
  EXPECT_EQ(trashList->shownList().front()->mailCellMessage->subject, "Mail 3");
  // Back to the inbox list, which stayed below on the stack, so `list` is still valid.
  stack_->popViewControllerAnimated(false);
  ui_->advance(0.5);

  // The trash refuses new mail: the copy fails, so nothing is flagged or expunged.
  const std::string trash = server_->maildirOf(address, server_->setup().trash);
  // Takes the write permission from the folder and from its tmp, new and cur, since a Maildir
  // delivery has to create a file in there. The mode bits bind a server process that does not run
  // as root.
  for (const char* sub : {"", "/tmp", "/new", "/cur"}) ::chmod((trash + sub).c_str(), 0555);
  // The uid is kept in a variable because the row, and with it the entry it was read from, leaves
  // the list during the delete.
  const int64_t kept = list->shownList().front()->uid;
  list->deleteEmailWithUid(kept);
  ASSERT_TRUE(settled(*list));
  // Waits beyond the list's own count of operations, so that an expunge sent in spite of the
  // failed copy would have reached the disk before the files are counted.
  DispatchQueue::waitForWorkers(30);
  RunLoop::main().runUntilIdle();
  // The permissions come back before the checks, so the mailbox can be written and removed again
  // whatever they find.
  for (const char* sub : {"", "/tmp", "/new", "/cur"}) ::chmod((trash + sub).c_str(), 0755);
  // Two files, since the first delete took one of the three mails and the refused one took none.
  EXPECT_EQ(server_->messageFileCount(address, "INBOX"), 2u) << "a refused copy leaves the mail in place";
  ASSERT_EQ(list->shownList().size(), 2u) << "and its row";
  EXPECT_EQ(list->shownList().front()->uid, kept);
  EXPECT_EQ(MailScreenParts::lastToast(), MailListViewController::kDeleteFailedText);
}

TEST_P(MailScreens, OpeningAnUnreadMailKeepsTheCountAtZeroOrAbove) {
  boundAccount(2);
  // Holds the text of each notification in order, so that both the number of posts and their
  // content can be checked.
  std::vector<std::string> posted;
  // The block captures `posted` by reference, so the observer has to be removed before this
  // function ends. The count travels in the user info under the notification's own name.
  const auto observer = NSNotificationCenter::defaultCenter().addObserverForName(
      MailListViewController::kUnreadNotification, nullptr, [&](const NSNotification& note) {
        posted.push_back(note.userInfo.value(MailListViewController::kUnreadNotification, ""));
      });
  // Two mails are unread while the stored count says 0, so a plain "one less" on opening a mail
  // would give -1.
  Mailconnect::addUnReadMailCount(0);
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return list->shownList().size() == 2 && settled(*list); }));
  list->openRow(0);
  ui_->advance(0.6);
  EXPECT_EQ(Mailconnect::obtainUnReadMailCount(), 0) << "a stored 0 stays 0";
  // One opened mail posts once; a second post would make listeners update twice.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted.front(), "0");
  // The unread mark is one bit of the status, so it is tested with a mask and other marks may stay
  // set.
  EXPECT_FALSE(list->shownList().front()->mailCellMessage->mailStatu & MailCellInfo::kUnread);
  NSNotificationCenter::defaultCenter().removeObserver(observer);
}

// Walks one account through its life: wrong password, right password, settings, unbinding. Each
// step starts from the state the one before left behind, so their order cannot be changed.
TEST_P(MailScreens, BindingProvesTheAccountAndUnbindingKeepsTheCache) {
  const std::string address = boundAccount(1);
  // boundAccount() is used for its mailbox on the server; the binding itself is taken back so that
  // the screen has to make it.
  MailCommon::clearUserInfo();
  EXPECT_EQ(MailSettingViewController::hintText(), "请输入邮箱帐号和密码(目前仅支持@mail.test)");
  auto* binding = push(std::make_shared<MailSettingViewController>());
  binding->accountField().setText(address);
  binding->passwordField().setText("wrong");
  binding->goWithDone();
  // Works because goWithDone() marks the login as running before it returns; otherwise the wait
  // would end at once and the text below would be read too early.
  ASSERT_TRUE(await([&] { return !binding->isLoggingIn(); }));
  EXPECT_EQ(MailScreenParts::lastToast(), MailSettingViewController::kWrongAccountText);
  EXPECT_FALSE(MailCommon::getUserName()) << "a failed binding leaves no account behind";
  EXPECT_EQ(binding->accountField().text(), address) << "the typed texts stay";

  binding->passwordField().setText("pass-1");
  // The second attempt goes through a tap on the button, so both ways into the login are covered.
  ui_->tap(binding->doneButton());
  ASSERT_TRUE(await([&] { return dynamic_cast<MailListViewController*>(stack_->topViewController()) != nullptr; }));
  // Two controllers are the bare root and the list. The binding screen has left the stack, so
  // `binding` must not be used from here on.
  EXPECT_EQ(stack_->viewControllers().size(), 2u) << "the list takes the binding screen's place";
  auto* list = dynamic_cast<MailListViewController*>(stack_->topViewController());
  ASSERT_TRUE(await([&] { return list->shownList().size() == 1 && settled(*list); }));

  // Settings from the menu, then unbinding.
  list->toggleGroupButtonPressed(3);
  ASSERT_TRUE(await([&] { return dynamic_cast<MailSettingViewController*>(stack_->topViewController()) != nullptr; }));
  ui_->advance(0.6);
  auto* settings = dynamic_cast<MailSettingViewController*>(stack_->topViewController());
  settings->view();
  EXPECT_EQ(settings->viewType(), MailSettingViewController::kSettingsMode);
  EXPECT_EQ(settings->accountField().text(), address);
  ASSERT_NE(settings->unbindButton(), nullptr);
  // Raises the counter to 3 first, so that the 0 after unbinding shows a reset and not an
  // untouched value.
  UnReadMailCount::shared().addValue(3);
  ui_->tap(*settings->unbindButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MailSettingViewController::kUnbindQuestion);
  // Button 1 is the one that confirms. Index 0, which TearDown() uses to close leftover alerts,
  // would not unbind.
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  EXPECT_FALSE(MailCommon::getUserName());
  EXPECT_EQ(UnReadMailCount::shared().obtainValue(), 0);
  EXPECT_FALSE(settings->unbindButton()->isEnabled());
  // The account is bound again before the header store is read. The one entry found is the header
  // the list fetched earlier in this test.
  MailCommon::setUserName(address, "pass-1");
  const auto cache = MailHeadMessageStore::readMailHead();
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->size(), 1u) << "unbinding keeps the header cache";
}

// Host and port are the fixture's own, so the server does answer and the refusal comes from
// checking its certificate.
TEST_P(MailScreens, AnUntrustedCertificateIsAFailedLogin) {
  boundAccount(1);
  SettingsOverride untrusted(Json{{MailCommon::kSettingsKey,
                                   {{"imapHost", MailServer::host()},
                                    {"imapPort", server_->imapPort()},
                                    {"trustAnchorFile", ""}}}});
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return MailScreenParts::lastToast() == MailListViewController::kLoginFailedText; }));
  EXPECT_FALSE(list->isLoginSuccess());
  // Without a login there is no account proven for sending, so the write button stays off along
  // with the login flag.
  EXPECT_FALSE(list->writeButton().isEnabled());
  // In contrast to the wrong password on the binding screen, the account stays bound here, so a
  // later attempt needs no new typing.
  EXPECT_TRUE(MailCommon::getUserName()) << "a certificate failure is no authentication failure";
}


// A session of the bound account, logged in.
std::shared_ptr<IMAPSession> loggedIn(const std::function<bool(const std::function<bool()>&)>& wait) {
  // The fixture's await() is handed in as `wait`, since a free function cannot reach it. Success
  // and error both end the wait, and the session is returned in either case; a login that failed
  // shows up in the caller's first fetch.
  auto session = std::make_shared<IMAPSession>();
  bool done = false;
  IMAPManager::mail(*session, [&] { done = true; }, [&](const MailError&) { done = true; });
  EXPECT_TRUE(wait([&] { return done; }));
  return session;
}

// The texts a reply sheet offers, in button order.
std::vector<std::string> sheetTitles() {
  // Empty when no sheet is up, so a comparison with the expected titles fails clearly instead of
  // reading a null panel.
  std::vector<std::string> titles;
  if (ButtonPanelView* panel = ButtonPanelView::topmostPanel())
    for (long i = 0; i < panel->numberOfButtons(); ++i) titles.push_back(panel->buttonTitleAtIndex(i));
  return titles;
}

// Buttons are looked up by title, because their number and positions differ with the mail: "回复全部"
// exists only for a mail with Cc. The result is -1 when no button has the title.
long sheetIndexOf(const std::string& title) {
  const auto titles = sheetTitles();
  const auto found = std::find(titles.begin(), titles.end(), title);
  return found == titles.end() ? -1 : static_cast<long>(found - titles.begin());
}

// The mail files that reached a mailbox's INBOX, as text.
std::vector<std::string> inboxFiles(const MailServer& server, const std::string& address) {
  std::vector<std::string> texts;
  // The path follows the test server's layout, one Maildir for each address below its mail folder.
  const std::string root = server.folder() + "/mail/" + address + "/Maildir";
  // A Maildir keeps a fresh delivery in "new" and moves it to "cur" once a client has looked, so
  // both are read. With the error code a folder that does not exist counts as empty and throws
  // nothing; a file that cannot be read still counts, as an empty text.
  for (const char* sub : {"/new", "/cur"}) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(root + sub, error))
      texts.push_back(PrivateFile::read(entry.path().string()).value_or(""));
  }
  return texts;
}

// Opens two mails that differ in their Cc header, then follows the reply to all into the writer.
TEST_P(MailScreens, ReplySheetOffersReplyToAllOnlyWithCcAndFillsTheWriter) {
  const std::string address = boundAccount(0);
  ASSERT_TRUE(server_->addMessage(address, "INBOX", mailText("Plain", 3)));
  ASSERT_TRUE(server_->addMessage(address, "INBOX",
                                  mailText("Copied", 4, "Cc: Cy <cy@mail.test>, Di <di@mail.test>\r\n")));
  auto session = loggedIn([&](const std::function<bool()>& done) { return await(done); });
  struct Case {
    uint32_t uid;
    std::vector<std::string> offered;
  };
  // In a new mailbox the uids follow the order of delivery, so 1 is the mail without Cc and 2 the
  // one with Cc.
  const Case cases[] = {{1, {"回复", "取消"}}, {2, {"回复", "回复全部", "取消"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid);
    // The viewer needs no list: the folder name and the uid tell it what to fetch, the subject and
    // the sender are what a row would have passed on.
    auto info = std::make_shared<MailCellInfo>();
    info->uid = c.uid;
    info->floderName = "INBOX";
    info->subject = c.uid == 1 ? "Plain" : "Copied";
    info->fromMailBox = "ann@mail.test";
    auto viewer = std::make_shared<MailViewerViewController>();
    viewer->setInfoMessage(info);
    // The session must be set before the push, because showing the viewer starts the fetch.
    viewer->setImapSession(session);
    push(viewer);
    ASSERT_TRUE(await([&] { return !viewer->isFetching(); }));
    ASSERT_TRUE(viewer->pageText()) << "the page of the parsed mail";
    EXPECT_NE(viewer->pageText()->find("Body of " + info->subject), std::string::npos);
    ui_->tap(viewer->replyButton());
    ui_->advance(0.5);
    auto titles = sheetTitles();
    // Both sides are sorted, so the check is about which buttons there are and leaves their order
    // to the sheet.
    std::sort(titles.begin(), titles.end());
    auto offered = c.offered;
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(titles, offered);
    if (c.uid == 1) {
      ASSERT_TRUE(UIPanelDriver::answerPanel(sheetIndexOf("取消")));
      // Cancelling stays on the viewer. It remains on the stack, and the second case's viewer is
      // pushed on top of it.
      EXPECT_EQ(stack_->topViewController(), viewer.get());
      continue;
    }
    ASSERT_TRUE(UIPanelDriver::answerPanel(sheetIndexOf("回复全部")));
    ui_->advance(0.5);
    auto* writer = dynamic_cast<MailWriterViewController*>(stack_->topViewController());
    ASSERT_NE(writer, nullptr);
    writer->view();
    // The sender comes first, then the Cc addresses in header order, as bare addresses without
    // names. All of them become To tokens, which is why the Cc field is empty, and Bob, the mail's
    // own recipient, is not among them.
    EXPECT_EQ(writer->toField().tokenTitles(),
              (std::vector<std::string>{"ann@mail.test", "cy@mail.test", "di@mail.test"}));
    EXPECT_TRUE(writer->ccField().tokens().empty());
    EXPECT_EQ(writer->subjectField().text(), "回复:Copied");
    // Position 0 means the history starts with the blank lines and the separator, so an answer
    // typed in front of it stays clear of the quote.
    EXPECT_EQ(writer->historyMailHtml().find("<p><br><br><br>---------- 原始邮件 ----------</p><br>"), 0u);
    EXPECT_TRUE(writer->sendButton().isEnabled());
  }
}

// Tells two failures apart by what the list hears: a mail that cannot be fetched is reported as
// deleted, a broken connection as aborted.
TEST_P(MailScreens, ViewerFetchErrorsGoToTheList) {
  boundAccount(1);
  auto session = loggedIn([&](const std::function<bool()>& done) { return await(done); });
  auto list = std::make_shared<RecordingMailList>();
  // A uid the folder does not hold: the kit's fetch error.
  auto info = std::make_shared<MailCellInfo>();
  // The folder holds one mail, with uid 1, so 999 is surely missing while login and folder are
  // fine.
  info->uid = 999;
  info->floderName = "INBOX";
  auto viewer = std::make_shared<MailViewerViewController>();
  viewer->setInfoMessage(info);
  viewer->setImapSession(session);
  viewer->setDelegate(list);
  push(viewer);
  ASSERT_TRUE(await([&] { return !viewer->isFetching(); }));
  EXPECT_EQ(MailScreenParts::lastToast(), MailViewerViewController::kFetchFailedText);
  EXPECT_EQ(list->deleted, std::vector<int64_t>{999});
  // The connection was good, so the list gets no reason to log in again.
  EXPECT_TRUE(list->aborted.empty());

  // A peer that drops the connection mid-answer: the list logs in again.
  ScriptedImapPeer peer;
  ASSERT_TRUE(peer.ok());
  // The answer announces a body of 100 bytes but carries just the 5 of "short", so the client is
  // in the middle of a read when the connection ends.
  peer.script({{"* 1 FETCH (UID 7 BODY[] {100}\r\nshort", true, false}});
  // Set up by hand instead of by loggedIn(), because this session goes to the scripted peer with
  // its own port and certificate and not to the bound account.
  auto dropping = std::make_shared<IMAPSession>();
  dropping->setHostname("127.0.0.1");
  dropping->setPort(peer.port());
  dropping->setUsername("user@mail.test");
  dropping->setPassword("secret");
  dropping->setConnectionType(MailConnectionType::TLS);
  dropping->setTrustAnchorFile(peer.trustAnchorFile());
  // Two seconds keep the test short if the end of the connection goes unnoticed.
  dropping->setTimeout(2);
  // The first viewer shares this object, but its fetch is over, so the new uid affects only the
  // second one.
  info->uid = 7;
  auto second = std::make_shared<MailViewerViewController>();
  second->setInfoMessage(info);
  second->setImapSession(dropping);
  second->setDelegate(list);
  push(second);
  ASSERT_TRUE(await([&] { return !second->isFetching(); }));
  // The list is the same recorder as before, so the 7 must be in `aborted`; the earlier 999 stays
  // in `deleted`.
  EXPECT_EQ(list->aborted, std::vector<int64_t>{7});
}

// Two callers want the same attachment at the same time. They must share one download, and both
// must hear of its end.
TEST_P(MailScreens, TwoRequestsForOnePartStartOneFetch) {
  const std::string address = boundAccount(0);
  // A two-part mail: part 1 is the text, part 2 the attachment, which gives the id "2" used below.
  // The base64 line stands for the four bytes compared at the end.
  ASSERT_TRUE(server_->addMessage(
      address, "INBOX",
      "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: Picture\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n--b1\r\nContent-Type: text/plain\r\n\r\nSee\r\n"
      "--b1\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"a.bin\"\r\n"
      "Content-Transfer-Encoding: base64\r\n\r\nAAECAw==\r\n--b1--\r\n"));
  auto session = loggedIn([&](const std::function<bool()>& done) { return await(done); });
  auto info = std::make_shared<MailCellInfo>();
  info->uid = 1;
  info->floderName = "INBOX";
  auto viewer = std::make_shared<MailViewerViewController>();
  viewer->setInfoMessage(info);
  viewer->setImapSession(session);
  push(viewer);
  ASSERT_TRUE(await([&] { return !viewer->isFetching(); }));
  int calls = 0;
  // Starts with an error inside, so that the empty value at the end proves a completion really
  // reported success.
  std::optional<MailError> lastError{MailError{}};
  // The main loop does not run between the two calls, so the first fetch is still under way when
  // the second request arrives.
  for (int i = 0; i < 2; ++i)
    viewer->MailMessageView_fetchDataForPartWithUniqueID(*viewer->messageView(), "2", [&](std::optional<MailError> e) {
      ++calls;
      lastError = e;
    });
  EXPECT_EQ(viewer->partFetchesStarted(), 1);
  // Each request's own completion has to run; a viewer that dropped the second one would leave its
  // caller waiting.
  ASSERT_TRUE(await([&] { return calls == 2; }));
  EXPECT_FALSE(lastError);
  // The bytes come decoded: 0, 1, 2, 3 and not the base64 text of the mail.
  const auto bytes = viewer->MailMessageView_dataForPartWithUniqueID(*viewer->messageView(), "2");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<uint8_t>{0, 1, 2, 3})) << "the part's own bytes";
}

// Goes through the send button's conditions, a recipient refused before sending, and then a real
// delivery with the same writer.
TEST_P(MailScreens, WriterSendsThroughSmtpIntoTheRecipientsInbox) {
  boundAccount(0);
  const std::string recipient = boundAccount(0);
  const std::string sender = boundAccount(0);  // bound last: the sender
  auto writer = std::make_shared<MailWriterViewController>();
  push(writer);
  EXPECT_FALSE(writer->sendButton().isEnabled());
  // A recipient in Cc leaves the button off, so a To token is what turns it on; the Cc field is
  // emptied again to keep the later mail plain.
  writer->ccField().addTokenWithTitle(recipient);
  EXPECT_FALSE(writer->sendButton().isEnabled()) << "Cc alone cannot be sent";
  writer->ccField().removeAllTokens();

  // A token that is more than one address never reaches the server.
  writer->toField().addTokenWithTitle("a@b\r\nRCPT TO:<c@d>");
  writer->subjectField().setText("Hello");
  writer->bodyView()->setText("Text");
  // The server is shared with other tests and may have deliveries already, so the check compares
  // with the count before and not with zero.
  const size_t delivered = server_->smtpDeliveries().size();
  ui_->tap(writer->sendButton());
  // lastSendSucceeded() has no value until an attempt has ended, so this waits for any outcome and
  // the next line reads which one.
  ASSERT_TRUE(await([&] { return writer->lastSendSucceeded().has_value(); }));
  EXPECT_FALSE(*writer->lastSendSucceeded());
  EXPECT_EQ(MailScreenParts::lastToast(), MailWriterViewController::kFailedText);
  EXPECT_EQ(server_->smtpDeliveries().size(), delivered);
  EXPECT_TRUE(writer->sendButton().isEnabled()) << "the fields stay for another try";

  writer->toField().removeAllTokens();
  // This time the address takes the way of a typing user: text first, then turned into a token.
  // The token must be the plain address.
  writer->toField().setTypedText(recipient);
  writer->toField().tokenizeText();
  ASSERT_EQ(writer->toField().tokenTitles(), std::vector<std::string>{recipient});
  ui_->tap(writer->sendButton());
  // The refused attempt left a false behind, so waiting for just a value would end at once; the
  // wait is for true.
  ASSERT_TRUE(await([&] { return writer->lastSendSucceeded().value_or(false); })) << MailScreenParts::lastToast();
  EXPECT_EQ(MailScreenParts::lastToast(), MailWriterViewController::kSentText);
  // The peer accepts the mail before the file is in the recipient's folder, so the file needs a
  // wait of its own.
  ASSERT_TRUE(await([&] { return inboxFiles(*server_, recipient).size() == 1; }));
  const std::string mail = inboxFiles(*server_, recipient).front();
  EXPECT_NE(mail.find("From: " + sender), std::string::npos) << mail;
  EXPECT_NE(mail.find("Hello"), std::string::npos);
  ui_->advance(0.6);
  // `writer` is a shared_ptr held here, so it can still be compared after the screen has closed
  // itself.
  EXPECT_NE(stack_->topViewController(), writer.get()) << "a sent mail closes the writer";
}

// Checks the composed text for two inputs without sending, then sends one reply and reads it back
// from the recipient's mailbox.
TEST_P(MailScreens, ReplyBodyIsTheTypedTextCutAtTheSeparatorAndThenTheQuote) {
  const std::string recipient = boundAccount(0);
  // The second account takes over the binding and becomes the sender; the first is who the reply
  // goes to.
  boundAccount(0);
  auto info = std::make_shared<MailCellInfo>();
  info->subject = "Question";
  info->fromMailBox = recipient;
  struct Case {
    const char* typed;     // the editor's content above the quote
    const char* sentText;  // what comes before the quote
  };
  // A block of typed text becomes a line with "\n", so the first case gives "My answer\n". In the
  // second a separator line stands inside the typed part: the text is cut there, "Top\n" is kept
  // and "below" is dropped.
  const Case cases[] = {
      {"<div>My answer</div>", "My answer\n"},
      {"<div>Top</div><div>---------- 原始邮件 ----------</div><div>below</div>", "Top\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto writer = std::make_shared<MailWriterViewController>();
    // Type, mail and history are set before the push, because the view is built from them; the
    // reply type is what brings the rich-text editor.
    writer->setViewType(MailWriterViewController::kReply);
    writer->setInfoMessage(info);
    writer->setHistoryMailHtml("<div>the old page</div>");
    push(writer);
    ASSERT_NE(writer->editor(), nullptr);
    // As on the screen, the editor holds the typed part and the quote in one page. composedBody()
    // has to separate them again, or the quote would be sent twice.
    writer->editor()->setHTML(std::string(c.typed) + writer->historyMailHtml());
    const std::string body = writer->composedBody();
    const std::string quote = writer->historyMailHtml();
    // The lengths are unsigned, so a body shorter than the quote would wrap around in the
    // subtraction below; this stops first.
    ASSERT_GE(body.size(), quote.size());
    EXPECT_EQ(body.rfind(c.sentText, 0), 0u) << body;
    EXPECT_EQ(body.substr(body.size() - quote.size()), quote) << "the quote follows directly";
    // Cuts out what lies between the typed text and the quote. With "My answer\n" that is
    // everything from character 10 up to the start of the quote, and nothing but newlines may be
    // in there.
    const std::string between = body.substr(std::strlen(c.sentText), body.size() - quote.size() - std::strlen(c.sentText));
    EXPECT_EQ(between.find_first_not_of('\n'), std::string::npos) << "only the quote's blank lines: " << between;
    stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
  }

  // An emptied subject asks first; "仍然发送" sends the same mail.
  auto writer = std::make_shared<MailWriterViewController>();
  writer->setViewType(MailWriterViewController::kReply);
  writer->setInfoMessage(info);
  writer->setHistoryMailHtml("<div>the old page</div>");
  push(writer);
  writer->editor()->setHTML("<div>Late answer</div>" + writer->historyMailHtml());
  // The reply had a subject filled in, so it is emptied to reach the question.
  writer->subjectField().setText("");
  ui_->tap(writer->sendButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MailWriterViewController::kEmptyQuestion);
  // The button is asked for by its role, as the first one that is not the cancel button, so its
  // position does not matter here.
  ASSERT_TRUE(UIPanelDriver::answerPanel(UIAlertView::visibleAlert()->firstOtherButtonIndex()));
  ASSERT_TRUE(await([&] { return writer->lastSendSucceeded().value_or(false); })) << MailScreenParts::lastToast();
  ASSERT_TRUE(await([&] { return inboxFiles(*server_, recipient).size() == 1; }));
  // The delivered file is parsed instead of searched as text, since the body may be
  // transfer-encoded.
  const auto mail = MailMessageParser::parse(inboxFiles(*server_, recipient).front());
  ASSERT_TRUE(mail);
  std::string html;
  for (const auto& part : mail->parts)
    if (part.mimeType == "text/html") html.assign(mail->partData.at(part.partID).begin(), mail->partData.at(part.partID).end());
  const size_t answer = html.find("Late answer");
  ASSERT_NE(answer, std::string::npos) << html;
  EXPECT_GT(html.find("the old page"), answer) << "the quote follows the typed text";
}

// Pages the example inbox through its own table: section 0 holds the mails, section 1 the single
// row for loading more.
TEST_P(MailScreens, ExampleInboxPagesTenAtATime) {
  struct Case {
    int mails;
    std::vector<std::pair<size_t, std::string>> steps;  // rows and status title, first then after each tap
  };
  // Each step adds ten rows as long as there are that many. Of 25 mails 10 are shown and 15
  // remain, so ten more are offered; after 20 the offer is 5, and at 25 it is gone. The empty
  // mailbox has one step and no tap.
  const Case cases[] = {
      {25, {{10, "Load 10 more"}, {20, "Load 5 more"}, {25, ""}}},
      {0, {{0, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mails);
    const std::string address = boundAccount(c.mails);
    // The example reads its account from the user defaults and the keychain, not from the mail
    // binding, so all three values are stored before the controller is made.
    NSUserDefaults::standardUserDefaults().setString(address, MasterViewController::kUserNameKey);
    NSUserDefaults::standardUserDefaults().setString("127.0.0.1", MasterViewController::kHostNameKey);
    KeychainStore::shared().setPassword("pass-1", MasterViewController::kKeychainService, MasterViewController::kPasswordItem);
    auto inbox = std::make_shared<MasterViewController>();
    push(inbox);
    for (size_t step = 0; step < c.steps.size(); ++step) {
      // Step 0 is the load that comes with opening; each later step is one tap on the load-more
      // row.
      if (step > 0) inbox->didSelectRowAtIndexPath(*inbox->tableView(), NSIndexPath::indexPathForRow(0, 1));
      const size_t rows = c.steps[step].first;
      // For the empty mailbox zero rows are right from the start, so the wait also asks for a
      // total that is no longer negative, which means the server's count has arrived.
      ASSERT_TRUE(await([&] {
        return !inbox->isLoading() && inbox->totalNumberOfInboxMessages() >= 0 && inbox->messages().size() == rows;
      })) << inbox->messages().size();
      EXPECT_EQ(inbox->statusTitle(), c.steps[step].second);
      EXPECT_EQ(inbox->statusSubtitle(), std::to_string(c.mails) + " message(s)");
      EXPECT_EQ(inbox->tableView()->numberOfRowsInSection(0), static_cast<int64_t>(rows));
      // The status row stays even when everything is loaded, then without a title.
      EXPECT_EQ(inbox->tableView()->numberOfRowsInSection(1), 1);
    }
    EXPECT_FALSE(inbox->loadMoreActivityView().isAnimating());
    stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
  }
}

// The example's sender: "写邮件" presents it; a recipient that is more than one
// address is refused before any connection; a sent mail lands in the recipient's
// INBOX and closes the sender; "返回" closes it too.
TEST_P(MailScreens, ExampleSenderSendsOneMailToTheTypedRecipient) {
  const std::string recipient = boundAccount(0);
  // Made last, but the example does not look at the binding: the sender is whoever is stored in
  // the defaults below.
  const std::string sender = boundAccount(0);
  NSUserDefaults::standardUserDefaults().setString(sender, MasterViewController::kUserNameKey);
  NSUserDefaults::standardUserDefaults().setString("127.0.0.1", MasterViewController::kHostNameKey);
  KeychainStore::shared().setPassword("pass-1", MasterViewController::kKeychainService, MasterViewController::kPasswordItem);
  auto inbox = std::make_shared<MasterViewController>();
  // Wrapped in a navigation controller of its own, because the sender is opened and closed through
  // bar buttons.
  stack_->presentViewController(UINavigationController::withRootViewController(inbox), false);
  ui_->advance(0.5);
  ASSERT_TRUE(await([&] { return !inbox->isLoading() && inbox->totalNumberOfInboxMessages() >= 0; }));
  // Opens the sender by its bar button and returns it, or null when nothing was presented. The
  // shared_ptr keeps it alive after it closes, so its last result can still be read.
  auto openWriter = [&]() -> std::shared_ptr<WriterViewController> {
    inbox->navigationItem().leftBarButtonItem()->perform();
    ui_->advance(0.5);
    auto* stack = dynamic_cast<UINavigationController*>(inbox->presentedViewController());
    if (!stack) return nullptr;
    return std::dynamic_pointer_cast<WriterViewController>(stack->viewControllers().front());
  };
  auto writer = openWriter();
  ASSERT_NE(writer, nullptr) << "写邮件 presents the sender";
  EXPECT_EQ(writer->navigationItem().title(), WriterViewController::kTitle);

  const size_t delivered = server_->smtpDeliveries().size();
  writer->reciver().setText("a@b\r\nRCPT TO:<c@d>");
  writer->subject().setText("Hello");
  writer->mainText().setText("周五的读书会改到三楼。");
  // No wait follows: the address is turned down within the call itself, so the result must be
  // there right after it.
  writer->navigationItem().rightBarButtonItem()->perform();
  ASSERT_TRUE(writer->lastSendSucceeded().has_value());
  EXPECT_FALSE(*writer->lastSendSucceeded());
  EXPECT_EQ(server_->smtpDeliveries().size(), delivered);
  EXPECT_NE(inbox->presentedViewController(), nullptr) << "a failure keeps the sender";

  writer->reciver().setText(recipient);
  ui_->advance(0.6);
  EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath("mail-example-writer.png", "mail-screens")));
  writer->navigationItem().rightBarButtonItem()->perform();
  // Waits for true, because the refused attempt has already left a false.
  ASSERT_TRUE(await([&] { return writer->lastSendSucceeded().value_or(false); }));
  ASSERT_TRUE(await([&] { return inboxFiles(*server_, recipient).size() == 1; }));
  const std::string mail = inboxFiles(*server_, recipient).front();
  EXPECT_NE(mail.find("From: " + sender), std::string::npos) << mail;
  EXPECT_NE(mail.find("Hello"), std::string::npos);
  EXPECT_NE(mail.find("text/html"), std::string::npos) << "the typed text goes as the HTML body";
  EXPECT_EQ(mail.find("Cc:"), std::string::npos);
  ui_->advance(0.6);
  EXPECT_EQ(inbox->presentedViewController(), nullptr) << "a sent mail closes the sender";

  // A second sender is opened for the way out without sending; `writer` now refers to the new one.
  writer = openWriter();
  ASSERT_NE(writer, nullptr);
  writer->navigationItem().leftBarButtonItem()->perform();
  ui_->advance(0.6);
  EXPECT_EQ(inbox->presentedViewController(), nullptr) << "返回 closes it";
  // Takes down the inbox with its navigation controller. TearDown() pops pushed screens only, and
  // this one was presented.
  stack_->dismissViewControllerAnimated(false);
  ui_->advance(0.5);
}

// A tap on the menu's folder opens its list, titled as the menu names it, showing the
// folder's mail. The menu's folders are where the server keeps them: under the screens' names,
// under the personal namespace, or marked by their use.
TEST_P(MailScreens, FolderScreensFindTheServersFolders) {
  const std::string address = boundAccount(1);
  const MailServer::Setup& setup = server_->setup();
  // Pairs the name a screen uses with the path on this server, in the order of the menu's first
  // three items, since one index is used for both below.
  const std::pair<std::string, std::string> folders[] = {{MailListViewController::kSentFolder, setup.sent},
                                                         {MailListViewController::kDraftsFolder, setup.drafts},
                                                         {MailListViewController::kTrashFolder, setup.trash}};
  // Each folder gets a mail that names it, so a list opened on the wrong folder shows the wrong
  // subject.
  for (const auto& [name, path] : folders) ASSERT_TRUE(server_->addMessage(address, path, mailText("In " + name, 5)));
  MailListViewController* inbox = openList();
  ASSERT_TRUE(await([&] { return inbox->shownList().size() == 1 && settled(*inbox); })) << MailScreenParts::lastToast();
  for (size_t item = 0; item < 3; ++item) {
    SCOPED_TRACE(folders[item].first);
    // The menu button, then the folder's item in the menu.
    ASSERT_TRUE(inbox->menuButton() && inbox->menu());
    ui_->tap(*inbox->menuButton());
    ui_->advance(0.3);
    // The menu has to be open before an item is tapped, as a hidden layer could not receive the
    // tap.
    ASSERT_FALSE(inbox->menu()->menuLayer().isHidden());
    ui_->tap(*inbox->menu()->menuItems()[item]);
    ui_->advance(0.6);
    auto* list = dynamic_cast<MailListViewController*>(stack_->topViewController());
    ASSERT_NE(list, nullptr);
    list->view();
    ASSERT_TRUE(await([&] { return list->shownList().size() == 1 && settled(*list); })) << MailScreenParts::lastToast();
    EXPECT_EQ(list->titleBar().title(), MailFolderMenu::items()[item].title);
    EXPECT_EQ(list->listView().visibleCells().size(), 1u);
    EXPECT_EQ(list->shownList().front()->mailCellMessage->subject, "In " + folders[item].first);
    // Besides the right mail, the list must know the server's own path, which the screen's folder
    // name need not match.
    EXPECT_EQ(list->serverFolder(), folders[item].second);
    // Back to the inbox, whose menu is used again for the next folder.
    stack_->popViewControllerAnimated(false);
    ui_->advance(0.5);
  }
}

// A row's received time is the server's; a mail without Date shows it too.
TEST_P(MailScreens, RowsShowTheServersReceivedTimeAlsoWithoutDate) {
  const std::string address = boundAccount(0);
  // Arrival times in seconds since 1970, given to the server at delivery. They differ from each
  // other and from the Date header, so each value checked below can have just one source.
  const double datedArrival = 1797300000;
  const double undatedArrival = 1797400000;
  ASSERT_TRUE(server_->addMessage(address, "INBOX", mailText("Dated", 15), 0, datedArrival));
  ASSERT_TRUE(server_->addMessage(address, "INBOX",
                                  "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: Undated\r\n"
                                  "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nNo date\r\n",
                                  0, undatedArrival));
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return list->shownList().size() == 2 && settled(*list); })) << MailScreenParts::lastToast();
  // The newest mail comes first, so the undated one, delivered second, is row 0. The references
  // point into the list's entries and hold as long as the list is not reloaded.
  const MailCellInfo& undated = *list->shownList()[0]->mailCellMessage;
  const MailCellInfo& dated = *list->shownList()[1]->mailCellMessage;
  ASSERT_EQ(undated.subject, "Undated");
  EXPECT_DOUBLE_EQ(undated.reciveDate, undatedArrival);
  EXPECT_DOUBLE_EQ(dated.reciveDate, datedArrival);
  // 15 December 2026, 08:30 at +0800 is 00:30 UTC, which is 1797294600. The arrival at 1797300000
  // lies 5400 seconds, or an hour and a half, later.
  EXPECT_DOUBLE_EQ(dated.sendDate, 1797294600) << "the Date header";
  // The row's text falls back to the arrival for a mail without Date and uses the Date header for
  // the other. The helper takes milliseconds, hence the factor 1000.
  EXPECT_EQ(MailInfoCell::timeText(undated), ContactsRowTexts::getTimeByGroupTimeFormTimestmp(undatedArrival * 1000));
  EXPECT_EQ(MailInfoCell::timeText(dated), ContactsRowTexts::getTimeByGroupTimeFormTimestmp(1797294600.0 * 1000));
}

// The server ended the idle connection: the next pull-up still loads.
TEST_P(MailScreens, PullUpAfterTheServerDroppedTheConnectionLoads) {
  // Twelve mails leave a short second page: the first fetch takes 3 to 12, the pull-up 1 to 2.
  const std::string address = boundAccount(12);
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return !list->fetchedRanges().empty() && settled(*list); })) << MailScreenParts::lastToast();
  // Ends the account's connections from the server's side while the list still holds its session
  // and believes it is logged in.
  ASSERT_TRUE(server_->dropConnections(address)) << server_->logTail();
  const auto ranges = rangesAfterPullUp(*list);
  EXPECT_NE(MailScreenParts::lastToast(), MailListViewController::kListFailedText);
  // Two ranges in total: the repeated attempt after the new login must not be recorded as a page
  // of its own.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges.back(), Range(1, 2));
  EXPECT_EQ(list->shownList().size(), 12u);
}

// The message view on the web engine.
class MailMessageViewOnEngine : public MailScreens {
 protected:
  // The engine is asked for before the fixture's own set-up, so a machine without a display skips
  // before a window is made.
  void SetUp() override {
    if (!WebEnginePageHost::startEngine()) GTEST_SKIP() << "no display for the web engine (scripts/test starts Xvfb)";
    MailScreens::SetUp();
  }
};

class MailMessageViewRecorder : public MailMessageViewDelegate {
 public:
  // Serves the bytes from the message the view holds at the moment. The view may hold no parsed
  // message, or a null one, and both give no data, as does an unknown part id.
  std::optional<std::vector<uint8_t>> MailMessageView_dataForPartWithUniqueID(MailMessageView& view,
                                                                             const std::string& id) override {
    const auto* parsed = std::get_if<std::shared_ptr<const MailParsedMessage>>(&view.message());
    if (!parsed || !*parsed) return std::nullopt;
    if (const auto* data = (*parsed)->dataForPart(id)) return *data;
    return std::nullopt;
  }
  // Counts the request and reports success at once without supplying data, which is enough for
  // tests that only ask whether a fetch was started.
  void MailMessageView_fetchDataForPartWithUniqueID(MailMessageView&, const std::string&,
                                                    FetchCompletion done) override {
    ++fetches;
    if (done) done(std::nullopt);
  }
  // Hands the data back unchanged, so the cached file has the very bytes of the mail's part.
  std::optional<std::vector<uint8_t>> MailMessageView_previewForData(MailMessageView&, const std::vector<uint8_t>& data,
                                                                     bool) override {
    return data;
  }
  // The counter shows whether the view asked at all, the flag what it is told.
  std::optional<bool> MailMessageView_canPreviewPart(MailMessageView&, const MailAttachmentPart&) override {
    ++previewQuestions;
    return pdfAnswer;
  }
  int fetches = 0;
  int previewQuestions = 0;
  bool pdfAnswer = false;
};

// A page that would betray itself: the onload handler and the script both write "ran-" into the
// title if they run. Two images share one content id and the third writes its scheme in capitals,
// which gives three replacements over two different pictures.
std::string mailWithInlineImages() {
  // A 1 x 1 PNG.
  const std::string png =
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
  return "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: Pictures\r\nMIME-Version: 1.0\r\n"
         "Content-Type: multipart/related; boundary=\"r1\"\r\n\r\n--r1\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
         "<html><body onload=\"document.title='ran-onload'\"><p>Look</p><img src=\"cid:pic@x\"><img src=\"cid:pic@x\">"
         "<img src=\"CID:other@x\"><script>document.title='ran-script'</script></body></html>\r\n"
         "--r1\r\nContent-Type: image/png\r\nContent-ID: <pic@x>\r\nContent-Transfer-Encoding: base64\r\n\r\n" + png +
         "\r\n--r1\r\nContent-Type: image/png\r\nContent-ID: <other@x>\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
         png + "\r\n--r1--\r\n";
}

// The message view does not depend on the server's set-up.
INSTANTIATE_TEST_SUITE_P(Ours, MailMessageViewOnEngine, ::testing::Values(MailServer::ours()),
                         [](const auto& info) { return info.param.name; });

// Shows one mail on the real engine and follows its images from the cid address to a cached file,
// then sends the page's loaded signal by hand to see which spelling counts.
TEST_P(MailMessageViewOnEngine, MailScriptsRunNothingAndInlineImagesAreReplaced) {
  auto recorder = std::make_shared<MailMessageViewRecorder>();
  auto view = MailMessageView::create(CGRectMake(0, 0, 320, 480));
  ui_->window().addSubview(view);
  // The page host is set before the message, so the page is loaded by the engine from the start.
  view->webView().setPageHost(WebEnginePageHost::make(view->webView()));
  view->setDelegate(recorder);
  view->setFolder("INBOX");
  auto parsed = MailMessageParser::parse(mailWithInlineImages());
  ASSERT_TRUE(parsed);
  view->setMessage(std::make_shared<const MailParsedMessage>(std::move(*parsed)));
  // The HTML the view made is checked first, where script and handler must already be gone; the
  // title check further down is a second proof from the running page.
  ASSERT_TRUE(view->returnHtml());
  EXPECT_EQ(view->returnHtml()->find("ran-script"), std::string::npos);
  EXPECT_EQ(view->returnHtml()->find("onload"), std::string::npos);
  // One replacement for each image element, so three although there are just two content ids. The
  // page's scripts run in the engine, hence the wait.
  ASSERT_TRUE(await([&] { return view->replacements().size() == 3; }, 20))
      << view->replacements().size() << " " << view->webView().stringByEvaluatingJavaScriptFromString("findCIDImageURL()") << " loading " << view->webView().isLoading() << "\n"
      << view->webView().stringByEvaluatingJavaScriptFromString("typeof findCIDImageURL + ' ' + document.images.length + ' ' + document.documentElement.outerHTML");
  EXPECT_EQ(view->replacements()[0]["URLKey"], "cid:pic@x");
  EXPECT_EQ(view->replacements()[1]["URLKey"], "cid:pic@x") << "one key for both images of one content id";
  // One content id means one cached file, so the picture used twice is stored once.
  EXPECT_EQ(view->replacements()[0]["LocalPathKey"], view->replacements()[1]["LocalPathKey"]);
  EXPECT_EQ(view->replacements()[2]["URLKey"], "CID:other@x") << "the scheme in capitals is a content id too";
  EXPECT_TRUE(std::filesystem::exists(MailMessageView::cachedImagePath("cid:pic@x")));
  EXPECT_EQ(recorder->fetches, 0) << "the parsed mail has the bytes";
  const std::string title = view->webView().stringByEvaluatingJavaScriptFromString("document.title");
  EXPECT_EQ(title.find("ran"), std::string::npos) << title;
  // The address is read from the live page, because the list of replacements only tells what the
  // view intended.
  ASSERT_TRUE(await([&] {
    const std::string src = view->webView().stringByEvaluatingJavaScriptFromString("document.images[0].src");
    return src.rfind("file://", 0) == 0;
  })) << "the page points the image at the cached file";
  // A loaded 1 x 1 picture has the natural width 1, a picture that failed to load has 0. Results
  // of scripts come as text, so "1" is compared as a string.
  ASSERT_TRUE(await([&] {
    return view->webView().stringByEvaluatingJavaScriptFromString("document.images[0].naturalWidth") == "1";
  }, 10)) << "the cached file shows: " << view->webView().stringByEvaluatingJavaScriptFromString("document.images[0].src + ' ' + document.images[0].complete + ' ' + document.images[0].naturalWidth");

  // Only the page's own signal, in its own spelling, starts a substitution.
  view->webView().stringByEvaluatingJavaScriptFromString("document.images[0].setAttribute('src', 'cid:pic@x')");
  view->shouldStartLoadWithRequest(view->webView(), NSURLRequest::requestWithURL("X-SOVRIX-MSGVIEWLOADED:"),
                                   UIWebViewNavigationTypeOther);
  ui_->advance(0.2);
  RunLoop::main().runUntilIdle();
  // The capitals did not count as the signal, so the number stays at 3; the right spelling below
  // makes it 4, one more for the one image that was reset.
  EXPECT_EQ(view->replacements().size(), 3u);
  view->shouldStartLoadWithRequest(view->webView(), NSURLRequest::requestWithURL("x-sovrix-msgviewloaded:"),
                                   UIWebViewNavigationTypeOther);
  ASSERT_TRUE(await([&] { return view->replacements().size() == 4; }));
  view->removeFromSuperview();
}

// First asks about single parts without showing a page, then shows three damaged mails, which must
// parse, produce HTML and finish loading.
TEST_P(MailMessageViewOnEngine, PreviewDecisionsAndBadMail) {
  auto recorder = std::make_shared<MailMessageViewRecorder>();
  auto view = MailMessageView::create(CGRectMake(0, 0, 320, 480));
  view->setDelegate(recorder);
  struct Case {
    const char* type;
    const char* filename;
    bool pdfAnswer;
    bool previewed;
    bool asksDelegate;
  };
  // The type and the file extension are matched without regard to case, and an image extension is
  // enough under a general type. For these two the delegate is not asked; for the PDF its answer
  // decides, so the same part gives both results.
  const Case cases[] = {
      {"IMAGE/JPEG", "", false, true, false},
      {"application/octet-stream", "photo.PNG", false, true, false},
      {"application/pdf", "REPORT.PDF", false, false, true},
      {"application/pdf", "REPORT.PDF", true, true, true},
  };
  for (const Case& c : cases) {
    MailAttachmentPart part;
    part.mimeType = c.type;
    part.filename = c.filename;
    recorder->pdfAnswer = c.pdfAnswer;
    // The counter runs on over the cases, so the value before the call shows whether this case
    // asked.
    const int asked = recorder->previewQuestions;
    EXPECT_EQ(view->canPreviewPart(part), c.previewed) << c.type << " " << c.filename;
    EXPECT_EQ(recorder->previewQuestions > asked, c.asksDelegate) << c.type;
  }

  // Mails that go wrong are shown as far as they go.
  auto* viewer = dynamic_cast<MailViewerViewController*>(push(std::make_shared<MailViewerViewController>()));
  ASSERT_NE(viewer, nullptr);
  // The start of a PNG: signature, chunk length 13 and IHDR make 16 bytes, then 13 bytes of
  // header. 0x7530 is 30000 for both width and height, at four channels of 8 bits, so decoding it
  // would need about 3.6 GB. The lengths are given because the text contains zero bytes.
  std::string hugePng = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string("\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 13);
  // A multipart without its closing boundary, a character set nobody knows, and an inline image
  // with the huge header from above.
  const std::string bad[] = {
      "From: a@mail.test\r\nSubject: Cut\r\nContent-Type: multipart/mixed; boundary=\"x\"\r\n\r\n--x\r\n"
      "Content-Type: text/plain\r\n\r\nstarted but never closed",
      "From: a@mail.test\r\nSubject: Charset\r\nContent-Type: text/plain; charset=x-no-such-charset\r\n\r\nhello there",
      "From: a@mail.test\r\nSubject: Huge\r\nContent-Type: multipart/related; boundary=\"y\"\r\n\r\n--y\r\n"
      "Content-Type: text/html\r\n\r\n<img src=\"cid:big@x\">\r\n--y\r\nContent-Type: image/png\r\nContent-ID: <big@x>\r\n\r\n" +
          hugePng + "\r\n--y--\r\n",
  };
  for (const std::string& mail : bad) {
    auto parsed = MailMessageParser::parse(mail);
    ASSERT_TRUE(parsed) << mail;
    auto shown = MailMessageView::create(CGRectMake(0, 0, 320, 480));
    ui_->window().addSubview(shown);
    shown->webView().setPageHost(WebEnginePageHost::make(shown->webView()));
    shown->setDelegate(recorder);
    shown->setMessage(std::make_shared<const MailParsedMessage>(std::move(*parsed)));
    ASSERT_TRUE(shown->returnHtml()) << mail;
    // The page must come to rest, so an image that cannot be shown may not keep it loading.
    ASSERT_TRUE(await([&] { return !shown->webView().isLoading(); }));
    shown->removeFromSuperview();
  }
  // The refusal has to come from the size in the header, since the data ends there and holds no
  // pixels.
  EXPECT_FALSE(MailViewerViewController::jpegPreview(std::vector<uint8_t>(hugePng.begin(), hugePng.end())))
      << "a picture that claims 30,000 x 30,000 gives no preview";
}

// The pictures of the mail screens (docs/screenshots/mail-*.png with
// QM_SCREENSHOT_DIR set): binding, the inbox with unread and attachment marks, a
// mail with an inline picture, the reply sheet, the writer and the example inbox.
// A picture for the shown mail: a reading room's window over shelves, as base64 PNG.
std::string mailScreensPicture() {
  // Drawn at scale 1, so the PNG is exactly 240 x 150 pixels; the screenshot test waits for the
  // width 240.
  UIGraphicsBeginImageContextWithOptions(CGSizeMake(240, 150), true, 1);
  CGContext& c = *UIGraphicsGetCurrentContext();
  c.setFillColor(UIColor::colorWithRGB255(236, 226, 208));
  c.fillRect(CGRectMake(0, 0, 240, 150));
  c.setFillColor(UIColor::colorWithRGB255(150, 196, 232));
  c.fillRect(CGRectMake(150, 15, 70, 60));
  const UIColor books[] = {UIColor::colorWithRGB255(178, 64, 52), UIColor::colorWithRGB255(52, 98, 150),
                           UIColor::colorWithRGB255(70, 130, 80), UIColor::colorWithRGB255(212, 160, 60)};
  // Boards lie at 40 + 36 per shelf. A book's top moves down by 0, 2 or 4 and its height shrinks
  // by the same, so all books stand on their board: shelf 1, book 2 begins at 54, is 22 high and
  // ends at 76. Adding the shelf number shifts the colours from row to row.
  for (int shelf = 0; shelf < 3; ++shelf) {
    c.setFillColor(UIColor::colorWithRGB255(120, 82, 50));
    c.fillRect(CGRectMake(10, 40 + shelf * 36, 120, 4));
    for (int book = 0; book < 10; ++book) {
      c.setFillColor(books[(book + shelf) % 4]);
      c.fillRect(CGRectMake(14 + book * 11, 14 + shelf * 36 + (book % 3) * 2, 9, 26 - (book % 3) * 2));
    }
  }
  auto image = UIGraphicsGetImageFromCurrentImageContext();
  // The image is taken before the context ends, because there is no current context to read from
  // afterwards.
  UIGraphicsEndImageContext();
  return Base64::encode(UIImagePNGRepresentation(*image));
}

// Writes a header text that is not ASCII as one encoded word. Such a word may have 75 characters,
// 12 of which are the frame, so up to 45 bytes fit, or 15 Chinese characters; the longest used
// here has 8.
std::string encodedWord(const std::string& text) { return "=?UTF-8?B?" + Base64::encode(text) + "?="; }

TEST_P(MailMessageViewOnEngine, Screenshots) {
  // The screens make their web views themselves, so the engine is installed for all of them
  // instead of for a single view. The last line of this test takes it back.
  ASSERT_TRUE(WebEnginePageHost::installForEveryWebView());
  // Lets animations end, gives the main loop real time for the engine's drawing, then moves the UI
  // on once more so the new content is in the picture.
  const auto shot = [&](const std::string& name) {
    ui_->advance(0.6);
    RunLoop::main().runFor(0.3);
    ui_->advance(0.2);
    EXPECT_TRUE(UIScreenWriteSnapshotPNG(screenshotPath(name, "mail-screens")));
  };
  const std::string address = boundAccount(0);
  ASSERT_TRUE(server_->addMessage(
      address, "INBOX",
      "From: " + encodedWord("图书馆") + " <library@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: " +
          encodedWord("寒假开放时间调整") +
          "\r\nDate: Thu, 17 Dec 2026 09:00:00 +0800\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
          "寒假期间图书馆每天九点开馆，十七点闭馆。\r\n",
      MailServer::Seen));
  // The attachment is what gives this row its mark; like the first mail it arrives as seen.
  ASSERT_TRUE(server_->addMessage(
      address, "INBOX",
      "From: " + encodedWord("借阅处") + " <desk@mail.test>\r\nTo: Bob <bob@mail.test>\r\nSubject: " +
          encodedWord("推荐书单") +
          "\r\nDate: Fri, 18 Dec 2026 10:15:00 +0800\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"m1\"\r\n\r\n"
          "--m1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n本学期的推荐书单见附件，欢迎借阅。\r\n--m1\r\n"
          "Content-Type: application/pdf\r\nContent-Disposition: attachment; filename=\"books.pdf\"\r\n"
          "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0xLjQKJcTl8uXrCg==\r\n--m1--\r\n",
      MailServer::Seen));
  // The newest mail has no Seen flag, so it is the unread row at the top. It also carries what the
  // later pictures need: an inline image for the viewer and a Cc so that the sheet offers the
  // reply to all.
  ASSERT_TRUE(server_->addMessage(
      address, "INBOX",
      "From: Ann <ann@mail.test>\r\nTo: Bob <bob@mail.test>\r\nCc: Cy <cy@mail.test>\r\nSubject: " +
          encodedWord("读书会照片") +
          "\r\nDate: Sat, 19 Dec 2026 08:05:00 +0800\r\nMIME-Version: 1.0\r\n"
          "Content-Type: multipart/related; boundary=\"r1\"\r\n\r\n--r1\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
          "<p>周五的读书会在三楼阅览室，照片如下：</p><p><img src=\"cid:room@x\" width=\"240\" height=\"150\"></p>"
          "<script>document.title='ran'</script>\r\n--r1\r\nContent-Type: image/png\r\nContent-ID: <room@x>\r\n"
          "Content-Transfer-Encoding: base64\r\n\r\n" + mailScreensPicture() + "\r\n--r1--\r\n"));
  // Mailbox and mails are ready, but the first picture shows an unbound account.
  MailCommon::clearUserInfo();

  auto* binding = push(std::make_shared<MailSettingViewController>());
  binding->accountField().setText(address);
  binding->passwordField().setText("pass-1");
  // Three seconds let a hint on the screen fade before the picture is taken.
  ui_->advance(3);
  shot("mail-binding.png");
  binding->goWithDone();
  ASSERT_TRUE(await([&] { return dynamic_cast<MailListViewController*>(stack_->topViewController()) != nullptr; }));
  auto* list = dynamic_cast<MailListViewController*>(stack_->topViewController());
  ASSERT_TRUE(await([&] {
    // The text under each subject is fetched after the headers, so the wait also asks that every
    // row has its body.
    if (list->shownList().size() != 3 || list->pendingOperations() != 0) return false;
    for (const auto& entry : list->shownList())
      if (MailListEntries::summaryOf(*entry)->mailBody.empty()) return false;
    return true;
  }));
  // Draws the rows again with the bodies that have come in.
  list->listView().reloadData();
  ui_->advance(3);  // the hint fades
  shot("mail-inbox.png");

  list->openRow(0);
  ASSERT_TRUE(await([&] { return dynamic_cast<MailViewerViewController*>(stack_->topViewController()) != nullptr; }));
  auto* viewer = dynamic_cast<MailViewerViewController*>(stack_->topViewController());
  // Three things in turn: the mail is fetched, the one image is replaced, and the page has decoded
  // it, which its natural width of 240 shows.
  ASSERT_TRUE(await([&] {
    return !viewer->isFetching() && viewer->messageView()->replacements().size() == 1 &&
           viewer->messageView()->webView().stringByEvaluatingJavaScriptFromString("document.images[0].naturalWidth") ==
               "240";
  }));
  ui_->advance(3);  // the loading hint fades
  // The engine's next frame shows the picture.
  if (auto* engine = dynamic_cast<WebEnginePageHost*>(viewer->messageView()->webView().pageHost().get())) {
    // A loaded image need not be drawn yet. Reading offsetHeight makes the page compute its
    // layout, and a higher frame count means something newer is on the screen. The result is not
    // checked: after 10 seconds the picture is taken anyway.
    const long frames = engine->framesDrawn();
    await([&] {
      viewer->messageView()->webView().stringByEvaluatingJavaScriptFromString("document.body.offsetHeight");
      return engine->framesDrawn() > frames;
    }, 10);
  }
  shot("mail-message.png");
  viewer->showReplySheet();
  shot("mail-reply-sheet.png");
  ASSERT_TRUE(UIPanelDriver::answerPanel(sheetIndexOf("回复全部")));
  ASSERT_TRUE(await([&] { return dynamic_cast<MailWriterViewController*>(stack_->topViewController()) != nullptr; }));
  auto* writer = dynamic_cast<MailWriterViewController*>(stack_->topViewController());
  // The typed answer goes in front of the quote, which setHTML() would otherwise wipe out.
  writer->editor()->setHTML("<div>周五见！</div>" + writer->historyMailHtml());
  ui_->advance(3);
  if (auto* engine = dynamic_cast<WebEnginePageHost*>(writer->editor()->webView().pageHost().get())) {
    // setHTML() starts a new page, so its end is awaited before frames are counted; a frame of the
    // old page must not count.
    await([&] { return engine->pageFinished(); }, 10);
    const long frames = engine->framesDrawn();
    await([&] {
      writer->editor()->webView().stringByEvaluatingJavaScriptFromString("document.body.offsetHeight");
      return engine->framesDrawn() > frames;
    }, 10);
  }
  shot("mail-writer.png");
  stack_->popToRootViewControllerAnimated(false);
  ui_->advance(0.5);

  NSUserDefaults::standardUserDefaults().setString(address, MasterViewController::kUserNameKey);
  NSUserDefaults::standardUserDefaults().setString("127.0.0.1", MasterViewController::kHostNameKey);
  KeychainStore::shared().setPassword("pass-1", MasterViewController::kKeychainService, MasterViewController::kPasswordItem);
  auto inbox = std::make_shared<MasterViewController>();
  auto example = UINavigationController::withRootViewController(inbox);
  stack_->presentViewController(example, false);
  ui_->advance(0.5);
  // Three mails fit into the first page. The previews come separately from the headers, so both
  // are awaited before the table is drawn again.
  ASSERT_TRUE(await([&] {
    return !inbox->isLoading() && inbox->messages().size() == 3 && inbox->messagePreviews().size() == 3;
  }));
  inbox->tableView()->reloadData();
  shot("mail-example-inbox.png");
  stack_->dismissViewControllerAnimated(false);
  ui_->advance(0.5);
  // Takes the engine back out, so web views made by later tests do not get it.
  UIWebView::setPageHostFactory(nullptr);
}
}  // namespace
}  // namespace mail_screens_test
