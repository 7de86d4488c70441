// The notes screen as the search page: the field in the title bar, the recent
// words (channel 4 of the search-record store) and the search of the notes
// database, with the word marked in the rows.
#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/academic/store/academicSqlite.h"
#include "app/notes/NoteSqlite.h"
#include "app/notes/NoteTool.h"
#include "app/notes/list/MyNotesViewController.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"

// The account's uid, or its user name when the uid is empty. Reading, saving and deleting the
// recent words all take their owner from here, so the three must go on sharing this rule: words
// saved under one key would not be found under another.
std::string MyNotesViewController::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

// Builds the page from the title bar down: the field, the panel with the recent words, then the
// observers and the first load. The tap and edit handlers hold the screen weakly and do nothing
// once it is gone, so a button or field owned by the screen does not keep the screen alive in
// turn.
void MyNotesViewController::buildSearchPage() {
  UIView& root = *view();
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  const auto weak = weakSelf();
  arrFlagKey_.clear();
  topToolbar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) screen->btnBackPressed();
  }));
  // The field starts at 50 and is 61 narrower than the page, which leaves 11 on the right: on a
  // page 320 wide it is 259 wide and ends at 309.
  searchField_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, area.size.width - 61, 30), kSearchPlaceholder);
  searchField_->setReturnKeyType(UIReturnKeySearch);
  searchField_->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(sharedController()));
  searchField_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->textFieldChanged();
  }, UIControlEventEditingChanged);
  topToolbar_->addSubview(searchField_);

  contentView_ = std::make_shared<UIScrollView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  contentView_->setBackgroundColor(root.backgroundColor().value_or(UIColor::whiteColor()));
  auto recent = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  recent->setText(kRecentTitle);
  recent->setFont(getDefaultFontWithSize(14));
  recent->setTextColor(UIColor::grayColor());
  contentView_->addSubview(recent);
  auto trash = UIButton::buttonWithType(UIButtonTypeCustom);
  trash->setFrame(CGRectMake(area.size.width - 50, 10, 50, 30));
  trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  NoteScreenChrome::onTap(*trash, [weak] {
    if (auto screen = weak.lock()) screen->deleteSearchRecordAll();
  });
  contentView_->addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(0, 40, area.size.width, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  contentView_->addSubview(line);
  wordBar_ = ChannelBarView::create(CGRectMake(15, 42, area.size.width - 30, 49), 5);
  wordBar_->setBackgroundColor(UIColor::clearColor());
  wordBar_->setOffsetX(10);
  wordBar_->setBtnUseTitleLength(true);
  wordBar_->setBarDelegate(std::dynamic_pointer_cast<ChannelBarViewDelegate>(sharedController()));
  contentView_->addSubview(wordBar_);
  root.addSubview(contentView_);
  // The panel was added last and would cover the message view, so that view is raised again; the
  // notices of an empty word or an empty result have to show above the panel.
  root.bringSubviewToFront(messageView_.get());

  // The panel and the result table share the same place and take turns. The page opens on the
  // recent words, so the table starts hidden.
  myTableView_->setHidden(true);
  auto self = std::static_pointer_cast<MyNotesViewController>(sharedController());
  NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
  centre.addObserver(self, UIKeyboard::kWillShowNotification, nullptr,
                     [](MyNotesViewController& screen, const NSNotification& note) { screen.searchKeyboardWillChange(note, true); });
  centre.addObserver(self, UIKeyboard::kWillHideNotification, nullptr,
                     [](MyNotesViewController& screen, const NSNotification& note) { screen.searchKeyboardWillChange(note, false); });
  // Keeping the list is harmless here because it was cleared at the top of this method. The call
  // has to come after wordBar_ is made, since without a bar the words are loaded but not shown.
  getSearchRecord(true);
  // The keyboard is asked for last, when both observers are registered and the panel exists, so
  // that its first appearance already reaches searchKeyboardWillChange.
  searchField_->becomeFirstResponder();
}

// Fits the height of the recent-words panel to the keyboard. The height is worked out from the
// full page on each call, not from the present frame, so repeated notifications do not add up and
// hiding the keyboard restores the full height.
void MyNotesViewController::searchKeyboardWillChange(const NSNotification& note, bool showing) {
  if (!contentView_) return;
  const CGFloat viewHeight = view()->bounds().size.height;
  const CGFloat bar = NoteScreenChrome::kBarHeight;
  CGFloat height = viewHeight - bar;
  if (showing) {
    const CGFloat keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
    const CGFloat barBottom = wordBar_->frame().origin.y + wordBar_->frame().size.height;
    // The panel loses just the part by which the word bar reaches below the keyboard's top edge.
    // With a page of 320, a title bar of 64, a keyboard of 200 and the word bar ending at 91, the
    // bar's bottom is at 155 and the keyboard's top at 120, so the height is 256 - 35 = 221.
    // Without an overlap it stays at 256.
    if (barBottom + bar > viewHeight - keyboard) height = viewHeight - bar - (barBottom + bar - (viewHeight - keyboard));
  }
  // The panel moves at the keyboard's own pace when the notification carries a duration, otherwise
  // at the default one.
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  UIView::animateWithDuration(duration, [this, height] {
    CGRect frame = contentView_->frame();
    frame.size.height = height;
    contentView_->setFrame(frame);
  });
}

// --- Recent words ---

void MyNotesViewController::getSearchRecord(bool keep) {
  // With keep the stored words are appended to those already listed, so calling it on a filled
  // list would show words twice. The other callers pass false and rebuild the list from the store.
  if (!keep) arrFlagKey_.clear();
  for (const std::string& word : academicSqlite().getSearchRecordWithChannelType(kSearchChannel, currentUserUid()))
    arrFlagKey_.push_back(word);
  if (!wordBar_) return;
  // An empty list puts a text in the bar instead of items, and the method ends before setItems
  // could replace it.
  if (arrFlagKey_.empty()) {
    wordBar_->setLoadFailedWithTitle(kNoRecords);
    return;
  }
  std::vector<ChannelBarItem> items;
  // The items follow the order of arrFlagKey_, because didChangeChannel uses the tapped index to
  // look the word up in that list.
  for (const std::string& word : arrFlagKey_) items.emplace_back(word);
  wordBar_->setItems(items);
}

// An empty word counts as success and does not touch the store. After a save the list is read
// again, so the bar shows the store's own order and content; when the save fails, list and bar
// stay as they were.
bool MyNotesViewController::saveSearchRecord(const std::string& word) {
  if (word.empty()) return true;
  if (!academicSqlite().saveSearchRecord(word, currentUserUid(), kSearchChannel)) return false;
  getSearchRecord(false);
  return true;
}

bool MyNotesViewController::deleteSearchRecordAll() {
  // A failed delete leaves the words on the page, so the bar does not claim an empty history while
  // the store still has one.
  if (!academicSqlite().deleteSearchRecordWithChannelType(kSearchChannel, currentUserUid())) return false;
  getSearchRecord(false);
  return true;
}

// --- Searching ---

void MyNotesViewController::hideResultTable() {
  // The counterpart of resignAllResponder: the recent words come forward and the results go away.
  // contentView_ is null until buildSearchPage has run, hence the check.
  if (contentView_) contentView_->setHidden(false);
  myTableView_->setHidden(true);
}

// Besides closing the keyboard this turns the page over to the results, so it ends a submitted
// search and is not a plain dismissal.
void MyNotesViewController::resignAllResponder() {
  if (searchField_) searchField_->resignFirstResponder();
  if (contentView_) contentView_->setHidden(true);
  myTableView_->setHidden(false);
}

// searchDataSource takes the word from searchWord_ and not from a parameter, so it must be stored
// before the refresh.
void MyNotesViewController::goSearchNote(const std::string& word) {
  searchWord_ = word;
  refreshMyTableView();
}

namespace {

// A search queued behind the handler that started it, so the handler returns first.
void notesSearchLater(std::weak_ptr<MyNotesViewController> weak, std::string word) {
  // The main queue runs its blocks in order, so after quick typing the search for the last word
  // also runs last. The word is copied into the block and the screen is looked up when the block
  // runs.
  DispatchQueue::main().async([weak, word] {
    if (auto screen = weak.lock()) screen->goSearchNote(word);
  });
}

}  // namespace

// Runs on each edit of the field. The word is searched without its outer spaces, so " plan " looks
// for "plan", and a field of spaces counts as empty: the word, the rows and the scroll position
// are then reset at once, without a search.
void MyNotesViewController::textFieldChanged() {
  if (contentView_) contentView_->setHidden(true);
  myTableView_->setHidden(false);
  const std::string typed = searchField_->text();
  const std::string word = Strings::trimWhitespace(typed);
  if (!word.empty()) {
    notesSearchLater(weakSelf(), word);
  } else {
    searchWord_.clear();
    myDataSource_.clear();
    myTableView_->tableView().setContentOffset(CGPointZero, false);
    myTableView_->reloadData();
  }
  // Compared with the text as typed, not the trimmed word, so a space before or after it prevents
  // the match.
  if (typed == kTestPageCode) {
    if (UINavigationController* nav = navigationController()) nav->pushViewController(ScreenMakers::make(kTestPage), true);
  }
}

// Coming back to the field brings the recent words forward again; the first edit then switches to
// the results in textFieldChanged.
bool MyNotesViewController::textFieldShouldBeginEditing(UITextField&) {
  hideResultTable();
  return true;
}

// The old rows are removed at once, while the search waits on the queue, so results of the
// previous word are not shown under the new one. An empty word gives a message instead and is
// neither searched nor saved. In both cases the keyboard closes and the table is shown.
bool MyNotesViewController::textFieldShouldReturn(UITextField& field) {
  if (&field != searchField_.get()) return true;
  const std::string word = Strings::trimWhitespace(field.text());
  myDataSource_.clear();
  myTableView_->reloadData();
  if (!word.empty()) {
    notesSearchLater(weakSelf(), word);
    saveSearchRecord(word);
  } else {
    showAndDismissMessage(kEmptyWord);
  }
  resignAllResponder();
  return false;
}

void MyNotesViewController::didChangeChannel(int64_t index, int64_t) {
  if (index < 0 || index >= static_cast<int64_t>(arrFlagKey_.size())) return;
  // A copy, not a reference into the list: saveSearchRecord below clears and refills arrFlagKey_
  // while the word is in use.
  const std::string word = arrFlagKey_[static_cast<size_t>(index)];
  searchField_->setText(word);
  myDataSource_.clear();
  myTableView_->reloadData();
  notesSearchLater(weakSelf(), word);
  resignAllResponder();
  saveSearchRecord(word);
}

void MyNotesViewController::btnBackPressed() {
  if (searchField_) searchField_->resignFirstResponder();
  if (UINavigationController* nav = navigationController()) nav->popViewControllerAnimated(false);
}

// Appends the matches to myDataSource_, notebooks first and notes after them. The list is not
// cleared here, so a caller has to empty it first or rows of the former word remain.
void MyNotesViewController::searchDataSource() {
  if (searchWord_.empty()) return;
  NoteSqlite store;
  store.selectFileInfos(searchWord_);
  for (const auto& notebook : store.noteFileArray()) {
    notebook->atrributedFileName = NoteTool::getAttributedString(notebook->fileName, searchWord_);
    myDataSource_.emplace_back(notebook);
  }
  store.selectNoteInfos(searchWord_);
  for (const auto& note : store.noteArray()) {
    // The notes the store returns are checked once more. One with empty content is taken as it is;
    // otherwise the word must lie within a single run of the content or in the title. Runs "meet"
    // and "ing" do not match "meeting", and the comparison is exact, so "Plan" does not match
    // "plan".
    bool found = note->content.empty();
    if (!found)
      for (const std::string& run : NoteTool::contentWithoutUUID(note->content))
        found = found || run.find(searchWord_) != std::string::npos;
    if (!found) found = note->title.find(searchWord_) != std::string::npos;
    if (found) myDataSource_.emplace_back(note);
  }
  if (myDataSource_.empty()) showAndDismissMessage(kNothingFound);
}
