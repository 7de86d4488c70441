/*
 * Runs the note editor as a table over dataSource_, a list of blocks that are either text or a
 * picture, with the title in row 0. Cells write typed text straight into that list, while
 * inserting or deleting a picture reshapes it and reloads the table, since the cells' callbacks
 * remember row numbers. currentIndex_ and currentTextView_ track where the caret is, deleteIndex_
 * the text row after a picture to be removed. Alerts share one slot, and their answer is carried
 * out in clickedButtonAtIndex. A repeating timer saves the note while the editor lives.
 */
#include "app/notes/screens/editor/NoteViewController.h"

#include <algorithm>

#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/notes/data/NoteSqlite.h"
#include "app/notes/data/NoteSyncManage.h"
#include "app/notes/data/records/NoteScreenRequests.h"
#include "app/widgets/forwarded/TransmitRoutes.h"
#include "app/notes/screens/editor/NoteImageCell.h"
#include "app/notes/screens/editor/NotePictures.h"
#include "app/notes/screens/editor/NoteTextCell.h"
#include "app/notes/screens/editor/NoteTitleCell.h"
#include "app/notes/screens/list/NoteScreenChrome.h"
#include "app/notes/data/records/NoteFileInfo.h"
#include "app/notes/data/records/NoteImageInfo.h"
#include "app/notes/data/records/NoteInfo.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DictionaryValues.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/JsonValues.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/NSTimer.h"
#include "platform/kits/analytics/MobClick.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIKeyboard.h"
#include "platform/ui/UILongPressGestureRecognizer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIPanGestureRecognizer.h"
#include "platform/ui/UITapGestureRecognizer.h"
#include "platform/ui/UITextView.h"
#include "platform/ui/UIWindow.h"

namespace {

// Null when the block is a picture, so callers test the pointer to learn the kind.
const std::string* noteEditorText(const NoteTool::Block& block) { return std::get_if<std::string>(&block); }

const std::shared_ptr<NoteImageInfo>* noteEditorPicture(const NoteTool::Block& block) {
  return std::get_if<std::shared_ptr<NoteImageInfo>>(&block);
}

}  // namespace

std::shared_ptr<NoteViewController> NoteViewController::initWithNoteType(int64_t type) {
  return std::make_shared<NoteViewController>(type);
}

NoteViewController::NoteViewController(int64_t type) : noteType_(type) {}

// The timer's block holds the editor weakly, so the editor can be destroyed while the timer is
// still scheduled; it has to be stopped here.
NoteViewController::~NoteViewController() {
  if (timer_) timer_->invalidate();
  NSNotificationCenter::defaultCenter().removeObserver(this);
}

void NoteViewController::install() {
  ScreenMakers::registerRequest<NoteEditorRequest>([](const NoteEditorRequest& request) -> std::shared_ptr<UIViewController> {
    auto editor = initWithNoteType(request.noteType);
    std::shared_ptr<NoteInfo> note;
    // Only type 0 looks for a stored note. If none is found under the id, the request falls
    // through to the same blank note as the other types, filed under the request's notebook.
    if (request.noteType == 0) {
      NoteSqlite store;
      store.selectnoteInfo(request.noteCid);
      if (!store.noteArray().empty()) note = store.noteArray().front();
    }
    if (!note) {
      note = std::make_shared<NoteInfo>();
      note->fileCid = request.fileCid;
      note->fileId = request.fileId;
    }
    // The data goes in before the screen loads, because viewDidLoad already reads the notebook for
    // its title.
    editor->configureNoteDataSource(note);
    editor->setEnterEdited(request.enterEdited);
    return editor;
  });
}

std::shared_ptr<NoteViewController> NoteViewController::self() {
  return std::static_pointer_cast<NoteViewController>(sharedController());
}

void NoteViewController::configureNoteDataSource(const std::shared_ptr<NoteInfo>& note) {
  noteInfo_ = note ? note : std::make_shared<NoteInfo>();
  // The copy is taken before any edit and stays apart from noteInfo_, which later changes may
  // alter.
  originalNote_ = noteInfo_->copy();
  dataSource_ = NoteTool::noteDataSourceWithNoteInfo(*noteInfo_);
  // The list gets at least two blocks, a title and a first text row. An empty note ends as two
  // empty strings; a note with just a title gains one empty text below it.
  if (dataSource_.empty()) dataSource_.emplace_back(std::string());
  if (dataSource_.size() == 1) dataSource_.emplace_back(std::string());
  fileCid_ = noteInfo_->fileCid;
  cid_ = noteInfo_->noteCid;
  quoteInfo_ = noteInfo_->quoteInfo();
}

std::shared_ptr<NoteFileInfo> NoteViewController::notebook() const {
  NoteFileInfo key;
  key.fileCid = fileCid_;
  // Without a notebook id there is nothing to look up, so the database is not opened; null also
  // stands for an id that finds no record.
  if (fileCid_.empty()) return nullptr;
  NoteSqlite store;
  store.selectNoteFileInfo(key);
  return store.noteFileArray().empty() ? nullptr : store.noteFileArray().front();
}

// Picks the bar's title in steps. A stored note (type 0) has the fixed title, others the
// notebook's name, or kRootName when no notebook is found. A notebook with a group id, opened to
// chosen friends and having a name overrides both, so even a stored note shows that name.
std::string NoteViewController::getNoteBookName() const {
  const auto found = notebook();
  std::string name = !found ? kRootName : (found->fileCid.empty() ? "" : found->fileName);
  std::string title = noteType_ == 0 ? kStoredTitle : name;
  if (found && !found->gid.empty() && found->open == NoteFileInfo::kChosenFriends && !found->fileName.empty())
    title = found->fileName;
  return title;
}

// --- Screen ---

void NoteViewController::viewDidLoad() {
  QMViewController::viewDidLoad();
  MobClick::event(kAnalyticsEvent);
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect area = root.bounds();
  // The blocks below are kept by objects the editor itself owns; a strong reference in them would
  // form a cycle and the editor would never be released.
  const auto weak = std::weak_ptr<NoteViewController>(self());
  NotePictures::Host pictures;
  pictures.present = [weak](const std::shared_ptr<UIViewController>& picker) {
    if (auto editor = weak.lock()) editor->presentViewController(picker, true);
  };
  pictures.push = [weak](const std::shared_ptr<UIViewController>& viewer) {
    auto editor = weak.lock();
    if (UINavigationController* nav = editor ? editor->navigationController() : nullptr) nav->pushViewController(viewer, true);
  };
  pictures.pickerOpening = [weak] {
    if (auto editor = weak.lock()) editor->showDoneButton();
  };
  pictures.cameraDenied = [weak](const std::string& message) {
    if (auto editor = weak.lock()) editor->showAlert(PendingAlert::Camera, message, {}, std::string("确定"));
  };
  pictures.insert = [weak](const std::vector<std::shared_ptr<NoteImageInfo>>& images) {
    if (auto editor = weak.lock()) editor->addImages(images);
  };
  pictures.blocks = [this]() -> const NoteTool::Blocks& { return dataSource_; };
  pictures.removePictureAt = [weak](int64_t row) {
    auto editor = weak.lock();
    if (!editor) return;
    // deleteImage counts from the text row after the picture, while the viewer's host passes the
    // picture's own row. Picture row 2 therefore becomes deleteIndex_ 3.
    editor->deleteIndex_ = row + 1;
    editor->deleteImage();
  };
  pictures_ = std::make_shared<NotePictures>(std::move(pictures));

  topToolbar_ = NoteScreenChrome::titleBar(area.size.width, getNoteBookName());
  topToolbar_->addSubview(NoteScreenChrome::backButton([weak] {
    if (auto editor = weak.lock()) editor->backBtnPressed();
  }));
  transmitButton_ = NoteScreenChrome::imageButton(kTransmitImage, area.size.width - 10, [weak] {
    if (auto editor = weak.lock()) editor->transmitBtnAction();
  });
  doneButton_ = NoteScreenChrome::textButton(kDoneTitle, area.size.width, [weak] {
    if (auto editor = weak.lock()) editor->doneBtnAction();
  });
  doneButton_->setTitleColor(UIColor::colorWithRGB255(0, 156, 250), UIControlStateNormal);
  // A stored note opens with the forward button, other types with the done button. Both sit in the
  // same corner, so one is hidden whenever the other shows; showDoneButton makes the switch later.
  transmitButton_->setHidden(noteType_ != 0);
  doneButton_->setHidden(noteType_ == 0);
  topToolbar_->addSubview(transmitButton_);
  topToolbar_->addSubview(doneButton_);
  root.addSubview(topToolbar_);

  const double top = NoteScreenChrome::kBarHeight;
  // The list fills what is left between the top bar and the bottom bar, whose height is the
  // class's own kBarHeight, not the one of NoteScreenChrome.
  tableView_ = std::make_shared<UITableView>(CGRectMake(0, top, area.size.width, area.size.height - top - kBarHeight));
  tableView_->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  tableView_->setDataSource(std::dynamic_pointer_cast<UITableViewDataSource>(sharedController()));
  tableView_->setDelegate(std::dynamic_pointer_cast<UITableViewDelegate>(sharedController()));
  tableView_->setTableFooterView(std::make_shared<UIView>(CGRectZero));
  auto tap = std::make_shared<UITapGestureRecognizer>([weak](UIGestureRecognizer& gesture) {
    auto editor = weak.lock();
    if (editor && gesture.state() == UIGestureRecognizerStateEnded)
      editor->tapBelowRows(gesture.locationInView(editor->tableView_.get()), false);
  });
  // Touches still reach the rows, so tapping a text or a picture works as usual while tapBelowRows
  // sorts out the taps under the last row.
  tap->setCancelsTouchesInView(false);
  tableView_->addGestureRecognizer(tap);
  auto press = std::make_shared<UILongPressGestureRecognizer>([weak](UIGestureRecognizer& gesture) {
    auto editor = weak.lock();
    if (editor && gesture.state() == UIGestureRecognizerStateBegan)
      editor->tapBelowRows(gesture.locationInView(editor->tableView_.get()), true);
  });
  press->setCancelsTouchesInView(false);
  tableView_->addGestureRecognizer(press);
  // Index 0 puts the list beneath the top bar, which was added earlier.
  root.insertSubview(tableView_, 0);
  NoteEditorBar::Host bar;
  bar.tapped = [weak](NoteEditorBar::Item item) {
    auto editor = weak.lock();
    if (!editor) return;
    // Each tap matches at most one of these items; an item not named here does nothing.
    if (item == NoteEditorBar::kAlbum) editor->pictures_->photoItemAction();
    if (item == NoteEditorBar::kCamera) editor->pictures_->cameraItemAction();
    if (item == NoteEditorBar::kDelete) editor->deleteItemAction();
  };
  bar.hideKeyboard = [weak] {
    if (auto editor = weak.lock()) editor->resignAllFirstResponder();
  };
  bottomBar_ = NoteEditorBar::create(area, *tableView_, std::move(bar));
  root.addSubview(bottomBar_);

  // Left only through its own buttons: the swipe back waits for this pan to fail.
  auto hold = std::make_shared<UIPanGestureRecognizer>([](UIGestureRecognizer&) {});
  hold->setCancelsTouchesInView(false);
  root.addGestureRecognizer(hold);
  if (UINavigationController* nav = navigationController(); nav && nav->interactivePopGestureRecognizer())
    nav->interactivePopGestureRecognizer()->requireGestureRecognizerToFail(hold);

  auto me = self();
  NSNotificationCenter& centre = NSNotificationCenter::defaultCenter();
  centre.addObserver(me, UIKeyboard::kWillShowNotification, nullptr,
                     [](NoteViewController& editor, const NSNotification& note) { editor.keyboardWillChange(note, true); });
  centre.addObserver(me, UIKeyboard::kWillHideNotification, nullptr,
                     [](NoteViewController& editor, const NSNotification& note) { editor.keyboardWillChange(note, false); });
  centre.addObserver(me, &NoteViewController::appDidEnterBackground, UIApplication::kDidEnterBackgroundNotification);
  // Repeats until invalidated. The weak reference lets the editor go away between two saves.
  timer_ = NSTimer::scheduledTimerWithTimeInterval(kAutosaveSeconds, true, [weak](NSTimer&) {
    if (auto editor = weak.lock()) editor->saveToLocal();
  });
}

void NoteViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  setHidesBottomBarWhenPushed(true);
}

void NoteViewController::showDoneButton() {
  // The buttons are made in viewDidLoad; before that there is nothing to switch.
  if (!transmitButton_) return;
  transmitButton_->setHidden(true);
  doneButton_->setHidden(false);
}

void NoteViewController::keyboardWillChange(const NSNotification& note, bool showing) {
  // Once left_ is set the screen is on its way out, and the keyboard closing behind it must not
  // move the bar.
  if (!bottomBar_ || left_) return;
  // Falls back to the standard duration when the notification carries no dictionary or no such
  // key, as get on a missing value would fail.
  const double duration = note.userInfo.is_object() && note.userInfo.contains(UIKeyboard::kAnimationDurationUserInfoKey)
                              ? note.userInfo[UIKeyboard::kAnimationDurationUserInfoKey].get<double>()
                              : UIKeyboard::kAnimationDuration;
  if (showing) showDoneButton();
  // A height of 0 sends the bar back to its resting place when the keyboard hides.
  bottomBar_->followKeyboard(
      showing ? UIKeyboardFrameFromUserInfo(note.userInfo, UIKeyboard::kFrameEndUserInfoKey).size.height : 0, duration);
}

void NoteViewController::resignAllFirstResponder() {
  // Forgetting the row means that pictures inserted after this are appended to the end of the
  // note, not put at the old caret.
  currentIndex_ = -1;
  // The key window also covers a text view outside this screen's own view; without a window the
  // screen's view has to do.
  if (UIWindow* window = UIApplication::sharedApplication().keyWindow()) window->endEditing(true);
  else view()->endEditing(true);
}

// --- List ---

int64_t NoteViewController::numberOfSectionsInTableView(UITableView&) { return quoteInfo_.empty() ? 1 : 2; }

int64_t NoteViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  return section == 0 ? static_cast<int64_t>(dataSource_.size()) : 1;
}

std::shared_ptr<UITableViewCell> NoteViewController::quoteCell(UITableView& table) {
  auto cell = table.dequeueReusableCellWithIdentifier(kQuoteCellId);
  if (!cell) {
    cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, kQuoteCellId);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  // The same width minus 20 is used in heightForRowAtIndexPath; if the two differ, the card no
  // longer fits its row.
  const CGFloat width = table.bounds().size.width - 20;
  const double height = TransmitInfoView::contentViewMiniHeightWithQuote(quoteInfo_, width);
  // One card view serves the whole life of the editor and is moved into whichever cell is asked
  // for, so it is detached from its previous cell and given fresh size and content each time.
  if (!quoteView_) {
    quoteView_ = TransmitInfoView::create(CGRectMake(10, 0, width, height));
    quoteView_->setDelegate(std::dynamic_pointer_cast<TransmitInfoViewDelegate>(sharedController()));
  }
  quoteView_->removeFromSuperview();
  quoteView_->setFrame(CGRectMake(10, 0, width, height));
  quoteView_->setTransmitQuoteJsonStr(quoteInfo_);
  quoteView_->setHidden(height <= 0);
  cell->contentView().addSubview(quoteView_);
  return cell;
}

std::shared_ptr<UITableViewCell> NoteViewController::cellForRowAtIndexPath(UITableView& table,
                                                                           const NSIndexPath& indexPath) {
  if (indexPath.section == 1) return quoteCell(table);
  const auto row = static_cast<size_t>(indexPath.row);
  const auto weak = std::weak_ptr<NoteViewController>(self());
  // The row number is frozen in the callbacks below. It stays right only until blocks are inserted
  // or removed, which is why addImages and deleteImage end with a reload.
  const int64_t position = indexPath.row;
  if (row == 0) {
    auto cell = std::dynamic_pointer_cast<NoteTitleCell>(table.dequeueReusableCellWithIdentifier(NoteTitleCell::kReuseIdentifier));
    if (!cell) cell = NoteTitleCell::create();
    cell->configureNoteTitleCell(row < dataSource_.size() && noteEditorText(dataSource_[0]) ? *noteEditorText(dataSource_[0]) : "");
    cell->textViewDidChangedBlock = [weak](const std::string& text) {
      // Typing only updates the list; a reload here would rebind the text view being edited.
      if (auto editor = weak.lock(); editor && !editor->dataSource_.empty()) editor->dataSource_[0] = text;
    };
    return cell;
  }
  // A row past the end, or a text block, falls through to the text cell, which shows an empty
  // string if there is no text to show.
  if (row < dataSource_.size()) {
    if (const auto* picture = noteEditorPicture(dataSource_[row])) {
      auto cell = std::dynamic_pointer_cast<NoteImageCell>(table.dequeueReusableCellWithIdentifier(NoteImageCell::kReuseIdentifier));
      if (!cell) cell = NoteImageCell::create();
      cell->configureNoteImageCell(*picture);
      cell->handleSingleTapImageBlock = [weak](const std::string& address) {
        if (auto editor = weak.lock()) editor->pictures_->previewPicture(address);
      };
      return cell;
    }
  }
  auto cell = std::dynamic_pointer_cast<NoteTextCell>(table.dequeueReusableCellWithIdentifier(NoteTextCell::kReuseIdentifier));
  if (!cell) cell = NoteTextCell::create();
  cell->configureNoteTextCell(row < dataSource_.size() && noteEditorText(dataSource_[row]) ? *noteEditorText(dataSource_[row]) : "");
  cell->textViewDidChangedBlock = [weak, position](const std::string& text) {
    auto editor = weak.lock();
    // The size is checked when the edit arrives, not when the cell was made, because the list may
    // have become shorter since.
    if (editor && position < static_cast<int64_t>(editor->dataSource_.size()))
      editor->dataSource_[static_cast<size_t>(position)] = text;
  };
  cell->textViewBeginEditBlock = [weak, position](UITextView& text) {
    auto editor = weak.lock();
    if (!editor) return;
    editor->currentIndex_ = position;
    // The text view is kept weakly: addImages reads its caret if it still exists and otherwise
    // assumes the end of the text.
    editor->currentTextView_ = std::static_pointer_cast<UITextView>(text.sharedView());
  };
  cell->textViewDeletePreImageBlock = [weak, position] {
    auto editor = weak.lock();
    // Row 1 has only the title before it, so the question can first arise at row 2.
    if (!editor || position <= 1 || position >= static_cast<int64_t>(editor->dataSource_.size())) return;
    if (!noteEditorPicture(editor->dataSource_[static_cast<size_t>(position - 1)])) return;
    // Stored before the alert opens, because the answer comes later through clickedButtonAtIndex,
    // which knows only the kind of question.
    editor->deleteIndex_ = position;
    if (auto text = editor->currentTextView_.lock()) text->resignFirstResponder();
    editor->showAlert(PendingAlert::DeletePicture, kDeletePictureQuestion, {"删除"}, std::string("取消"));
  };
  return cell;
}

std::optional<CGFloat> NoteViewController::heightForRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  const CGFloat width = table.bounds().size.width;
  // The extra 10 leaves a gap under the card, which quoteCell gives the bare height.
  if (indexPath.section == 1)
    return TransmitInfoView::contentViewMiniHeightWithQuote(quoteInfo_, width - 20) + 10;
  const auto row = static_cast<size_t>(indexPath.row);
  // A row without a block takes no space, matching the empty cell made for it.
  if (row >= dataSource_.size()) return 0;
  if (const auto* picture = noteEditorPicture(dataSource_[row]))
    return NoteImageCell::heightForRowWithSize(CGSizeMake((*picture)->width, (*picture)->height));
  const std::string* text = noteEditorText(dataSource_[row]);
  return row == 0 ? NoteTitleCell::heightForRowWithTitle(text ? *text : "", width)
                  : NoteTextCell::heightForRowWithText(text ? *text : "", width);
}

void NoteViewController::willDisplayCell(UITableView&, UITableViewCell& cell, const NSIndexPath& indexPath) {
  if (indexPath.section != 0) return;
  // Each of the two focus flags is cleared before it is acted on, so the keyboard opens once on
  // entry and not again whenever the row scrolls back into view. Type 1 starts in the title;
  // enterEdited_ starts at the beginning of the first text row displayed.
  if (auto* title = dynamic_cast<NoteTitleCell*>(&cell); title && noteType_ == 1 && isFirstEnter_) {
    isFirstEnter_ = false;
    title->textFieldBecomeFirstResponder();
  }
  if (auto* text = dynamic_cast<NoteTextCell*>(&cell); text && enterEdited_) {
    enterEdited_ = false;
    text->configureDefaultCursor();
  }
}

// Null when the table has no cell for the row or the cell is a title or a picture, so a caller
// must check it.
UITextView* NoteViewController::textViewAtRow(int64_t row) const {
  auto* cell = dynamic_cast<NoteTextCell*>(tableView_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
  return cell ? &cell->contentText() : nullptr;
}

void NoteViewController::reloadRows() {
  // Row numbers and the text view may belong to other blocks after a reload, so the caret's place
  // is dropped first.
  currentIndex_ = -1;
  currentTextView_.reset();
  if (tableView_) tableView_->reloadData();
}

void NoteViewController::tapBelowRows(const CGPoint& point, bool longPress) {
  const auto visible = tableView_->indexPathsForVisibleRows();
  // The quote card, when visible as the last row, takes the space under the text, so such a tap is
  // ignored.
  if (visible.empty() || visible.back().section != 0) return;
  const NSIndexPath last = visible.back();
  const CGRect lastFrame = tableView_->rectForRowAtIndexPath(last);
  const CGFloat bottom = lastFrame.origin.y + lastFrame.size.height;
  // Goes on only if the rows end above the visible bottom edge and the touch is under them. With
  // rows ending at 300 and the list showing 0 to 500, a tap at 400 counts and one at 250 does not.
  if (bottom >= tableView_->contentOffset().y + tableView_->bounds().size.height || point.y <= bottom) return;
  int64_t target = last.row;
  const auto isText = [this](int64_t row) {
    return row >= 1 && row < static_cast<int64_t>(dataSource_.size()) && noteEditorText(dataSource_[static_cast<size_t>(row)]);
  };
  // A note may end in a picture; then the row before it is tried, once. With a picture in row 4,
  // row 3 gets the caret if it is text. The title never qualifies, since isText starts at row 1.
  if (!isText(target)) target -= 1;
  if (!isText(target)) return;
  auto* cell = dynamic_cast<NoteTextCell*>(tableView_->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(target, 0)));
  if (!cell) return;
  if (longPress) cell->longPress();
  else cell->configureCursor();
}

// --- Pictures ---

void NoteViewController::addImages(const std::vector<std::shared_ptr<NoteImageInfo>>& images) {
  if (images.empty()) return;
  // Every picture is followed by a text block, so that there is a place to type after it and
  // deleteImage finds text on its lower side.
  NoteTool::Blocks run;
  for (const auto& image : images) {
    run.emplace_back(image);
    run.emplace_back(std::string());
  }
  // The title row and a picture row cannot be split, so in those cases, and with no row being
  // edited, the pictures go to the end.
  const bool editing = currentIndex_ >= 1 && currentIndex_ < static_cast<int64_t>(dataSource_.size()) &&
                       noteEditorText(dataSource_[static_cast<size_t>(currentIndex_)]);
  if (!editing) {
    dataSource_.insert(dataSource_.end(), run.begin(), run.end());
  } else {
    const auto index = static_cast<size_t>(currentIndex_);
    const std::string text = *noteEditorText(dataSource_[index]);
    // Starts from the end of the text and takes the caret only if the view still exists; the
    // minimum keeps a selection beyond the stored text in range.
    size_t caret = Strings::utf16Length(text);
    if (auto textView = currentTextView_.lock()) caret = std::min(caret, textView->selectedRange().location);
    // The caret counts UTF-16 units but substr counts bytes. In "中a" a caret at 1 is byte 3 in
    // UTF-8; cutting at byte 1 would break the character.
    const size_t split = Strings::utf16IndexToByteOffset(text, caret);
    const std::string before = text.substr(0, split);
    const std::string after = text.substr(split);
    dataSource_[index] = before;
    // The text after the caret takes the place of the last empty block. "abcd" with the caret at 2
    // and one picture becomes "ab", the picture, "cd"; with the caret at the end the last block
    // stays empty.
    if (!after.empty()) run.back() = after;
    dataSource_.insert(dataSource_.begin() + static_cast<std::ptrdiff_t>(index) + 1, run.begin(), run.end());
  }
  reloadRows();
}

// Removes the picture before row deleteIndex_ and joins the texts around it. With "a" in row 1,
// the picture in row 2, "b" in row 3 and deleteIndex_ 3, row 1 becomes "a", a line feed and "b",
// and rows 2 and 3 go.
void NoteViewController::deleteImage() {
  const int64_t at = deleteIndex_;
  // The text before the picture is two rows up, so anything below 2 has no such row; this also
  // stops the -1 left after a finished deletion.
  if (at < 2 || at >= static_cast<int64_t>(dataSource_.size())) return;
  const auto index = static_cast<size_t>(at);
  const std::string* before = noteEditorText(dataSource_[index - 2]);
  const std::string* after = noteEditorText(dataSource_[index]);
  // Nothing is changed unless the rows are text, picture, text. Two pictures in a row, for
  // instance, have no text between them to join.
  if (!before || !after || !noteEditorPicture(dataSource_[index - 1])) return;
  // Done before the erase, which would leave both text pointers invalid.
  dataSource_[index - 2] = *before + "\n" + *after;
  dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(index) - 1,
                    dataSource_.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  deleteIndex_ = -1;
  reloadRows();
}

// --- Card ---

void NoteViewController::didTransmitInfoTapContentWithQuoteInfo(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::contentRoute(quote, type), navigationController());
}

void NoteViewController::didTransmitInfoTapSourceWithQuoteInfo(const Json& quote, int64_t type) {
  TransmitRoutes::open(TransmitRoutes::sourceRoute(quote, type), navigationController());
}

void NoteViewController::toggleWebBrowserWithLinkUrl(const std::string& link, const std::string& title,
                                                     bool hideTabbarFlag) {
  TransmitRoutes::open(TransmitRoutes::webRoute(link, title, hideTabbarFlag), navigationController());
}

void NoteViewController::customPushViewController(const std::shared_ptr<UIViewController>& screen, bool animated) {
  if (!screen) return;
  // Has to be set before the push, as the navigation controller looks at it when the screen goes
  // in.
  screen->setHidesBottomBarWhenPushed(true);
  if (UINavigationController* nav = navigationController()) nav->pushViewController(screen, animated);
}

// --- Alerts ---

void NoteViewController::showAlert(PendingAlert kind, const std::string& message, std::vector<std::string> buttons,
                                   std::optional<std::string> cancel) {
  // There is one slot for the kind and one for the alert, so a newer question replaces an older
  // one, whose late answer is then dropped by the identity check in clickedButtonAtIndex.
  pendingKind_ = kind;
  alert_ = UIAlertView::create("", message, std::dynamic_pointer_cast<UIAlertViewDelegate>(sharedController()),
                               std::move(cancel), std::move(buttons));
  alert_->show();
}

void NoteViewController::clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) {
  if (&alert != alert_.get()) return;
  // Kind, answer and slot are settled before the action runs. The button is compared before alert_
  // is released, since that may be the last reference to the alert, and an action is free to open
  // a new alert.
  const PendingAlert kind = std::exchange(pendingKind_, PendingAlert::None);
  const bool confirmed = buttonIndex == alert.firstOtherButtonIndex();
  alert_.reset();
  switch (kind) {
    case PendingAlert::DeletePicture:
      if (confirmed) deleteImage();
      break;
    case PendingAlert::DeleteNote:
      if (!confirmed || !noteInfo_) break;
      // The note is marked as deleted and updated, not erased from the database. The local write
      // comes first, as the upload is handed only the note's id.
      noteInfo_->state = NoteInfo::kDeleted;
      NoteSqlite().updateNoteInfo_local(*noteInfo_);
      NoteSyncManage::sharedManage().async_uploadNote(noteInfo_->noteCid);
      // Stops the autosave so it does not run again for the deleted note; left_ then silences the
      // keyboard handling while the screen is popped.
      stopTimer();
      left_ = true;
      NoteScreenChrome::pop(*this);
      break;
    case PendingAlert::FirstNote:
      // Editing ends before the save, and this happens whichever button was pressed, because
      // confirmed is not looked at.
      resignAllFirstResponder();
      saveWithSync(true);
      break;
    case PendingAlert::Camera:
    case PendingAlert::None:
      break;
  }
}
