/*
 * Runs a search field and a history list laid over a root view. Both are built hidden;
 * showSearchView brings them in, and a typed or tapped word ends in searchWithWords, which hands
 * it to the callback, closes the search and stores it. The list draws from searchRecordData_, an
 * in-memory copy of the stored words that is read again after a successful save or delete. The
 * object must be owned by a shared_ptr, because it registers itself as delegate and data source.
 */
#include "app/resource/screens/AudioBookSearch.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/foundation/state/webAppSqlite.h"
#include "app/widgets/AccountTitleBar.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIView.h"

namespace {

// Only the plain space is cut; tabs and inner spaces stay. For "  a b " first is 2 and the last
// non-space is 4, so three characters, "a b", are kept. Text of spaces alone returns early, since
// substr would throw on npos.
std::string trimmedOfSpaces(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

AudioBookSearch::AudioBookSearch(std::function<void(const std::string&)> openResults)
    : openResults_(std::move(openResults)) {}

// Building is a separate step because shared_from_this works only once a shared_ptr owns the
// object, which is not yet so in the constructor.
std::shared_ptr<AudioBookSearch> AudioBookSearch::create(const std::shared_ptr<UIView>& root,
                                                         std::function<void(const std::string&)> openResults) {
  auto search = std::make_shared<AudioBookSearch>(std::move(openResults));
  search->build(root);
  return search;
}

// The frame lies wholly above the top edge: y -74 with height 30 ends at -44. build starts the
// field here and closeSearch sends it back.
CGRect AudioBookSearch::hiddenSearchbarFrame() {
  return CGRectMake(15, AccountTitleBar::systemAtLeast7() ? -74 : -54, 265, 30);
}

void AudioBookSearch::build(const std::shared_ptr<UIView>& root) {
  // Held weakly, so the search does not keep the screen's view alive.
  root_ = root;
  searchbar_ = std::make_shared<UITextField>(hiddenSearchbarFrame());
  searchbar_->setAlpha(0);
  searchbar_->setPlaceholder("请输入关键字");
  searchbar_->setBackgroundColor(UIColor::whiteColor());
  searchbar_->setReturnKeyType(UIReturnKeySearch);
  searchbar_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(shared_from_this()));
  root->addSubview(searchbar_);
  readSearchRecords();

  historyView_ = UIMyTableView::create(root->bounds());
  historyView_->setRefreshViewType(UIMyTableView::kNone);
  historyView_->setAlpha(0);
  historyView_->setHidden(true);
  historyView_->setDataSource(std::static_pointer_cast<UIMyTableViewDataSource>(shared_from_this()));
  historyView_->setDelegate(std::static_pointer_cast<UIMyTableViewDelegate>(shared_from_this()));
  UIMyTableView::setExtraCellLineHidden(historyView_->tableView());
  root->addSubview(historyView_);
}

// Reading, saving and deleting all use this value as the owner, so they must go on sharing it or
// words would be stored where they are not looked up.
std::string AudioBookSearch::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void AudioBookSearch::readSearchRecords() {
  webAppSqlite store;
  // Clearing comes before the query, so a failed read leaves an empty history, not an old one.
  searchRecordData_.clear();
  if (!store.enumSearchRecordsInChannel(kSearchChannel, currentUserUid())) return;
  for (const auto& record : store.arrayData)
    if (const auto* word = std::get_if<std::string>(&record)) searchRecordData_.push_back(*word);
}

void AudioBookSearch::showSearchView() {
  auto root = root_.lock();
  if (!root) return;
  searchbar_->setAlpha(1);
  root->bringSubviewToFront(searchbar_.get());
  searchbar_->becomeFirstResponder();
  readSearchRecords();
  const CGFloat fieldTop = AccountTitleBar::systemAtLeast7() ? 27 : 7;
  const CGRect bounds = root->bounds();
  historyView_->setFrame(CGRectMake(0, AccountTitleBar::height(), bounds.size.width,
                                    bounds.size.height - AccountTitleBar::height()));
  historyView_->setHidden(false);
  // The list goes in under the field, which it would otherwise cover.
  root->insertSubviewBelow(historyView_, searchbar_.get());
  historyView_->reloadData();
  // The animation holds its own references to both views and does not depend on this object still
  // existing.
  auto field = searchbar_;
  auto history = historyView_;
  UIView::animateWithDuration(0.3, [field, history, fieldTop, bounds] {
    // On a root 320 wide the field is 245 wide and ends at 260, leaving 60 to its right.
    field->setFrame(CGRectMake(15, fieldTop, bounds.size.width - 75, 30));
    history->setAlpha(1);
  });
}

bool AudioBookSearch::textFieldShouldBeginEditing(UITextField&) {
  auto root = root_.lock();
  if (!root) return true;
  root->bringSubviewToFront(searchbar_.get());
  if (!historyView_->isHidden()) root->insertSubviewBelow(historyView_, searchbar_.get());
  return true;
}

bool AudioBookSearch::textFieldShouldReturn(UITextField& field) {
  const std::string words = trimmedOfSpaces(field.text());
  // Blank input keeps the keyboard up and stores nothing, so the user can correct it at once.
  if (words.empty()) {
    UIAlertView::create("", kInvalidWordsText, {}, std::string("确定"))->show();
    return false;
  }
  field.resignFirstResponder();
  searchWithWords(words);
  return true;
}

void AudioBookSearch::cellSelectWithTitle(const std::string& words) {
  searchbar_->setText(words);
  searchbar_->resignFirstResponder();
  searchWithWords(words);
}

// `words` may refer to an element of searchRecordData_, when a row was tapped. readSearchRecords
// clears that vector, so it must stay the last step, after the last use of `words`.
void AudioBookSearch::searchWithWords(const std::string& words) {
  if (openResults_) openResults_(words);
  closeSearch(false);
  webAppSqlite store;
  // The table has to exist before the save, which may be the first one.
  store.createTableSearchHistoryList();
  if (store.saveSearchRecord(words, currentUserUid(), kSearchChannel)) readSearchRecords();
}

void AudioBookSearch::closeSearch(bool animated) {
  searchbar_->resignFirstResponder();
  auto field = searchbar_;
  auto history = historyView_;
  const CGRect hidden = hiddenSearchbarFrame();
  auto close = [field, history, hidden] {
    field->setFrame(hidden);
    field->setAlpha(0);
    history->setAlpha(0);
  };
  if (!animated) {
    close();
    history->setHidden(true);
    return;
  }
  // The list is hidden only after the fade ends, or the fade would not be seen.
  // textFieldShouldBeginEditing reads this flag to tell whether the list is open.
  UIView::animateWithDuration(0.3, 0, 0, close, [history](bool) { history->setHidden(true); });
}

void AudioBookSearch::quitMainPageSearchView() { closeSearch(true); }

void AudioBookSearch::deleteSearchRecord() {
  if (webAppSqlite().deleteSearchRecordInChannel(kSearchChannel, currentUserUid())) readSearchRecords();
  historyView_->reloadData();
}

void AudioBookSearch::deleteCellRecord(const std::string& words) {
  if (webAppSqlite().deleteSearchRecordInChannel(kSearchChannel, currentUserUid(), words)) readSearchRecords();
  historyView_->reloadData();
}

// --- the history: the words, then the row that clears them ---

int64_t AudioBookSearch::numberOfRowsInSection(UITableView&, int64_t) {
  // The extra row clears the history: three words give four rows, and row 3 is the clearing one.
  // With no words there is no such row either.
  return searchRecordData_.empty() ? 0 : static_cast<int64_t>(searchRecordData_.size()) + 1;
}

std::shared_ptr<UITableViewCell> AudioBookSearch::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const auto row = static_cast<size_t>(path.row);
  auto cell = table.dequeueReusableCellWithIdentifier("history");
  if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "history");
  // Cells are reused between words and the clearing row, so each branch sets text, colour and
  // alignment; otherwise a word could appear grey and centred.
  cell->textLabel()->setFont(getDefaultFontWithSize(15));
  if (row < searchRecordData_.size()) {
    cell->textLabel()->setText(searchRecordData_[row]);
    cell->textLabel()->setTextColor(UIColor::darkTextColor());
    cell->textLabel()->setTextAlignment(NSTextAlignmentLeft);
  } else {
    cell->textLabel()->setText(kClearHistoryTitle);
    cell->textLabel()->setTextColor(UIColor::colorWithWhite(0.5));
    cell->textLabel()->setTextAlignment(NSTextAlignmentCenter);
  }
  return cell;
}

void AudioBookSearch::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  const auto row = static_cast<size_t>(path.row);
  if (row < searchRecordData_.size()) {
    cellSelectWithTitle(searchRecordData_[row]);
  } else {
    deleteSearchRecord();
  }
}
