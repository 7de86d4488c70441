// The mail screens against Dovecot and the SMTP peer on loopback (the mail test
// fixture), driven through their controls and operations in a headless window.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/records/User_Infor.h"
#include "app/foundation/AppState.h"
#include "app/mail/MailCommon.h"
#include "app/mail/MailHeadMessageStore.h"
#include "app/mail/MailInfoCell.h"
#include "app/mail/MailListViewController.h"
#include "app/mail/MailScreenParts.h"
#include "app/mail/MailSettingViewController.h"
#include "app/mail/MailViewerViewController.h"
#include "app/mail/MailWriterViewController.h"
#include "app/mail/Mailconnect.h"
#include "app/mail/MasterViewController.h"
#include "app/mail/UnReadMailCount.h"
#include "app/widgets/UINavigationViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/system/InMemoryKeychainKey.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/RichTextEditor.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/MailServer.h"
#include "tests/support/ScratchAppHome.h"
#include "tests/support/ScriptedImapPeer.h"
#include "tests/support/SettingsOverride.h"
#include "tests/support/UIDriver.h"
#include "tests/support/UIPanelDriver.h"

namespace mail_screens_test {
namespace {

// Builds a complete message with the CRLF line ends and the blank line before the body that the
// mail format asks for. `extraHeaders` goes in as it stands, so each header in it must bring its
// own CRLF.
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
  void deleteEmailAction(int64_t uid) override { deleted.push_back(uid); }
  void requestMailWasAborted(int64_t uid) override { aborted.push_back(uid); }
  std::vector<int64_t> deleted, aborted;
};

// One server serves the whole suite, while window, stack and settings are made anew for each test.
// Tests keep apart on that server by each binding a mailbox of its own through `boundAccount`.
class MailScreens : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = std::make_unique<MailServer>(); }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(server_->ok()) << server_->logTail();
    // Passwords are stored under a key that lives in memory and is new for each test, so none
    // carries over from the test before.
    KeychainStore::resetShared(std::make_shared<InMemoryKeychainKey>());
    // The unread count is a process-wide value, and a number left by an earlier test would spoil
    // the checks on it.
    UnReadMailCount::shared().reset();
    auto user = std::make_shared<User_Infor>();
    user->uuid = "u-mail";
    user->name = "reader";
    AppState::shared().setUserInfor(user);
    // The window is made only now, after the account and the stores are in place, so the screens
    // start from this test's state.
    ui_.emplace();
    stack_ = UINavigationViewController::withRootViewController(std::make_shared<UIViewController>());
    stack_->setNavigationBarHidden(true);
    ui_->window().setRootViewController(stack_);
    ui_->advance(0.5);
  }

  void TearDown() override {
    while (auto* alert = UIAlertView::visibleAlert()) alert->dismissWithClickedButtonIndex(0, false);
    // The order matters from here on. The screens go first, then the workers get up to 30 seconds
    // to finish, then the main loop runs what they posted. Only after that are stack and window
    // destroyed, so no late callback meets a window that is gone.
    if (stack_) stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    DispatchQueue::waitForWorkers(30);
    RunLoop::main().runUntilIdle();
    stack_.reset();
    ui_.reset();
    AppState::shared().setUserInfor(std::make_shared<User_Infor>());
  }

  // A new mailbox with `count` plain mails in INBOX (the newest last), bound.
  std::string boundAccount(int count, int flags = 0) {
    // The counter never goes back within a run, so each call gets an address the shared server
    // hasn't seen and an INBOX holding just the mails added here.
    static int counter = 0;
    const std::string address = "screens" + std::to_string(++counter) + "@mail.test";
    // These checks are not fatal because gtest's fatal ones can be used only in functions that
    // return void.
    EXPECT_TRUE(server_->addUser(address, "pass-1"));
    for (int i = 1; i <= count; ++i)
      EXPECT_TRUE(server_->addMessage(address, "INBOX", mailText("Mail " + std::to_string(i), 1 + i % 28), flags));
    // The account is bound last, when its mails are already waiting on the server.
    MailCommon::setUserName(address, "pass-1");
    return address;
  }

  // The limit is real time, because the server answers in real time. Each round gives the main
  // loop a short turn for those answers and then moves the window's clock on for animations. The
  // last call of `done` catches a condition that came true in the final round.
  bool await(const std::function<bool()>& done, double seconds = 60) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (done()) return true;
      RunLoop::main().runUntil(done, 0.05);
      ui_->advance(0.05);
    }
    return done();
  }

  // Asking for the view makes sure it is loaded before a test reaches for its controls. The stack
  // is what keeps the screen alive, so the returned pointer is good only until the screen is
  // popped.
  template <class Screen>
  Screen* push(std::shared_ptr<Screen> screen) {
    stack_->pushViewController(screen, false);
    ui_->advance(0.5);
    screen->view();
    return screen.get();
  }

  // The folder has to be named before the push, because showing the screen is what starts its
  // loading.
  MailListViewController* openList(const std::string& folder = MailListViewController::kInbox) {
    auto list = std::make_shared<MailListViewController>();
    list->setFloderName(folder);
    return push(list);
  }

  // Waits until the list's work is done: logged in, its page fetched and drawn.
  bool settled(MailListViewController& list) {
    // Both parts can also be true before any work has begun. Tests that wait for a first page
    // therefore join this with a sign of results, such as a fetched range or a row count.
    return await([&] { return list.pendingOperations() == 0 && !list.listView().isUpdating(); });
  }

  // Returns the whole history of fetched ranges, not just the new one, so callers can check that
  // one pull added exactly one entry.
  std::vector<std::pair<uint64_t, uint64_t>> rangesAfterPullUp(MailListViewController& list) {
    list.pullUp();
    EXPECT_TRUE(settled(list));
    return list.fetchedRanges();
  }

  static inline std::unique_ptr<MailServer> server_;
  ScratchAppHome home_;
  // The fixture is constructed after `SetUpTestSuite` has run, so the server's ports are known
  // when this is built. Without a server they fall back to 0.
  SettingsOverride settings_{Json{{MailCommon::kSettingsKey,
                                   {{"imapHost", MailServer::host()},
                                    {"imapPort", server_ ? server_->imapPort() : 0},
                                    {"smtpHost", MailServer::host()},
                                    {"smtpPort", server_ ? server_->smtpPort() : 0},
                                    {"mailDomain", "mail.test"},
                                    {"trustAnchorFile", server_ ? server_->trustAnchorFile() : ""}}}},
                             {"images"}};
  std::optional<UIDriver> ui_;
  std::shared_ptr<UINavigationViewController> stack_;
};

using Range = std::pair<uint64_t, uint64_t>;

TEST_F(MailScreens, ListPagesFromTheTopOfTheFolder) {
  struct Case {
    int mails;
    std::vector<Range> pages;  // the first page, then one per pull-up
    size_t shownAtEnd;
  };
  // A page is ten mails counted down from the highest number: 16 to 25, 6 to 15, then the five
  // that remain. One more pull fetches 1 to 25 in a single range. Seven mails fit in the first
  // page, so that case pulls no further.
  const Case cases[] = {
      {25, {{16, 25}, {6, 15}, {1, 5}, {1, 25}}, 25},
      {7, {{1, 7}}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mails);
    boundAccount(c.mails);
    MailListViewController* list = openList();
    // The range is asked for first, since an idle list that hasn't started yet would count as
    // settled.
    ASSERT_TRUE(await([&] { return !list->fetchedRanges().empty() && settled(*list); }))
        << MailScreenParts::lastToast();
    EXPECT_EQ(list->fetchedRanges().front(), c.pages.front());
    EXPECT_EQ(list->shownList().size(), std::min<size_t>(c.mails, 10));
    EXPECT_EQ(list->shownList().front()->mailCellMessage->subject, "Mail " + std::to_string(c.mails))
        << "newest first";
    for (size_t page = 1; page < c.pages.size(); ++page) {
      const auto ranges = rangesAfterPullUp(*list);
      // Fatal, because the next line is meaningful only if this pull added its own range, and
      // exactly one.
      ASSERT_EQ(ranges.size(), page + 1);
      EXPECT_EQ(ranges.back(), c.pages[page]);
    }
    // By now 10 + 10 + 5 + 25 headers have been fetched, yet 25 rows are shown: fetching the whole
    // folder again must not double any row.
    EXPECT_EQ(list->shownList().size(), c.shownAtEnd);
    if (c.mails == 25) EXPECT_FALSE(list->listView().pullUpRefreshEnabled()) << "load-more off for good";
    // After this the pointer to the list must not be used any more. The header cache is emptied
    // too, so that the next case doesn't start with these rows.
    stack_->popToRootViewControllerAnimated(false);
    ui_->advance(0.5);
    MailHeadMessageStore::deleteAllMailHeadMessageDataSouce();
  }
}

TEST_F(MailScreens, CachedHeadersShowFirstAlsoOfflineAndSwipeDeleteWaits) {
  boundAccount(0);
  MailCellInfo cached;
  cached.uid = 41;
  cached.subject = "From the cache";
  cached.floderName = MailListViewController::kInbox;
  cached.mailStatu = MailCellInfo::kUnread;
  // The same struct is changed and stored a second time for the other folder, so the two entries
  // differ only in uid and folder.
  MailHeadMessageStore().storeMailHeadMessageDataSouce(cached);
  cached.uid = 40;
  cached.floderName = MailListViewController::kSentFolder;  // another folder's entry stays out
  MailHeadMessageStore().storeMailHeadMessageDataSouce(cached);
  // Offline: nothing answers on the IMAP port.
  SettingsOverride offline(Json{{MailCommon::kSettingsKey, {{"imapHost", "127.0.0.1"}, {"imapPort", 1}}}});
  MailListViewController* list = openList();
  // Checked without any waiting, so the row can only have come from the cache.
  ASSERT_EQ(list->shownList().size(), 1u) << "the cache fills the list before any answer";
  EXPECT_EQ(list->shownList().front()->uid, 41);
  auto* cell = dynamic_cast<MailInfoCell*>(
      list->listView().tableView().cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->subjectLabel().text(), "From the cache");
  EXPECT_EQ(cell->statusImageName(), MailInfoCell::kUnreadImageName);
  // The failed login is awaited before the swipe, so the delete is tried in a state that no longer
  // changes: a cached row on screen and no connection behind it.
  ASSERT_TRUE(await([&] { return MailScreenParts::lastToast() == MailListViewController::kLoginFailedText; }));
  list->commitEditingStyle(list->listView().tableView(), UITableViewCellEditingStyleDelete,
                           NSIndexPath::indexPathForRow(0, 0));
  EXPECT_EQ(list->shownList().size(), 1u) << "nothing fetched yet: a swipe-delete does nothing";
}

TEST_F(MailScreens, DeleteCopiesIntoTheTrashBeforeTheExpungeAndARefusedCopyKeepsTheMail) {
  const std::string address = boundAccount(3);
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return list->shownList().size() == 3 && settled(*list); }));
  list->deleteEmailWithUid(list->shownList().front()->uid);
  // The row goes at once, before the server has answered. What happened to the mail itself is
  // checked below on the server's files.
  EXPECT_EQ(list->shownList().size(), 2u);
  ASSERT_TRUE(settled(*list));
  ASSERT_TRUE(await([&] { return server_->messageFileCount(address, "INBOX") == 2; })) << server_->logTail();
  EXPECT_EQ(server_->messageFileCount(address, MailListViewController::kTrashFolder), 1u);

  // The trash refuses new mail: the copy fails, so nothing is flagged or expunged.
  const std::string trash = server_->folder() + "/mail/" + address + "/Maildir/." +
                            MailListViewController::kTrashFolder;
  // Taking write permission from the folder and its Maildir parts stops the server from storing
  // the copy. Permission bits don't bind root, so this works only where the server writes as an
  // ordinary user.
  for (const char* sub : {"", "/tmp", "/new", "/cur"}) ::chmod((trash + sub).c_str(), 0555);
  list->deleteEmailWithUid(list->shownList().front()->uid);
  ASSERT_TRUE(settled(*list));
  // The workers must be done before the permissions return. A copy still under way could otherwise
  // succeed, and the refusal would go untested.
  DispatchQueue::waitForWorkers(30);
  for (const char* sub : {"", "/tmp", "/new", "/cur"}) ::chmod((trash + sub).c_str(), 0755);
  EXPECT_EQ(server_->messageFileCount(address, "INBOX"), 2u) << "a refused copy leaves the mail in place";
}

TEST_F(MailScreens, OpeningAnUnreadMailKeepsTheCountAtZeroOrAbove) {
  boundAccount(2);
  std::vector<std::string> posted;
  // The block writes into `posted` by reference, so the observer has to be removed before the
  // test's locals go away.
  const auto observer = NSNotificationCenter::defaultCenter().addObserverForName(
      MailListViewController::kUnreadNotification, nullptr, [&](const NSNotification& note) {
        posted.push_back(note.userInfo.value(MailListViewController::kUnreadNotification, ""));
      });
  // The stored count is 0 although the mailbox holds two unread mails. Opening one would take it
  // to -1 if it were not held at 0.
  Mailconnect::addUnReadMailCount(0);
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return list->shownList().size() == 2 && settled(*list); }));
  list->openRow(0);
  ui_->advance(0.6);
  EXPECT_EQ(Mailconnect::obtainUnReadMailCount(), 0) << "a stored 0 stays 0";
  // Exactly one notice is expected, and it is sent even though the number did not change.
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted.front(), "0");
  // The state is a set of bits, so the unread bit is tested by itself and other bits may be set.
  EXPECT_FALSE(list->shownList().front()->mailCellMessage->mailStatu & MailCellInfo::kUnread);
  NSNotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(MailScreens, BindingProvesTheAccountAndUnbindingKeepsTheCache) {
  const std::string address = boundAccount(1);
  // The helper has bound the account as well as made the mailbox. Clearing it leaves the mailbox
  // on the server but lets the screen start unbound.
  MailCommon::clearUserInfo();
  EXPECT_EQ(MailSettingViewController::hintText(), "请输入邮箱帐号和密码(目前仅支持@mail.test)");
  auto* binding = push(std::make_shared<MailSettingViewController>());
  binding->accountField().setText(address);
  binding->passwordField().setText("wrong");
  binding->goWithDone();
  ASSERT_TRUE(await([&] { return !binding->isLoggingIn(); }));
  EXPECT_EQ(MailScreenParts::lastToast(), MailSettingViewController::kWrongAccountText);
  // The account must not be kept until the server has accepted the password, or a wrong one would
  // leave the app bound to it.
  EXPECT_FALSE(MailCommon::getUserName()) << "a failed binding leaves no account behind";
  EXPECT_EQ(binding->accountField().text(), address) << "the typed texts stay";

  // Only the password is typed again, because the account field kept its text. This time the
  // button is tapped, where the first try called the action directly.
  binding->passwordField().setText("pass-1");
  ui_->tap(binding->doneButton());
  ASSERT_TRUE(await([&] { return dynamic_cast<MailListViewController*>(stack_->topViewController()) != nullptr; }));
  // Two means the root and the list. A list pushed on top of the binding screen would make three.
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
  // A count above zero is put in so that the reset by unbinding can be seen; from 0 the later
  // check would prove nothing.
  UnReadMailCount::shared().addValue(3);
  ui_->tap(*settings->unbindButton());
  ASSERT_NE(UIAlertView::visibleAlert(), nullptr);
  EXPECT_EQ(UIAlertView::visibleAlert()->message(), MailSettingViewController::kUnbindQuestion);
  // Button 1 is the one that confirms, as the checks after it show the account gone and the count
  // back at 0.
  ASSERT_TRUE(UIPanelDriver::answerPanel(1));
  EXPECT_FALSE(MailCommon::getUserName());
  EXPECT_EQ(UnReadMailCount::shared().obtainValue(), 0);
  EXPECT_FALSE(settings->unbindButton()->isEnabled());
  // The account is bound again before the cache is read, so the one header found is the one the
  // list stored before the unbinding.
  MailCommon::setUserName(address, "pass-1");
  const auto cache = MailHeadMessageStore::readMailHead();
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->size(), 1u) << "unbinding keeps the header cache";
}

TEST_F(MailScreens, AnUntrustedCertificateIsAFailedLogin) {
  boundAccount(1);
  // Host and port stay right and only the trust anchor is emptied, so the certificate is the one
  // thing that can make this login fail.
  SettingsOverride untrusted(Json{{MailCommon::kSettingsKey,
                                   {{"imapHost", MailServer::host()},
                                    {"imapPort", server_->imapPort()},
                                    {"trustAnchorFile", ""}}}});
  MailListViewController* list = openList();
  ASSERT_TRUE(await([&] { return MailScreenParts::lastToast() == MailListViewController::kLoginFailedText; }));
  EXPECT_FALSE(list->isLoginSuccess());
  EXPECT_FALSE(list->writeButton().isEnabled());
  // The account stays bound, so a connection problem doesn't make the user type the password
  // again.
  EXPECT_TRUE(MailCommon::getUserName()) << "a certificate failure is no authentication failure";
}

}  // namespace
}  // namespace mail_screens_test
