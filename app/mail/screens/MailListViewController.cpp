/*
 * Runs the screen of one mail folder as a chain of asynchronous steps: login, folder list, message
 * count, then a page of headers and their body texts. A screen handed a logged-in session and the
 * folder map enters the chain at the count. Callbacks that touch the screen return through the
 * main queue and hold it weakly, while pending_ counts those still expected. total_, the last
 * count seen, decides between the newest page and an older one. Opening and deleting change the
 * rows, the header cache and the unread count first and tell the server afterwards.
 */
#include "app/mail/screens/MailListViewController.h"

#include <algorithm>
#include <cstdio>

#include "app/mail/data/IMAPManager.h"
#include "app/mail/screens/MailFolderMenu.h"
#include "app/mail/data/MailCommon.h"
#include "app/mail/data/MailHeadMessageStore.h"
#include "app/mail/screens/MailInfoCell.h"
#include "app/mail/screens/MailScreenParts.h"
#include "app/mail/screens/MailSettingViewController.h"
#include "app/mail/screens/MailViewerViewController.h"
#include "app/mail/screens/MailWriterViewController.h"
#include "app/mail/data/Mailconnect.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Log.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/mail/IMAPSession.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace mail_list_detail {

constexpr const char* kMailListCellIdentifier = "MailInfoCell";
constexpr const char* kMailListWriteImage = "group_publish_btn.png";
constexpr const char* kMailListMenuImage = "main_page_menu.png";
constexpr double kMailListPullUpDelay = 1.0;

// The use a server marks each folder of the menu with.
int useOf(const std::string& folder) {
  if (folder == MailListViewController::kSentFolder) return IMAPFolderFlagSentMail;
  if (folder == MailListViewController::kDraftsFolder) return IMAPFolderFlagDrafts;
  if (folder == MailListViewController::kTrashFolder) return IMAPFolderFlagTrash;
  // The inbox and other names carry no use, so only the name itself is left for finding their
  // path.
  return IMAPFolderFlagNone;
}

}  // namespace mail_list_detail

MailListViewController::MailListViewController() = default;

MailListViewController::~MailListViewController() = default;

std::weak_ptr<MailListViewController> MailListViewController::weakSelf() {
  return std::static_pointer_cast<MailListViewController>(sharedController());
}

// The count goes up when the handler is built, not when it is called. A success and failure pair
// therefore adds two, and the method that built the pair takes one back. The body is moved into
// the queued block, so a handler serves for one call only.
template <class F>
auto MailListViewController::onMain(F body) {
  ++pending_;
  auto weak = weakSelf();
  return [weak, body = std::move(body)](auto&&... values) mutable {
    DispatchQueue::main().async(
        [weak, body = std::move(body), ... values = std::forward<decltype(values)>(values)]() mutable {
          auto self = weak.lock();
          if (!self) return;
          // Lowered before the body runs, since the body often starts the next step, which counts
          // itself. After a login the count goes from 1 to 0 and back to 1 for the folder list.
          --self->pending_;
          body(*self, std::move(values)...);
        });
  };
}

void MailListViewController::viewDidLoad() {
  using namespace mail_list_detail;
  UIViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGFloat width = root.bounds().size.width;
  // The handlers below are kept by controls that this screen owns, so a strong pointer in them
  // would keep the screen alive for good.
  auto weak = weakSelf();
  titleBar_ = MailScreenParts::addTitleBar(root, showFloderName_, [weak] {
    if (auto self = weak.lock()) MailScreenParts::leave(*self);
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  // The buttons are 25 high: they span 29 to 54 in a 64-point bar and 9 to 34 otherwise.
  const CGFloat buttonTop = barHeight == 64 ? 29 : 9;
  const bool inbox = floderName_ == kInbox;
  writeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // In the inbox the button moves one place left to make room for the menu button. At width 320 it
  // starts at 230 there and at 275 in other folders.
  writeButton_->setFrame(CGRectMake(width - (inbox ? 90 : 45), buttonTop, 45, 25));
  writeButton_->setImage(UIImage::imageNamed(kMailListWriteImage), UIControlStateNormal);
  writeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
  writeButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->goWriteEmail();
  }, UIControlEventTouchUpInside, this);
  titleBar_->addSubview(writeButton_);
  if (inbox) {
    menuButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    menuButton_->setFrame(CGRectMake(width - 45, buttonTop, 45, 25));
    menuButton_->setImage(UIImage::imageNamed(kMailListMenuImage), UIControlStateNormal);
    menuButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    menuButton_->addTarget([weak](UIControl&, UIEvent*) {
      // menu_ is created further down in this method, before a tap can be delivered.
      if (auto self = weak.lock()) self->menu_->showOrHideMenu();
    }, UIControlEventTouchUpInside, this);
    titleBar_->addSubview(menuButton_);
  }
  // Has to come after both buttons exist. A folder opened from the inbox's menu may already be
  // logged in, and its write button then works at once.
  setButtonsEnabled(isLoginSuccess_);

  list_ = UIMyTableView::create(CGRectMake(0, barHeight, width, root.bounds().size.height - barHeight));
  list_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  list_->setBackgroundColor(UIColor::whiteColor());
  list_->setRefreshViewType(UIMyTableView::kBoth);
  list_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  list_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  list_->setDataSource(weak);
  list_->setDelegate(weak);
  root.addSubview(list_);
  // Built after the title bar and the list are in place, so that its layer lies above them.
  menu_ = std::make_unique<MailFolderMenu>(root, [weak](size_t item) {
    if (auto self = weak.lock()) self->toggleGroupButtonPressed(item);
  });

  started_ = true;
  entries_.creatData(floderName_, static_cast<size_t>(kPageSize));
  reloadList();
  // A session set before the view loads is kept; that is how the folders opened from the inbox
  // share its connection.
  if (!imapSession_) imapSession_ = std::make_shared<IMAPSession>();
  startLogin();
}

void MailListViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (list_) reloadList();
}

// Pushing a viewer or another folder also lands here, but the inbox then still has its navigation
// controller. Cancelling in that case would stop the work of the screen on top, which uses the
// same session.
void MailListViewController::viewDidDisappear(bool animated) {
  UIViewController::viewDidDisappear(animated);
  // Only the inbox ends the shared session's work, and only when it leaves for good.
  if (floderName_ == kInbox && imapSession_ && !navigationController() && !presentingViewController())
    imapSession_->cancelAllOperations();
}

// Either button can be null: both are before viewDidLoad, and the menu button stays so outside the
// inbox.
void MailListViewController::setButtonsEnabled(bool on) {
  if (writeButton_) writeButton_->setEnabled(on);
  if (menuButton_) menuButton_->setEnabled(on);
}

void MailListViewController::toggleGroupButtonPressed(size_t item) {
  if (menu_) menu_->hide();
  if (item >= MailFolderMenu::items().size()) return;
  const MailFolderMenu::Item& chosen = MailFolderMenu::items()[item];
  UINavigationController* stack = navigationController();
  if (!chosen.folder) {
    // The settings take this screen's place.
    if (imapSession_) imapSession_->disconnect();
    auto settings = std::make_shared<MailSettingViewController>();
    settings->setViewType(1);
    if (!stack) return;
    auto screens = stack->viewControllers();
    // Only this screen's slot is swapped, in a copy of the stack, so the screens below it stay and
    // going back from the settings still leads to them.
    for (auto& screen : screens)
      if (screen.get() == this) screen = settings;
    stack->setViewControllers(screens, true);
    return;
  }
  auto list = std::make_shared<MailListViewController>();
  list->setFloderName(chosen.folder);
  list->setShowFloderName(chosen.title);
  // With the session, the login flag and the folder map handed over, the new screen's startLogin
  // goes straight to the message count. Without the map it loads the folder list first. All of
  // this must be set before the push loads its view.
  list->setImapSession(imapSession_);
  list->setIsLoginSuccess(isLoginSuccess_);
  if (folders_) list->setFolders(*folders_);
  list->setHidesBottomBarWhenPushed(true);
  if (stack) stack->pushViewController(list, true);
}

void MailListViewController::goWriteEmail() {
  auto writer = std::make_shared<MailWriterViewController>();
  writer->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(writer, true);
}

// Entered when the view loads and again after an aborted request. A screen that is already logged
// in skips the login, and skips the folder list too if it has the map.
void MailListViewController::startLogin() {
  MailScreenParts::toast(*this, kLoadingText);
  if (isLoginSuccess_) {
    if (folders_)
      startGetInputMailInfo();
    else
      startLoadFolders();
    setButtonsEnabled(true);
    return;
  }
  imapSession_->setAllowsFolderConcurrentAccessEnabled(true);
  // Session callbacks are delivered on this background queue, which is why those touching the
  // screen or its views go through onMain.
  imapSession_->setDispatchQueue(DispatchQueue::global(DispatchQueue::Priority::High));
  const auto name = MailCommon::getUserName();
  const auto password = MailCommon::getPassWd();
  // This return must stay ahead of the onMain calls below, or pending_ would count handlers that
  // never run.
  if (!name || name->empty() || !password || password->empty()) return;  // the login calls nothing back
  IMAPManager::mail(
      *imapSession_, onMain([](MailListViewController& self) {
        self.isLoginSuccess_ = true;
        self.setButtonsEnabled(true);
        self.startLoadFolders();
      }),
      onMain([](MailListViewController& self, MailError error) {
        self.isLoginSuccess_ = false;
        Log::info("mail login failed: " + error.description());
        // Only a rejected login erases the stored account. After another failure, such as a lost
        // connection, the name and password remain for the next try.
        if (error.code == MailErrorCode::Authentication) MailCommon::clearUserInfo();
        self.list_->doneLoadingTableViewData();
        MailScreenParts::toast(self, kLoginFailedText);
      }));
  // Both callbacks were counted; only one of them comes.
  --pending_;
}

// Until the folder list has been loaded, the app's own folder name serves as the path.
std::string MailListViewController::serverPath(const std::string& folder) const {
  return folders_ ? folders_->pathOf(folder, mail_list_detail::useOf(folder)) : folder;
}

void MailListViewController::startLoadFolders() {
  IMAPManager::loadFolders(
      *imapSession_, onMain([](MailListViewController& self, MailFolders folders) {
        self.folders_ = std::move(folders);
        self.startGetInputMailInfo();
      }),
      onMain([](MailListViewController& self, MailError error) {
        // The names as they stand: the folder's own step then reports.
        Log::info("mail folder list failed: " + error.description());
        // An empty map is stored rather than none, so folders_ counts as known: a later startLogin
        // while logged in does not ask for the list again, and folders opened from the menu
        // receive this map.
        self.folders_ = MailFolders();
        self.startGetInputMailInfo();
      }));
  --pending_;
}

// Asks for the folder's message count, which then selects the page to fetch. A count that differs
// from the last one asks for the newest page, an equal count for the next older one. On the first
// load total_ is 0, so 25 messages bring the newest page; a pull-up that finds 25 again goes
// further back.
void MailListViewController::startGetInputMailInfo() {
  IMAPManager::loadFolderInfo(
      *imapSession_, serverFolder(), onMain([](MailListViewController& self, IMAPFolderInfo info) {
        // The old count has to be read before total_ is overwritten, as the comparison at the end
        // needs both.
        const int64_t t = self.total_;
        const int64_t c = info.messageCount;
        self.total_ = c;
        // With as many rows as the server has messages, say 12 of 12, there is nothing older to
        // pull up.
        if (static_cast<int64_t>(self.entries_.shown().size()) >= c) {
          self.loadMoreOff_ = true;
          self.list_->cancelPullUpRefresh();
        }
        // An empty folder must end here: the newest page's length is the count less one, and -1
        // would wrap to a huge unsigned number.
        if (c == 0) {
          self.entries_.clearShown();
          self.reloadList();
          self.list_->doneLoadingTableViewData();
          char text[256];
          std::snprintf(text, sizeof text, "%s中暂无邮件", self.showFloderName_.c_str());
          MailScreenParts::toast(self, text);
          return;
        }
        self.startGetLastNMessage(t != c);
      }),
      onMain([](MailListViewController& self, MailError error) {
        Log::info("ERROR:" + error.description());
        self.list_->doneLoadingTableViewData();
        MailScreenParts::toast(self, kListFailedText);
      }));
  --pending_;
}

// Turns a page into sequence numbers, where 1 is the oldest message and total_ the newest. The
// length is the distance from first to last, one less than the number of messages. The newest page
// needs total_ to be at least 1.
void MailListViewController::startGetLastNMessage(bool newest) {
  const int64_t T = total_;
  const int64_t n = static_cast<int64_t>(entries_.fetched().size());
  uint64_t location = 0;
  uint64_t length = 0;
  if (newest) {
    // With 25 messages the count is 10, the length 9 and the location 16, so the page is 16 to 25.
    // With 4 messages it is 1 to 4.
    const int64_t count = std::min<int64_t>(T, kPageSize);
    length = static_cast<uint64_t>(count - 1);
    location = static_cast<uint64_t>(T - static_cast<int64_t>(length));
  } else {
    // The folder now holds fewer messages than were fetched, so no older page can be counted back
    // from its end.
    if (T < n) {
      list_->loadDataFaild();
      return;
    }
    // The page ends just below the n messages already fetched. With T 25 and n 10, k is 10 and the
    // page 6 to 15; with n 20, k is 5 and the page 1 to 5. When n equals T, k is 0, the location
    // becomes 1 and the length kAll, and the range is recorded as 1 to T.
    const int64_t k = std::min<int64_t>(T - n, kPageSize);
    location = static_cast<uint64_t>(T - n - k + 1);
    length = k == 0 ? MailIndexRange::kAll : static_cast<uint64_t>(k - 1);
  }
  ranges_.emplace_back(location, length == MailIndexRange::kAll ? static_cast<uint64_t>(T) : location + length);
  IMAPManager::loadMessageWithFoladerName(
      *imapSession_, serverFolder(), location, length,
      onMain([](MailListViewController& self, std::vector<IMAPMessage> messages, std::vector<uint32_t>) {
        self.addMessage2DataSouce(std::move(messages));
      }),
      onMain([](MailListViewController& self, MailError error) {
        Log::info("mail page fetch failed: " + error.description());
        self.list_->loadDataFaild();
      }));
  --pending_;
}

void MailListViewController::addMessage2DataSouce(std::vector<IMAPMessage> messages) {
  // The body answers come through the main queue, so they arrive after the reload below. They are
  // asked for with true, which spares a reload per row; a displayed row whose text is still
  // missing asks again from cellForRowAtIndexPath.
  for (const auto& entry : entries_.addMessage2DataSouce(floderName_, std::move(messages))) loadTextMailBody(entry, true);
  reloadList();
  list_->loadDataSucceed();
  list_->doneLoadingTableViewData();
  if (loadMoreOff_) list_->cancelPullUpRefresh();
}

void MailListViewController::reloadList() {
  if (list_) list_->reloadData();
}

// Fetches a mail's preview text and stores it with its cached header. Nothing is asked for an
// entry without a server message. With isNotreload set, the text is stored but the row is not
// redrawn.
void MailListViewController::loadTextMailBody(const std::shared_ptr<MailSummary>& entry, bool isNotreload) {
  if (!entry->message || !imapSession_) return;
  // Held weakly, so an entry dropped while the request runs is not kept alive, and its late text
  // is discarded.
  const std::weak_ptr<MailSummary> weakEntry = entry;
  IMAPManager::renderingMessage(
      *imapSession_, *entry->message, serverFolder(),
      onMain([weakEntry, isNotreload](MailListViewController& self, std::string text) {
        auto entry = weakEntry.lock();
        if (!entry) return;
        if (!entry->mailCellMessage) entry->mailCellMessage = MailListEntries::summaryOf(*entry);
        if (!entry->mailCellMessage) return;
        entry->mailCellMessage->mailBody = text;
        MailHeadMessageStore().storeMailHeadMessageDataSouce(*entry->mailCellMessage);
        const auto& rows = self.entries_.shown();
        // Rows may have moved or been replaced since the request, so the row is looked up again by
        // uid instead of being remembered by index.
        const auto shown = std::find_if(rows.begin(), rows.end(), [&](const auto& e) {
          return e->message && e->message->uid == entry->message->uid;
        });
        // An empty text must not reload the row: cellForRowAtIndexPath would find the body still
        // empty and ask again, without end.
        if (shown != rows.end() && !isNotreload && !text.empty()) {
          const auto row = static_cast<int64_t>(shown - rows.begin());
          self.list_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)},
                                                         UITableViewRowAnimationNone);
        }
      }),
      onMain([](MailListViewController&, MailError) {}));
  --pending_;
}

void MailListViewController::pullDown() {
  if (!isLoginSuccess_) {
    list_->doneLoadingTableViewData();
    return;
  }
  entries_.clearFetched();
  // Forgetting the count makes that of a folder with mail look changed, so the refresh fetches the
  // newest page even if nothing new arrived.
  total_ = 0;
  startGetInputMailInfo();
}

void MailListViewController::pullUp() {
  auto weak = weakSelf();
  // Counted by hand, because the delayed block does not go through onMain.
  ++pending_;
  RunLoop::main().performAfter(mail_list_detail::kMailListPullUpDelay, [weak] {
    auto self = weak.lock();
    if (!self) return;
    --self->pending_;
    // The next page of cached headers is tried first and works without a login; the server is
    // asked only when logged in.
    if (self->entries_.creatData(self->floderName_, static_cast<size_t>(kPageSize))) self->reloadList();
    if (self->isLoginSuccess_) {
      self->startGetInputMailInfo();
    } else {
      self->list_->doneLoadingTableViewData();
    }
  });
}

// The notification's name is also the key of its payload, and the count travels as text: 3 is
// posted as "3".
void MailListViewController::createNotification(int64_t count) {
  char text[32];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(count));
  NSNotificationCenter::defaultCenter().postNotificationName(kUnreadNotification, nullptr,
                                                             Json{{kUnreadNotification, text}});
}

// Takes the whole new count, not a difference, and stores it before observers are told. Opening an
// unread mail at a stored count of 0 passes -1 and leaves 0.
void MailListViewController::changeUnreadCount(int64_t count) {
  // A count below 0 would show as a badge of -1.
  count = std::max<int64_t>(0, count);
  Mailconnect::addUnReadMailCount(count);
  createNotification(count);
}

// Opens the viewer for a row and marks an unread mail as read on the way. The count, the cached
// header and the row change at once, without waiting for the server.
void MailListViewController::openRow(size_t index) {
  if (index >= entries_.shown().size()) return;
  const auto entry = entries_.shown()[index];
  auto summary = MailListEntries::summaryOf(*entry);
  if (!summary) return;
  entry->mailCellMessage = summary;
  if (summary->mailStatu & MailCellInfo::kUnread) {
    changeUnreadCount(Mailconnect::obtainUnReadMailCount() - 1);
    // Cleared before the header is stored and the row reloaded, so that both carry the read state
    // and a second opening does not lower the count again.
    summary->mailStatu &= ~MailCellInfo::kUnread;
    MailHeadMessageStore().storeMailHeadMessageDataSouce(*summary);
    list_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(index), 0)},
                                              UITableViewRowAnimationNone);
    if (imapSession_)
      IMAPManager::addMail(*imapSession_, static_cast<uint32_t>(entry->uid), MailMessageFlagSeen, serverFolder(),
                           [](std::optional<MailError>) {});
  }
  if (imapSession_) imapSession_->setAllowsFolderConcurrentAccessEnabled(true);
  auto viewer = std::make_shared<MailViewerViewController>();
  viewer->setDelegate(weakSelf());
  // The viewer reads the mail where the server keeps it.
  auto shownInfo = std::make_shared<MailCellInfo>(*summary);
  // Set on a copy, because summary is the row's own record and keeps the folder name it had.
  shownInfo->floderName = serverFolder();
  viewer->setInfoMessage(shownInfo);
  viewer->setImapSession(imapSession_);
  viewer->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* stack = navigationController()) stack->pushViewController(viewer, true);
}

// Serves the swipe and the viewer alike. The row, the cached header and the unread count go at
// once; entry and summary travel with the request so that deleteRefused can restore them.
void MailListViewController::deleteEmailWithUid(int64_t uid) {
  MailScreenParts::toast(*this, kDeletingText);
  // A uid that is not in the entries, such as one already being deleted, ends here, so the count
  // drops once and one request is sent.
  const auto entry = entries_.take(uid);
  if (!entry) return;
  auto summary = MailListEntries::summaryOf(*entry);
  if (summary && (summary->mailStatu & MailCellInfo::kUnread))
    changeUnreadCount(Mailconnect::obtainUnReadMailCount() - 1);
  // The copy in the trash gets a uid of its own there, and the trash lists it from
  // the server: a cached header moved over under this folder's uid would be a
  // second row for the same mail.
  MailHeadMessageStore::deleteMailHeadMessageDataSouce(uid);
  if (imapSession_) {
    // The flag and the expunge only once the copy is in the trash: a refused copy
    // leaves the mail where it was, and so its row.
    const auto session = imapSession_;
    // Folder and session are captured by value, so the delete step can follow the copy even if the
    // screen has been closed meanwhile.
    const std::string folder = serverFolder();
    // One count covers the copy and the delete together, since ended runs once: after a refused
    // copy or after the delete.
    ++pending_;
    auto weak = weakSelf();
    const auto ended = [weak, entry, summary](std::optional<MailError> error) {
      DispatchQueue::main().async([weak, entry, summary, error] {
        auto self = weak.lock();
        if (!self) return;
        --self->pending_;
        if (error) self->deleteRefused(entry, summary);
      });
    };
    IMAPManager::copyMail(*session, static_cast<uint32_t>(uid), folder, serverPath(kTrashFolder),
                          [session, folder, uid, ended](std::optional<MailError> error) {
                            if (error) {
                              Log::info("mail copy to the trash refused: " + error->description());
                              ended(std::move(error));
                              return;
                            }
                            IMAPManager::deleteMail(*session, static_cast<uint32_t>(uid), MailMessageFlagDeleted,
                                                    folder, ended);
                          });
  }
  reloadList();
}

// Undoes the steps taken ahead of the server. The summary still has the unread bit it had at the
// time, so the count rises again only if the delete had lowered it.
void MailListViewController::deleteRefused(const std::shared_ptr<MailSummary>& entry,
                                           const std::shared_ptr<MailCellInfo>& summary) {
  entries_.putBack(entry);
  if (summary) {
    MailHeadMessageStore().storeMailHeadMessageDataSouce(*summary);
    if (summary->mailStatu & MailCellInfo::kUnread) changeUnreadCount(Mailconnect::obtainUnReadMailCount() + 1);
  }
  reloadList();
  MailScreenParts::toast(*this, kDeleteFailedText);
}

void MailListViewController::deleteEmailAction(int64_t uid) { deleteEmailWithUid(uid); }

// The flag is cleared first, or startLogin would take its short way and go on without logging in
// again.
void MailListViewController::requestMailWasAborted(int64_t) {
  isLoginSuccess_ = false;
  startLogin();
}

int64_t MailListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(entries_.shown().size());
}

std::shared_ptr<UITableViewCell> MailListViewController::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  using namespace mail_list_detail;
  auto cell = std::dynamic_pointer_cast<MailInfoCell>(table.dequeueReusableCellWithIdentifier(kMailListCellIdentifier));
  if (!cell) cell = std::make_shared<MailInfoCell>(kMailListCellIdentifier);
  const auto index = static_cast<size_t>(path.row);
  // A path beyond the current rows gets a cell without new data instead of a read past the end.
  if (index >= entries_.shown().size()) return cell;
  const auto& entry = entries_.shown()[index];
  const auto summary = MailListEntries::summaryOf(*entry);
  if (summary) {
    cell->bindData(*summary);
    if (summary->mailBody.empty() && entry->message) {
      // The summary is attached to the entry first, so that the arriving text is written to the
      // record this row was drawn from.
      if (!entry->mailCellMessage) entry->mailCellMessage = summary;
      loadTextMailBody(entry, false);
    }
  }
  return cell;
}

void MailListViewController::commitEditingStyle(UITableView&, UITableViewCellEditingStyle style,
                                                const NSIndexPath& path) {
  // Swipes have no effect until messages have been fetched from the server, even though cached
  // rows are already shown.
  if (style != UITableViewCellEditingStyleDelete || entries_.fetched().empty()) return;
  const auto index = static_cast<size_t>(path.row);
  if (index < entries_.shown().size()) deleteEmailWithUid(entries_.shown()[index]->uid);
}

CGFloat MailListViewController::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return MailInfoCell::kRowHeight;
}

void MailListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // Deselected at once, so the row is not still highlighted on return from the viewer.
  table.deselectRowAtIndexPath(path, true);
  openRow(static_cast<size_t>(path.row));
}

UITableViewCellEditingStyle MailListViewController::editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) {
  return UITableViewCellEditingStyleDelete;
}
