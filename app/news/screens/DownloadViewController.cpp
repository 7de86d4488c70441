/*
 * Downloads the articles of the sources marked for offline reading and shows the progress source
 * by source. viewDidAppear starts beginDownload, which checks the network and hands run to a
 * background queue; run walks the list, stores article indexes and texts, and posts each change of
 * the views to the main queue. The list is shared by both threads under listLock_, and
 * currentIndex_ marks the source in work. A run is stopped by the flag in its RunState and reports
 * back through runEnded, the place where running_ is cleared and a waiting restart begins.
 */
#include "app/news/screens/DownloadViewController.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/foundation/state/AppState.h"
#include "app/foundation/state/BaseAppConfigInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/ConfigUtil.h"
#include "app/foundation/replies/jsonParser.h"
#include "app/resource/data/store/rssSiteCacheSqlite.h"
#include "app/resource/data/store/rssSqlite.h"
#include "app/news/data/records/OfflineDownloadControl.h"
#include "app/news/screens/NewsListViewController.h"
#include "app/resource/data/records/rssNewsInfo.h"
#include "app/resource/data/records/rssSiteInfo.h"
#include "app/resource/data/store/RssReadingSettings.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/net/HttpDownload.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

// The stop flag of one run, owned jointly by the screen and the worker, so the worker can still
// read it after the screen is gone. Each run gets a new one; a flag once set is not cleared, so an
// old worker cannot come back to life when a new run starts.
struct DownloadViewController::RunState {
  std::atomic<bool> cancelled{false};
};

namespace {

UIColor downloadRunDark() { return UIColor::colorWithWhite(0.2); }

std::atomic<int64_t>& downloadRunFileCounter() {
  static std::atomic<int64_t> counter{0};
  return counter;
}

}  // namespace

DownloadControllerTableCell::DownloadControllerTableCell(CGFloat width, const std::string& name)
    : UITableViewCell(UITableViewCellStyleDefault, "") {
  setFrame(CGRectMake(0, 0, width, kHeight));
  setSelectionStyle(UITableViewCellSelectionStyleNone);
  name_ = std::make_shared<UILabel>(CGRectMake(15, 0, 120, kHeight));
  name_->setText(name);
  name_->setFont(getDefaultFontWithSize(14));
  name_->setTextColor(downloadRunDark());
  contentView().addSubview(name_);
  status_ = UIButton::buttonWithType(UIButtonTypeCustom);
  status_->setFrame(CGRectMake(width - 15 - 40, (kHeight - 40) / 2, 40, 40));
  // The button serves as an image holder; it takes no touches.
  status_->setUserInteractionEnabled(false);
  contentView().addSubview(status_);
}

void DownloadControllerTableCell::setStatus(bool done) {
  state_ = done ? "done" : "waiting";
  status_->setImage(UIImage::imageNamed(done ? "rss_download_done.png" : "rss_download_pause.png"), UIControlStateNormal);
}

void DownloadControllerTableCell::setProgressText() {
  state_ = "ongoing";
  status_->setImage(UIImage::imageNamed("rss_download_ongoing.png"), UIControlStateNormal);
}

DownloadViewController::DownloadViewController() = default;

// Stops the worker at its next check of the flag and removes the two handlers registered in
// viewDidLoad.
DownloadViewController::~DownloadViewController() {
  if (runState_) runState_->cancelled = true;
  OfflineDownloadControl::setCanceller({});
  OfflineDownloadControl::setResetter({});
}

std::shared_ptr<DownloadViewController> DownloadViewController::self() {
  return std::static_pointer_cast<DownloadViewController>(sharedController());
}

// Returns a shared pointer copied under the lock, so the record stays alive even if the main
// thread erases it from the list meanwhile. Null means the index is past the end, which run takes
// as the end of its work.
std::shared_ptr<rssSiteInfo> DownloadViewController::sourceAt(size_t index) const {
  std::lock_guard lock(listLock_);
  return index < list_.size() ? list_[index] : nullptr;
}

size_t DownloadViewController::sourceCount() const {
  std::lock_guard lock(listLock_);
  return list_.size();
}

std::vector<std::string> DownloadViewController::sourceIds() const {
  std::lock_guard lock(listLock_);
  std::vector<std::string> ids;
  for (const auto& site : list_) ids.push_back(site->siteUUID);
  return ids;
}

// The store is read before the lock is taken, so the worker waits for the move of the vector and
// not for the query.
void DownloadViewController::reloadList() {
  auto sources = rssSqlite().getAllOfflineRssInfo();
  std::lock_guard lock(listLock_);
  list_ = std::move(sources);
}

void DownloadViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::colorWithRGB255(230, 233, 238));
  // The settings stop a run through this when they are left or clear the caches.
  OfflineDownloadControl::setCanceller([weak = std::weak_ptr<DownloadViewController>(self())] {
    if (auto screen = weak.lock(); screen && screen->runState_) screen->runState_->cancelled = true;
  });
  // Registered with a weak pointer like the canceller, so the handlers do not prolong the life of
  // the screen.
  OfflineDownloadControl::setResetter([weak = std::weak_ptr<DownloadViewController>(self())] {
    if (auto screen = weak.lock()) screen->resetDownloadArgument();
  });
  const CGRect bounds = root.bounds();
  const CGFloat top = AccountTitleBar::height();
  reloadList();
  panel_ = std::make_shared<UIView>(CGRectMake(0, top, bounds.size.width, 45));
  panel_->setBackgroundColor(UIColor::whiteColor());
  panelLabel_ = std::make_shared<UILabel>(CGRectMake(15, 6, bounds.size.width - 90, 22));
  panelLabel_->setText("正在离线 ");
  panelLabel_->setFont(getDefaultFontWithSize(14));
  panelLabel_->setTextColor(downloadRunDark());
  panel_->addSubview(panelLabel_);
  auto track = std::make_shared<UIView>(CGRectMake(15, 33, 220, 2));
  track->setBackgroundColor(UIColor::colorWithWhite(0.85));
  progressBar_ = std::make_shared<UIView>(CGRectMake(0, 0, 0, 2));
  progressBar_->setBackgroundColor(UIColor::colorWithRGB255(14, 111, 231));
  track->addSubview(progressBar_);
  panel_->addSubview(track);
  auto cancel = UIButton::buttonWithType(UIButtonTypeCustom);
  cancel->setFrame(CGRectMake(bounds.size.width - 10 - 50, 10, 50, 25));
  cancel->setTitle("取消", UIControlStateNormal);
  cancel->setTitleColor(UIColor::grayColor(), UIControlStateNormal);
  cancel->titleLabel()->setFont(getDefaultFontWithSize(14));
  cancel->layer().setBorderWidth(1);
  cancel->layer().setBorderColor(UIColor::grayColor());
  cancel->layer().setCornerRadius(1.5);
  std::weak_ptr<DownloadViewController> weak = self();
  cancel->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto screen = weak.lock()) screen->cancelDownload();
      },
      UIControlEventTouchUpInside);
  panel_->addSubview(cancel);
  root.addSubview(panel_);
  // The done label lies over the same 45 points as the progress panel. beginDownload and finish
  // therefore show one and hide the other.
  doneLabel_ = std::make_shared<UILabel>(CGRectMake(15, top, bounds.size.width - 30, 45));
  doneLabel_->setText("下载任务已完成");
  doneLabel_->setTextAlignment(NSTextAlignmentRight);
  doneLabel_->setFont(getDefaultFontWithSize(12));
  doneLabel_->setTextColor(UIColor::grayColor());
  doneLabel_->setHidden(true);
  root.addSubview(doneLabel_);
  table_ = std::make_shared<UITableView>(CGRectMake(10, top + 55, bounds.size.width - 20, bounds.size.height - top - 65));
  table_->setBackgroundColor(UIColor::whiteColor());
  table_->setDataSource(std::static_pointer_cast<UITableViewDataSource>(self()));
  table_->setDelegate(std::static_pointer_cast<UITableViewDelegate>(self()));
  root.addSubview(table_);
  placeholder_ = sideCellDefaultView::create(CGRectMake(0, top, bounds.size.width, bounds.size.height - top),
                                             std::string(kNoTaskImage), std::string(kNoTaskText),
                                             std::string(kNoTaskDetail), std::string("离线设置"),
                                             sideCellDefaultView::defaultButtonColor());
  placeholder_->setBackgroundColor(sideCellDefaultView::defaultBackgroundColor());
  placeholder_->setDelegate(std::static_pointer_cast<sideCellDefaultViewDelegate>(self()));
  root.addSubview(placeholder_);
  hintBox_ = std::make_shared<MessageCenterView>(
      CGRectMake((bounds.size.width - 200) / 2, bounds.size.height - 75 - 60, 200, 60));
  hintBox_->setAlpha(0);
  root.addSubview(hintBox_);
  toolbar_ = AccountTitleBar::make(bounds.size.width, kTitle, [weak] {
    auto screen = weak.lock();
    if (auto* nav = screen ? screen->navigationController() : nullptr) nav->popViewControllerAnimated(true);
  });
  // The product may offer the settings in the title bar too, while the list shows.
  if (ConfigUtil::BoolWithKey("showDownloadSetOnTopBarWhenNeed", "commonOption")) {
    const UIColor blue = UIColor::colorWithRGB255(14, 111, 231);
    settingsButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
    settingsButton_->setFrame(CGRectMake(bounds.size.width - 10 - 50, AccountTitleBar::buttonTop(), 50, 25));
    settingsButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
    settingsButton_->setTitle(std::string(kSettingsButtonText), UIControlStateNormal);
    settingsButton_->setTitleColor(blue, UIControlStateNormal);
    settingsButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
    settingsButton_->layer().setBorderWidth(1);
    settingsButton_->layer().setBorderColor(blue);
    settingsButton_->addTarget(
        [weak](UIControl&, UIEvent*) {
          if (auto screen = weak.lock()) screen->PressdBtnInDefaultView();
        },
        UIControlEventTouchUpInside);
    toolbar_->addSubview(settingsButton_);
  }
  root.addSubview(toolbar_);
  showPlaceholder(false);
}

// settingsButton_ exists only when the configuration asks for it, hence the null check.
void DownloadViewController::showPlaceholder(bool shown) {
  placeholder_->setHidden(!shown);
  if (settingsButton_) settingsButton_->setHidden(shown);
}

// Runs on each appearance, also on the return from the settings screen, and so picks up the
// choices made there. With no sources, or with nothing new to fetch, the placeholder covers the
// list.
void DownloadViewController::viewDidAppear(bool animated) {
  QMViewController::viewDidAppear(animated);
  if (sourceCount() > 0 && shouldBeginDownload_) {
    // An open network alert has already answered this attempt; its dismissal sets
    // shouldBeginDownload_ again.
    if (isAlertShowing_) return;
    showPlaceholder(false);
    beginDownload();
    return;
  }
  showPlaceholder(true);
}

// Status 1 passes whatever the setting, status 2 passes only while the Wi-Fi rule is off, and any
// other status fails. wifiOnly becomes true just when the rule was the obstacle, which lets the
// caller choose the matching alert.
bool DownloadViewController::checkNetWork(bool& wifiOnly) {
  wifiOnly = false;
  const bool onlyWifi = RssReadingSettings().isReadOfflineWifiOnly();
  const int status = BaseAppConfigInfo::getCurrentReachabilityStatus();
  if (status == 1) return true;
  if (status == 2 && !onlyWifi) return true;
  wifiOnly = status == 2;
  return false;
}

// Must run on the main thread, since it touches views and the plain state of the screen. It may be
// called while a run works: an active run simply goes on, and a cancelled one is noted for a
// restart in runEnded.
void DownloadViewController::beginDownload() {
  doneLabel_->setHidden(true);
  panel_->setHidden(false);
  if (sourceCount() == 0) return;
  if (running_) {
    // Never two workers: a fresh run follows a cancelled one once it has stopped.
    if (runState_ && runState_->cancelled) restartPending_ = true;
    return;
  }
  bool wifiRule = false;
  if (!checkNetWork(wifiRule)) {
    alert_ = wifiRule ? UIAlertView::create("", kWifiOnlyText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                            "取消", {"确定"})
                      : UIAlertView::create("", kNoNetworkText, std::static_pointer_cast<UIAlertViewDelegate>(self()),
                                            "确定");
    isAlertShowing_ = true;
    alert_->show();
    return;
  }
  runState_ = std::make_shared<RunState>();
  running_ = true;
  // A reset index of -1 starts at 0, while a positive one continues where the last run stood.
  // After 3 finished sources the index is 3, so a fourth one added later is the first to be
  // fetched.
  const int32_t start = currentIndex_ > 0 ? currentIndex_.load() : 0;
  std::weak_ptr<DownloadViewController> weak = self();
  auto state = runState_;
  // The run shows its progress on the main thread itself, item by item.
  MainQueueReply::runUnanswered(DispatchQueue::global(), [weak, state, start] { run(weak, state, start); });
}

// The pressed button makes no difference: either one just ends the alert, and no download starts
// from here.
void DownloadViewController::didDismissWithButtonIndex(UIAlertView&, long) {
  isAlertShowing_ = false;
  shouldBeginDownload_ = true;  // the next appearance tries again
}

// Fetches one article and blocks until the answer is there, so it belongs on the worker. The page
// goes through a temporary file into the cache; the result is true only if a non-empty text was
// saved.
bool DownloadViewController::fetchFullText(const rssNewsInfo& item, const std::string& siteUUID) {
  if (item.newsLink.empty()) return false;
  const std::string file = BaseAppConfigInfo::applicationPrivateDocumentsDirectory() + "/offline-" +
                           std::to_string(downloadRunFileCounter()++) + ".html";
  HttpRequest request(item.newsLink);
  request.setTimeout(kTextTimeout);
  HttpDownload download(request, file);
  // File numbers begin at 0 again with each launch, so a partial file of the same name could
  // belong to another article and must not be continued.
  download.setAllowsResume(false);
  // Only a whole 200 answer becomes the file, so an error page is never a text.
  const HttpResponse answer = download.start();
  bool stored = false;
  if (answer.succeeded() && answer.statusCode == 200) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!text.str().empty()) stored = rssSiteCacheSqlite().saveNewsFullText(text.str(), siteUUID, item.newsID);
  }
  // Both files are removed whether or not the text was stored. The error_code overload keeps a
  // file that does not exist from raising an exception on the worker.
  std::error_code error;
  std::filesystem::remove(file, error);
  std::filesystem::remove(download.temporaryPath(), error);
  return stored;
}

// The worker's loop. It holds the screen weakly and locks it for short steps, so leaving the
// screen is not delayed until the downloads end. Views are touched through onMain alone; the
// worker itself uses the locked list and the atomic counters.
void DownloadViewController::run(std::weak_ptr<DownloadViewController> weak, std::shared_ptr<RunState> state,
                                 int32_t start) {
  auto onMain = [weak](std::function<void(DownloadViewController&)> work) {
    DispatchQueue::main().async([weak, work] {
      if (auto screen = weak.lock()) work(*screen);
    });
  };
  // The end is not fixed in advance: the list is asked anew in each round, so sources appended
  // during the run are reached too.
  for (int32_t index = start;; ++index) {
    if (state->cancelled) break;
    std::shared_ptr<rssSiteInfo> site;
    if (auto screen = weak.lock()) {
      site = screen->sourceAt(static_cast<size_t>(index));
      if (site) screen->currentIndex_ = index;
    }
    if (!site) {
      // The flag is read when the block runs on the main queue, so a cancel that arrives after the
      // last source still prevents the finished message.
      onMain([state](DownloadViewController& screen) { screen.runEnded(!state->cancelled); });
      return;
    }
    onMain([name = site->siteName](DownloadViewController& screen) {
      screen.panelLabel_->setText("正在离线 " + name);
      screen.progressBar_->setFrame(CGRectMake(0, 0, 0, 2));
      screen.table_->reloadData();
    });
    jsonParser parser;
    parser.setJsonType(site->siteType == rssSiteInfo::kNewspaper ? 7 : 3);
    parser.setRequestUrl(NewsListViewController::pageAddressOf(*site, 1, ""));
    std::vector<std::shared_ptr<rssNewsInfo>> items;
    // A failed parse leaves items empty, and the run moves on to the next source instead of
    // stopping.
    if (parser.parse() == 0) {
      for (const auto& entry : parser.infoArray())
        if (auto item = std::get_if<std::shared_ptr<rssNewsInfo>>(&entry); item && *item) items.push_back(*item);
    }
    bool fetched = false;
    if (!items.empty()) {
      if (state->cancelled) break;
      rssSiteCacheSqlite cache;
      // The article index is saved before the texts, so a run cancelled halfway keeps the list of
      // articles along with the texts fetched so far.
      cache.saveNewsIndex(items, site->siteUUID);
      for (size_t i = 0; i < items.size(); ++i) {
        // This leaves the loop over the articles only; the check after it ends the run.
        if (state->cancelled) break;
        // Articles whose text is already in the cache are skipped, so starting again from the
        // first source does not load them a second time.
        if (!cache.hasFullText(items[i]->newsID, site->siteUUID)) {
          fetchFullText(*items[i], site->siteUUID);
          fetched = true;
        }
        // The share counts articles handled, cached ones included: the fifth of 20 gives 0.25,
        // which is 55 of the track's 220 points, and the last one fills it.
        const double share = static_cast<double>(i + 1) / static_cast<double>(items.size());
        onMain([share](DownloadViewController& screen) {
          screen.progressBar_->setFrame(CGRectMake(0, 0, 220 * share, 2));
        });
      }
    }
    if (state->cancelled) break;
    if (fetched) {
      // Counts sources, not articles: one whose articles all had their texts already adds nothing.
      if (auto screen = weak.lock()) ++screen->downloadedRSSNumber_;
    }
    onMain([](DownloadViewController& screen) { screen.table_->reloadData(); });
  }
  // Reached by each break above, so a cancelled run also reports its end and running_ does not
  // stay set.
  onMain([](DownloadViewController& screen) { screen.runEnded(false); });
}

// Runs on the main queue after the worker's last step. Clearing running_ comes first, since
// beginDownload would otherwise refuse the restart.
void DownloadViewController::runEnded(bool finished) {
  running_ = false;
  if (finished) {
    finish();
    return;
  }
  // The exchange reads the request and clears it in one step, so one request leads to one restart.
  // That restart begins at the first source with the count at 0.
  if (!std::exchange(restartPending_, false)) return;
  currentIndex_ = -1;
  downloadedRSSNumber_ = 0;
  beginDownload();
}

// The message is built before the count goes back to 0, because it depends on that count.
void DownloadViewController::finish() {
  char text[128];
  std::snprintf(text, sizeof text, kUpdatedText, static_cast<long>(downloadedRSSNumber_.load()));
  showMessage(downloadedRSSNumber_ > 0 ? std::string(text) : std::string(kNothingNewText));
  // Sets the index one past the last row, so cellForRowAtIndexPath draws each row as done: with 3
  // sources, rows 0 to 2 are all below 3.
  currentIndex_ = static_cast<int32_t>(sourceCount());
  downloadedRSSNumber_ = 0;
  shouldBeginDownload_ = false;
  panel_->setHidden(true);
  doneLabel_->setHidden(false);
  table_->reloadData();
}

void DownloadViewController::showMessage(const std::string& text) {
  hintBox_->updateMessage(text);
  hintBox_->setAlpha(1);
  hintBox_->dismissAfterDelay(2.0);
}

// Asks the worker to stop and does not wait for it. The screen is popped only while it is on top,
// so another screen pushed above it is not removed by mistake.
void DownloadViewController::cancelDownload() {
  if (runState_) runState_->cancelled = true;
  if (auto* nav = navigationController(); nav && nav->topViewController() == this) nav->popViewControllerAnimated(true);
}

// Sends the list back to its start: the rows show as waiting, and the next appearance begins with
// the first source. The view checks cover a call that comes before those views exist.
void DownloadViewController::resetDownloadArgument() {
  if (runState_) runState_->cancelled = true;
  if (sourceCount() == 0) return;
  currentIndex_ = -1;
  if (table_) table_->reloadData();
  if (progressBar_) progressBar_->setFrame(CGRectMake(0, 0, 0, 2));
  shouldBeginDownload_ = true;
  downloadedRSSNumber_ = 0;
}

void DownloadViewController::readOfflneStateChanged(const rssSiteInfo& site) {
  if (site.readOffline == 1) {
    {
      std::lock_guard lock(listLock_);
      // The list gets its own copy, so later edits of the settings screen's record do not reach
      // the worker. Appending keeps the positions of the earlier sources.
      list_.push_back(std::make_shared<rssSiteInfo>(site));
    }
    if (!running_) shouldBeginDownload_ = true;
  } else if (running_) {
    // Only a source the run has not come to goes.
    std::lock_guard lock(listLock_);
    for (size_t i = 0; i < list_.size(); ++i) {
      // Removing a source at or before the current index would shift the later ones down and make
      // the run skip one. With the index at 2, a source at 3 can go, while those at 0 to 2 stay
      // until the list is read again.
      if (list_[i]->siteUUID == site.siteUUID && static_cast<int32_t>(i) > currentIndex_) {
        list_.erase(list_.begin() + static_cast<long>(i));
        break;
      }
    }
  } else {
    // With no worker relying on positions, the list can be read afresh and the next run starts
    // from the top.
    reloadList();
    currentIndex_ = -1;
    shouldBeginDownload_ = true;
  }
  if (table_) table_->reloadData();
}

// Switching all off stops the run. Switching all on during a run adds just the missing sources at
// the end, as a full reload could change the order under the worker's index; without a run the
// list is read anew.
void DownloadViewController::allReadOfflneStateChanged(bool on) {
  if (!on) {
    shouldBeginDownload_ = false;
    if (runState_) runState_->cancelled = true;
    reloadList();
  } else if (running_) {
    shouldBeginDownload_ = true;
    for (const auto& site : rssSqlite().getAllOfflineRssInfo()) {
      std::lock_guard lock(listLock_);
      bool present = false;
      // Sources are matched by siteUUID, because the store returns new objects for sources that
      // are already listed.
      for (const auto& listed : list_) present = present || listed->siteUUID == site->siteUUID;
      if (!present) list_.push_back(site);
    }
  } else {
    shouldBeginDownload_ = true;
    reloadList();
    currentIndex_ = -1;
  }
  if (table_) table_->reloadData();
}

// Opens the settings with this screen as the listener, so changes arrive through the methods above
// while a run may still be working.
void DownloadViewController::PressdBtnInDefaultView() {
  auto settings = std::make_shared<DownloadSettingsViewController>();
  settings->setDelegate(std::static_pointer_cast<DownloadSettingsDelegate>(self()));
  if (auto* nav = navigationController()) nav->pushViewController(settings, true);
}

int64_t DownloadViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(sourceCount());
}

std::shared_ptr<UITableViewCell> DownloadViewController::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  // The list can shrink between the row count and this call; a missing source then gives a cell
  // with an empty name.
  auto site = sourceAt(static_cast<size_t>(path.row));
  auto cell = std::make_shared<DownloadControllerTableCell>(table.bounds().size.width, site ? site->siteName : "");
  // The worker may advance the index at any time, so one copy is used for both comparisons. With 2
  // during a run, rows 0 and 1 are done, row 2 is ongoing and the rest wait; without a run row 2
  // waits as well.
  const int32_t current = currentIndex_;
  if (path.row < current) {
    cell->setStatus(true);
  } else if (path.row == current && running_) {
    cell->setProgressText();
  } else {
    cell->setStatus(false);
  }
  return cell;
}
