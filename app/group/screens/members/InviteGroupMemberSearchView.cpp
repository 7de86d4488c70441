/*
 * A search overlay for picking people and departments to invite to a group. Words arrive by
 * typing, by the return key or by a tap on a recent word, and each of these clears the old
 * results, searches the local contacts and fades the table in. search() fills departments_ and the
 * engine's person sections, and the table callbacks read those two. Ticks change a working pick,
 * copied from the caller's lists when the overlay opens in select mode. That pick reaches the
 * delegate through handOver(), on confirm or when a department screen submits; closing alone hands
 * nothing over.
 */
#include "app/group/screens/members/InviteGroupMemberSearchView.h"

#include <algorithm>

#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/DepartmentTableViewCell.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonTableViewCell.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/DepartmentRequest.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/foundation/state/BaseUserConfigInfo.h"
#include "app/group/data/GroupSqlite.h"
#include "app/group/screens/widgets/TopicSearchParts.h"
#include "app/widgets/MessageCenterView.h"
#include "app/widgets/QMDiscoverySearchBar.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIViewController.h"

namespace {

// The two cell classes have separate reuse names, so a dequeued cell is of the class its branch
// casts to.
constexpr const char* kInviteSearchPersonRow = "inviteSearchPersonCell";
constexpr const char* kInviteSearchDeptRow = "inviteSearchDeptCell";

}  // namespace

// Building is a second step because build() takes shared and weak pointers to the view, and inside
// the constructor no shared pointer owns it yet.
std::shared_ptr<InviteGroupMemberSearchView> InviteGroupMemberSearchView::create(CGRect frame,
                                                                                 bool hidePlaceHolderImage) {
  auto view = std::make_shared<InviteGroupMemberSearchView>(Passkey{}, frame);
  view->build(hidePlaceHolderImage);
  return view;
}

InviteGroupMemberSearchView::InviteGroupMemberSearchView(Passkey, CGRect frame)
    : SearchOverlayView(frame), engine_(std::make_unique<PersonListEngine>()) {
  setBackgroundColor(UIColor::colorWithRGB255(235, 236, 237));
}

// For callbacks stored in this view's own controls: a strong pointer there would make the view
// keep itself alive.
std::weak_ptr<InviteGroupMemberSearchView> InviteGroupMemberSearchView::weakView() {
  return std::static_pointer_cast<InviteGroupMemberSearchView>(sharedView());
}

const std::vector<InviteGroupMemberSearchView::Persons>& InviteGroupMemberSearchView::personSections() const {
  return engine_->personSectionArray;
}

const std::vector<std::string>& InviteGroupMemberSearchView::indexLetters() const { return engine_->indexArray; }

// Both tests are needed: build() leaves the table unhidden but at alpha 0, so the hidden flag
// alone would report results before the first search.
bool InviteGroupMemberSearchView::showsResults() const {
  return !resultTable_->isHidden() && resultTable_->alpha() > 0;
}

// Creates every subview once. The hint box and spinner are added last so that they lie above the
// words panel and the result table.
void InviteGroupMemberSearchView::build(bool hidePlaceHolderImage) {
  const CGFloat W = bounds().size.width, H = bounds().size.height, B = ScreenParts::barHeight();
  const auto self = std::static_pointer_cast<InviteGroupMemberSearchView>(sharedView());
  const auto weak = weakView();

  bar_ = std::make_shared<ToolbarWithTitle>(CGRectMake(0, 0, W, B));
  bar_->setTitle("");
  back_ = UIButton::buttonWithType(UIButtonTypeCustom);
  back_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->close();
  }, UIControlEventTouchUpInside, this);
  bar_->addSubview(back_);
  field_ = std::make_shared<QMDiscoverySearchBar>(CGRectZero, "", hidePlaceHolderImage);
  field_->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->fieldChanged();
  }, UIControlEventEditingChanged, this);
  bar_->addSubview(field_);
  TopicSearchParts::placeBarButton(*back_, *field_, true, W, 64, "", UIFont::systemFontOfSize(14));
  confirm_ = UIButton::buttonWithType(UIButtonTypeCustom);
  // The resting place is 45 points right of the visible one: at W = 320 the button waits at x 290
  // and slides to 245 when resetToolbarSubView(true) runs.
  confirm_->setFrame(CGRectMake(W + 45 - 75, B - 42, 75, 40));
  confirm_->setTitle(std::string(kIdleConfirmTitle), UIControlStateNormal);
  confirm_->setTitleColor(UIColor::colorWithRed(0, 0.6, 1, 1), UIControlStateNormal);
  confirm_->titleLabel()->setFont(UIFont::systemFontOfSize(14));
  // Hidden keeps the waiting button from taking touches, and alpha 0 gives the later fade its
  // starting point.
  confirm_->setHidden(true);
  confirm_->setAlpha(0);
  confirm_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto view = weak.lock()) view->confirm();
  }, UIControlEventTouchUpInside, this);
  bar_->addSubview(confirm_);
  addSubview(bar_);

  wordsPanel_ = makeWordsPanel(CGRectMake(0, B, W, H - B), true);
  wordsPanel_->setContentInset(UIEdgeInsetsMake(1, 0, 1, 0));
  // The helper builds the recent words block and gives back its trash button and word bar. Taps on
  // a word return through didChangeChannel().
  auto recent = TopicSearchParts::addRecentWords(
      wordsPanel_, W, kRecentTitle, UIFont::systemFontOfSize(14),
      [weak] {
        if (auto view = weak.lock()) view->deleteAllWords();
      },
      std::static_pointer_cast<ChannelBarViewDelegate>(self));
  trash_ = recent.trash;
  wordsBar_ = recent.words;
  addSubview(wordsPanel_);

  // Clear, and faded out until the first results fade in.
  resultTable_ = makeResultTable(CGRectMake(0, B, W, H - B), UIMyTableView::kNone);
  resultTable_->setBackgroundColor(UIColor::clearColor());
  resultTable_->tableView().setSeparatorStyle(UITableViewCellSeparatorStyleSingleLine);
  resultTable_->setAlpha(0);
  addSubview(resultTable_);

  hint_ = ScreenParts::addHintBox(*this);
  spinner_ = std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyleGray);
  spinner_->setFrame(CGRectMake((W - 20) / 2, (H - 20) / 2, 20, 20));
  spinner_->setHidesWhenStopped(true);
  addSubview(spinner_);
}

void InviteGroupMemberSearchView::setPlaceholder(const std::string& placeholder) { field_->setPlaceholder(placeholder); }

// ---- showing ----

void InviteGroupMemberSearchView::showSearchBar() {
  // The current frame is taken as the final place. The field is first put one bar height lower
  // without animation, then slides back up to it.
  const CGRect inBar = field_->frame();
  CGRect below = inBar;
  below.origin.y += ScreenParts::barHeight();
  field_->setFrame(below);
  UIView::animateWithDuration(kSlideDuration, [field = field_, inBar] { field->setFrame(inBar); });
  field_->becomeFirstResponder();
}

// Slides the field down and widens it to the view's width less 20, then puts the old frame back
// when the animation ends. Without that last step the next showSearchBar() would take the lowered
// frame for the final place.
void InviteGroupMemberSearchView::dismissSearchBar() {
  CGRect below = field_->frame();
  below.origin.y += ScreenParts::barHeight();
  below.size.width = bounds().size.width - 20;
  const CGRect inBar = field_->frame();
  UIView::animateWithDuration(kSlideDuration, [field = field_, below] { field->setFrame(below); },
                              [field = field_, inBar](bool) { field->setFrame(inBar); });
}

void InviteGroupMemberSearchView::overlayWillShowWords() {
  readWords();
  // Ticks work on copies of the lists, so leaving without confirming does not add to or remove
  // from the caller's selection. Picks left over from an earlier opening are dropped here too.
  if (isSelectMode) {
    tempPersons_ = selectedListArray;
    tempDepartments_ = selectedDeptListArray;
    setSelectedCount();
  }
  // Setting the text from code does not raise the editing-changed event, so no search starts.
  field_->setText("");
}

void InviteGroupMemberSearchView::showResults() {
  setSelectedCount();
  fadeToResults();
}

void InviteGroupMemberSearchView::showHistory() { fadeToWords(); }

void InviteGroupMemberSearchView::keyboardWillChange(const NSNotification& note, double height) {
  fitHistory(height, keyboardDuration(note));
}

// The words panel must reach the lower edge of the word bar: a bar at y 40 with height 100 gives a
// content height of 140, fitted against the keyboard.
void InviteGroupMemberSearchView::fitHistory(double keyboardHeight, double duration) {
  const CGRect words = wordsBar_->frame();
  fitWordsPanel(words.origin.y + words.size.height, keyboardHeight, duration);
}

// Slides the confirm button in or out and resizes the field to make room. At W = 320 the field is
// 210 wide beside the button and 260 without it. A repeated call with the same state returns
// early, so typing does not restart the animation.
void InviteGroupMemberSearchView::resetToolbarSubView(bool show) {
  if (!isSelectMode || show == confirmShown_) return;
  confirmShown_ = show;
  const CGFloat W = bounds().size.width, B = ScreenParts::barHeight();
  auto field = field_;
  auto button = confirm_;
  if (show) {
    // Must come before the animation, since a hidden view would not be seen fading in.
    button->setHidden(false);
    UIView::animateWithDuration(kSlideDuration, [field, button, W, B] {
      CGRect frame = field->frame();
      frame.size.width = W - 110;
      field->setFrame(frame);
      button->setFrame(CGRectMake(W - 75, B - 42, 75, 40));
      button->setAlpha(1);
    });
    return;
  }
  UIView::animateWithDuration(kSlideDuration, [field, button, W, B] {
    button->setAlpha(0);
    CGRect frame = field->frame();
    frame.size.width = W - 60;
    field->setFrame(frame);
    button->setFrame(CGRectMake(W - 75 + 45, B - 42, 75, 40));
  }, [weak = weakView()](bool) {
    // The button is hidden once the slide has ended, and only if it is still meant to be out. A
    // show that arrived during the slide would otherwise lose its button.
    if (auto view = weak.lock(); view && !view->confirmShown_) view->confirm_->setHidden(true);
  });
}

// ---- searching ----

void InviteGroupMemberSearchView::textFieldDidBeginEditing(UITextField&) { showHistory(); }

// Searches as the user types, without adding to the history: half-typed words would fill it.
// Return and a tap on a recent word do the saving.
void InviteGroupMemberSearchView::fieldChanged() {
  if (!field_->markedText().empty()) return;  // a composition is pending
  const std::string word = fieldWords();
  // Comes before the empty check so that erasing the last letter also empties the table.
  clearResults();
  if (word.empty()) return;
  searchWords_ = word;
  search(word);
  showResults();
}

bool InviteGroupMemberSearchView::textFieldShouldReturn(UITextField&) {
  const std::string word = fieldWords();
  // Blank input is turned away before the old results are touched, so they stay on screen.
  if (refusedBlankWords(word)) return false;
  searchWords_ = word;
  clearResults();
  search(word);
  showResults();
  // The word is captured by value because the field may hold something else when the delay ends.
  // If the view is gone by then, the word is not saved.
  DispatchQueue::main().asyncAfter(kSaveDelay, [weak = weakView(), word] {
    if (auto view = weak.lock()) view->saveSearchRecordWithWords1(word);
  });
  return true;
}

void InviteGroupMemberSearchView::didChangeChannel(int64_t index, int64_t) {
  // The index comes from the word bar and is checked against words_ before it is used.
  if (index < 0 || index >= static_cast<int64_t>(words_.size())) return;
  const std::string word = words_[static_cast<size_t>(index)];
  searchWords_ = word;
  // Since this does not raise the editing-changed event, the search is started by hand below. The
  // word is then saved again, which moves it to the front of the history.
  field_->setText(word);
  clearResults();
  search(word);
  showResults();
  saveSearchRecordWithWords1(word);
}

// Both sources of rows are emptied together and the table reloaded at once, so its row counts do
// not lag behind the arrays.
void InviteGroupMemberSearchView::clearResults() {
  engine_->clear();
  departments_.clear();
  resultTable_->reloadData();
}

void InviteGroupMemberSearchView::getSearchResultWithWords(const std::string& word) { search(word); }

// Runs on the calling thread against the local store and has its results ready on return, which is
// why callers can fade to the table straight after it. Persons and departments are looked up
// separately, and a hit in either is enough.
void InviteGroupMemberSearchView::search(const std::string& word) {
  spinner_->startAnimating();
  ContactsSqlite store;
  Persons persons;
  const bool personsFound = store.searchPerson(word);
  if (personsFound)
    for (const auto& person : store.arrayDataOf<PersonInfo>())
      if (person) persons.push_back(person->copy());
  Departments departments;
  if (store.searchDepartment(word)) departments = store.arrayDataOf<DepartmentInfo>();
  departments_ = departments;
  spinner_->stopAnimating();
  // A failed person query counts the same as one without matches. The table is not reloaded on
  // this path; callers that ran clearResults() have already emptied it.
  if (!(personsFound && !persons.empty()) && departments.empty()) {
    hint_->setAlpha(1);
    bringSubviewToFront(hint_.get());
    hint_->showWithMessage(kNoMatchText, kHintSeconds);
    return;
  }
  // The engine sorts what is in personListArray, so the list has to be in place before
  // startArraySort() builds the sections the table reads.
  engine_->personListArray = std::move(persons);
  engine_->startArraySort();
  // Ticks come from the working pick, so a later search shows what is ticked now.
  for (const auto& person : engine_->personListArray)
    person->hasSelected = std::any_of(tempPersons_.begin(), tempPersons_.end(),
                                      [&person](const auto& chosen) { return chosen && chosen->uid == person->uid; });
  resultTable_->reloadData();
  // The confirm button follows the person hits. A result made up of departments alone slides it
  // out again.
  resetToolbarSubView(!engine_->personSectionArray.empty());
}

// ---- ticking and handing over ----

void InviteGroupMemberSearchView::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const auto found = std::find_if(tempPersons_.begin(), tempPersons_.end(),
                                  [&person](const auto& chosen) { return chosen && chosen->uid == person->uid; });
  if (found != tempPersons_.end()) {
    if (!person->hasSelected) tempPersons_.erase(found);
  } else if (person->hasSelected) {
    tempPersons_.push_back(person);
  }
}

// A department counts as one, whatever its size: three persons and one department give "确定(4)".
// With nothing picked the title goes back to the idle one.
void InviteGroupMemberSearchView::setSelectedCount() {
  const size_t count = tempPersons_.size() + tempDepartments_.size();
  confirm_->setTitle(count > 0 ? stringWithFormat("确定(%d)", static_cast<int>(count)) : std::string(kIdleConfirmTitle),
                     UIControlStateNormal);
}

// The delegate is held weakly; if it is gone, the pick is dropped. The pick is built from copies,
// so the working lists stay intact.
void InviteGroupMemberSearchView::handOver() {
  auto owner = delegate.lock();
  if (!owner) return;
  DepartmentPick pick{tempPersons_, tempDepartments_};
  owner->didMyContactsAddSelectMemberObject(pick);
}

void InviteGroupMemberSearchView::confirm() {
  // Must come before close(), which asks the owner to dismiss this view.
  handOver();
  close();
}

// Goes back to the recent words and drops the keyboard before asking the owner to dismiss the
// view.
void InviteGroupMemberSearchView::close() {
  showHistory();
  field_->resignFirstResponder();
  if (auto owner = delegate.lock()) owner->dismissDiscoverySearchViewWithSearchWords1("");
}

// The pick replaces the working lists instead of being merged into them, because the department
// screen started out with those lists from openDepartment(). It goes to the owner at once, without
// a press on confirm here.
void InviteGroupMemberSearchView::didSubmitAllSelectedMemberInfo(const DepartmentPick& pick, int64_t) {
  tempPersons_ = pick.personinfolist;
  tempDepartments_ = pick.deptinfolist;
  handOver();
}

// ---- history ----

void InviteGroupMemberSearchView::readWords() {
  // History is kept per user and per kind of search, so the words shown here are those saved from
  // this invite search by the current user.
  words_ = GroupSqlite().getSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), GroupSqlite::kInviteMemberSearch);
  wordsBar_->setItems(std::vector<ChannelBarItem>(words_.begin(), words_.end()));
  if (words_.empty()) wordsBar_->setLoadFailedWithTitle(kNoRecordsText);
}

// Writes on a background queue and updates the word bar on the main one. The visible list changes
// after the store reports success, so it does not show a word that was not saved.
void InviteGroupMemberSearchView::saveSearchRecordWithWords1(const std::string& word) {
  if (word.empty()) return;
  const std::string user = BaseUserConfigInfo::getUserUID();
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weakView(),
      [user, word] { return GroupSqlite().saveSearchRecordWithUUID(user, word, GroupSqlite::kInviteMemberSearch); },
      [weak = weakView(), word](bool saved) {
        auto view = weak.lock();
        if (!view || !saved) return;
        auto& words = view->words_;
        // Drops the word's old place before putting it in front, so it appears once: with a, b, c
        // on show, saving b gives b, a, c.
        if (auto same = std::find(words.begin(), words.end(), word); same != words.end()) words.erase(same);
        words.insert(words.begin(), word);
        view->wordsBar_->setItems(std::vector<ChannelBarItem>(words.begin(), words.end()));
      });
}

void InviteGroupMemberSearchView::deleteAllWords() {
  // If the store refuses, the words stay on screen, in step with what is still saved.
  if (!GroupSqlite().deleteAllSearchRecordWithUUID(BaseUserConfigInfo::getUserUID(), GroupSqlite::kInviteMemberSearch))
    return;
  words_.clear();
  wordsBar_->setItems(std::vector<ChannelBarItem>());
  wordsBar_->setLoadFailedWithTitle(kNoRecordsText);
}

// ---- the list ----

int64_t InviteGroupMemberSearchView::numberOfSetionsInMyTableView(UITableView&) {
  return (departments_.empty() ? 0 : 1) + static_cast<int64_t>(engine_->personSectionArray.size());
}

int64_t InviteGroupMemberSearchView::numberOfRowsInSection(UITableView&, int64_t section) {
  if (!departments_.empty()) {
    // Every department is a row of this one section.
    if (section == 0) return static_cast<int64_t>(departments_.size());
    // Turns the table's section into an index into the person sections: with departments on show,
    // table section 2 is person section 1.
    --section;
  }
  const auto& sections = engine_->personSectionArray;
  return section >= 0 && section < static_cast<int64_t>(sections.size())
             ? static_cast<int64_t>(sections[static_cast<size_t>(section)].size())
             : 0;
}

// Maps a table path to a person with the same shift as numberOfRowsInSection(). A path in the
// department section or out of range gives null, which both callers test for.
std::shared_ptr<PersonInfo> InviteGroupMemberSearchView::personAt(const NSIndexPath& path) const {
  int64_t section = path.section - (departments_.empty() ? 0 : 1);
  const auto& sections = engine_->personSectionArray;
  if (section < 0 || section >= static_cast<int64_t>(sections.size())) return nullptr;
  const auto& rows = sections[static_cast<size_t>(section)];
  return path.row >= 0 && path.row < static_cast<int64_t>(rows.size()) ? rows[static_cast<size_t>(path.row)] : nullptr;
}

std::shared_ptr<UITableViewCell> InviteGroupMemberSearchView::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& path) {
  if (!departments_.empty() && path.section == 0) {
    auto cell = std::dynamic_pointer_cast<DepartmentTableViewCell>(table.dequeueReusableCellWithIdentifier(kInviteSearchDeptRow));
    if (!cell) {
      cell = std::make_shared<DepartmentTableViewCell>(0, kInviteSearchDeptRow);
      // The arrow is added when a cell is first made. A reused cell already has one, and adding it
      // on each pass would stack them.
      auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
      // Leaves 12 points to the right of the 14 point arrow. The flexible left margin keeps that
      // distance when the cell's width changes.
      arrow->setFrame(CGRectMake(table.bounds().size.width - 12 - 14, 23, 14, 14));
      arrow->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin);
      cell->contentView().addSubview(arrow);
    }
    if (path.row < static_cast<int64_t>(departments_.size()))
      cell->setDataInfo(departments_[static_cast<size_t>(path.row)], false);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier(kInviteSearchPersonRow));
  if (!cell) {
    cell = std::make_shared<PersonTableViewCell>(0, kInviteSearchPersonRow);
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto person = personAt(path);
  // The table needs a cell for every row it asks about, so an unknown path gets one without new
  // data instead of null.
  if (!person) return cell;
  cell->searchKey = field_->text();
  cell->viewPetal = true;
  cell->setDataInfo(person, isSelectMode, false);
  cell->setAvatar();
  return cell;
}

// Departments open in both modes. Persons react in select mode alone, and not while
// actionCreateSingleChat is set.
void InviteGroupMemberSearchView::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& path) {
  table.deselectRowAtIndexPath(path, false);
  if (!departments_.empty() && path.section == 0) {
    if (path.row < static_cast<int64_t>(departments_.size())) openDepartment(departments_[static_cast<size_t>(path.row)]);
    return;
  }
  if (!isSelectMode || actionCreateSingleChat) return;
  const auto person = personAt(path);
  if (!person) return;
  // The flag is flipped first because setSelectedPerson() reads it to decide between adding and
  // removing. The title and the tapped row are refreshed afterwards from the new state.
  person->hasSelected = !person->hasSelected;
  setSelectedPerson(person);
  setSelectedCount();
  table.reloadRowsAtIndexPaths({path}, UITableViewRowAnimationNone);
}

void InviteGroupMemberSearchView::openDepartment(const std::shared_ptr<DepartmentInfo>& department) {
  // The screen that hosts the view: the first controller up its responder chain.
  UIViewController* host = nullptr;
  for (UIResponder* next = nextResponder(); next && !host; next = next->nextResponder())
    host = dynamic_cast<UIViewController*>(next);
  UINavigationController* stack = host ? host->navigationController() : nullptr;
  // Without a navigation stack there is nowhere to push the screen, so the tap has no effect.
  if (!stack || !department) return;
  DepartmentRequest request;
  request.departmentInfo = department;
  request.isSelectMode = isSelectMode;
  request.isFromGroup = true;
  request.isFromInviteGroup = true;
  // The department screen starts from the current ticks and sends its whole pick back through
  // didSubmitAllSelectedMemberInfo(). Outside select mode its lists are left as the request made
  // them.
  if (isSelectMode) {
    request.selectedListArray = tempPersons_;
    request.selectedDeptArray = tempDepartments_;
  }
  request.delegate = std::static_pointer_cast<DepartmentViewDelegate>(weakView().lock());
  auto level = ScreenMakers::make(request);
  // Making the screen can yield nothing, in which case this view stays as it is.
  if (!level) return;
  // Has to be set before the push, since the navigation controller reads it while pushing.
  level->setHidesBottomBarWhenPushed(true);
  stack->pushViewController(level, true);
}

// Scrolling the results drops the keyboard, which uncovers the rows behind it.
void InviteGroupMemberSearchView::TableViewWillBeginDragging(UITableView&) { field_->resignFirstResponder(); }
