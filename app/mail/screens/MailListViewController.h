#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/mail/data/MailFolders.h"
#include "app/mail/data/MailListEntries.h"
#include "app/mail/screens/MailOperationDelegate.h"
#include "app/mail/data/MailSummary.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIViewController.h"

class IMAPSession;
class MailFolderMenu;
class ToolbarWithTitle;
class UIButton;
class UIView;

// One IMAP folder of the bound mailbox, newest first, ten messages at a time:
// filled at once from the header cache, then from the server by sequence number
// from the top of the folder, where the server keeps it (MailFolders). A row opens
// the viewer; a swipe deletes into the trash (the flag and the expunge only after
// the copy succeeded; a delete the server refused puts the row back); the inbox's
// menu (`MailFolderMenu`) opens the other folders and the settings. Every change of
// the unread count is posted as "mailUnReadCount". The rows and the fetched
// messages are `MailListEntries`.
class MailListViewController : public UIViewController,
                               public UIMyTableViewDataSource,
                               public UITableViewRowEditing,
                               public UIMyTableViewDelegate,
                               public MailOperationDelegate {
 public:
  static constexpr const char* kInbox = "INBOX";
  static constexpr const char* kSentFolder = "Sent Messages";
  static constexpr const char* kDraftsFolder = "Drafts";
  static constexpr const char* kTrashFolder = "Deleted Messages";
  static constexpr const char* kUnreadNotification = "mailUnReadCount";
  static constexpr int64_t kPageSize = 10;
  static constexpr const char* kLoadingText = "正在获取邮件列表，请稍候";
  static constexpr const char* kLoginFailedText = "登录失败";
  static constexpr const char* kListFailedText = "获取邮件列表失败";
  static constexpr const char* kDeletingText = "正在删除，请稍候";
  static constexpr const char* kDeleteFailedText = "删除失败，邮件仍在原处";

  MailListViewController();
  ~MailListViewController() override;

  void setFloderName(const std::string& folder) { floderName_ = folder; }
  const std::string& floderName() const { return floderName_; }
  void setShowFloderName(const std::string& title) { showFloderName_ = title; }
  const std::string& showFloderName() const { return showFloderName_; }
  void setImapSession(std::shared_ptr<IMAPSession> session) { imapSession_ = std::move(session); }
  const std::shared_ptr<IMAPSession>& imapSession() const { return imapSession_; }
  void setIsLoginSuccess(bool on) { isLoginSuccess_ = on; }
  bool isLoginSuccess() const { return isLoginSuccess_; }
  // Where the server keeps the folders, as the inbox found it for the session.
  void setFolders(MailFolders folders) { folders_ = std::move(folders); }
  // The server's path of one of the folders, and of this screen's.
  std::string serverPath(const std::string& folder) const;
  std::string serverFolder() const { return serverPath(floderName_); }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;

  // Steps of the screen (also reached by its controls).
  void startLogin();
  void startLoadFolders();
  void startGetInputMailInfo();
  void startGetLastNMessage(bool newest);
  void deleteEmailWithUid(int64_t uid);
  void openRow(size_t index);
  void goWriteEmail();
  void toggleGroupButtonPressed(size_t item);
  void pullDown();
  void pullUp();
  void createNotification(int64_t count);
  void loadTextMailBody(const std::shared_ptr<MailSummary>& entry, bool isNotreload);

  // MailOperationDelegate.
  void deleteEmailAction(int64_t uid) override;
  void requestMailWasAborted(int64_t uid) override;

  // State, for the screen's owner and tests.
  const MailListEntries::Entries& shownList() const { return entries_.shown(); }
  const MailListEntries::Entries& fetchedList() const { return entries_.fetched(); }
  int64_t total() const { return total_; }
  // Sequence numbers of each page fetch started, first to last.
  const std::vector<std::pair<uint64_t, uint64_t>>& fetchedRanges() const { return ranges_; }
  // Operations of the screen still waiting for the server.
  int pendingOperations() const { return pending_; }
  UIMyTableView& listView() const { return *list_; }
  UIButton& writeButton() const { return *writeButton_; }
  UIButton* menuButton() const { return menuButton_.get(); }
  // The inbox's folder menu (none before the view is loaded).
  MailFolderMenu* menu() const { return menu_.get(); }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }

  // The list's rows.
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return true; }
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override {
    return "删除";
  }
  void DidPullDownTriggerRefreshInTableView(UITableView&) override { pullDown(); }
  void DidPullUpTriggerRefreshInTableView(UITableView&) override { pullUp(); }

 private:
  std::weak_ptr<MailListViewController> weakSelf();
  void setButtonsEnabled(bool on);
  // Fetched messages into the rows, their bodies asked for.
  void addMessage2DataSouce(std::vector<IMAPMessage> messages);
  void reloadList();
  void changeUnreadCount(int64_t count);
  // The server kept a mail the screen deleted: its row, cached header and unread
  // count come back.
  void deleteRefused(const std::shared_ptr<MailSummary>& entry, const std::shared_ptr<MailCellInfo>& summary);
  // Hands a session callback to the main queue, counting it as pending until then.
  template <class F>
  auto onMain(F body);

  std::string floderName_ = kInbox;
  std::string showFloderName_ = "邮箱";
  std::shared_ptr<IMAPSession> imapSession_;
  bool isLoginSuccess_ = false;
  std::optional<MailFolders> folders_;
  bool started_ = false;
  bool loadMoreOff_ = false;
  MailListEntries entries_;
  int64_t total_ = 0;
  std::vector<std::pair<uint64_t, uint64_t>> ranges_;
  int pending_ = 0;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIMyTableView> list_;
  std::shared_ptr<UIButton> writeButton_, menuButton_;
  std::unique_ptr<MailFolderMenu> menu_;
};
