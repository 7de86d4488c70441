#include "app/mail/screens/MasterViewController.h"

#include <algorithm>
#include <cstdio>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/mail/screens/InboxMessageCell.h"
#include "app/mail/screens/InboxMessageViewController.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/screens/WriterViewController.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSUserDefaults.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/system/KeychainStore.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIBarItem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace master_view_detail {

constexpr int kMasterRequestKind = IMAPMessagesRequestKindFlags | IMAPMessagesRequestKindHeaders |
                                   IMAPMessagesRequestKindStructure | IMAPMessagesRequestKindInternalDate |
                                   IMAPMessagesRequestKindHeaderSubject;

}  // namespace master_view_detail

MasterViewController::MasterViewController() : UITableViewController(UITableViewStylePlain) {}

MasterViewController::~MasterViewController() = default;

std::weak_ptr<MasterViewController> MasterViewController::weakSelf() {
  return std::static_pointer_cast<MasterViewController>(sharedController());
}

void MasterViewController::viewDidLoad() {
  using namespace master_view_detail;
  UITableViewController::viewDidLoad();
  navigationItem().setTitle("收件箱");
  auto weak = weakSelf();
  navigationItem().setLeftBarButtonItem(UIBarButtonItem::withTitle("写邮件", UIBarButtonItemStyleDone, [weak](UIBarButtonItem&) {
    if (auto self = weak.lock()) self->showWriter();
  }));
  navigationItem().setRightBarButtonItem(UIBarButtonItem::withTitle("设置", UIBarButtonItemStyleDone, [weak](UIBarButtonItem&) {
    if (auto self = weak.lock()) self->showSettings();
  }));
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  // The rows start below the navigation bar and hold a title and a preview line.
  tableView()->setRowHeight(kRowHeight);
  tableView()->setContentInset(UIEdgeInsetsMake(kBarHeight, 0, 0, 0));
  tableView()->setContentOffset(CGPointMake(0, -kBarHeight));
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  defaults.registerDefaults(Json{{kHostNameKey, MailCommon::getDefaultImapHost()}});
  if (defaults.boolForKey(kOAuth2Key)) return;
  const std::string username = defaults.stringForKey(kUserNameKey).value_or("");
  const std::string password = KeychainStore::shared().passwordFor(MasterViewController::kKeychainService, kPasswordItem).value_or("");
  const std::string hostname = defaults.stringForKey(kHostNameKey).value_or("");
  if (!username.empty() && !password.empty()) {
    loadAccountWithUsername(username, password, hostname, "");
    return;
  }
  RunLoop::main().performAfter(kSettingsDelay, [weak] {
    if (auto self = weak.lock()) self->showSettings();
  });
}

void MasterViewController::showSettings() {
  if (presentedViewController()) return;
  // A running list fetch ends here; the account may change.
  if (imapSession_ && isLoading_) {
    imapSession_->cancelAllOperations();
    isLoading_ = false;
    spinner_->stopAnimating();
  }
  auto settings = std::make_shared<SettingsViewController>();
  settings->setDelegate(weakSelf());
  presentViewController(UINavigationController::withRootViewController(settings), true);
}

void MasterViewController::showWriter() {
  if (presentedViewController()) return;
  presentViewController(UINavigationController::withRootViewController(std::make_shared<WriterViewController>()), true);
}

void MasterViewController::settingsViewControllerFinished(SettingsViewController&) {
  dismissViewControllerAnimated(true);
  NSUserDefaults& defaults = NSUserDefaults::standardUserDefaults();
  const std::string username = defaults.stringForKey(kUserNameKey).value_or("");
  const std::string password =
      KeychainStore::shared().passwordFor(MasterViewController::kKeychainService, kPasswordItem).value_or("");
  const std::string hostname = defaults.stringForKey(kHostNameKey).value_or("");
  if (imapSession_ && imapSession_->username() == username && imapSession_->password() == password &&
      imapSession_->hostname() == hostname)
    return;
  imapSession_.reset();
  loadAccountWithUsername(username, password, hostname, "");
}

void MasterViewController::loadAccountWithUsername(const std::string& username, const std::string& password,
                                                   const std::string& hostname, const std::string&) {
  imapSession_ = std::make_shared<IMAPSession>();
  imapSession_->setHostname(hostname);
  imapSession_->setPort(MailCommon::getDefaultImapPort());
  imapSession_->setUsername(username);
  imapSession_->setPassword(password);
  imapSession_->setConnectionType(MailConnectionType::TLS);
  imapSession_->setTrustAnchorFile(MailCommon::getTrustAnchorFile());
  messages_.clear();
  total_ = -1;
  isLoading_ = false;
  previews_.clear();
  tableView()->reloadData();
  auto weak = weakSelf();
  imapSession_->checkAccount([weak](std::optional<MailError> error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) {
      Log::info("error loading account: " + error->description());
      self->checkFailed_ = true;
      return;
    }
    self->loadLastNMessages(kPageSize);
  });
}

void MasterViewController::loadLastNMessages(int64_t count) {
  using namespace master_view_detail;
  if (!imapSession_) return;
  isLoading_ = true;
  spinner_->startAnimating();
  auto weak = weakSelf();
  const auto session = imapSession_;
  session->folderInfo("INBOX", [weak, count, session](std::optional<MailError> error, IMAPFolderInfo info) {
    auto self = weak.lock();
    if (!self) return;
    if (error) {
      Log::info("error loading the inbox: " + error->description());
      self->isLoading_ = false;
      self->spinner_->stopAnimating();
      return;
    }
    const int64_t previous = self->total_;
    self->total_ = info.messageCount;
    const int64_t n = std::min(self->total_, count);
    if (n == 0) {
      self->isLoading_ = false;
      self->spinner_->stopAnimating();
      self->tableView()->reloadData();
      return;
    }
    const int64_t loaded = static_cast<int64_t>(self->messages_.size());
    const int64_t from = self->total_ - n + 1;
    const int64_t to = previous == self->total_ && loaded > 0 ? self->total_ - loaded : self->total_;
    if (to < from) {
      self->isLoading_ = false;
      self->spinner_->stopAnimating();
      return;
    }
    session->fetchMessagesByNumber(
        "INBOX", kMasterRequestKind, MailIndexRange{static_cast<uint64_t>(from), static_cast<uint64_t>(to - from)},
        [weak](std::optional<MailError> error, std::vector<IMAPMessage> fetched, std::vector<uint32_t>) {
          auto self = weak.lock();
          if (!self) return;
          self->isLoading_ = false;
          self->spinner_->stopAnimating();
          if (error) {
            Log::info("error loading messages: " + error->description());
            return;
          }
          for (IMAPMessage& message : fetched) {
            const bool known = std::any_of(self->messages_.begin(), self->messages_.end(),
                                           [&](const IMAPMessage& m) { return m.uid == message.uid; });
            if (!known) self->messages_.push_back(std::move(message));
          }
          std::stable_sort(self->messages_.begin(), self->messages_.end(),
                           [](const IMAPMessage& l, const IMAPMessage& r) { return l.header.date > r.header.date; });
          self->tableView()->reloadData();
        });
  });
}

void MasterViewController::loadMore() {
  if (isLoading_ || static_cast<int64_t>(messages_.size()) >= total_) return;
  loadLastNMessages(static_cast<int64_t>(messages_.size()) + kPageSize);
}

std::string MasterViewController::statusTitle() const {
  const int64_t loaded = static_cast<int64_t>(messages_.size());
  if (loaded >= total_) return "";
  char text[64];
  std::snprintf(text, sizeof text, "Load %lu more", static_cast<unsigned long>(std::min<int64_t>(total_ - loaded, kPageSize)));
  return text;
}

std::string MasterViewController::statusSubtitle() const {
  char text[64];
  std::snprintf(text, sizeof text, "%ld message(s)", static_cast<long>(total_));
  return text;
}

int64_t MasterViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (section == 0) return static_cast<int64_t>(messages_.size());
  return total_ >= 0 ? 1 : 0;
}

std::shared_ptr<UITableViewCell> MasterViewController::cellForRowAtIndexPath(UITableView& table,
                                                                             const NSIndexPath& path) {
  if (path.section == 1) {
    auto cell = table.dequeueReusableCellWithIdentifier(kStatusCellIdentifier);
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleSubtitle, kStatusCellIdentifier);
    cell->textLabel()->setText(statusTitle());
    cell->textLabel()->setFont(getDefaultFontWithSize(14));
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
    cell->detailTextLabel()->setText(statusSubtitle());
    cell->detailTextLabel()->setTextAlignment(NSTextAlignmentCenter);
    cell->setAccessoryView(spinner_);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<InboxMessageCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = std::make_shared<InboxMessageCell>(kCellIdentifier);
  const auto index = static_cast<size_t>(path.row);
  if (index >= messages_.size()) return cell;
  const IMAPMessage& message = messages_[index];
  cell->textLabel()->setText(message.header.subject);
  char key[32];
  std::snprintf(key, sizeof key, "%d", static_cast<int>(message.uid));
  const auto cached = previews_.find(key);
  if (cached != previews_.end()) {
    cell->detailTextLabel()->setText(cached->second);
    return cell;
  }
  const long operation = ++nextOperation_;
  cell->setMessageRenderingOperation(operation);
  std::weak_ptr<InboxMessageCell> weakCell = cell;
  auto weak = weakSelf();
  const std::string uidKey = key;
  imapSession_->plainTextBodyRendering(message, "INBOX", true,
                                       [weak, weakCell, operation, uidKey](std::optional<MailError> error,
                                                                           std::string text) {
                                         auto self = weak.lock();
                                         if (!self || error) return;
                                         self->previews_[uidKey] = text;
                                         auto cell = weakCell.lock();
                                         if (!cell || cell->messageRenderingOperation() != operation) return;
                                         cell->detailTextLabel()->setText(text);
                                         cell->setMessageRenderingOperation(0);
                                       });
  return cell;
}

void MasterViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.section == 1) {
    loadMore();
    return;
  }
  const auto index = static_cast<size_t>(path.row);
  if (index >= messages_.size()) return;
  auto screen = std::make_shared<InboxMessageViewController>();
  screen->setFolder("INBOX");
  screen->setMessage(messages_[index]);
  screen->setSession(imapSession_);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(screen, true);
}
