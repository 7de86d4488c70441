/*
 * Runs the keyword search over the replies feed and loads its results page by page. Two areas
 * share the space below the bar: the recent words, shown while the field is edited, and the
 * results table, shown once a search starts. A typed or tapped word goes to startSearch, which
 * resets key_ and calls goSearchData; the request runs on a global queue and its reply ends in
 * getInfoSuccess or getInfoFail, where loading_ drops again. key_ counts the pages already loaded,
 * so a pull-up passes it on unchanged to get the next one.
 */
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/group/screens/composer/ReplyMineSearchView.h"

#include <algorithm>
#include <cmath>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/Device.h"
#include "app/group/data/GroupAPI.h"
#include "app/group/data/GroupAPIResult.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/home/GroupScreenChrome.h"
#include "app/group/data/records/ReplyMyInfo.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/JsonValues.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"

std::shared_ptr<ReplyMineSearchView> ReplyMineSearchView::create(CGRect frame) {
  // Done in two steps, because build() takes weak and shared handles to the view, and these exist
  // only once make_shared has returned; the constructor is too early for them.
  auto view = std::make_shared<ReplyMineSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

ReplyMineSearchView::ReplyMineSearchView(Passkey, CGRect frame) : SearchOverlayView(frame, FieldBlanks::whitespace, WindowEntry::nothing) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

// Without this the centre would keep the block after the view is gone. Its weak handle would make
// it do nothing, but one more registration would stay behind with each search view made.
ReplyMineSearchView::~ReplyMineSearchView() { NSNotificationCenter::defaultCenter().removeObserver(readStatus_); }

// For callbacks kept by the view's own children or by a running request: a strong handle in a
// child's button would keep the view alive through itself.
std::weak_ptr<ReplyMineSearchView> ReplyMineSearchView::weakView() {
  return std::static_pointer_cast<ReplyMineSearchView>(sharedView());
}

// Keys the stored words by the uid, or by the user name while the uid is empty. Reading, saving
// and deleting all use it, so they reach the same records; the search request sends the plain uid
// instead.
std::string ReplyMineSearchView::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

// Later subviews lie above earlier ones, so the bar and the spinner cover the panel and the table.
// The stored words are read last, since that fills keywordBar_.
void ReplyMineSearchView::build() {
  const CGFloat W = bounds().size.width, V = bounds().size.height, H = ScreenParts::barHeight();
  // The field's top is 27 in a bar of 64 and 7 otherwise. showSearchBar and dismissSearchBar
  // repeat this rule and have to change with it.
  const CGFloat Y = H == 64 ? 27 : 7;
  const auto weak = weakView();
  auto self = std::static_pointer_cast<ReplyMineSearchView>(sharedView());

  // The view's own grey shows through the panel.
  wordsPanel_ = makeWordsPanel(CGRectMake(0, H, W, V - H), true);
  wordsPanel_->setBackgroundColor(UIColor::clearColor());
  wordsPanel_->setContentSize(CGSizeMake(W, V - H));
  // The content starts out exactly as tall as the panel, so these two points of inset are what
  // leaves it room to scroll.
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  // Both parts lead back here: the trash button through the weak block to deletePressed, the word
  // strip through its delegate call didChangeChannel.
  auto recent = TopicSearchParts::addRecentWords(
      wordsPanel_, W, kRecentTitle, getDefaultFontWithSize(14),
      [weak] {
        if (auto view = weak.lock()) view->deletePressed();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  trash_ = recent.trash;
  keywordBar_ = recent.words;
  addSubview(wordsPanel_);

  hint_ = std::make_shared<MessageCenterView>(CGRectMake((W - 200) / 2, V - 135, 200, 60));
  hint_->setAlpha(0);
  addSubview(hint_);

  // Pull-up only, for the next page; a search is begun anew from the field or from a recent word.
  resultTable_ = makeResultTable(CGRectMake(0, H, W, V - H), UIMyTableView::kPullUpOnly);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setSeparatorColor(UIColor::colorWithRGB255(217, 217, 217));
  // A row keeps its gap at the bottom of the cell, so the gap above the first row has to come from
  // an empty header.
  auto header = std::make_shared<UIView>(CGRectMake(0, 0, W, Device::isIphone6OrLater() ? 15 : 10));
  header->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setTableHeaderView(header);
  resultTable_->tableView().registerCellFactory(kCellIdentifier, [](const std::string& identifier) {
    auto cell = ReplyMineTableCell::create(identifier);
    cell->setBackgroundColor(UIColor::whiteColor());
    return std::static_pointer_cast<UITableViewCell>(cell);
  });
  addSubview(resultTable_);

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, H));
  bar_->setTitle("");
  back_ = GroupScreenChrome::backButton([weak] {
    if (auto view = weak.lock()) view->goBackPressed();
  });
  bar_->addSubview(back_);
  field_ = makeSearchField(CGRectMake(50, Y, W - 61, 30), kSearchPlaceholder);
  bar_->addSubview(field_);
  addSubview(bar_);

  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, (V - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);

  // The null object lets the notification through from whichever sender posts it; refreshCellState
  // then picks the row.
  readStatus_ = NSNotificationCenter::defaultCenter().addObserverForName(
      "UpdateReplyReadStatusSuccessed", nullptr, [weak](const NSNotification& note) {
        if (auto view = weak.lock()) view->refreshCellState(note);
      });
  getAllSearchRecord();
}

UIView& ReplyMineSearchView::keywordArea() const { return *wordsPanel_; }

void ReplyMineSearchView::keyboardWillChange(const NSNotification& note, double height) {
  resetScrollViewSize(height, keyboardDuration(note));
}

void ReplyMineSearchView::resetScrollViewSize(double keyboardHeight, double duration) {
  fitWordsPanel(CGRectGetMaxY(keywordBar_->frame()), keyboardHeight, duration);
}

// Starts the field one bar height too low and slides it into place: with a bar of 64 its top goes
// from 91 to 27, its left edge from 10 to 50, clear of the back button. Focus waits for the end of
// the animation and takes a weak handle, as the view may be gone by then.
void ReplyMineSearchView::showSearchBar() {
  const CGFloat W = bounds().size.width, H = ScreenParts::barHeight(), Y = H == 64 ? 27 : 7;
  field_->setText("");
  field_->setFrame(CGRectMake(10, H + Y, W - 20, 30));
  UIView::animateWithDuration(0.25, [field = field_, W, Y] { field->setFrame(CGRectMake(50, Y, W - 61, 30)); },
                              [weak = weakView()](bool) {
                                if (auto view = weak.lock()) view->field_->becomeFirstResponder();
                              });
  fadeToWords();
}

// Moves only the field, down by one bar height; taking the view away is left to the caller.
void ReplyMineSearchView::dismissSearchBar() {
  const CGFloat W = bounds().size.width, H = ScreenParts::barHeight(), Y = H == 64 ? 27 : 7;
  UIView::animateWithDuration(0.25, [field = field_, W, H, Y] { field->setFrame(CGRectMake(50, H + Y, W - 20, 30)); });
}

// With the delegate gone nothing happens, and the keyboard stays too. The back button's block
// holds a locked pointer to the view during this call, so the delegate may drop its own.
void ReplyMineSearchView::goBackPressed() {
  auto owner = delegate_.lock();
  if (!owner) return;
  field_->resignFirstResponder();
  owner->didDismissReplyMineSearchView();
}

// --- Recent keywords (search type 2) ---

void ReplyMineSearchView::getAllSearchRecord() {
  // Read on the calling thread, unlike saving. The store's order is taken as it comes.
  words_ = GroupSqlite().getSearchRecordWithUUID(currentUserUid(), GroupSqlite::kReplyMineSearch);
  initSearchKeyView();
}

// Item i of the strip stands for words_[i], which didChangeChannel relies on, so a change of
// words_ has to be followed by this call.
void ReplyMineSearchView::initSearchKeyView() {
  keywordBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) keywordBar_->setLoadFailedWithTitle(kNoRecordsText);
}

// An empty word is searched for but not stored. The write runs off the calling thread, and words_
// changes only after it has succeeded, so the strip does not show a word the store refused.
void ReplyMineSearchView::saveSearchRecord(const std::string& word) {
  if (word.empty()) return;
  const std::string uid = currentUserUid();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [uid, word] { return GroupSqlite().saveSearchRecordWithUUID(uid, word, GroupSqlite::kReplyMineSearch); },
      [weak = weakView(), word](bool saved) {
        auto view = weak.lock();
        if (!view || !saved) return;
        auto& list = view->words_;
        // Moves a repeated word to the front instead of listing it twice: saving c into a, b, c
        // gives c, a, b.
        if (const auto at = std::find(list.begin(), list.end(), word); at != list.end()) list.erase(at);
        list.insert(list.begin(), word);
        view->initSearchKeyView();
      });
}

void ReplyMineSearchView::deletePressed() {
  // If the deletion fails the words stay on screen; if it succeeds they are read back, so the
  // strip shows what the store really holds.
  if (!GroupSqlite().deleteAllSearchRecordWithUUID(currentUserUid(), GroupSqlite::kReplyMineSearch)) return;
  getAllSearchRecord();
}

// --- Searching ---

bool ReplyMineSearchView::textFieldShouldBeginEditing(UITextField&) {
  // Editing brings the recent words back; results_ is not touched, so the former results are still
  // there.
  fadeToWords();
  return true;
}

bool ReplyMineSearchView::textFieldShouldReturn(UITextField&) {
  startSearch(fieldWords());
  // False keeps the field from its default handling of the Return key; startSearch has already
  // closed the keyboard.
  return false;
}

void ReplyMineSearchView::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  field_->setText(word);
  startSearch(word);
}

// key_ and loadedAll_ are reset before the request, so that it asks for the first page and its
// reply replaces the old results instead of adding to them.
void ReplyMineSearchView::startSearch(const std::string& word) {
  KeyInfo key;
  key.name = word;
  key_.resetAllValue(key);
  loadedAll_ = false;
  goSearchData(key_);
  saveSearchRecord(word);
  resignAllResponder();
}

void ReplyMineSearchView::goSearchData(const KeyInfo& asked) {
  // One request at a time: a call made while another runs is dropped, not queued.
  if (loading_) return;
  loading_ = true;
  bringSubviewToFront(spinner_.get());
  spinner_->startAnimating();
  // The style, uid and width are read before the queue changes, so the work block uses copies and
  // does not touch the view.
  const int64_t kind = replyStyle;
  const std::string uid = BaseUserConfigInfo::getUserUID();
  const double margin = Device::isIphone6OrLater() ? 30 : 20;
  // Pixel width asked for one of three pictures in a row, with 8 taken off for the two gaps. A
  // 375-point view at scale 2 with margin 30 gives 2 * 337 / 3 = 224.67, rounded to 225.
  const int64_t maxW = std::lround(UIScreen::mainScreen().scale() * (bounds().size.width - margin - 8) / 3);
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [kind, uid, asked, maxW]() -> GroupAPI::Result {
        // pageNum counts the pages already loaded: 0 asks for page 1, and 2 asks for page 3.
        const int64_t page = asked.pageNum + 1;
        // The empty result takes the same way as a failed request, so loading_ and the spinner are
        // still cleared.
        if (kind == 2) return std::nullopt;
        if (kind == 3) return GroupAPI::searchMyReplyInfoWithUUID(uid, asked.name, page, kPageSize, maxW, 0);
        return GroupAPI::searchReplyMineListWithUUID(uid, asked.name, page, kPageSize, maxW, 0);
      },
      [weak = weakView(), asked](GroupAPI::Result result) {
        auto view = weak.lock();
        if (!view) return;
        KeyInfo key = asked;
        // The old results go only when the reply for a first page arrives, failed or not; until
        // then they stay listed. Later pages are appended.
        if (key.pageNum == 0) {
          view->results_.clear();
          key.totalPage = 0;
          key.totalResult = 0;
        }
        // An empty page is handled like a failure, so getInfoFail also serves a search that
        // matches nothing.
        if (!result || result->replymyList.empty()) {
          view->getInfoFail(key);
          return;
        }
        // The totals come from the first page alone; later pages carry them along in the copied
        // key.
        if (key.pageNum == 0) {
          key.totalPage = static_cast<int32_t>(result->number("totalPages"));
          key.totalResult = static_cast<int32_t>(result->number("totalResult"));
        }
        view->results_.insert(view->results_.end(), result->replymyList.begin(), result->replymyList.end());
        // Raised before hasLoadAll() is asked, so that check already counts this page as loaded.
        key.pageNum += 1;
        if (result->hasAll() || key.hasLoadAll()) view->loadedAll_ = true;
        view->getInfoSuccess(key);
      });
}

void ReplyMineSearchView::getInfoSuccess(const KeyInfo& key) {
  loading_ = false;
  // Writing the reply's key back is what moves the search on: the next pull-up asks for the page
  // after this one.
  key_.resetKeyInfo(key);
  resultTable_->loadDataSucceed();
  if (loadedAll_) resultTable_->hasLoadAll();
  else resultTable_->enablePullUpRefresh();
  spinner_->stopAnimating();
  // The user may have gone back to the field while the request ran; this closes the keyboard and
  // turns to the results.
  resignAllResponder();
  if (key_.totalResult < 1) showHint(kNoResultText);
}

// A failed first page stores the key with its totals at 0, which brings up the hint. A failed
// later page leaves key_ alone, so the next pull-up asks for the same page again: if page 2 fails,
// pageNum is still 1.
void ReplyMineSearchView::getInfoFail(const KeyInfo& key) {
  resultTable_->loadDataFaild();
  if (key.pageNum == 0) resultTable_->loadDataSucceed();
  spinner_->stopAnimating();
  loading_ = false;
  if (key.pageNum == 0) key_.resetAllValue(key);
  if (key_.totalResult < 1) showHint(kNoResultText);
}

// The box starts fully transparent and lies below the table, so it has to be raised and made
// opaque before its message can be seen.
void ReplyMineSearchView::showHint(const std::string& text) {
  bringSubviewToFront(hint_.get());
  hint_->setAlpha(1);
  hint_->showWithMessage(text, 3);
}

// Does more than close the keyboard: it also switches from the recent words to the results.
void ReplyMineSearchView::resignAllResponder() {
  field_->resignFirstResponder();
  fadeToResults();
}

// The object of the notification has to be a ReplyMyInfo, as the cast cannot check it. Rows are
// matched by replyID and not by pointer, since feed and search may hold separate objects for one
// reply; the first match ends the loop.
void ReplyMineSearchView::refreshCellState(const NSNotification& note) {
  if (replyStyle != 0 && replyStyle != 2) return;
  const auto* read = static_cast<const ReplyMyInfo*>(note.object);
  if (!read) return;
  for (size_t i = 0; i < results_.size(); ++i) {
    if (results_[i]->replyID != read->replyID) continue;
    results_[i]->isRead = read->isRead;
    resultTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(i), 0)},
                                               UITableViewRowAnimationNone);
    return;
  }
}

// --- The list ---

std::shared_ptr<UITableViewCell> ReplyMineSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // A path can outlive its row, as a new first page clears results_ before the table is told; such
  // a row gets a plain cell instead of a read past the end.
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size()))
    return std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "");
  auto cell = std::static_pointer_cast<ReplyMineTableCell>(table.dequeueReusableCellWithIdentifier(kCellIdentifier, path));
  cell->setDelegate(std::static_pointer_cast<ReplyMineTableCellDelegate>(
      std::static_pointer_cast<ReplyMineSearchView>(sharedView())));
  cell->setCellIndexPath(path);
  // Style 0 whatever was searched, so the counters stay hidden and the dot follows isRead.
  cell->setReplyStyle(0);
  cell->setTopicInfo(results_[static_cast<size_t>(path.row)]);
  return cell;
}

CGFloat ReplyMineSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return 0;
  // Has to equal the card width the cell works out in layoutSubviews, or the measured height would
  // not fit the text as it wraps there.
  const double width = bounds().size.width - (Device::isIphone6OrLater() ? 30 : 20);
  return ReplyMineTableCell::getCellHeightWithTopicInfo(*results_[static_cast<size_t>(path.row)], width, 0);
}

void ReplyMineSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  if (auto owner = delegate_.lock()) owner->didSelectedReplyInReplyMineSearchView(results_[static_cast<size_t>(path.row)]);
}

void ReplyMineSearchView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  // With nothing listed there is no search to continue, so no request is sent.
  if (results_.empty()) {
    resultTable_->loadDataFaild();
    return;
  }
  goSearchData(key_);
}

void ReplyMineSearchView::didTapHeadImageInReplyMineTableCell(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  if (auto owner = delegate_.lock()) owner->didTapHeadImageInReplyMineSearchView(results_[static_cast<size_t>(path.row)]);
}

void ReplyMineSearchView::didTapBottomBarInReplyMineTableCell(const NSIndexPath& path) {
  if (path.row < 0 || path.row >= static_cast<int64_t>(results_.size())) return;
  if (auto owner = delegate_.lock())
    owner->didTapCellBottomBarInReplyMineSearchView(results_[static_cast<size_t>(path.row)]);
}

// A tapped name brings just a uid and a name. They are put into a new ReplyMyInfo to reuse the
// head picture's callback; its other fields keep their defaults, so the receiver must not count on
// them.
void ReplyMineSearchView::didTapAddressInReplyMineTableCellWithComponents(const Json& components) {
  if (!components.is_object()) return;
  const Json* uid = DictionaryValues::member(components, "uid");
  std::string id;
  // The uid may come as a number or as text: 42 becomes "42". A missing, empty or otherwise typed
  // uid ends the call.
  if (uid && uid->is_number()) id = std::to_string(JsonValues::integer(*uid));
  else if (uid && uid->is_string()) id = uid->get<std::string>();
  if (id.empty()) return;
  auto person = std::make_shared<ReplyMyInfo>();
  person->createrID = id;
  person->createrName = DictionaryValues::text(components, "name");
  if (auto owner = delegate_.lock()) owner->didTapHeadImageInReplyMineSearchView(person);
}
