/*
 * Lays a search over a notice's receivers on top of the screen. A typed or a saved word goes
 * through startSearch() to getDataWithPage(), where a worker fetches one page along with the
 * friends' uids and the reply fills results_ and the table. Pulling up calls it again with
 * current_, which carries the word and the number of pages loaded so far. generation_ ties a reply
 * to its search, so an answer to an abandoned search is dropped. Row taps and friend buttons are
 * passed on to the delegate.
 */
#include "app/notices/screens/read/ReaderListSearchView.h"

#include "app/contacts/ContactsSqlite.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notices/data/NotificationAPI.h"
#include "app/notices/data/NoticeReaderPage.h"
#include "app/notices/data/records/NoticeInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace reader_search_detail {

// Height of the title bar; the words panel and the result table both start right below it.
constexpr double kReaderSearchBar = 64;

}  // namespace reader_search_detail

std::shared_ptr<ReaderListSearchView> ReaderListSearchView::create(CGRect frame, bool selectMode) {
  auto view = std::make_shared<ReaderListSearchView>(Passkey{}, frame, selectMode);
  // build() hands out shared and weak pointers to the view, which cannot be had inside the
  // constructor, so it runs as a second step after make_shared. A view made without it would have
  // no subviews.
  view->build();
  return view;
}

ReaderListSearchView::ReaderListSearchView(Passkey, CGRect frame, bool selectMode)
    : SearchOverlayView(frame), isSelectMode_(selectMode) {}

std::shared_ptr<ReaderListSearchView> ReaderListSearchView::self() {
  return std::static_pointer_cast<ReaderListSearchView>(sharedView());
}

std::string ReaderListSearchView::currentUserUid() { return ContactsSqlite::searchRecordUser(); }

void ReaderListSearchView::build() {
  using namespace reader_search_detail;
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGRect area = bounds();
  std::weak_ptr<ReaderListSearchView> weak = self();
  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, area.size.width, kReaderSearchBar));
  auto back = UIButton::buttonWithType(UIButtonTypeCustom);
  back->setFrame(CGRectMake(0, 29, 65, 25));
  back->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back->setImageEdgeInsets(UIEdgeInsetsMake(3, -12, 4, 12));
  back->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->cancelSearch();
  }, UIControlEventTouchUpInside);
  bar_->addSubview(back);
  // Starts at 50, clear of the back arrow, and leaves 11 points at the right: on a width of 320 it
  // is 259 wide and ends at 309.
  field_ = makeSearchField(CGRectMake(50, 27, area.size.width - 61, 30), kPlaceholder);
  bar_->addSubview(field_);

  wordsPanel_ = makeWordsPanel(CGRectMake(0, kReaderSearchBar, area.size.width, area.size.height - kReaderSearchBar), true);
  // The view itself listens for taps on the saved words; they arrive in didChangeChannel().
  words_.addTo(wordsPanel_, area.size.width, std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, kReaderSearchBar, area.size.width, area.size.height - kReaderSearchBar),
                                 UIMyTableView::kPullUpOnly);
  resultTable_->setShowRefreshTimeLable(true);
  addSubview(resultTable_);
  // Added after the panel and the table, which puts the bar above both when they fade or scroll.
  addSubview(bar_);

  messageView_ =
      std::make_shared<MessageCenterView>(CGRectMake((area.size.width - 200) / 2, area.size.height - 135, 200, 60));
  messageView_->setShowIndicator(false);
  messageView_->setAlpha(0);
  // The message floats over the table, so it must let touches through to the rows beneath it.
  messageView_->setUserInteractionEnabled(false);
  addSubview(messageView_);
}

void ReaderListSearchView::overlayWillShowWords() {
  // Read before shown: reloadSearchRecordView() displays what words_ holds and does not load
  // anything itself.
  getLocalSearchHistory();
  reloadSearchRecordView();
}

void ReaderListSearchView::keyboardWillChange(const NSNotification&, double height) {
  fitWordsPanel(CGRectGetMaxY(words_.bar()->frame()), height, 0);
}

void ReaderListSearchView::showSearchBar() {
  slideFieldIn(CGRectMake(10, field_->frame().origin.y + 64, bounds().size.width - 20, 30));
}

void ReaderListSearchView::dismissSearchBar() { field_->resignFirstResponder(); }

// --- history ---

void ReaderListSearchView::getLocalSearchHistory() { words_.read(); }

void ReaderListSearchView::reloadSearchRecordView() { words_.show(); }

void ReaderListSearchView::saveSearchRecordWithWords(const std::string& word) {
  words_.save(word);
}

void ReaderListSearchView::deleteAllRecord() { words_.clear(); }

// --- searching ---

void ReaderListSearchView::startSearch(const std::string& word) {
  // A fresh flag has no pages loaded, and getDataWithPage() takes pageNum 0 as the start of a new
  // search.
  CircleFlag search;
  search.name = word;
  getDataWithPage(search);
  resignAllResponder();
}

// The page number is ignored: this form starts the search over from the first page.
void ReaderListSearchView::getDataWithPage(int64_t, const std::string& key) { startSearch(key); }

void ReaderListSearchView::refreshTableView() {
  // Takes the word now in the field, which may differ from the one last searched; an empty field
  // leaves the results alone.
  const std::string word = fieldWords();
  if (!word.empty()) startSearch(word);
}

// pageNum counts the pages already loaded, and the request asks for the one after. A new search
// has 0 and fetches page 1; the reply raises it to 1, so the next pull-up fetches page 2.
void ReaderListSearchView::getDataWithPage(const CircleFlag& search) {
  using namespace reader_search_detail;
  current_ = search;
  // A later search's pages win over an earlier one's.
  const uint64_t generation = search.pageNum == 0 ? ++generation_ : generation_;
  // These values are copied before the worker starts, so it does not read the view's fields while
  // they may be changing.
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const std::string notice = noticeID;
  const int64_t status = isread;
  std::weak_ptr<ReaderListSearchView> weak = self();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [uid, notice, status, search] {
        return NoticeReaderPage::fetch(uid, notice, status, search.pageNum + 1, search.name);
      },
      [weak, search, generation](NoticeReaderPage page) {
        auto view = weak.lock();
        if (!view) return;
        // Counted before the checks below, so dropped and failed answers are included.
        ++view->answeredPages_;
        // A reply from an earlier search, or one without a list, changes neither rows nor paging:
        // current_ still names the page that was asked for.
        if (generation != view->generation_ || !page.list) return;
        CircleFlag next = search;
        if (page.list->members.empty()) {
          // An empty first page means that nothing matched, so the old search's rows have to go.
          // An empty later page keeps the rows loaded before it.
          if (search.pageNum == 0) {
            view->results_.clear();
            view->allLoaded_ = false;
          }
        } else {
          if (search.pageNum == 0) {
            // Taken from the first page; later pages get it through the copy of the search they
            // were started with.
            next.totalPage = page.list->totalPage;
            view->results_.clear();
            view->allLoaded_ = false;
          }
          // Raised before hasLoadALL() is asked, so that the page just received counts as loaded.
          ++next.pageNum;
          for (const auto& reader : page.list->members) view->results_.push_back(reader);
          // Must come before reloadData(), because a cell reads attentioned when it is filled.
          view->markMyFriend(page.friendUids);
          if (next.hasLoadALL()) view->allLoaded_ = true;
        }
        view->current_ = next;
        view->resultTable_->setHidden(false);
        view->resultTable_->loadDataSucceed();
        view->resultTable_->reloadData();
        if (view->allLoaded_)
          view->resultTable_->cancelPullUpRefresh();
        else
          view->resultTable_->enablePullUpRefresh();
        if (view->results_.empty()) view->showAndDismissMessage(kNothingFound);
      });
}

// Compares each loaded row with each friend, rows of earlier pages included: 120 rows and 200
// friends make 24,000 comparisons. It can turn attentioned to 1 but never back to 0.
void ReaderListSearchView::markMyFriend(const std::vector<std::string>& friendUids) {
  for (const auto& reader : results_)
    for (const std::string& uid : friendUids)
      if (reader->uid == uid) reader->attentioned = 1;
}

void ReaderListSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) { getDataWithPage(current_); }

void ReaderListSearchView::showAndDismissMessage(const std::string& text) {
  lastHint_ = text;
  messageView_->setAlpha(1);
  // The bar, the panel and the table are siblings of the message and could cover it.
  bringSubviewToFront(messageView_.get());
  messageView_->showWithMessage(text, 3);
}

void ReaderListSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

void ReaderListSearchView::hideResultTable() { fadeToWords(); }

// Touching the field again brings back the saved words in place of the results, which stay in
// results_.
bool ReaderListSearchView::textFieldShouldBeginEditing(UITextField&) {
  hideResultTable();
  return true;
}

bool ReaderListSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // Blank input is neither searched nor added to the saved words.
  if (refusedBlankWords(word)) return false;
  startSearch(word);
  saveSearchRecordWithWords(word);
  return true;
}

void ReaderListSearchView::didChangeChannel(int64_t index, int64_t) {
  const auto word = words_.at(index);
  if (!word) return;
  // The field takes the saved word as well, so that refreshTableView() repeats this search and not
  // an older one. The word is not saved again.
  field_->setText(*word);
  startSearch(*word);
}

void ReaderListSearchView::cancelSearch() {
  auto receiver = delegate.lock();
  // Without a delegate nobody could take the view away, so nothing is cleared either.
  if (!receiver) return;
  field_->resignFirstResponder();
  results_.clear();
  // Outdates a request still on its way; its reply would otherwise fill the cleared list again.
  ++generation_;
  // Follows clear() at once, so that the table does not ask for rows that are gone; at() would
  // throw for them.
  resultTable_->reloadData();
  receiver->dismissSectionSearchWithSearchWords(nullptr);
}

// --- rows ---

int64_t ReaderListSearchView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(results_.size());
}

std::shared_ptr<UITableViewCell> ReaderListSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                            const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<ReadCountTableCell>(
      table.dequeueReusableCellWithIdentifier(ReadCountTableCell::kReuseIdentifier));
  if (!cell) cell = ReadCountTableCell::initWithCellType(0, ReadCountTableCell::kReuseIdentifier);
  cell->delegate = std::weak_ptr<ReadCountTableCellDelegate>(self());
  // The reader has to be set before setAvatar(), which takes photo and friend state from it.
  cell->setDataInfo(results_.at(static_cast<size_t>(path.row)));
  cell->setAvatar();
  return cell;
}

void ReaderListSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The row is checked against the current list, which a new search may have shortened; a row
  // outside it is ignored.
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  if (auto receiver = delegate.lock()) receiver->didSelectInfoWith(results_[static_cast<size_t>(path.row)]);
}

// The cell reports here and not to the screen, so the delegate can tell a tap in the search from
// one in its own table.
void ReaderListSearchView::didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) {
  if (auto receiver = delegate.lock()) receiver->didSearchAddOrCancelFriend(info);
}
