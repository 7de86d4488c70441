/*
 * Matches typed or chosen words against the user's resources and shows the hits in a table that
 * shares the space under the title bar with a panel of search words. Entering a window refills
 * resources_ from the data source; each run filters that into matches_, while the table draws its
 * rows from shown_. Taps in the result cells come back here, and the view lowers the keyboard
 * before passing them to its delegate. The view must be made through create, because building it
 * hands out shared pointers to itself.
 */
#include "app/subscriptions/screens/mine/MySubscribedSearchView.h"

#include <algorithm>

#include "app/resource/data/store/rssSqlite.h"
#include "app/resource/data/records/FolderInfor.h"
#include "app/resource/data/records/QMResInfo.h"
#include "app/resource/data/records/QMResParser.h"
#include "app/resource/data/records/ResModel.h"
#include "app/subscriptions/data/MySubscribedResLists.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/core/DispatchQueue.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewCell.h"

namespace subscribed_search_detail {
// Before system 7 the bar is 44 high with no offset; from 7 on both grow by the same 20, so
// content placed at 7 + statusOffset() keeps its place within the bar.
bool oldSystem() { return DeviceProfile::current().systemMajorVersion() < 7; }
CGFloat titleHeight() { return oldSystem() ? 44 : 64; }
CGFloat statusOffset() { return oldSystem() ? 0 : 20; }
// Folds only ASCII letters, so 'Q' (81) becomes 'q' (113), while the bytes of multi-byte UTF-8
// characters, all 128 or above, pass through unchanged. Taking unsigned char keeps those bytes
// from turning negative in the comparison.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return text;
}
constexpr const char* kCellIdentifier = "Subscribe";
}  // namespace subscribed_search_detail

MySubscribedSearchView::MySubscribedSearchView(CGRect frame)
    : SearchWordsOverlay(frame) {}

std::shared_ptr<MySubscribedSearchView> MySubscribedSearchView::create(CGRect frame, bool hidePlaceHolderImage) {
  auto view = std::make_shared<MySubscribedSearchView>(frame);
  // Has to follow make_shared: build registers self() as delegate and data source, and no shared
  // pointer to the object exists while its constructor runs.
  view->build(hidePlaceHolderImage);
  return view;
}

std::shared_ptr<MySubscribedSearchView> MySubscribedSearchView::self() {
  return std::static_pointer_cast<MySubscribedSearchView>(sharedView());
}

void MySubscribedSearchView::build(bool hidePlaceHolderImage) {
  namespace detail = subscribed_search_detail;
  // Records that do not parse as a folder are left out, so folders_ holds no null and
  // folderHolding can dereference its entries unchecked.
  for (const auto& res : rssSqlite().allFolderInforForCurrentUser()) {
    if (auto folder = res ? resModelAs<FolderInfor>(QMResParser::getItemInfoInResInfo(ResModel(res))) : nullptr) {
      folders_.push_back(std::move(folder));
    }
  }
  auto me = self();
  // The button and the field are members of this view, so a strong capture in their handlers would
  // form a cycle and keep the view alive for good.
  std::weak_ptr<MySubscribedSearchView> weak = me;
  const CGFloat w = bounds().size.width, h = bounds().size.height, t = detail::titleHeight(),
                s = detail::statusOffset();
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));

  toolbar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, w, t));
  toolbar_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleBottomMargin);
  toolbar_->setBackgroundColor(UIColor::colorWithRGB255(247, 247, 247));
  addSubview(toolbar_);
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->setFrame(CGRectMake(0, 9 + s, 65, 25));
  back_->setImage(UIImage::imageNamed("goback_button_background.png"), UIControlStateNormal);
  back_->setImageEdgeInsets(UIEdgeInsetsMake(3, -14, 4, 14));
  back_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->cancelSearch();
      },
      UIControlEventTouchUpInside);
  toolbar_->addSubview(back_);

  // Starts below the bar, ready to slide up: on system 7 and later y is 64 + 7 + 20 = 91, and
  // showSearchBar moves it to 27.
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, t + 7 + s, w - 61, 30), "搜索", hidePlaceHolderImage);
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(me));
  field_->addTarget(
      [weak](UIControl&, UIEvent*) {
        if (auto view = weak.lock()) view->textFieldChanged();
      },
      UIControlEventEditingChanged);
  toolbar_->addSubview(field_);

  historyPanel_ = SearchWordsPanel::create(CGRectMake(0, t, w, h - t), kSearchType);
  historyPanel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  historyPanel_->setPanelDelegate(std::static_pointer_cast<SearchWordsPanelDelegate>(me));
  insertSubviewBelow(historyPanel_, toolbar_.get());
  wordsPanel_ = historyPanel_;

  const CGFloat pixel = 1 / UIScreen::mainScreen().scale();
  // The top edge sits one device pixel short of a full point below the bar. At scale 2 a pixel is
  // 0.5, so with a 64 high bar the table starts at 64.5.
  resultTable_ = UIMyTableView::create(CGRectMake(0, t + 1 - pixel, w, h - t + pixel));
  resultTable_->setRefreshViewType(UIMyTableView::kNone);
  resultTable_->setShowRefreshTimeLable(true);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  resultTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  resultTable_->tableView().setSeparatorInset(UIEdgeInsetsZero);
  resultTable_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(me));
  resultTable_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(me));
  // Hidden until the first match runs, so the words panel is what the user sees on opening.
  resultTable_->setHidden(true);
  insertSubviewBelow(resultTable_, toolbar_.get());

  hint_ = std::make_shared<MessageCenterView>(CGRectMake((w - 200) / 2, h - 135, 200, 60));
  hint_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin |
                             UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin);
  hint_->setAlpha(0);
  addSubview(hint_);
}

void MySubscribedSearchView::setPlaceholder(const std::string& text) { field_->setPlaceholder(text); }

// Both tests are needed: runMatch unhides the table while the words panel may still be showing in
// front of it.
bool MySubscribedSearchView::showsResults() const { return !resultTable_->isHidden() && historyPanel_->isHidden(); }

void MySubscribedSearchView::showSearchBar() {
  namespace detail = subscribed_search_detail;
  const CGFloat w = bounds().size.width;
  UIView::animateWithDuration(kFieldSlideSeconds, [this, w] {
    field_->setFrame(CGRectMake(50, 7 + detail::statusOffset(), w - 61, 30));
  });
  field_->becomeFirstResponder();
}

void MySubscribedSearchView::dismissSearchBar() {
  namespace detail = subscribed_search_detail;
  const CGFloat w = bounds().size.width;
  UIView::animateWithDuration(kFieldSlideSeconds, [this, w] {
    field_->setFrame(CGRectMake(50, detail::titleHeight() + 7 + detail::statusOffset(), w - 20, 30));
  });
}

// The order matters. The view is made transparent before it is added, so it does not flash at full
// strength, and adding it runs didMoveToSuperview, which empties the field and reloads the
// resources. The field takes the keyboard only after that, once it is in the host's hierarchy.
void MySubscribedSearchView::presentOver(UIView& host) {
  setAlpha(0);
  setPlaceholder("搜索");
  setFrame(host.bounds());
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  host.addSubview(self());
  showSearchBar();
  UIView::animateWithDuration(kFieldSlideSeconds, [search = self()] { search->setAlpha(1); });
}

void MySubscribedSearchView::fadeOut() {
  dismissSearchBar();
  // The animation holds the view strongly, the completion only weakly, so a view released in the
  // meantime is not removed a second time. Removal leaves the object intact for the next
  // presentOver.
  UIView::animateWithDuration(
      kFieldSlideSeconds, [search = self()] { search->setAlpha(0); },
      [search = std::weak_ptr<MySubscribedSearchView>(self())](bool) {
        if (auto view = search.lock()) view->removeFromSuperview();
      });
}

void MySubscribedSearchView::cancelSearch() {
  // The delegate may drop its reference to the view during the callback; this one keeps the
  // members valid until the method returns. The same guard opens the other handlers that call out.
  auto keep = self();
  // Emptied and reloaded before the fade, so old hits do not reappear the next time the table is
  // shown.
  shown_.clear();
  resultTable_->reloadData();
  fadeToWords();
  if (auto delegate = delegate_.lock()) {
    field_->resignFirstResponder();
    delegate->dismissDiscoverySearchViewWithSearchWords(nullptr);
  }
}

void MySubscribedSearchView::didMoveToSuperview() {
  SearchWordsOverlay::didMoveToSuperview();
  // Also runs when the view is taken off its superview. There is no window then, and the text and
  // resources stay as they are until the next opening.
  if (!window()) return;
  field_->setText("");
  resources_.clear();
  if (auto source = dataSource_.lock()) {
    for (auto& res : source->getAllResToBeSearch()) {
      if (res) resources_.push_back(std::move(res));
    }
  }
}

// Plain substring search over searchContent, keeping the order of the input: "NEWS" finds "Daily
// News", because "news" occurs in "daily news". Words are not split at spaces. An empty needle
// would match every resource that has search text, so callers handling field text rule out empty
// words first.
std::vector<std::shared_ptr<QMResInfo>> MySubscribedSearchView::matching(
    const std::vector<std::shared_ptr<QMResInfo>>& all, const std::string& words) {
  namespace detail = subscribed_search_detail;
  std::vector<std::shared_ptr<QMResInfo>> found;
  const std::string needle = detail::lowered(words);
  for (const auto& res : all) {
    if (!res || res->searchContent.empty()) continue;
    if (detail::lowered(res->searchContent).find(needle) != std::string::npos) found.push_back(res);
  }
  return found;
}

// Fills matches_ but leaves shown_ alone, so new hits reach the rows once a caller copies them
// across and reloads, as textFieldChanged does. The hint starts at alpha 0 and has to be made
// opaque before its message can be seen.
void MySubscribedSearchView::runMatch() {
  matches_ = matching(resources_, searchWords_);
  resultTable_->setHidden(false);
  resultTable_->reloadData();
  if (!matches_.empty()) return;
  hint_->setAlpha(1);
  hint_->showWithMessage(kNoMatchText, kHintSeconds);
}

void MySubscribedSearchView::textFieldChanged() {
  searchWords_ = fieldWords();
  // While, say, pinyin is being composed, the field holds provisional letters. Returning here
  // leaves the current rows in place until the text is committed.
  if (field_->markedTextRange().location != NSNotFound) return;  // the input method still composes
  shown_.clear();
  if (searchWords_.empty()) {
    resultTable_->reloadData();
    return;
  }
  runMatch();
  shown_ = matches_;
  resultTable_->reloadData();
  fadeToResults();
}

bool MySubscribedSearchView::textFieldShouldReturn(UITextField&) {
  auto keep = self();
  searchWords_ = fieldWords();
  // Blank words stop here, before the match, and are not saved to the history.
  if (refusedBlankWords(searchWords_)) return false;
  runMatch();
  fadeToResults();
  resultTable_->reloadData();
  saveWordLater(searchWords_);
  return true;
}

void MySubscribedSearchView::textFieldDidBeginEditing(UITextField&) { fadeToWords(); }

// Does the whole search itself instead of relying on the field's editing event to follow from
// setText.
void MySubscribedSearchView::searchWordsPanelDidChooseWord(const std::string& word) {
  searchWords_ = word;
  field_->setText(searchWords_);
  runMatch();
  shown_ = matches_;
  fadeToResults();
  resultTable_->reloadData();
  saveWordLater(searchWords_);
}

void MySubscribedSearchView::searchWordsPanelBackgroundTapped() {
  // With an empty field there are no results to go back to, so the panel stays.
  if (!fieldWords().empty()) fadeToResults();
}

void MySubscribedSearchView::closeOpenRows() {
  // Only visible cells are visited. The cast skips cells of other types, and rows without an open
  // panel are left untouched.
  for (const auto& cell : resultTable_->visibleCells()) {
    if (auto* row = dynamic_cast<SubscribedResViewCell*>(cell.get()); row && row->editStatus()) {
      row->closeEditStatusAnimated(false);
    }
  }
}

// Null means that no known folder has the resource's parentFid; the cell is then bound without a
// folder.
std::shared_ptr<FolderInfor> MySubscribedSearchView::folderHolding(const QMResInfo& res) const {
  for (const auto& folder : folders_) {
    if (folder->cfid == res.parentFid) return folder;
  }
  return nullptr;
}

int64_t MySubscribedSearchView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(shown_.size());
}

std::shared_ptr<UITableViewCell> MySubscribedSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                              const NSIndexPath& path) {
  namespace detail = subscribed_search_detail;
  auto cell = std::dynamic_pointer_cast<SubscribedResViewCell>(table.dequeueReusableCellWithIdentifier(detail::kCellIdentifier));
  if (!cell) {
    cell = SubscribedResViewCell::make(SubscribedRowKind::SearchHit, detail::kCellIdentifier);
    // Set once per cell, since a dequeued cell keeps its delegate. Taps on the row arrive through
    // it, not through didSelectRowAtIndexPath, which merely clears the selection.
    cell->setDelegate(std::static_pointer_cast<SubscribedResViewCellDelegate>(self()));
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  // A row outside shown_ gets an unbound cell instead of an out-of-range read;
  // heightForRowAtIndexPath has the matching fallback of 65. Entries need no null check, as
  // matching skips null resources.
  if (path.row >= 0 && static_cast<size_t>(path.row) < shown_.size()) {
    const auto& res = shown_[static_cast<size_t>(path.row)];
    cell->bindDataToCellWithInfo(SubscribedItem(res), folderHolding(*res));
  }
  return cell;
}

CGFloat MySubscribedSearchView::heightForRowAtIndexPath(UITableView&, const NSIndexPath& path) {
  if (path.row < 0 || static_cast<size_t>(path.row) >= shown_.size()) return 65;
  return MySubscribedResLists::rowHeightFor(*shown_[static_cast<size_t>(path.row)]);
}

void MySubscribedSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
}

void MySubscribedSearchView::TableViewDidScroll(UITableView&) { field_->resignFirstResponder(); }

void MySubscribedSearchView::TableViewWillBeginDragging(UITableView&) { field_->resignFirstResponder(); }

bool MySubscribedSearchView::didTriggerSingleTapEventInCellWithInfo(const SubscribedItem& item) {
  auto keep = self();
  closeOpenRows();
  // Opening a hit stores the words that led to it, even if the user did not press return.
  historyPanel_->saveWord(fieldWords());
  field_->resignFirstResponder();
  // The item can also hold a folder; get_if then gives null and nothing is forwarded, though the
  // event still counts as handled. Folders are opened through
  // didTriggerSearchFoldEventInCellWithInfo.
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (auto delegate = delegate_.lock(); delegate && res && *res) delegate->didTriggerSingleTapEventInSearchWithInfo(*res);
  return true;
}

bool MySubscribedSearchView::didTriggerSearchFoldEventInCellWithInfo(const std::shared_ptr<FolderInfor>& folder) {
  auto keep = self();
  field_->resignFirstResponder();
  if (auto delegate = delegate_.lock(); delegate && folder) delegate->didTriggerSearchFoldWithInfo(folder);
  return true;
}

bool MySubscribedSearchView::didTriggerMoveToFolderEventInCellWithInfo(const SubscribedItem& item) {
  auto keep = self();
  // Open rows are closed and the keyboard lowered before the delegate is called, so neither is
  // left open behind whatever it presents.
  closeOpenRows();
  field_->resignFirstResponder();
  const auto* res = std::get_if<std::shared_ptr<QMResInfo>>(&item);
  if (auto delegate = delegate_.lock(); delegate && res && *res) delegate->didTriggerMoveToFolderEventInSearchWithInfo(*res);
  return true;
}
