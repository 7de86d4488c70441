/*
 * Loads one level of notebooks and notes, shows them as rows and keeps their marks in step with a
 * selection vector that all levels and the search overlay share by pointer. A tap flips the flag
 * on the row's record, then updateSelection adds or removes a copy in the vector, and the confirm
 * title follows its size. The opposite path is markRows, which rebuilds the flags from the vector
 * whenever rows are loaded or the screen comes back. Opening a notebook pushes another controller
 * whose delegate is this one, so a confirmation travels back through each level to the opener.
 */
#include "app/notes/screens/picker/NewNoteListViewController.h"

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/Device.h"
#include "app/focus/data/records/ShareNoteInfo.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/screens/picker/NewNoteView.h"
#include "app/notes/screens/picker/NotePickerRows.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/QMPromptView.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/Format.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITableView.h"

namespace new_note_list_detail {

// Compares by key, since the selection holds copies and pointers would differ. A note and a
// notebook do not match even when their keys are equal, and an item with neither matches nothing.
bool newNoteSameRecord(const NotePickerItem& a, const NotePickerItem& b) {
  if (a.note && b.note) return a.note->noteCid == b.note->noteCid;
  if (a.notebook && b.notebook) return a.notebook->fileCid == b.notebook->fileCid;
  return false;
}

void newNoteSetSelected(const NotePickerItem& item, bool on) {
  if (item.note) item.note->isSelected = on;
  if (item.notebook) item.notebook->isSelected = on;
}

std::shared_ptr<UIButton> newNoteBarButton(const char* title, CGRect frame, long tag) {
  auto button = UIButton::buttonWithType(UIButtonTypeCustom);
  button->setFrame(frame);
  button->setTitle(std::string(title), UIControlStateNormal);
  button->titleLabel()->setFont(getDefaultFontWithSize(14));
  button->setTitleColor(UIColor::colorWithRGB255(0, 153, 255), UIControlStateNormal);
  button->setTitleColor(UIColor::lightGrayColor(), UIControlStateDisabled);
  button->setBackgroundColor(UIColor::clearColor());
  button->setTag(tag);
  return button;
}

}  // namespace new_note_list_detail

void NewNoteListViewController::install() {
  ScreenMakers::registerRequest<NoteSelectionRequest>(
      [](const NoteSelectionRequest& request) -> std::shared_ptr<UIViewController> {
        auto picker = std::make_shared<NewNoteListViewController>();
        // An empty title in the request keeps the default one. The request sets neither
        // noteBookCid nor open; didSeletedTableViewWithInfo sets those for a deeper level.
        if (!request.topBarTitle.empty()) picker->topBarTitle = request.topBarTitle;
        picker->isSelectedModel = request.isSelectedModel;
        picker->delegate = request.delegate;
        picker->allSelectedArray = request.allSelectedArray;
        picker->setHidesBottomBarWhenPushed(true);
        return picker;
      });
}

bool NewNoteListViewController::isSelected(const NotePickerItem& item) {
  return item.note ? item.note->isSelected : item.notebook && item.notebook->isSelected;
}

// Expects the record's flag to be flipped already, because the flag tells a pick from an unpick.
// If a note is in the vector and its flag is now off, the entry goes; if the flag is on, the entry
// stays and no duplicate is added.
void NewNoteListViewController::updateSelection(std::vector<NotePickerItem>& selection, const NotePickerItem& item) {
  using namespace new_note_list_detail;
  for (auto it = selection.begin(); it != selection.end(); ++it) {
    if (!newNoteSameRecord(*it, item)) continue;
    // Erasing invalidates the iterator, so the loop has to end here, which the return below does.
    if (!isSelected(item)) selection.erase(it);
    return;
  }
  // Copies keep the selection independent of the rows: reloading or leaving a level drops its
  // records, while the picks and their flags stay in the vector.
  NotePickerItem copy;
  if (item.note) copy.note = item.note->copy();
  if (item.notebook) copy.notebook = item.notebook->copy();
  if (!copy.note && !copy.notebook) return;
  // The copy keeps what the attachment and the rows read beyond the stored fields.
  if (copy.note) {
    copy.note->imageInfos = item.note->imageInfos;
    copy.note->resetTitle = item.note->resetTitle;
    copy.note->resetContent = item.note->resetContent;
    copy.note->createrId = item.note->createrId;
    copy.note->createrName = item.note->createrName;
  }
  newNoteSetSelected(copy, true);
  selection.push_back(copy);
}

void NewNoteListViewController::markRows(std::vector<NotePickerItem>& rows, const std::vector<NotePickerItem>& selection) {
  using namespace new_note_list_detail;
  // All marks are cleared first, so a row whose entry was removed on another level loses its mark.
  // The flags sit on the shared records, which is why const rows can still be changed.
  for (const NotePickerItem& row : rows) newNoteSetSelected(row, false);
  for (const NotePickerItem& entry : selection)
    for (const NotePickerItem& row : rows)
      if (newNoteSameRecord(row, entry)) {
        newNoteSetSelected(row, isSelected(entry));
        // Leaves the row loop only: each entry marks the first row with its key, then the next
        // entry is tried. Entries picked on other levels find no row here and are passed over.
        break;
      }
}

bool NewNoteListViewController::showEndFooter(UITableView& table, std::shared_ptr<UIView>& footer, bool hasRows) {
  if (!hasRows) return false;
  const CGRect frame = table.frame();
  // True once the content left below the offset is shorter than the table. With a height of 500
  // and 1200 of content, offset 700 gives 500 > 500, false, and offset 710 gives 500 > 490, true.
  // A list shorter than the table passes at offset 0.
  if (!(frame.size.height > table.contentSize().height - table.contentOffset().y)) return false;
  // The caller owns the footer and passes it in again, so the view is built on the first call and
  // reused afterwards.
  if (!footer) {
    footer = std::make_shared<UIView>(CGRectMake(0, 0, frame.size.width, 40));
    auto label = std::make_shared<UILabel>(CGRectMake(0, 10, frame.size.width, 20));
    label->setText(kEndText);
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setFont(getDefaultFontWithSize(Device::isIphone6OrLater() ? 16 : 14));
    label->setTextColor(UIColor::colorWithRGB255(171, 174, 178));
    footer->addSubview(label);
  }
  table.setTableFooterView(footer);
  return true;
}

NewNoteListViewController::NewNoteListViewController() = default;

std::shared_ptr<NewNoteListViewController> NewNoteListViewController::self() {
  return std::static_pointer_cast<NewNoteListViewController>(sharedController());
}

void NewNoteListViewController::viewDidLoad() {
  using namespace new_note_list_detail;
  QMViewController::viewDidLoad();
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  // An opener may pass no selection. The vector must exist before loadRows below, because marking
  // the rows dereferences it.
  if (!allSelectedArray) allSelectedArray = std::make_shared<std::vector<NotePickerItem>>();
  const CGRect area = root.bounds();
  const double top = NoteScreenChrome::kBarHeight;
  // The tap handlers are kept by buttons that this controller owns, so capturing a strong pointer
  // would form a cycle and keep the screen alive.
  std::weak_ptr<NewNoteListViewController> weak = self();

  bar_ = NoteScreenChrome::titleBar(area.size.width, topBarTitle);
  auto back = NoteScreenChrome::backButton([weak] {
    if (auto screen = weak.lock()) NoteScreenChrome::pop(*screen);
  });
  if (isSelectedModel) {
    // The narrower frame ends at 35 points and leaves room for the select-all button, which starts
    // at 45.
    back->setFrame(CGRectMake(0, 29, 35, 25));
  } else {
    back->setImageEdgeInsets(UIEdgeInsetsMake(0, 0, 0, 37));
  }
  bar_->addSubview(back);
  if (isSelectedModel) {
    selectAll_ = newNoteBarButton(kSelectAllTitle, CGRectMake(45, 22, 75, 40), kSelectAllTag);
    selectAll_->setContentHorizontalAlignment(UIControlContentHorizontalAlignmentLeft);
    NoteScreenChrome::onTap(*selectAll_, [weak] {
      if (auto screen = weak.lock()) screen->btnSelAllAction();
    });
    bar_->addSubview(selectAll_);
    confirm_ = newNoteBarButton(kConfirmTitle, CGRectMake(area.size.width - 75, 22, 75, 40), kConfirmTag);
    NoteScreenChrome::onTap(*confirm_, [weak] {
      if (auto screen = weak.lock()) screen->btnSelOKAction();
    });
    bar_->addSubview(confirm_);
  }
  root.addSubview(bar_);

  table_ = UIMyTableView::create(CGRectMake(0, top, area.size.width, area.size.height - top), 0);
  table_->setBackgroundColor(UIColor::clearColor());
  table_->setRefreshViewType(UIMyTableView::kNone);
  UITableView& table = table_->tableView();
  table.setBackgroundColor(UIColor::clearColor());
  table.setSeparatorColor(UIColor::colorWithRGB255(204, 204, 204));
  table.setSeparatorInset(UIEdgeInsetsZero);
  // The zero-sized footer stops the table from drawing separators for empty rows below the last
  // one; showEndFooter replaces it later.
  table.setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));

  header_ = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 44));
  header_->setBackgroundColor(UIColor::whiteColor());
  auto band = std::make_shared<UIView>(CGRectMake(0, 0, area.size.width, 44));
  band->setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
  auto field = std::make_shared<QMDiscoverySearchBar>(CGRectMake(8, 7, area.size.width - 16, 30), kSearchPlaceholder);
  // The field is there for its looks. The button added over it with the same frame takes the tap
  // and opens the search overlay.
  field->setUserInteractionEnabled(false);
  band->addSubview(field);
  searchButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  searchButton_->setFrame(CGRectMake(8, 7, area.size.width - 16, 30));
  NoteScreenChrome::onTap(*searchButton_, [weak] {
    if (auto screen = weak.lock()) screen->showSectionSearchView();
  });
  band->addSubview(searchButton_);
  // One device pixel in points: at scale 2 this is 0.5, so the line sits at 43.5 and ends exactly
  // at the band's lower edge.
  const double pixel = 1.0 / UIScreen::mainScreen().scale();
  auto line = std::make_shared<UIView>(CGRectMake(0, 44 - pixel, area.size.width, pixel));
  line->setBackgroundColor(UIColor::colorWithRGB255(217, 217, 217));
  band->addSubview(line);
  header_->addSubview(band);
  table.setTableHeaderView(header_);
  root.addSubview(table_);

  prompt_ = std::make_shared<QMPromptView>(CGRectMake(0, top, area.size.width, area.size.height - top));
  prompt_->setBackgroundColor(UIColor::colorWithRGB255(239, 239, 244));
  prompt_->setPromptMessageWithIgnorePromptImage(kEmptyText);
  prompt_->setHidden(true);
  root.addSubview(prompt_);

  // Has to come last: for a level with open == 0 the rows are shown before this call returns, and
  // that uses the table, the prompt and the confirm button.
  loadRows();
}

// Runs again on the way back from a pushed level, which may have changed the shared selection.
// While the overlay is up it is refreshed instead; the list behind it is marked again when the
// overlay closes.
void NewNoteListViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  // No rows have arrived yet, as when a shared level is still waiting for its answer; showRows
  // will mark them itself.
  if (!loaded_) return;
  if (searchView_)
    searchView_->resetSelectedDataSourceAndReloadData();
  else
    resetSelectedDataSourceAndReloadData();
}

// Reads the local records first. With open == 0 they are shown at once; otherwise showing them
// waits for the share list, whose details are merged into the same note objects before the rows
// appear.
void NewNoteListViewController::loadRows() {
  auto notebooks = NewNoteTool::getNoteBooksWithNoteBookCid(noteBookCid, "");
  auto notes = NewNoteTool::getNotesWithNoteBookCid(noteBookCid, "");
  if (open == 0) {
    showRows(notebooks, notes);
    return;
  }
  std::weak_ptr<NewNoteListViewController> weak = self();
  NewNoteTool::asyncFetchShareNoteListWithNoteBookCid(
      noteBookCid, "", [weak, notebooks, notes](const NewNoteTool::ShareList& list, const std::string&) {
        auto screen = weak.lock();
        if (!screen) return;
        // With an empty list the local rows are shown unchanged and in the default style. With a
        // filled one, notes that have no counterpart in it still stay in the list.
        if (!list.empty()) {
          for (const auto& note : notes)
            for (const auto& shared : list)
              if (shared->cid == note->noteCid) {
                note->addPropertiesWithShareNoteInfo(*shared);
                break;
              }
          // Must be set before showRows, since the reload there takes both the cell style and the
          // row heights from it.
          screen->newNoteType_ = NewNoteView::kSharedStyle;
        }
        screen->showRows(notebooks, notes);
      });
}

void NewNoteListViewController::showRows(const std::vector<std::shared_ptr<NoteFileInfo>>& notebooks,
                                         const std::vector<std::shared_ptr<NoteInfo>>& notes) {
  noteDataSource_.clear();
  // Notebooks come before notes. Each item has exactly one of its two pointers set, and the row
  // code relies on that to tell the kinds apart.
  for (const auto& notebook : notebooks) noteDataSource_.push_back(NotePickerItem{nullptr, notebook});
  for (const auto& note : notes) noteDataSource_.push_back(NotePickerItem{note, nullptr});
  loaded_ = true;
  updatePrompt();
  resetSelectedDataSourceAndReloadData();
}

void NewNoteListViewController::updatePrompt() {
  prompt_->setHidden(!noteDataSource_.empty());
  if (noteDataSource_.empty()) view()->bringSubviewToFront(prompt_.get());
}

// --- picking ---

void NewNoteListViewController::resetAllSelectedArrayWithInfo(const NotePickerItem& info) {
  updateSelection(*allSelectedArray, info);
}

void NewNoteListViewController::resetSelectedDataSourceAndReloadData() {
  markRows(noteDataSource_, *allSelectedArray);
  table_->reloadData();
  resetSelOK();
}

// Counts the whole shared vector, so picks made on other levels are included: three picks read
// 确定(3), none gives the plain title and a disabled button. Outside selection mode there is no
// button and nothing happens.
void NewNoteListViewController::resetSelOK() {
  if (!confirm_) return;
  const size_t count = allSelectedArray ? allSelectedArray->size() : 0;
  confirm_->setTitle(count == 0 ? std::string(kConfirmTitle) : stringWithFormat(kConfirmCountFormat, count),
                     UIControlStateNormal);
  confirm_->setEnabled(count > 0);
}

// The order matters: the flag is flipped first because updateSelection reads it, and the title is
// set after the vector has changed.
void NewNoteListViewController::toggle(const NotePickerItem& item) {
  if (!item.note && !item.notebook) return;
  new_note_list_detail::newNoteSetSelected(item, !isSelected(item));
  resetAllSelectedArrayWithInfo(item);
  resetSelOK();
  // Finds the row by pointer, as the item came from this list. The null checks matter: without
  // them a picked note's empty notebook pointer would equal that of the first note row, and the
  // wrong row would be reloaded.
  for (size_t row = 0; row < noteDataSource_.size(); ++row)
    if ((item.note && noteDataSource_[row].note == item.note) ||
        (item.notebook && noteDataSource_[row].notebook == item.notebook)) {
      table_->tableView().reloadRowsAtIndexPaths({NSIndexPath::indexPathForRow(static_cast<int64_t>(row), 0)},
                                                  UITableViewRowAnimationNone);
      break;
    }
}

void NewNoteListViewController::newNoteCellDidSelected(const std::shared_ptr<NoteInfo>& info) {
  toggle(NotePickerItem{info, nullptr});
}

void NewNoteListViewController::newNoteBookCellDidSelected(const std::shared_ptr<NoteFileInfo>& info) {
  toggle(NotePickerItem{nullptr, info});
}

// Covers the rows of this level; picks from other levels stay in the vector. The title names what
// the next tap will do.
void NewNoteListViewController::btnSelAllAction() {
  selectedAll_ = !selectedAll_;
  if (selectAll_) selectAll_->setTitle(std::string(selectedAll_ ? kSelectNoneTitle : kSelectAllTitle), UIControlStateNormal);
  for (const NotePickerItem& row : noteDataSource_) {
    // Rows already in the wanted state must be skipped. When clearing, an unpicked row has no
    // entry in the vector, and updateSelection would then append a copy of it. With 5 rows and 2
    // picked, selecting all adds 3 copies.
    if (isSelected(row) == selectedAll_) continue;
    new_note_list_detail::newNoteSetSelected(row, selectedAll_);
    resetAllSelectedArrayWithInfo(row);
  }
  table_->reloadData();
  resetSelOK();
}

void NewNoteListViewController::popToUpperViewController() {
  if (auto receiver = delegate.lock()) receiver->popToUpperViewControllerWithAllSelectedArray(*allSelectedArray);
}

// A deeper level reports here, and the call is passed on to this level's own delegate, and so on
// up to the opener. The argument can be ignored because the levels share one vector.
void NewNoteListViewController::popToUpperViewControllerWithAllSelectedArray(const std::vector<NotePickerItem>&) {
  popToUpperViewController();
}

void NewNoteListViewController::didSeletedTableViewWithInfo(const std::shared_ptr<NoteFileInfo>& info) {
  if (!info) return;
  auto level = std::make_shared<NewNoteListViewController>();
  level->topBarTitle = info->fileName;
  level->open = info->open;
  level->noteBookCid = info->fileCid;
  level->isSelectedModel = isSelectedModel;
  // Passes the pointer, not a copy of the vector, so picks made in the notebook are seen here on
  // return.
  level->allSelectedArray = allSelectedArray;
  level->delegate = std::weak_ptr<NewNoteListViewControllerDelegate>(self());
  level->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(level, true);
}

// --- the search overlay ---

void NewNoteListViewController::showSectionSearchView() {
  // An overlay that is already open is reused and gets its settings again. The table stays
  // untouchable until searchView closes the overlay.
  UIView& root = *view();
  if (!searchView_) {
    searchView_ = NewNoteSearchView::create(root.bounds());
    searchView_->delegate = std::weak_ptr<NewNoteSearchViewDelegate>(self());
    searchView_->setAlpha(0);
  }
  searchView_->isSelectedModel = isSelectedModel;
  searchView_->noteBookCid = noteBookCid;
  searchView_->open = open != 0;
  searchView_->allSelectedArray = allSelectedArray;
  searchView_->setTag(NewNoteSearchView::kViewTag);
  table_->setUserInteractionEnabled(false);
  root.addSubview(searchView_);
  UIView::animateWithDuration(NewNoteSearchView::kFadeSeconds, [overlay = searchView_] { overlay->setAlpha(1); });
}

void NewNoteListViewController::searchView(NewNoteSearchView& overlay, const std::string*) {
  // Once the overlay has been let go below, searchView_ is null, so a second back tap during the
  // fade is ignored here.
  if (&overlay != searchView_.get()) return;
  resetSelectedDataSourceAndReloadData();
  // This pointer and the two lambdas keep the overlay alive until the fade ends. Clearing
  // searchView_ right away lets a new search start with a fresh overlay.
  auto closing = searchView_;
  searchView_.reset();
  table_->setUserInteractionEnabled(true);
  UIView::animateWithDuration(
      NewNoteSearchView::kFadeSeconds, [closing] { closing->setAlpha(0); },
      [closing](bool) { closing->removeFromSuperview(); });
}

// --- the list ---

int64_t NewNoteListViewController::numberOfRowsInSection(UITableView&, int64_t) {
  return static_cast<int64_t>(noteDataSource_.size());
}

std::shared_ptr<UITableViewCell> NewNoteListViewController::cellForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return NotePickerRows::cell(table, noteDataSource_.at(static_cast<size_t>(path.row)), isSelectedModel, newNoteType_,
                              self(), self());
}

CGFloat NewNoteListViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  return NotePickerRows::height(table, noteDataSource_.at(static_cast<size_t>(path.row)), newNoteType_);
}

void NewNoteListViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, true);
  if (path.row < 0 || path.row >= static_cast<int64_t>(noteDataSource_.size())) return;
  // A copy of the item keeps its record alive whatever happens to the list meanwhile. A tap on a
  // notebook row opens it; picking one goes through newNoteBookCellDidSelected instead.
  const NotePickerItem item = noteDataSource_[static_cast<size_t>(path.row)];
  if (item.notebook)
    didSeletedTableViewWithInfo(item.notebook);
  else
    toggle(item);
}

bool NewNoteListViewController::DidDoSomeThingAndNOPullUpStateWhenPullUpRefresh(UITableView& table) {
  return showEndFooter(table, footer_, !noteDataSource_.empty());
}
