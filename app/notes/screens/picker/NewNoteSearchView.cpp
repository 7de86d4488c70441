/*
 * Runs the search overlay of the picker: recent words and result rows occupy the same area under
 * the bar, and the view fades between them. Typed, submitted or recent words lead to
 * getNoteDataSourceWithKeywords, which fills the rows from local records or, for an open notebook,
 * after a share list has arrived. Picks change the same selection vector the list screen uses.
 * Closing, confirming and opening a notebook are left to the delegate, so the overlay does not
 * remove itself.
 */
#include "app/notes/screens/picker/NewNoteSearchView.h"

#include <algorithm>

#include "app/contacts/ContactsSqlite.h"
#include "app/focus/records/ShareNoteInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/screens/picker/NewNoteListViewController.h"
#include "app/notes/screens/picker/NewNoteView.h"
#include "app/notes/screens/picker/NotePickerRows.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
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

// Building is a second step because build() hands out self(), and inside the constructor no
// shared_ptr owns the view yet.
std::shared_ptr<NewNoteSearchView> NewNoteSearchView::create(CGRect frame) {
  auto view = std::make_shared<NewNoteSearchView>(Passkey{}, frame);
  view->build();
  return view;
}

NewNoteSearchView::NewNoteSearchView(Passkey, CGRect frame) : SearchOverlayView(frame) {}

std::shared_ptr<NewNoteSearchView> NewNoteSearchView::self() {
  return std::static_pointer_cast<NewNoteSearchView>(sharedView());
}

std::string NewNoteSearchView::recordUserId() { return ContactsSqlite::searchRecordUser(); }

void NewNoteSearchView::build() {
  setBackgroundColor(UIColor::colorWithRGB255(230, 233, 237));
  const CGRect area = bounds();
  const double top = NoteScreenChrome::kBarHeight;
  std::weak_ptr<NewNoteSearchView> weak = self();

  bar_ = NoteScreenChrome::titleBar(area.size.width, "");
  auto back = NoteScreenChrome::backButton([weak] {
    if (auto overlay = weak.lock()) overlay->btnBackAction();
  });
  back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  bar_->addSubview(back);
  // At a width of 320 the field runs from 50 to 234 and the confirm button from 235 to 310, so the
  // two do not overlap.
  field_ = makeSearchField(CGRectMake(50, 27, area.size.width - 136, 30), kPlaceholder);
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto overlay = weak.lock()) overlay->textFieldChanged();
  }, UIControlEventEditingChanged);
  bar_->addSubview(field_);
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

  wordsPanel_ = makeWordsPanel(CGRectMake(0, top, area.size.width, area.size.height - top), false);
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  words_.addTo(wordsPanel_, area.size.width, std::dynamic_pointer_cast<ChannelBarViewDelegate>(self()));
  addSubview(wordsPanel_);

  resultTable_ = makeResultTable(CGRectMake(0, top, area.size.width, area.size.height - top), UIMyTableView::kNone);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  UITableView& table = resultTable_->tableView();
  table.setBackgroundColor(UIColor::whiteColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table.setTableHeaderView(std::make_shared<UIView>(CGRectZero));
  addSubview(resultTable_);
  // The bar is added last and so lies above the words panel and the result table.
  addSubview(bar_);
}

void NewNoteSearchView::keyboardWillChange(const NSNotification& note, double height) {
  // The words bar ends 91 points into the panel.
  fitWordsPanel(91, height, keyboardDuration(note));
}

// --- recent words ---

void NewNoteSearchView::loadSearchRecords() {
  words_.read();
  words_.show();
}

void NewNoteSearchView::saveSearchRecord(const std::string& word) { words_.save(word); }

void NewNoteSearchView::clearSearchRecords() { words_.clear(); }

// --- searching ---

void NewNoteSearchView::getNoteDataSourceWithKeywords(const std::string& word) {
  noteDataSource_.clear();
  // Each search takes a new number, local ones included, so an answer that arrives after a later
  // search started can be told apart and dropped.
  const uint64_t generation = ++searchGeneration_;
  auto notebooks = NewNoteTool::getNoteBooksWithNoteBookCid(noteBookCid, word);
  auto notes = NewNoteTool::getNotesWithNoteBookCid(noteBookCid, word);
  if (!open) {
    for (const auto& notebook : notebooks) noteDataSource_.push_back(NotePickerItem{nullptr, notebook});
    for (const auto& note : notes) noteDataSource_.push_back(NotePickerItem{note, nullptr});
    resetSelectedDataSourceAndReloadData();
    return;
  }
  // Shows an empty table while the answer is awaited, so the rows of the previous search do not
  // linger.
  resetSelectedDataSourceAndReloadData();
  std::weak_ptr<NewNoteSearchView> weak = self();
  NewNoteTool::asyncFetchShareNoteListWithNoteBookCid(
      noteBookCid, word, [weak, generation, notes](const NewNoteTool::ShareList& list, const std::string&) {
        auto overlay = weak.lock();
        if (!overlay) return;
        // Counts outdated answers too, as it comes before the check of the generation.
        ++overlay->shareAnswers_;
        // Only the answer of the last search counts.
        if (generation != overlay->searchGeneration_) return;
        overlay->noteDataSource_.clear();
        for (const auto& note : notes) {
          // An empty list keeps all local matches. A filled one narrows them: with local matches
          // A, B and C and a list holding B, only B is shown. The list screen differs here and
          // keeps unmatched notes.
          if (list.empty()) {
            overlay->noteDataSource_.push_back(NotePickerItem{note, nullptr});
            continue;
          }
          const auto shared = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item->cid == note->noteCid; });
          if (shared == list.end()) continue;
          note->addPropertiesWithShareNoteInfo(**shared);
          overlay->noteDataSource_.push_back(NotePickerItem{note, nullptr});
        }
        // Set before the reload, which reads the style for cells and heights. Nothing here sets it
        // back, so later searches in this overlay keep the shared style.
        if (!list.empty()) overlay->newNoteType_ = NewNoteView::kSharedStyle;
        overlay->resetSelectedDataSourceAndReloadData();
      });
}

void NewNoteSearchView::showResults() { fadeToResults(); }

void NewNoteSearchView::showRecentWords() { fadeToWords(); }

// Searches as the user types, but only where the results are local. In an open notebook each
// keystroke would start another fetch, so the search waits for the return key or a recent word.
// Words typed here are not saved yet.
void NewNoteSearchView::textFieldChanged() {
  if (open) return;
  const std::string word = fieldWords();
  if (word.empty()) {
    noteDataSource_.clear();
    resultTable_->reloadData();
    return;
  }
  getNoteDataSourceWithKeywords(word);
  showResults();
}

bool NewNoteSearchView::textFieldShouldBeginEditing(UITextField&) {
  showRecentWords();
  return true;
}

bool NewNoteSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // Blank words end here: no search, no saved word, and the keyboard is not dismissed.
  if (refusedBlankWords(word)) return false;
  getNoteDataSourceWithKeywords(word);
  showResults();
  saveSearchRecord(word);
  field_->resignFirstResponder();
  return true;
}

void NewNoteSearchView::didChangeChannel(int64_t index, int64_t) {
  const auto word = words_.at(index);
  if (!word) return;
  // Setting the text from code does not send the editing-changed event, so the search has to be
  // started explicitly below.
  field_->setText(*word);
  getNoteDataSourceWithKeywords(*word);
  showResults();
  field_->resignFirstResponder();
}

void NewNoteSearchView::btnBackAction() {
  auto receiver = delegate.lock();
  if (!receiver) return;
  field_->resignFirstResponder();
  // The receiver fades the overlay out and removes it. Without a delegate the back button does
  // nothing, not even close the keyboard.
  receiver->searchView(*this, nullptr);
}

void NewNoteSearchView::btnSelOKAction() {
  // Takes the same route as the list's own confirm button. The selection needs no handing over,
  // since both work on one vector.
  if (auto receiver = delegate.lock()) receiver->popToUpperViewController();
}

// --- picking ---

void NewNoteSearchView::resetSelectedDataSourceAndReloadData() {
  // Entries picked on the list screen show as marked here, and rows left over from an earlier pick
  // lose their marks. Without a vector the flags stay as they are.
  if (allSelectedArray) NewNoteListViewController::markRows(noteDataSource_, *allSelectedArray);
  resultTable_->reloadData();
  resetSelOK();
}

void NewNoteSearchView::resetSelOK() {
  const size_t count = allSelectedArray ? allSelectedArray->size() : 0;
  btnSelOK_->setTitle(count == 0 ? std::string(kConfirmTitle) : stringWithFormat(kConfirmCountFormat, count),
                      UIControlStateNormal);
  btnSelOK_->setEnabled(count > 0);
}

void NewNoteSearchView::newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) {
  if (!info || !allSelectedArray) return;
  // Must come before updateSelection, which reads the flag to decide between adding and removing.
  // The list behind the overlay is not told; it is marked again on closing.
  info->isSelected = !info->isSelected;
  NewNoteListViewController::updateSelection(*allSelectedArray, NotePickerItem{info, nullptr});
  resultTable_->reloadData();
  resetSelOK();
}

void NewNoteSearchView::newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) {
  if (!info || !allSelectedArray) return;
  info->isSelected = !info->isSelected;
  NewNoteListViewController::updateSelection(*allSelectedArray, NotePickerItem{nullptr, info});
  resultTable_->reloadData();
  resetSelOK();
}

// --- the list ---

int64_t NewNoteSearchView::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(noteDataSource_.size());
}

std::shared_ptr<UITableViewCell> NewNoteSearchView::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return NotePickerRows::cell(table, noteDataSource_.at(static_cast<size_t>(path.row)), isSelectedModel, newNoteType_,
                              self(), self());
}

CGFloat NewNoteSearchView::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return NotePickerRows::height(table, noteDataSource_.at(static_cast<size_t>(path.row)), newNoteType_);
}

void NewNoteSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(noteDataSource_.size())) return;
  const NotePickerItem item = noteDataSource_[static_cast<size_t>(path.row)];
  // A note is picked in place. A notebook is opened by the delegate, which pushes its level while
  // this overlay stays on the screen below and is refreshed on return.
  if (item.note) {
    newNoteCellDidSelected(item.note);
    return;
  }
  field_->resignFirstResponder();
  // Words typed without the return key have not been recorded so far; opening a notebook from the
  // results saves them.
  saveSearchRecord(fieldWords());
  if (auto receiver = delegate.lock()) receiver->didSeletedTableViewWithInfo(item.notebook);
}

bool NewNoteSearchView::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return NewNoteListViewController::showEndFooter(table, footer_, !noteDataSource_.empty());
}

// Dragging the results closes the keyboard, which would otherwise cover the lower rows.
void NewNoteSearchView::TableViewWillBeginDragging(UITableView&) { field_->resignFirstResponder(); }
