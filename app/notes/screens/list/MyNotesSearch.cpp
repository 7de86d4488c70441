/*
 * Runs the search page of the notes list: a text field, a pane of recent words and the database
 * query behind the result rows. Typing, the return key and a tap on a recent word lead to the same
 * path: a queued call stores the word in searchWord_ and asks the host to refresh, and the host's
 * refresh comes back to searchDataSource for the rows. The recent pane and the host's results list
 * take turns on screen, so a method that hides one shows the other. arrFlagKey_ mirrors the stored
 * recent words in the order the word bar shows them. build needs an object already owned by a
 * shared_ptr, because it hands out weak and shared references to itself.
 */
#include "app/notes/screens/list/MyNotesSearch.h"

#include <algorithm>

#include "app/academic/data/store/academicSqlite.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/notes/screens/NoteTool.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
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
#include "platform/ui/UIViewController.h"

MyNotesSearch::MyNotesSearch(Host host) : host_(std::move(host)) {}

MyNotesSearch::~MyNotesSearch() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::string MyNotesSearch::currentUserUid() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void MyNotesSearch::build(UIView& root, ToolbarWithTitle& bar) {
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  // The closures hold the page weakly: the page owns the field and the pane, and these own their
  // closures, so a strong reference would form a cycle that keeps all of them alive.
  const std::weak_ptr<MyNotesSearch> weak = weak_from_this();
  arrFlagKey_.clear();
  bar.addSubview(NoteScreenChrome::backButton([weak] {
    if (auto search = weak.lock()) search->btnBackPressed();
  }));
  searchField_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, area.size.width - 61, 30), kSearchPlaceholder);
  searchField_->setReturnKeyType(UIReturnKeySearch);
  searchField_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(shared_from_this()));
  searchField_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto search = weak.lock()) search->textFieldChanged();
  }, UIControlEventEditingChanged);
  bar.addSubview(searchField_);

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
    if (auto search = weak.lock()) search->deleteSearchRecordAll();
  });
  contentView_->addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(0, 40, area.size.width, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  contentView_->addSubview(line);
  wordBar_ = ChannelBarView::create(CGRectMake(15, 42, area.size.width - 30, 49), 5);
  wordBar_->setBackgroundColor(UIColor::clearColor());
  wordBar_->setOffsetX(10);
  wordBar_->setBtnUseTitleLength(true);
  wordBar_->setBarDelegate(std::static_pointer_cast<ChannelBarViewDelegate>(shared_from_this()));
  contentView_->addSubview(wordBar_);
  root.addSubview(contentView_);

  // The observers are added once the pane and the word bar exist, because their handler reads
  // both, and before the field becomes first responder, so that the keyboard raised by that call
  // is already heard.
  NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
  centre.addObserver(shared_from_this(), UIKeyboard::kWillShowNotification, nullptr,
                     [](MyNotesSearch& search, const NSNotification& note) { search.searchKeyboardWillChange(note, true); });
  centre.addObserver(shared_from_this(), UIKeyboard::kWillHideNotification, nullptr,
                     [](MyNotesSearch& search, const NSNotification& note) { search.searchKeyboardWillChange(note, false); });
  // The list was emptied at the top of build, so keeping it here adds the stored words to nothing
  // and a second build does not double them.
  getSearchRecord(true);
  searchField_->becomeFirstResponder();
}

// Shortens the recent pane just enough to keep the word bar above the keyboard. With a view of
// 480, a title bar of 64 and a keyboard of 253, the keyboard's top is at 227. A word bar ending at
// 91 in the pane ends at 155 in the view, so the pane keeps its 416 points. One ending at 200 ends
// at 264, 37 too low, and the pane shrinks to 379.
void MyNotesSearch::searchKeyboardWillChange(const NSNotification& note, bool showing) {
  const auto screen = host_.screen.lock();
  if (!contentView_ || !screen) return;
  const CGFloat viewHeight = screen->view()->bounds().size.height;
  const CGFloat bar = NoteScreenChrome::kBarHeight;
  CGFloat height = viewHeight - bar;
  if (showing) {
    const CGFloat keyboard = UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
    // This bottom edge is in the pane's coordinates. The title bar's height is added before it is
    // compared with the keyboard's top, which is measured in the whole view.
    const CGFloat barBottom = wordBar_->frame().origin.y + wordBar_->frame().size.height;
    if (barBottom + bar > viewHeight - keyboard) height = viewHeight - bar - (barBottom + bar - (viewHeight - keyboard));
  }
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  // The pane itself is captured, not the page, so the animation block stays valid if the page goes
  // away meanwhile.
  UIView::animateWithDuration(duration, [pane = contentView_, height] {
    CGRect frame = pane->frame();
    frame.size.height = height;
    pane->setFrame(frame);
  });
}

void MyNotesSearch::takeKeyboard(bool resultsHidden) {
  if (searchField_ && !searchField_->isFirstResponder() && searchWord_.empty() && resultsHidden)
    searchField_->becomeFirstResponder();
}

void MyNotesSearch::dropKeyboard() {
  if (searchField_ && searchField_->isFirstResponder()) searchField_->resignFirstResponder();
}

// --- Recent words ---

void MyNotesSearch::getSearchRecord(bool keep) {
  // Without keep the list is rebuilt from the store. Callers that have just changed the store pass
  // false, as appending the stored words to the old list would show them twice.
  if (!keep) arrFlagKey_.clear();
  for (const std::string& word : academicSqlite().getSearchRecordWithChannelType(kSearchChannel, currentUserUid()))
    arrFlagKey_.push_back(word);
  // The bar is filled from the same vector that didChangeChannel indexes, so the two have to
  // change together.
  if (wordBar_) SearchRecordWords::showIn(*wordBar_, arrFlagKey_);
}

bool MyNotesSearch::saveSearchRecord(const std::string& word) {
  // An empty word counts as success: nothing is written and the bar is not redrawn.
  if (word.empty()) return true;
  if (!academicSqlite().saveSearchRecord(word, currentUserUid(), kSearchChannel)) return false;
  getSearchRecord(false);
  return true;
}

bool MyNotesSearch::deleteSearchRecordAll() {
  // The list and the bar are reloaded only after the store has let the records go, so a failed
  // delete leaves both as they were.
  if (!academicSqlite().deleteSearchRecordWithChannelType(kSearchChannel, currentUserUid())) return false;
  getSearchRecord(false);
  return true;
}

// --- Searching ---

void MyNotesSearch::hideResultTable() {
  if (contentView_) contentView_->setHidden(false);
  host_.showResults(false);
}

void MyNotesSearch::resignAllResponder() {
  if (searchField_) searchField_->resignFirstResponder();
  if (contentView_) contentView_->setHidden(true);
  host_.showResults(true);
}

void MyNotesSearch::goSearchNote(const std::string& word) {
  // The word has to be in place before the refresh, since the host's refresh reads it back through
  // searchDataSource and again when it draws the note rows.
  searchWord_ = word;
  host_.refresh();
}

void MyNotesSearch::searchLater(const std::string& word) {
  // The word is copied into the closure because the field may hold other text when the queue gets
  // to it. Searches queued by quick typing run in the order typed, so the last one decides the
  // rows.
  DispatchQueue::main().async([weak = weak_from_this(), word] {
    if (auto search = weak.lock()) search->goSearchNote(word);
  });
}

void MyNotesSearch::textFieldChanged() {
  if (contentView_) contentView_->setHidden(true);
  host_.showResults(true);
  const std::string typed = searchField_->text();
  const std::string word = Strings::trimWhitespace(typed);
  if (!word.empty()) {
    searchLater(word);
  } else {
    // With nothing but spaces left, the word is forgotten and the rows are emptied without a
    // query. The empty results list stays in front; the recent words return when editing begins
    // again.
    searchWord_.clear();
    host_.clearRows(true);
  }
  // The untrimmed text is compared, so the code with a space beside it does not open the page. The
  // ordinary search for the same text has already been queued at this point.
  if (typed == kTestPageCode) {
    const auto screen = host_.screen.lock();
    if (UINavigationController* nav = screen ? screen->navigationController() : nullptr)
      nav->pushViewController(ScreenMakers::make(RichTextTestRequest{}), true);
  }
}

bool MyNotesSearch::textFieldShouldBeginEditing(UITextField&) {
  // Going back to the field brings the recent words up again; the next keystroke hides them
  // through textFieldChanged.
  hideResultTable();
  return true;
}

bool MyNotesSearch::textFieldShouldReturn(UITextField& field) {
  if (&field != searchField_.get()) return true;
  const std::string word = Strings::trimWhitespace(field.text());
  // The old rows go now, because resignAllResponder shows the list before the queued search has
  // filled it.
  host_.clearRows(false);
  if (!word.empty()) {
    searchLater(word);
    saveSearchRecord(word);
  } else {
    host_.message(kEmptyWord);
  }
  resignAllResponder();
  return false;
}

void MyNotesSearch::didChangeChannel(int64_t index, int64_t) {
  // With no words stored the size is 0, so a tap reported by the bar is ignored whatever its
  // index.
  if (index < 0 || index >= static_cast<int64_t>(arrFlagKey_.size())) return;
  // The word is copied, because saveSearchRecord reloads arrFlagKey_ and a reference into it would
  // not outlive that.
  const std::string word = arrFlagKey_[static_cast<size_t>(index)];
  searchField_->setText(word);
  host_.clearRows(false);
  searchLater(word);
  resignAllResponder();
  saveSearchRecord(word);
}

void MyNotesSearch::btnBackPressed() {
  if (searchField_) searchField_->resignFirstResponder();
  const auto screen = host_.screen.lock();
  if (UINavigationController* nav = screen ? screen->navigationController() : nullptr) nav->popViewControllerAnimated(false);
}

std::vector<MyNotesSearch::Row> MyNotesSearch::searchDataSource() {
  std::vector<Row> rows;
  // The page opens with an empty word. Returning here gives it an empty list without the message
  // that nothing was found.
  if (searchWord_.empty()) return rows;
  NoteSqlite store;
  store.selectFileInfos(searchWord_);
  for (const auto& notebook : store.noteFileArray()) {
    notebook->atrributedFileName = NoteTool::getAttributedString(notebook->fileName, searchWord_);
    rows.emplace_back(notebook);
  }
  store.selectNoteInfos(searchWord_);
  for (const auto& note : store.noteArray()) {
    // A note the query returned with empty content is taken as it is. Otherwise the word must lie,
    // byte for byte, inside a single run of the content or in the title: the runs "shop" and
    // "ping" do not match "shopping". A word found only in what contentWithoutUUID leaves out does
    // not count.
    bool found = note->content.empty();
    if (!found)
      for (const std::string& run : NoteTool::contentWithoutUUID(note->content))
        found = found || run.find(searchWord_) != std::string::npos;
    if (!found) found = note->title.find(searchWord_) != std::string::npos;
    if (found) rows.emplace_back(note);
  }
  if (rows.empty()) host_.message(kNothingFound);
  return rows;
}
