#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/mail/IMAPMessage.h"
#include "app/mail/screens/SettingsViewController.h"
#include "platform/ui/UITableViewController.h"

class IMAPSession;
class UIActivityIndicatorView;

// The example inbox: the newest ten messages of "INBOX" of its own account record
// (user defaults "username" and "hostname", the keychain item "password"), ten
// more a tap on the status row, each row with the kit's plain-text preview.
class MasterViewController : public UITableViewController, public SettingsViewControllerDelegate {
 public:
  static constexpr const char* kCellIdentifier = "MailCell";
  static constexpr const char* kStatusCellIdentifier = "InboxStatusCell";
  static constexpr const char* kUserNameKey = "username";
  static constexpr const char* kHostNameKey = "hostname";
  static constexpr const char* kPasswordItem = "password";
  static constexpr const char* kOAuth2Key = "OAuth2Enabled";
  static constexpr const char* kKeychainService = "mail-example";
  static constexpr double kSettingsDelay = 0.5;
  static constexpr int64_t kPageSize = 10;
  static constexpr CGFloat kRowHeight = 60;
  static constexpr CGFloat kBarHeight = 64;

  MasterViewController();
  ~MasterViewController() override;

  void viewDidLoad() override;

  void loadAccountWithUsername(const std::string& username, const std::string& password,
                               const std::string& hostname, const std::string& oauth2Token);
  void loadLastNMessages(int64_t count);
  void loadMore();
  void showSettings();
  // "写邮件": the sender in a navigation controller of its own.
  void showWriter();
  void settingsViewControllerFinished(SettingsViewController&) override;
  // The status row's title ("" when everything is loaded) and subtitle.
  std::string statusTitle() const;
  std::string statusSubtitle() const;

  const std::vector<IMAPMessage>& messages() const { return messages_; }
  int64_t totalNumberOfInboxMessages() const { return total_; }
  bool isLoading() const { return isLoading_; }
  const std::map<std::string, std::string>& messagePreviews() const { return previews_; }
  const std::shared_ptr<IMAPSession>& imapSession() const { return imapSession_; }
  UIActivityIndicatorView& loadMoreActivityView() const { return *spinner_; }
  bool accountCheckFailed() const { return checkFailed_; }

  int64_t numberOfSectionsInTableView(UITableView&) override { return 2; }
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

 private:
  std::weak_ptr<MasterViewController> weakSelf();

  std::vector<IMAPMessage> messages_;
  std::shared_ptr<IMAPSession> imapSession_;
  int64_t total_ = -1;
  bool isLoading_ = false;
  bool checkFailed_ = false;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::map<std::string, std::string> previews_;
  long nextOperation_ = 0;
};
