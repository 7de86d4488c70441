/*
 * Builds and drives the controls that the searches over topics and replies have in common. The
 * order is construct, share, then addBarAndReload and addRecentWordsPanel, because these two hand
 * the overlay to its controls as a delegate; later calls dereference the parts made there without
 * checking. Recent words travel from GroupSqlite into searchRecordArray_ and on into the keyword
 * bar, and a save or a clear goes to the store first. No result counts are kept here: the caller
 * passes in how many results are shown and the total, and the table's pulls and the end line
 * follow from them.
 */
#include "app/group/screens/topic/TopicSearchOverlay.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupSqlite.h"
#include "app/widgets/LoadView.h"
#include "app/widgets/EndOfListFooter.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMEditMenu.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"

TopicSearchOverlay::TopicSearchOverlay(CGRect frame, Look look)
    : SearchOverlayView(frame, FieldBlanks::whitespace), look_(look) {}

std::shared_ptr<TopicSearchOverlay> TopicSearchOverlay::sharedSearch() {
  return std::static_pointer_cast<TopicSearchOverlay>(sharedView());
}

UIFontPtr TopicSearchOverlay::lookFont(CGFloat size) const {
  return look_.userFont ? getDefaultFontWithSize(size) : UIFont::systemFontOfSize(size);
}

// Call after addBarAndReload, since back_ and field_ are dereferenced.
void TopicSearchOverlay::setBackInLeft(bool on) {
  backInLeft_ = on;
  const CGFloat barHeight = look_.placeByBarHeight ? ScreenParts::barHeight() : 64;
  TopicSearchParts::placeBarButton(*back_, *field_, on, bounds().size.width, barHeight, kCancelTitle, lookFont(14));
}

void TopicSearchOverlay::didMoveToWindow() {
  // Out of a window the overlay stops watching (its every observer).
  if (!window()) watching_ = false;
  else if (!watching_) {
    // The flag stays up while the overlay goes straight from one window to another, so the
    // observers are not added twice; only leaving every window lets them be added again.
    watching_ = true;
    addSectionObserver();
  }
  SearchOverlayView::didMoveToWindow();
}

void TopicSearchOverlay::TableViewWillBeginDragging(UITableView&) {
  NSNotificationCenter::defaultCenter().postNotificationName(QMEditMenu::kPopMenuHiddenNotification);
}

void TopicSearchOverlay::addBarAndReload(std::function<void()> onBack, std::function<void()> onReload) {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  auto searchBar = TopicSearchParts::makeSearchBar(W, barHeight, kPlaceholder, std::move(onBack),
                                                   std::static_pointer_cast<UITextFieldDelegate>(sharedSearch()));
  bar_ = searchBar.bar;
  back_ = searchBar.back;
  field_ = searchBar.field;
  addSubview(bar_);

  auto reloading = TopicSearchParts::addReloadAndSpinner(*this, W, H, barHeight, kReloadText, std::move(onReload));
  reload_ = reloading.reload;
  spinner_ = reloading.spinner;
}

void TopicSearchOverlay::addRecentWordsPanel(const UIFontPtr& titleFont) {
  const CGFloat W = bounds().size.width, H = bounds().size.height;
  const CGFloat barHeight = ScreenParts::barHeight();
  wordsPanel_ = makeWordsPanel(CGRectMake(0, barHeight, W, H - barHeight), true);
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  auto recent = TopicSearchParts::addRecentWords(
      wordsPanel_, W, kRecentTitle, titleFont,
      [weak = std::weak_ptr<TopicSearchOverlay>(sharedSearch())] {
        // The dustbin sits inside a panel that the overlay owns, so a strong pointer here would
        // make a cycle and keep the overlay alive.
        if (auto search = weak.lock()) search->deleteAllRecord();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(sharedSearch()));
  trash_ = recent.trash;
  keywordBar_ = recent.words;
  addSubview(wordsPanel_);
}

void TopicSearchOverlay::overlayWillShowWords() {
  getLocalSearchHistory();
  reloadSearchRecordView();
}

void TopicSearchOverlay::getLocalSearchHistory() {
  searchRecordArray_ = GroupSqlite().getSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), historyType());
}

void TopicSearchOverlay::reloadSearchRecordView() {
  std::vector<ChannelBarItem> items(searchRecordArray_.begin(), searchRecordArray_.end());
  // setItems hides the bar's hint label, so the text for an empty list has to be set after it or
  // it would vanish at once.
  keywordBar_->setItems(items);
  if (searchRecordArray_.empty()) keywordBar_->setLoadFailedWithTitle(kNoRecordsText);
}

void TopicSearchOverlay::saveSearchRecordWithWords(const std::string& words) {
  if (words.empty()) return;
  // The user id and the kind are read before the work is queued, so the words go to the user who
  // searched even if the account changes meanwhile, and the queued work never touches the overlay.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const int64_t type = historyType();
  const std::weak_ptr<TopicSearchOverlay> weak = sharedSearch();
  // One save after another, as the words were searched: saves that overtook each
  // other would list an older word first.
  static const std::shared_ptr<DispatchQueue> saves = DispatchQueue::serial("groupRecentWords");
  // The static queue is shared by all overlays, so saves from different searches also keep their
  // order.
  MainQueueReply::run(
      *saves, weak, [uid, words, type] { return GroupSqlite().saveSearchRecordWithUUID(uid, words, type); },
      [weak](bool saved) {
        auto search = weak.lock();
        if (!search || !saved) return;
        // The list is read back from the store instead of being edited here, so the panel shows
        // the store's own order.
        search->getLocalSearchHistory();
        search->reloadSearchRecordView();
      });
}

void TopicSearchOverlay::deleteAllRecord() {
  // When the store could not delete, the words stay on show, in step with what is still kept.
  if (!GroupSqlite().deleteAllSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), historyType())) return;
  searchRecordArray_.clear();
  reloadSearchRecordView();
}

void TopicSearchOverlay::showAndDismissMessage(const std::string& text) {
  if (text.empty()) return;
  bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, kHintSeconds);
}

void TopicSearchOverlay::pageFailed(bool noResults) {
  spinner_->stopAnimating();
  if (noResults) {
    showAndDismissMessage(kFailedText);
    reload_->setHidden(false);
    // Raised after the hint was brought forward, so the reload view ends up topmost.
    bringSubviewToFront(reload_.get());
  }
  resultTable_->loadDataFaild();
  resultTable_->cancelPullDownRefresh();
}

void TopicSearchOverlay::pageShown(size_t shown, int64_t total) {
  spinner_->stopAnimating();
  resultTable_->setHidden(false);
  resultTable_->loadDataSucceed();
  // With 20 of 45 shown the pull-up stays enabled, and with 45 of 45 it is cancelled. An empty
  // answer, 0 of 0, also counts as complete.
  if (static_cast<int64_t>(shown) == total) resultTable_->cancelPullUpRefresh();
  else resultTable_->enablePullUpRefresh();
  resultTable_->cancelPullDownRefresh();
  if (total == 0) {
    showAndDismissMessage(kNoMatchText);
    reload_->setHidden(true);
  }
}

bool TopicSearchOverlay::showEndAtBottom(UITableView& table, size_t shown, int64_t total) {
  // Less content than the table's height must remain below the offset. For a table 600 high with
  // 1000 of content, offset 400 leaves exactly 600 and gives false, while 401 leaves 599 and
  // passes. A list shorter than the table passes without any scrolling.
  if (static_cast<int64_t>(shown) != total ||
      table.bounds().size.height <= table.contentSize().height - table.contentOffset().y)
    return false;
  // Made on first need and then reused, so it keeps the width the table had at that moment.
  if (!endFooter_) endFooter_ = EndOfListFooter::make(table.bounds().size.width, kEndText, lookFont(Device::isIphone6OrLater() ? 16 : 14));
  if (table.tableFooterView() != endFooter_) table.setTableFooterView(endFooter_);
  return true;
}

bool TopicSearchOverlay::pullUpWanted(size_t shown, int64_t total, bool loading) const {
  // Although const, this changes the table: with nothing listed there is no next page to ask for,
  // so the pull is ended as a failed load.
  if (shown == 0) {
    resultTable_->loadDataFaild();
    return false;
  }
  return static_cast<int64_t>(shown) < total && !loading;
}
