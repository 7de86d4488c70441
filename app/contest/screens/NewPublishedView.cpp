/*
 * Shows contest entries as a grid under a search field, and opens a search history over the whole
 * window while the field is edited. The view holds no entries: the table asks it, it asks its data
 * source, and pulls, taps and searches are passed to its delegate. The search field is a single
 * object that moves from the table header to the window in textFieldShouldBeginEditing and back in
 * closeHistory, so these two must stay a pair. words_ mirrors the stored history of the current
 * user and feeds the history rows, which send their actions back here.
 */
#include "app/contest/screens/NewPublishedView.h"

#include "app/contest/data/records/ContestPageInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/widgets/AccountTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWindow.h"

namespace {

// Used both when the field is first placed and when closeHistory puts it back, so that the two
// frames agree.
constexpr CGFloat kFieldWidth = 265;
constexpr CGFloat kFieldHeight = 30;
// Two identifiers, because word rows and the clear row differ in class and content; a shared one
// would hand one kind of cell to the other kind of row.
constexpr const char* kHistoryReuse = "UISearchHistoryCell";
constexpr const char* kClearReuse = "ClearHistoryCell";

UIColor pageGrey() { return UIColor::colorWithRed(0.902, 0.914, 0.933); }

}  // namespace

// ---- a history row ----

UISearchHistoryCell::UISearchHistoryCell(const std::string& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyleDefault, reuseIdentifier) {
  setBackgroundColor(UIColor::clearColor());
  setSelectionStyle(UITableViewCellSelectionStyleGray);
  if (textLabel()) {
    textLabel()->setTextColor(UIColor::blackColor());
    textLabel()->setFont(getDefaultFontWithSize(15));
  }
  icon_ = std::make_shared<UIImageView>(UIImage::imageNamed(kIconImageName));
  contentView().addSubview(icon_);
  delete_ = UIButton::buttonWithType(UIButtonTypeCustom);
  auto cross = UIImage::imageNamed(kDeleteImageName);
  delete_->setImage(cross, UIControlStateNormal);
  // The size of 15 by 15 stands in if the picture cannot be loaded, so the button keeps a
  // touchable area.
  const CGSize size = cross ? cross->size() : CGSizeMake(15, 15);
  // The button is twice the size of its picture and the insets take half a picture off each side:
  // a picture of 15 gives a button of 30 with insets of 7.5, leaving 15 for the drawing and a
  // wider area for the finger.
  delete_->setFrame(CGRectMake(0, 0, size.width * 2, size.height * 2));
  delete_->setImageEdgeInsets(UIEdgeInsets{size.height / 2, size.width / 2, size.height / 2, size.width / 2});
  delete_->addTarget([this](UIControl&, UIEvent*) {
    // indexPath_ is read at the time of the tap, so it has to be renewed whenever the cell is
    // reused.
    if (auto delegate = delegate_.lock()) delegate->cellDeleteButtonDownWithDataIndex(indexPath_);
  }, UIControlEventTouchUpInside, this);
  contentView().addSubview(delete_);
}

void UISearchHistoryCell::layoutSubviews() {
  // The base class comes first, as it places the text label itself and would otherwise undo the
  // frame set below.
  UITableViewCell::layoutSubviews();
  const CGSize size = contentView().bounds().size;
  const CGSize icon = icon_->frame().size;
  icon_->setFrame(CGRectMake(20, (size.height - icon.height) / 2, icon.width, icon.height));
  if (UILabel* label = textLabel()) {
    // With an icon 16 wide, left is 46; in a row of 320 the label is 320 - 46 - 50 = 224 wide and
    // ends at 270, where a button of 30 begins.
    const CGFloat left = 20 + icon.width + 10;
    label->setFrame(CGRectMake(left, 0, size.width - left - 50, size.height));
  }
  const CGSize button = delete_->frame().size;
  delete_->setFrame(CGRectMake(size.width - 20 - button.width, (size.height - button.height) / 2, button.width,
                               button.height));
}

// ---- the history rows ----

int64_t NewPublishedHistoryRows::numberOfRowsInSection(UITableView&, int64_t) {
  // The extra row is the one that clears the history; it is there even with no words stored.
  return static_cast<int64_t>(owner_.arrHistoryWords().size()) + 1;
}

std::shared_ptr<UITableViewCell> NewPublishedHistoryRows::cellForRowAtIndexPath(UITableView& table,
                                                                               const NSIndexPath& path) {
  const auto& words = owner_.arrHistoryWords();
  // With two words, rows 0 and 1 show them and row 2 falls through to the clear row.
  if (path.row < static_cast<int64_t>(words.size())) {
    auto cell = std::dynamic_pointer_cast<UISearchHistoryCell>(table.dequeueReusableCellWithIdentifier(kHistoryReuse));
    if (!cell) cell = std::make_shared<UISearchHistoryCell>(kHistoryReuse);
    // Renewed on every use, or the delete button of a reused cell would name the row it had
    // before.
    cell->setIndexPath(path);
    // Needs this object to be owned by a shared_ptr, as historyRows_ does.
    cell->setDelegate(weak_from_this());
    cell->textLabel()->setText(words[static_cast<size_t>(path.row)]);
    cell->textLabel()->setTextAlignment(NSTextAlignmentLeft);
    cell->setIndentationLevel(4);
    return cell;
  }
  auto cell = table.dequeueReusableCellWithIdentifier(kClearReuse);
  // Style and icon are set up just once per cell; adding the icon outside this branch would stack
  // another one on each reuse.
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kClearReuse);
    cell->setBackgroundColor(UIColor::clearColor());
    cell->setSelectionStyle(UITableViewCellSelectionStyleGray);
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
    cell->textLabel()->setTextColor(UIColor::colorWithWhite(0.6));
    cell->textLabel()->setFont(getDefaultFontWithSize(15));
    auto icon = std::make_shared<UIImageView>(UIImage::imageNamed(NewPublishedView::kClearHistoryImageName));
    const CGSize size = icon->frame().size;
    icon->setFrame(CGRectMake(table.bounds().size.width / 2 - 80, (40 - size.height) / 2, size.width, size.height));
    cell->contentView().addSubview(icon);
  }
  cell->textLabel()->setText(NewPublishedView::kClearHistoryText);
  cell->setIndentationLevel(0);
  return cell;
}

void NewPublishedHistoryRows::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  // The same split as in cellForRowAtIndexPath: any row past the words means clear. The two tests
  // must change together.
  if (path.row < static_cast<int64_t>(owner_.arrHistoryWords().size())) {
    owner_.searchHistoryWord(path.row);
  } else {
    owner_.clearHistory();
  }
}

void NewPublishedHistoryRows::cellDeleteButtonDownWithDataIndex(const NSIndexPath& indexPath) {
  owner_.deleteHistoryWord(indexPath.row);
}

// ---- the view ----

std::shared_ptr<NewPublishedView> NewPublishedView::create(CGRect frame) {
  auto view = std::make_shared<NewPublishedView>(Passkey{}, frame);
  // These links need a shared_ptr to the view, which does not exist yet while the constructor
  // runs; that is why they are made here.
  view->npTable_->setDataSource(view);
  view->npTable_->setDelegate(view);
  view->searchBar_->setDelegate(view);
  std::weak_ptr<NewPublishedView> weak = view;
  // The notification centre keeps the block until it is removed, so the block holds the view
  // weakly and the destructor gives the token back.
  view->keyboardToken_ = NSNotificationCenter::defaultCenter().addObserverForName(
      UIKeyboard::kWillShowNotification, nullptr, [weak](const NSNotification& note) {
        if (auto self = weak.lock()) self->keyboardWillShow(note);
      });
  return view;
}

NewPublishedView::NewPublishedView(Passkey, CGRect frame) : UIView(frame) {
  const CGFloat w = frame.size.width;
  npTable_ = UIMyTableView::create(bounds());
  npTable_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  npTable_->setBackgroundColor(UIColor::clearColor());
  npTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  npTable_->setRefreshViewType(UIMyTableView::kBoth);
  addSubview(npTable_);

  searchView_ = std::make_shared<UIView>(CGRectMake(0, 0, w, kHeaderHeight));
  searchView_->setBackgroundColor(pageGrey());
  searchBar_ = std::make_shared<NpSearchbar>(CGRectMake((w - kFieldWidth) / 2, 5, kFieldWidth, kFieldHeight));
  searchBar_->setBackgroundColor(pageGrey());
  searchView_->addSubview(searchBar_);
  // As the table's header, the field scrolls away with the grid.
  npTable_->setTableHeardView(searchView_, kHeaderHeight);

  activityIndicator_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  activityIndicator_->setCenter(CGPointMake(w / 2, frame.size.height / 2));
  activityIndicator_->setHidesWhenStopped(true);
  addSubview(activityIndicator_);
  // Fills words_ early, so the history has its rows at its first opening.
  readHistory();
}

NewPublishedView::~NewPublishedView() {
  if (keyboardToken_.isValid()) NSNotificationCenter::defaultCenter().removeObserver(keyboardToken_);
}

std::string NewPublishedView::historyUserKey() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  // The user's UID is preferred as the key, with the user name as fallback. Reading, saving and
  // deleting all use this key, so each user sees a separate history.
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void NewPublishedView::readHistory() {
  webAppSqlite store;
  // Cleared before the query, so a failed read leaves an empty list rather than stale words.
  words_.clear();
  if (!store.enumSearchRecordsInChannel(kHistoryChannel, historyUserKey())) return;
  for (const std::string& word : store.arrayDataOf<std::string>()) {
    if (!word.empty()) words_.push_back(word);
  }
}

void NewPublishedView::searchWithWords(const std::string& words) {
  if (auto delegate = delegate_.lock()) delegate->didTriggerSearchEventWithWords(*this, words);
}

void NewPublishedView::scrollToItemAtIndex(int64_t index) {
  const int64_t row = index / 3;
  // Tests against the rows the table has now, since scrolling to a missing row is an error: index
  // 7 needs row 2, hence at least 3 rows.
  if (row < 0 || row >= npTable_->tableView().numberOfRowsInSection(0)) return;
  npTable_->tableView().scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPositionMiddle,
                                               false);
}

void NewPublishedView::updateVoteCountAtIndex(int64_t index) {
  const int64_t row = index / 3;
  if (row < 0 || row >= npTable_->tableView().numberOfRowsInSection(0)) return;
  // The reload fetches the entry from the data source again, so the new count must be in place
  // there before this call.
  npTable_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(row, 0)}, UITableViewRowAnimationNone);
}

void NewPublishedView::startActivity() {
  // hidesWhenStopped leaves the indicator hidden, so it is shown again before it starts.
  activityIndicator_->setHidden(false);
  activityIndicator_->startAnimating();
}

void NewPublishedView::stopActivity() { activityIndicator_->stopAnimating(); }

int64_t NewPublishedView::numberOfRowsInSection(UITableView&, int64_t) {
  auto source = dataSource_.lock();
  // Without a data source the grid is empty.
  return ContestGrid::rowCount(source ? source->numberOfItemsInNewPublishedView(*this) : 0);
}

std::shared_ptr<UITableViewCell> NewPublishedView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  auto cell = std::dynamic_pointer_cast<NewPublishedCell>(table.dequeueReusableCellWithIdentifier(ContestGrid::kReuseIdentifier));
  if (!cell) {
    cell = std::make_shared<NewPublishedCell>(ContestGrid::kReuseIdentifier);
    auto self = std::static_pointer_cast<NewPublishedView>(sharedView());
    for (int i = 0; i < 3; ++i) cell->item(i).setDelegate(self);
  }
  auto source = dataSource_.lock();
  const int64_t count = source ? source->numberOfItemsInNewPublishedView(*this) : 0;
  // Keeps the entry alive while fillRow works with the raw pointer. It holds one entry at a time,
  // which is enough because a tile is bound before the next one is asked for.
  std::shared_ptr<ContestPageInfo> held;
  ContestGrid::fillRow(*cell, path.row, count, [&](int64_t index) {
    held = source ? source->dataInforAtIndex(*this, index) : nullptr;
    return held.get();
  });
  return cell;
}

CGFloat NewPublishedView::heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return ContestGrid::kRowHeight; }

void NewPublishedView::DidPullDownTriggerRefreshInTableView(UITableView&) {
  // The view loads nothing itself; the delegate does the work and updates the list.
  if (auto delegate = delegate_.lock()) delegate->didTriggerRefreshNewPublishedData(*this);
}

void NewPublishedView::DidPullUpTriggerRefreshInTableView(UITableView&) {
  if (auto delegate = delegate_.lock()) delegate->didTriggerLoadMoreNewPublishedData(*this);
}

void NewPublishedView::didSelectedItemWithDataIndex(int64_t dataIndex) {
  if (auto delegate = delegate_.lock()) delegate->didSelectedNewPublishedDataAtIndex(*this, dataIndex);
}

void NewPublishedView::buildHistoryView() {
  UIWindow* window = this->window();
  // Takes the window's size because the overlay covers the window, not just this view; the bounds
  // serve if there is no window.
  const CGSize size = window ? window->bounds().size : bounds().size;
  historyView_ = std::make_shared<UIView>(CGRectMake(0, 20, size.width, size.height - 20));
  historyView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  historyView_->setBackgroundColor(pageGrey());
  // Starts transparent so that the opening animation can fade it in.
  historyView_->setAlpha(0);
  auto bar = std::make_shared<UIView>(CGRectMake(0, 0, size.width, 44));
  if (auto pattern = UIImage::imageNamed(AccountTitleBar::systemAtLeast7() ? ToolbarWithTitle::kBackgroundImageName
                                                                            : ToolbarWithTitle::kOldBackgroundImageName))
    bar->setBackgroundColor(UIColor::colorWithPatternImage(pattern));
  historyView_->addSubview(bar);
  cancelButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  cancelButton_->setFrame(CGRectMake(historyView_->bounds().size.width - 55, 7, 40, 30));
  cancelButton_->setTitle("取消", UIControlStateNormal);
  cancelButton_->setBackgroundColor(UIColor::clearColor());
  cancelButton_->layer().setBorderWidth(1);
  cancelButton_->layer().setBorderColor(UIColor::lightGrayColor());
  cancelButton_->setTitleColor(UIColor::blackColor(), UIControlStateNormal);
  cancelButton_->setTitleColor(UIColor::grayColor(), UIControlStateHighlighted);
  if (cancelButton_->titleLabel()) cancelButton_->titleLabel()->setFont(getDefaultFontWithSize(14));
  std::weak_ptr<NewPublishedView> weak = std::static_pointer_cast<NewPublishedView>(sharedView());
  cancelButton_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto self = weak.lock()) self->closeHistory();
  }, UIControlEventTouchUpInside, this);
  historyView_->addSubview(cancelButton_);
  auto line = std::make_shared<UIView>(CGRectMake(0, 44, size.width, 1));
  line->setBackgroundColor(UIColor::colorWithWhite(0.698));
  historyView_->addSubview(line);
  // The height of 160 is provisional: keyboardWillShow fits the table to the space above the
  // keyboard.
  historyTable_ = std::make_shared<UITableView>(CGRectMake(0, 44, historyView_->bounds().size.width, 160),
                                                UITableViewStylePlain);
  historyTable_->setBackgroundColor(UIColor::clearColor());
  historyTable_->setSeparatorColor(UIColor::colorWithWhite(0.698));
  historyTable_->setSeparatorInset(UIEdgeInsets{0, 0, 0, 0});
  historyTable_->setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  // An empty footer stops a plain table from drawing separators for rows that do not exist.
  historyTable_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  // Refers back to this view by reference, so the rows must not be used after the view is gone.
  // The member keeps them alive for the table.
  historyRows_ = std::make_shared<NewPublishedHistoryRows>(*this);
  historyTable_->setDataSource(historyRows_);
  historyTable_->setDelegate(historyRows_);
  historyView_->addSubview(historyTable_);
}

bool NewPublishedView::textFieldShouldBeginEditing(UITextField&) {
  UIWindow* window = this->window();
  // If the field is already on the window, the overlay is open and must not be set up twice.
  // Without a window there is nowhere to put it, and editing goes on in place.
  if (!window || searchBar_->superview() == window) return true;
  if (!historyView_) buildHistoryView();
  historyTable_->reloadData();
  window->addSubview(historyView_);
  // Must be worked out before the field leaves the header, as the conversion goes through its
  // superviews. closeHistory animates back to this frame.
  originalFrame_ = searchBar_->convertRectToView(searchBar_->bounds(), window);
  auto field = searchBar_;
  field->removeFromSuperview();
  field->setFrame(originalFrame_);
  // Added after historyView_, so the field lies above the overlay.
  window->addSubview(field);
  std::weak_ptr<NewPublishedView> weak = std::static_pointer_cast<NewPublishedView>(sharedView());
  UIView::animateWithDuration(kOverlaySeconds, [this, field] {
    historyView_->setAlpha(1);
    // In window coordinates: y = 27 is the overlay's 20 plus the 7 at which the cancel button
    // sits. The field ends at 15 + 245 = 260, just left of that button at 265 in a window 320
    // wide.
    field->setFrame(CGRectMake(15, 27, 245, kFieldHeight));
  }, [weak](bool) {
    // The header must not move while the field is away, or originalFrame_ would no longer match
    // its place.
    if (auto self = weak.lock()) self->npTable_->tableView().setScrollEnabled(false);
  });
  return true;
}

void NewPublishedView::closeHistory(std::function<void()> done) {
  // With nothing to close, done still runs, at once; otherwise it waits for the end of the
  // animation.
  if (!isSearching()) {
    if (done) done();
    return;
  }
  searchBar_->endEditing(true);
  searchBar_->resignFirstResponder();
  std::weak_ptr<NewPublishedView> weak = std::static_pointer_cast<NewPublishedView>(sharedView());
  UIView::animateWithDuration(kOverlaySeconds, [this] {
    searchBar_->setFrame(originalFrame_);
    historyView_->setAlpha(0);
  }, [weak, done = std::move(done)](bool) {
    auto self = weak.lock();
    // If the view is gone by now, done is not called either.
    if (!self) return;
    self->historyView_->removeFromSuperview();
    auto field = self->searchBar_;
    field->removeFromSuperview();
    // Back in the header, the frame must be in the header's coordinates again, not the window's:
    // for a width of 320, x is (320 - 265) / 2 = 27.5.
    field->setFrame(CGRectMake((self->bounds().size.width - kFieldWidth) / 2, 5, kFieldWidth, kFieldHeight));
    self->searchView_->addSubview(field);
    self->npTable_->tableView().setScrollEnabled(true);
    if (done) done();
  });
}

bool NewPublishedView::textFieldShouldReturn(UITextField& field) {
  search(field.text());
  return true;
}

void NewPublishedView::search(const std::string& typed) {
  const std::string words = Strings::trimWhitespace(typed);
  // Blank input brings up an alert and leaves the history open, so the user can go on typing.
  if (words.empty()) {
    alert_ = UIAlertView::create("", kInvalidWordsText, {}, "确定");
    alert_->show();
    return;
  }
  std::weak_ptr<NewPublishedView> weak = std::static_pointer_cast<NewPublishedView>(sharedView());
  // The search goes out once the overlay is closed and the field is back in place.
  closeHistory([weak, words] {
    auto self = weak.lock();
    if (!self) return;
    self->searchWithWords(words);
    webAppSqlite store;
    store.saveSearchRecord(words, historyUserKey(), kHistoryChannel);
    // Read back from the store rather than added by hand, so words_ keeps the store's order and
    // content.
    self->readHistory();
    if (self->historyTable_) self->historyTable_->reloadData();
  });
}

void NewPublishedView::searchHistoryWord(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  searchBar_->setText(word);
  // Takes the same way as typed text, so the overlay closes and the word is saved again.
  search(word);
}

void NewPublishedView::clearHistory() {
  webAppSqlite store;
  // Called without a word, this deletes the whole history of the user in this channel; compare
  // deleteHistoryWord.
  store.deleteSearchRecordInChannel(kHistoryChannel, historyUserKey());
  words_.clear();
  if (historyTable_) historyTable_->reloadData();
}

void NewPublishedView::deleteHistoryWord(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  webAppSqlite store;
  // The store is served first, because the word is read from words_ and the next line removes it.
  store.deleteSearchRecordInChannel(kHistoryChannel, historyUserKey(), words_[static_cast<size_t>(index)]);
  words_.erase(words_.begin() + index);
  // The rows after the deleted one move up by one, and the reload gives their cells the new index
  // paths.
  if (historyTable_) historyTable_->reloadData();
}

void NewPublishedView::keyboardWillShow(const NSNotification& note) {
  // Until the history has been opened once there is no table to fit, so earlier keyboards are
  // ignored.
  if (!historyTable_) return;
  UIWindow* window = this->window();
  const CGFloat windowHeight = window ? window->bounds().size.height : bounds().size.height;
  const CGRect keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey);
  CGRect frame = historyTable_->frame();
  // Takes off the overlay's top of 20, the bar of 44 and the keyboard: a window of 480 and a
  // keyboard of 216 leave 200.
  frame.size.height = windowHeight - 20 - 44 - keyboard.size.height;
  historyTable_->setFrame(frame);
}
