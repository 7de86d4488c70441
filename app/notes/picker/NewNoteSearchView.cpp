/*
 * Runs the search overlay of the note picker: a bar with a search field and a confirm button above
 * two panels that swap places, recent words and results. Typed, submitted and recent words all go
 * through getNoteDataSourceWithKeywords, which fills noteDataSource_, the rows that the table
 * callbacks read. With open set, local matches wait for an asynchronous share list, and a
 * generation number discards late answers. Ticks go straight into the array behind
 * allSelectedArray, and the confirm button follows its size. Recent words are loaded whenever the
 * view enters a window.
 */
#include "app/notes/picker/NewNoteSearchView.h"

#include <algorithm>

#include "app/contacts/ContactsSqlite.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/notes/list/NoteScreenChrome.h"
#include "app/notes/picker/NewNoteListViewController.h"
#include "app/notes/picker/NewNoteView.h"
#include "app/notes/records/NoteFileInfo.h"
#include "app/notes/records/NoteInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"

namespace new_note_search_detail {

// Spaces and tabs at both ends.
std::string newNoteSearchTrimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // Blank text has to leave here, because substr with npos as its start would throw. Otherwise
  // both ends count as kept: for " ab " first is 1 and the last kept index is 2, so the length is
  // 2 - 1 + 1 = 2.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace new_note_search_detail

// Construction has two steps because build hands out weak and shared pointers to the view, and
// those can't be had until make_shared has finished.
std::shared_ptr<NewNoteSearchView> NewNoteSearchView::create(CGRect frame) {
  auto view = std::make_shared<NewNoteSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

NewNoteSearchView::NewNoteSearchView(Passkey, CGRect frame) : UIView(frame) {}

// Covers a view destroyed while it still observes the keyboard; leaving the window normally
// removes the observer earlier.
NewNoteSearchView::~NewNoteSearchView() { NSNotificationCenter::defaultCenter().removeObserver(this); }

std::shared_ptr<NewNoteSearchView> NewNoteSearchView::self() {
  return std::static_pointer_cast<NewNoteSearchView>(sharedView());
}

// Falls back to the user name when there is no UID. Loading, saving and clearing recent words all
// take their key from here, so they have to keep using the same rule.
std::string NewNoteSearchView::recordUserId() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

void NewNoteSearchView::build() {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGRect area = bounds();
  const double top = NoteScreenChrome::kBarHeight;
  // The closures below are stored in controls that this view owns. A strong pointer in them would
  // form a cycle and the view would never be destroyed.
  std::weak_ptr<NewNoteSearchView> weak = self();

  bar_ = NoteScreenChrome::titleBar(area.size.width, "");
  auto back = NoteScreenChrome::backButton([weak] {
    if (auto overlay = weak.lock()) overlay->btnBackAction();
  });
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  bar_->addSubview(back);
  // The 136 is the 50 points on the left plus 86 on the right. At a width of 320 the field runs
  // from 50 to 234 and the confirm button starts at 235, so the two don't touch.
  searchBar_ = std::make_shared<QMDiscoverySearchBar>(CGRectMake(50, 27, area.size.width - 136, 30), kPlaceholder);
  searchBar_->setReturnKeyType(UIReturnKeySearch);
  searchBar_->setDelegate(std::dynamic_pointer_cast<UITextFieldDelegate>(self()));
  searchBar_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto overlay = weak.lock()) overlay->textFieldChanged();
  }, UIControlEventEditingChanged);
  bar_->addSubview(searchBar_);
  btnSelOK_ = UIButton::buttonWithType(UIButtonTypeCustom);
  btnSelOK_->setFrame(CGRectMake(area.size.width - 85, 22, 75, 40));
  btnSelOK_->titleLabel()->setFont(getDefaultFontWithSize(14));
  btnSelOK_->setTitle(std::string(kConfirmTitle), UIControlStateNormal);
  btnSelOK_->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  btnSelOK_->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  btnSelOK_->setBackgroundColor(UIColor::clearColor());
  NoteScreenChrome::onTap(*btnSelOK_, [weak] {
    if (auto overlay = weak.lock()) overlay->btnSelOKAction();
  });
  bar_->addSubview(btnSelOK_);

  // The recent words and the result table take the same area under the bar; showResults and
  // showRecentWords decide which one is seen.
  searchRecordContentView_ = std::make_shared<UIScrollView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  searchRecordContentView_->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  searchRecordContentView_->setShowsVerticalScrollIndicator(false);
  searchRecordContentView_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  auto caption = std::make_shared<UILabel>(CGRectMake(15, 15, 200, 15));
  caption->setText(kRecentTitle);
  caption->setFont(getDefaultFontWithSize(14));
  caption->setTextColor(UIColor::colorWithRGB255(153, 153, 153));
  searchRecordContentView_->addSubview(caption);
  auto trash = UIButton::buttonWithType(UIButtonTypeCustom);
  trash->setFrame(CGRectMake(area.size.width - 50, 10, 50, 30));
  trash->setImage(UIImage::imageNamed("circle_src_trash.png"), UIControlStateNormal);
  NoteScreenChrome::onTap(*trash, [weak] {
    if (auto overlay = weak.lock()) overlay->clearSearchRecords();
  });
  searchRecordContentView_->addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(10, 40, area.size.width - 20, 1));
  line->setBackgroundColor(UIColor::colorWithRGB255(204, 204, 204));
  searchRecordContentView_->addSubview(line);
  // The strip ends at 42 + 49 = 91 points inside the panel. keyboardWillChange uses that 91 as
  // well, so both places have to change together.
  channelBarView_ = ChannelBarView::create(CGRectMake(15, 42, area.size.width - 30, 49), 5);
  channelBarView_->setBackgroundColor(UIColor::clearColor());
  channelBarView_->setOffsetX(10);
  channelBarView_->setBtnUseTitleLength(true);
  channelBarView_->setBarDelegate(std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  searchRecordContentView_->addSubview(channelBarView_);
  addSubview(searchRecordContentView_);

  noteTableView_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top), 0);
  noteTableView_->setBackgroundColor(UIColor::clearColor());
  noteTableView_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = noteTableView_->tableView();
  table.setBackgroundColor(UIColor::whiteColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table.setSeparatorInset(UIEdgeInsetsZero);
  table.setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  noteTableView_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  noteTableView_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  // Recent words come first; the table stays hidden until showResults brings it in.
  noteTableView_->setHidden(true);
  addSubview(noteTableView_);
  // The bar goes in last so that it lies above both panels.
  addSubview(bar_);
}

// Called on entering and on leaving a window. observing_ keeps the two keyboard observers from
// being registered twice if the view moves from one window to another, while the words and the
// focus are renewed at each entry.
void NewNoteSearchView::didMoveToWindow() {
  if (!window()) {
    if (observing_) NSNotificationCenter::defaultCenter().removeObserver(this);
    observing_ = false;
    return;
  }
  if (!observing_) {
    NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
    auto me = self();
    centre.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                       [](NewNoteSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, true); });
    centre.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                       [](NewNoteSearchView& view, const NSNotification& note) { view.keyboardWillChange(note, false); });
    observing_ = true;
  }
  loadSearchRecords();
  searchBar_->becomeFirstResponder();
}

// Shortens the recent-words panel only when the keyboard would cover its strip of words. Say the
// view is 300 high, top is 64 and the keyboard 216: the keyboard starts at 84, the strip ends at
// 155, so 71 is taken off 236 and 165 remains. When the keyboard hides, the full height returns.
void NewNoteSearchView::keyboardWillChange(const NSNotification& note, bool showing) {
  const double top = NoteScreenChrome::kBarHeight;
  const double viewHeight = bounds().size.height;
  double height = viewHeight - top;
  if (showing) {
    const double keyboardTop =
        viewHeight - UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height;
    const double barBottom = top + 91;
    if (barBottom > keyboardTop) height -= barBottom - keyboardTop;
  }
  // A notification without a duration in its user info gets the default one, so the panel still
  // moves with an animation.
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  std::weak_ptr<UIScrollView> panel = searchRecordContentView_;
  UIView::animateWithDuration(duration, [panel, height] {
    if (auto view = panel.lock()) {
      CGRect frame = view->frame();
      frame.size.height = height;
      view->setFrame(frame);
    }
  });
}

// --- recent words ---

void NewNoteSearchView::loadSearchRecords() {
  // The strip reports taps by index, and didChangeChannel looks that index up in
  // searchRecordArray_. The items are therefore built from this array in its own order.
  searchRecordArray_ = ContactsSqlite().getSearchRecordWithChannelType(searchType, recordUserId());
  if (searchRecordArray_.empty()) {
    channelBarView_->setLoadFailedWithTitle(kNoRecords);
    return;
  }
  std::vector<ChannelBarItem> items;
  for (const std::string& word : searchRecordArray_) items.emplace_back(word);
  channelBarView_->setItems(items);
}

// Reloads after saving so that the strip and searchRecordArray_ show what the database now holds.
// An empty word is neither stored nor a reason to reload.
void NewNoteSearchView::saveSearchRecord(const std::string& word) {
  if (word.empty()) return;
  ContactsSqlite().saveSearchRecord(word, recordUserId(), searchType);
  loadSearchRecords();
}

void NewNoteSearchView::clearSearchRecords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(searchType, recordUserId());
  // Emptied together with the database, so that a late tap on the strip fails the range check in
  // didChangeChannel.
  searchRecordArray_.clear();
  channelBarView_->setLoadFailedWithTitle(kNoRecords);
}

// --- searching ---

void NewNoteSearchView::getNoteDataSourceWithKeywords(const std::string& word) {
  noteDataSource_.clear();
  // Raised by each search, including those that need no share list, so an answer still under way
  // for an earlier word no longer matches.
  const uint64_t generation = ++searchGeneration_;
  auto notebooks = NewNoteTool::getNoteBooksWithNoteBookCid(noteBookCid, word);
  auto notes = NewNoteTool::getNotesWithNoteBookCid(noteBookCid, word);
  if (!open) {
    // Each row item carries either a note or a notebook, with the other pointer null; the table
    // callbacks tell rows apart by that. Notebooks come before notes.
    for (const auto& notebook : notebooks) noteDataSource_.push_back(NotePickerItem{nullptr, notebook});
    for (const auto& note : notes) noteDataSource_.push_back(NotePickerItem{note, nullptr});
    resetSelectedDataSourceAndReloadData();
    return;
  }
  // Draws the emptied list at once, so rows of the previous word don't stay on screen while the
  // share list is fetched.
  resetSelectedDataSourceAndReloadData();
  std::weak_ptr<NewNoteSearchView> weak = self();
  NewNoteTool::asyncFetchShareNoteListWithNoteBookCid(
      noteBookCid, word, [weak, generation, notes](const NewNoteTool::ShareList& list, const std::string&) {
        auto overlay = weak.lock();
        if (!overlay) return;
        // Counts outdated answers too, since it comes before the generation check.
        ++overlay->shareAnswers_;
        // Only the answer of the last search counts.
        if (generation != overlay->searchGeneration_) return;
        overlay->noteDataSource_.clear();
        for (const auto& note : notes) {
          // An empty share list keeps all local matches. Otherwise only notes found in both
          // remain: local notes A and B against a list of B and C leave just B, filled in with its
          // share properties.
          if (list.empty()) {
            overlay->noteDataSource_.push_back(NotePickerItem{note, nullptr});
            continue;
          }
          const auto shared = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item->cid == note->noteCid; });
          if (shared == list.end()) continue;
          note->addPropertiesWithShareNoteInfo(**shared);
          overlay->noteDataSource_.push_back(NotePickerItem{note, nullptr});
        }
        // Has to be set before the reload, because both the row height and the cell content depend
        // on newNoteType_.
        if (!list.empty()) overlay->newNoteType_ = NewNoteView::kSharedStyle;
        overlay->resetSelectedDataSourceAndReloadData();
      });
}

void NewNoteSearchView::showResults() {
  // Set before the fade starts, since the completion blocks of both fades read it to learn which
  // panel is wanted by then. The table is also unhidden first; a hidden view would show nothing of
  // the fade.
  showingResults_ = true;
  noteTableView_->setHidden(false);
  std::weak_ptr<NewNoteSearchView> weak = self();
  std::weak_ptr<UIView> panel = searchRecordContentView_, list = noteTableView_;
  UIView::animateWithDuration(
      kFadeSeconds,
      [panel, list] {
        if (auto view = panel.lock()) view->setAlpha(0);
        if (auto view = list.lock()) view->setAlpha(1);
      },
      [weak, panel](bool) {
        auto overlay = weak.lock();
        // A fade that a later change overtook hides nothing.
        if (!overlay || !overlay->showingResults_) return;
        // Hidden only after fading out. If the field is tapped during the fade, showRecentWords
        // has already cleared showingResults_ and the panel stays visible.
        if (auto view = panel.lock()) view->setHidden(true);
      });
}

// Mirror of showResults: the incoming panel is unhidden before the fade, and the table is hidden
// afterwards unless results were asked for again meanwhile.
void NewNoteSearchView::showRecentWords() {
  showingResults_ = false;
  searchRecordContentView_->setHidden(false);
  std::weak_ptr<NewNoteSearchView> weak = self();
  std::weak_ptr<UIView> panel = searchRecordContentView_, list = noteTableView_;
  UIView::animateWithDuration(
      kFadeSeconds,
      [panel, list] {
        if (auto view = panel.lock()) view->setAlpha(1);
        if (auto view = list.lock()) view->setAlpha(0);
      },
      [weak, list](bool) {
        auto overlay = weak.lock();
        if (!overlay || overlay->showingResults_) return;
        if (auto view = list.lock()) view->setHidden(true);
      });
}

void NewNoteSearchView::textFieldChanged() {
  // With open set each search also starts a share list request, so typing alone doesn't search;
  // the return key or a recent word does.
  if (open) return;
  const std::string word = new_note_search_detail::newNoteSearchTrimmed(searchBar_->text());
  // Clearing the field empties the rows but doesn't switch panels; that happens when editing
  // begins.
  if (word.empty()) {
    noteDataSource_.clear();
    noteTableView_->reloadData();
    return;
  }
  getNoteDataSourceWithKeywords(word);
  showResults();
}

bool NewNoteSearchView::textFieldShouldBeginEditing(UITextField&) {
  // Tapping the field brings the recent words back, even over existing results.
  showRecentWords();
  return true;
}

bool NewNoteSearchView::textFieldShouldReturn(UITextField& field) {
  const std::string word = new_note_search_detail::newNoteSearchTrimmed(field.text());
  // A blank word gets an alert and the field keeps its focus, because this path returns before
  // resignFirstResponder.
  if (word.empty()) {
    UIAlertView::create("", kInvalidWord, {}, std::string(kAlertButton))->show();
    return false;
  }
  getNoteDataSourceWithKeywords(word);
  showResults();
  // Only a submitted word or one that led to an opened notebook is stored. Words searched while
  // typing are not, or each prefix would end up among the recent ones.
  saveSearchRecord(word);
  searchBar_->resignFirstResponder();
  return true;
}

void NewNoteSearchView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the strip, which may not match the array, for instance when there are no
  // words and it shows a text instead.
  if (index < 0 || index >= static_cast<int64_t>(searchRecordArray_.size())) return;
  const std::string word = searchRecordArray_[static_cast<size_t>(index)];
  searchBar_->setText(word);
  getNoteDataSourceWithKeywords(word);
  showResults();
  searchBar_->resignFirstResponder();
}

void NewNoteSearchView::btnBackAction() {
  // Without a delegate nobody could close the overlay, so the tap does nothing and the keyboard
  // stays too.
  auto receiver = delegate.lock();
  if (!receiver) return;
  searchBar_->resignFirstResponder();
  receiver->searchView(*this, nullptr);
}

void NewNoteSearchView::btnSelOKAction() {
  if (auto receiver = delegate.lock()) receiver->popToUpperViewController();
}

// --- picking ---

void NewNoteSearchView::resetSelectedDataSourceAndReloadData() {
  // Goes before the reload, so the rows are matched with the current selection by the time the
  // cells are configured. Without a selection array this step is skipped.
  if (allSelectedArray) NewNoteListViewController::markRows(noteDataSource_, *allSelectedArray);
  noteTableView_->reloadData();
  resetSelOK();
}

void NewNoteSearchView::resetSelOK() {
  // A missing selection array counts as zero: plain title, button disabled. With three picked
  // items the title is formatted with 3 and the button is enabled.
  const size_t count = allSelectedArray ? allSelectedArray->size() : 0;
  btnSelOK_->setTitle(count == 0 ? std::string(kConfirmTitle) : stringWithFormat(kConfirmCountFormat, count),
                      UIControlStateNormal);
  btnSelOK_->setEnabled(count > 0);
}

void NewNoteSearchView::newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) {
  if (!info || !allSelectedArray) return;
  // The flag is flipped before updateSelection, which therefore receives the item in its new
  // state. Swapping the two lines would hand over the old state.
  info->isSelected = !info->isSelected;
  NewNoteListViewController::updateSelection(*allSelectedArray, NotePickerItem{info, nullptr});
  noteTableView_->reloadData();
  resetSelOK();
}

// Reached from the notebook cell through its delegate. A tap on the row itself opens the notebook
// instead, see didSelectRowAtIndexPath.
void NewNoteSearchView::newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) {
  if (!info || !allSelectedArray) return;
  info->isSelected = !info->isSelected;
  NewNoteListViewController::updateSelection(*allSelectedArray, NotePickerItem{nullptr, info});
  noteTableView_->reloadData();
  resetSelOK();
}

// --- the list ---

int64_t NewNoteSearchView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(noteDataSource_.size());
}

std::shared_ptr<UITableViewCell> NewNoteSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  // at throws for a row outside the list, so noteDataSource_ must not change without a reload of
  // the table.
  const NotePickerItem& item = noteDataSource_.at(static_cast<size_t>(path.row));
  const double width = table.frame().size.width;
  if (item.notebook) {
    auto cell = std::dynamic_pointer_cast<NewNoteBookCell>(
        table.dequeueReusableCellWithIdentifier(NewNoteBookCell::kReuseIdentifier));
    if (!cell) cell = std::make_shared<NewNoteBookCell>();
    // Set on reused cells as well as new ones, since both take this path. The delegate is weak, so
    // a cell doesn't keep the overlay alive.
    cell->delegate = std::weak_ptr<NewNoteBookCellDelegate>(self());
    cell->configCellWithInfo(item.notebook, width, isSelectedModel);
    return cell;
  }
  auto cell =
      std::dynamic_pointer_cast<NewNoteCell>(table.dequeueReusableCellWithIdentifier(NewNoteCell::kReuseIdentifier));
  if (!cell) cell = std::make_shared<NewNoteCell>();
  cell->delegate = std::weak_ptr<NewNoteCellDelegate>(self());
  cell->configCellWithInfo(item.note, width, isSelectedModel, newNoteType_);
  return cell;
}

CGFloat NewNoteSearchView::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  const NotePickerItem& item = noteDataSource_.at(static_cast<size_t>(path.row));
  if (item.notebook) return NewNoteBookCell::heightForCell();
  // Must get the same width and newNoteType_ as configCellWithInfo above, or the height won't fit
  // the content.
  return NewNoteCell::heightForCellWithInfo(item.note, table.frame().size.width, newNoteType_);
}

void NewNoteSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(noteDataSource_.size())) return;
  // A copy, so the note or notebook stays alive even if the calls below lead to the rows being
  // replaced.
  const NotePickerItem item = noteDataSource_[static_cast<size_t>(path.row)];
  if (item.note) {
    newNoteCellDidSelected(item.note);
    return;
  }
  searchBar_->resignFirstResponder();
  // The word may have been searched by typing alone and not stored yet; opening a notebook from
  // the results is what makes it a recent one.
  saveSearchRecord(new_note_search_detail::newNoteSearchTrimmed(searchBar_->text()));
  if (auto receiver = delegate.lock()) receiver->didSeletedTableViewWithInfo(item.notebook);
}

bool NewNoteSearchView::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  // The last argument is false for an empty result, so the footer call knows there are no rows.
  return NewNoteListViewController::showEndFooter(table, footer_, !noteDataSource_.empty());
}

// Scrolling the results puts the keyboard away, as it would cover part of the list.
void NewNoteSearchView::TableViewWillBeginDragging(UITableView&) { searchBar_->resignFirstResponder(); }
