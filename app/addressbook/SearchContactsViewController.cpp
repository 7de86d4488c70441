/*
 * Searches persons and departments by a word and lists the matches, persons by letter below an
 * optional department section. Typing, Return and taps on recent words all lead to startSearch(),
 * which works on a background queue and comes back on the main queue through applyAnswer(). The
 * source is a list given beforehand or the contacts database. In select mode the screen edits its
 * own array of picks and hands it to the delegate both on going back and on confirming. The recent
 * words panel and the result table take turns below the title bar.
 */
#include "app/addressbook/SearchContactsViewController.h"

#include <algorithm>

#include "app/addressbook/ContactsListParts.h"
#include "app/addressbook/DepartmentViewController.h"
#include "app/contacts/ContactsSqlite.h"
#include "app/contacts/DepartmentTableViewCell.h"
#include "app/contacts/PersonListEngine.h"
#include "app/contacts/PersonListViews.h"
#include "app/contacts/records/DepartmentInfo.h"
#include "app/contacts/records/PersonInfo.h"
#include "app/foundation/BaseChangeDefaultFont.h"
#include "app/foundation/BaseUserConfigInfo.h"
#include "app/friends/FriendListParts.h"
#include "app/widgets/AccountForm.h"
#include "app/widgets/ScreenParts.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/Strings.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITableViewUpdate.h"
#include "platform/ui/UITextField.h"

namespace search_contacts_detail {

constexpr const char* kSearchBackImage = "goback_button_background.png";
constexpr const char* kSearchTrashImage = "circle_src_trash.png";
// A starting height only; fillWords() resizes the panel to the lines of words it lays out.
constexpr CGFloat kSearchPanelHeight = 90;

// The key of the user's words: the uid, else the user name.
std::string searchWordsUser() {
  const std::string uid = BaseUserConfigInfo::getUserUID();
  return uid.empty() ? BaseUserConfigInfo::getUserName() : uid;
}

// Return ends editing and searches.
class SearchFieldAnswer : public UITextFieldDelegate {
 public:
  explicit SearchFieldAnswer(std::function<void()> returned) : returned_(std::move(returned)) {}
  bool textFieldShouldReturn(UITextField&) override {
    if (returned_) returned_();
    // The callback has done the work of Return, so the field is told not to add its default
    // handling.
    return false;
  }

 private:
  std::function<void()> returned_;
};

}  // namespace search_contacts_detail

SearchContactsViewController::SearchContactsViewController() : engine_(std::make_unique<PersonListEngine>()) {}

SearchContactsViewController::~SearchContactsViewController() = default;

// Narrows the controller's shared pointer to this class, for the weak captures and the delegate
// casts below.
std::shared_ptr<SearchContactsViewController> SearchContactsViewController::self() {
  return std::static_pointer_cast<SearchContactsViewController>(sharedController());
}

// Makes startSearch() scan this list instead of the database. Null entries are dropped here, which
// is what lets the worker dereference each entry without a check.
void SearchContactsViewController::setLoacalDataWithArr(const Persons& persons) {
  isLocalAddressData_ = true;
  localListArray_.clear();
  for (const auto& person : persons)
    if (person) localListArray_.push_back(person->copy());
}

// A hit in one field is enough. Case and accents are ignored, so "jose" finds "José", and empty
// fields are passed over. It serves the local list; database searches do their own matching.
bool SearchContactsViewController::matches(const PersonInfo& person, const std::string& word) {
  const unsigned options = Strings::kCaseInsensitive | Strings::kDiacriticInsensitive;
  for (const std::string* field : {&person.name, &person.mphone, &person.email, &person.pinyin, &person.simPin})
    if (!field->empty() && Strings::contains(*field, word, options)) return true;
  return false;
}

// --- set-up ---

void SearchContactsViewController::viewDidLoad() {
  using namespace search_contacts_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  // The closures below are stored in views the screen itself owns, so they hold it weakly. A
  // strong capture would form a cycle and keep the screen alive after it is popped.
  std::weak_ptr<SearchContactsViewController> weak = self();
  titleBar_ = ScreenParts::addTitleBar(root, "", kSearchBackImage, [weak] {
    if (auto screen = weak.lock()) screen->goBack();
  });
  const CGFloat barHeight = ScreenParts::barHeight();
  // Select mode keeps room for the 75 point confirm button: at a width of 320 the field is 320 -
  // 60 - 80 = 180 wide, against 248 without the button.
  const CGFloat fieldRight = isSelectMode ? 80 : 12;
  field_ = std::make_shared<UITextField>(CGRectMake(60, barHeight - 37, width - 60 - fieldRight, 30));
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setFont(getDefaultFontWithSize(14));
  field_->setPlaceholder(kPlaceholder);
  field_->setClearButtonMode(UITextFieldViewModeWhileEditing);
  field_->setReturnKeyType(UIReturnKeySearch);
  field_->setBackgroundColor(UIColor::whiteColor());
  field_->layer().setCornerRadius(5);
  field_->layer().setBorderWidth(0.5);
  field_->layer().setBorderColor(UIColor::colorWithWhite(0.8));
  auto answer = std::make_shared<SearchFieldAnswer>([weak] {
    if (auto screen = weak.lock()) screen->searchReturned();
  });
  field_->setDelegate(answer);
  // Held as a member so that the delegate object outlives this method, whether or not the field
  // keeps it alive.
  fieldAnswer_ = answer;
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->textChanged();
  }, UIControlEventEditingChanged, this);
  titleBar_->addSubview(field_);
  if (isSelectMode) {
    confirmButton_ = ContactsListParts::titleBarTextButton(*titleBar_, CGRectMake(width - 75, barHeight - 42, 75, 40),
                                                           "确定", [weak] {
                                                             if (auto screen = weak.lock()) screen->submitInvitePersons();
                                                           });
    // Stays hidden until an answer brings persons; applyAnswer() decides that.
    confirmButton_->setHidden(true);
  }

  // The recent words.
  panel_ = std::make_shared<UIView>(CGRectMake(0, barHeight, width, kSearchPanelHeight));
  panel_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  auto title = std::make_shared<UILabel>(CGRectMake(15, 10, 150, 24));
  title->setFont(getDefaultFontWithSize(15));
  title->setTextColor(UIColor::colorWithWhite(0.4));
  title->setText(kRecentTitle);
  panel_->addSubview(title);
  auto trash = UIButton::buttonWithType(UIButtonTypeCustom);
  trash->setFrame(CGRectMake(width - 44, 7, 30, 30));
  trash->setImage(UIImage::imageNamed(kSearchTrashImage), UIControlStateNormal);
  trash->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->clearWords();
  }, UIControlEventTouchUpInside, this);
  panel_->addSubview(trash);
  auto line = std::make_shared<UIView>(CGRectMake(0, 42, width, 0.5));
  line->setBackgroundColor(UIColor::colorWithWhite(0.851));
  panel_->addSubview(line);
  wordsRow_ = std::make_shared<UIView>(CGRectMake(0, 46, width, 40));
  panel_->addSubview(wordsRow_);
  noWords_ = std::make_shared<UILabel>(CGRectMake(15, 0, width - 30, 40));
  noWords_->setFont(getDefaultFontWithSize(14));
  noWords_->setTextColor(UIColor::colorWithWhite(0.6));
  noWords_->setText(kNoWordsText);
  // Lives in the same row as the word buttons, so fillWords() has to spare it when it removes
  // them.
  wordsRow_->addSubview(noWords_);
  root.addSubview(panel_);

  // Starts at the same height as the panel and is hidden at first; showResults() swaps the two.
  table_ = UIMyTableView::create(CGRectMake(0, barHeight, width, bounds.size.height - barHeight), 0);
  table_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  table_->setRefreshViewType(UIMyTableView::kNone);
  table_->tableView().setTableFooterView(std::make_shared<UIView>(CGRectZero));
  table_->tableView().setSectionIndexColor(ContactsListParts::blue());
  table_->setDataSource(std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()));
  table_->setDelegate(std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  table_->setHidden(true);
  root.addSubview(table_);

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
  hints_->createIndicator();
  friendActions_ = FriendActions::create(std::dynamic_pointer_cast<FriendActionsHost>(self()));
  // The picks start from the opener's list, and must be in place before setSelectedCount() reads
  // their number for the button.
  if (isSelectMode) tempSelPersonArray_ = selectedListArray;
  setSelectedCount();
  fillWords();
  field_->becomeFirstResponder();
}

void SearchContactsViewController::viewWillAppear(bool animated) {
  QMViewController::viewWillAppear(animated);
  if (UINavigationController* stack = navigationController()) stack->setNavigationBarHidden(true, false);
  hints_->screenWillAppear();
}

void SearchContactsViewController::goBack() {
  view()->endEditing(true);
  // Going back keeps the picks too: the delegate gets them with false, where confirming sends
  // true.
  if (isSelectMode)
    if (auto receiver = delegate.lock()) receiver->didSearchContactsAddAllSelected(tempSelPersonArray_, false);
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

// --- recent words ---

void SearchContactsViewController::fillWords() {
  ContactsSqlite store;
  arrFlagKey_ = store.getSearchRecordWithChannelType(kWordsChannel, search_contacts_detail::searchWordsUser());
  // Walks a copy of the child list, because removeFromSuperview() changes the row's own list
  // during the loop.
  for (const auto& child : std::vector<std::shared_ptr<UIView>>(wordsRow_->subviews()))
    if (child != noWords_) child->removeFromSuperview();
  noWords_->setHidden(!arrFlagKey_.empty());
  std::weak_ptr<SearchContactsViewController> weak = self();
  // The words as buttons as wide as their words, 10 points apart, in lines.
  const CGFloat width = wordsRow_->bounds().size.width;
  CGFloat x = 15, y = 6;
  for (size_t i = 0; i < arrFlagKey_.size(); ++i) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    // 16 points for each UTF-16 unit plus 16 of padding, held between 40 and the row's width less
    // 30. A word of 3 units gets 64 points; one of a single unit would get 32 and is raised to 40.
    const CGFloat wide = std::min<CGFloat>(
        width - 30, std::max<CGFloat>(40, 16 * static_cast<CGFloat>(Strings::utf16Length(arrFlagKey_[i])) + 16));
    // Starts a new line when the button would cross the right margin. In a row 320 wide, a 64
    // point button at x = 250 would end at 314, past 305, so it moves to x = 15 one line down. The
    // first button of a line never wraps.
    if (x > 15 && x + wide > width - 15) {
      x = 15;
      y += 38;
    }
    button->setFrame(CGRectMake(x, y, wide, 28));
    button->setTitle(arrFlagKey_[i], UIControlStateNormal);
    button->setTitleColor(UIColor::colorWithWhite(0.3), UIControlStateNormal);
    button->titleLabel()->setFont(getDefaultFontWithSize(14));
    button->setBackgroundColor(UIColor::colorWithWhite(0.95));
    button->layer().setCornerRadius(4);
    // The button remembers its position, not its word, so the buttons and arrFlagKey_ must be
    // renewed together, as this method does.
    button->addTarget([weak, i](UIControl&, UIEvent*) {
      if (auto screen = weak.lock()) screen->didChangeChannel(static_cast<int64_t>(i));
    }, UIControlEventTouchUpInside, this);
    wordsRow_->addSubview(button);
    x += wide + 10;
  }
  CGRect row = wordsRow_->frame();
  // The top of the last line plus 34, that is the button's 28 and 6 below it. Two lines give y =
  // 44 and a row of 78, and with the row at 46 the panel becomes 124 high. Without words y stays
  // 6, leaving 40 for the label.
  row.size.height = y + 34;
  wordsRow_->setFrame(row);
  CGRect panel = panel_->frame();
  panel.size.height = row.origin.y + row.size.height;
  panel_->setFrame(panel);
}

void SearchContactsViewController::clearWords() {
  ContactsSqlite().deleteSearchRecordWithChannelType(kWordsChannel, search_contacts_detail::searchWordsUser());
  // Reads the store again, so the panel shows what is really left there.
  fillWords();
}

void SearchContactsViewController::didChangeChannel(int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(arrFlagKey_.size())) return;
  // Must be a copy: fillWords() below replaces arrFlagKey_, and the word is still needed for the
  // search after it.
  const std::string word = arrFlagKey_[static_cast<size_t>(index)];
  field_->setText(word);
  view()->endEditing(true);
  ContactsSqlite().saveSearchRecord(word, search_contacts_detail::searchWordsUser(), kWordsChannel);
  fillWords();
  startSearch(word);
}

// --- searching ---

void SearchContactsViewController::textChanged() {
  if (!field_->markedText().empty()) return;  // a composition is pending
  const std::string text = field_->text();
  // An emptied field brings the recent words back in place of the results.
  if (text.empty()) {
    clearResults();
    showResults(false);
    return;
  }
  // Searches while typing without recording the word; only Return and a tap on a recent word save
  // it, so half-typed words stay out of the panel.
  startSearch(text);
}

void SearchContactsViewController::searchReturned() {
  const std::string word = accountTrimBlanks(field_->text());
  view()->endEditing(true);
  // A field of blanks ends editing and does nothing more: no word is saved and no search starts.
  if (word.empty()) return;
  ContactsSqlite().saveSearchRecord(word, search_contacts_detail::searchWordsUser(), kWordsChannel);
  fillWords();
  startSearch(word);
}

// The engine and the departments are emptied before the reload, since the table takes its sections
// and rows from them. Reloading first would show the old rows again.
void SearchContactsViewController::clearResults() {
  engine_->clear();
  departmentListArray_.clear();
  if (table_) table_->reloadData();
}

void SearchContactsViewController::showResults(bool on) {
  table_->setHidden(!on);
  panel_->setHidden(on);
}

// Each search carries its generation; only the answer to the latest one is shown.
void SearchContactsViewController::startSearch(const std::string& word) {
  // The old rows go at once, so results of the previous word are not shown under the new one.
  clearResults();
  showResults(true);
  searchWord_ = word;
  // With the counter at 4, typing "a" and then "ab" starts searches 5 and 6. If answer 5 arrives
  // after that, applyAnswer() compares it with 6 and drops it.
  const uint64_t generation = ++generation_;
  hints_->startIndicator();
  std::weak_ptr<SearchContactsViewController> weak = self();
  const bool local = isLocalAddressData_;
  // The worker gets its own list and flag and so reads no members of the screen while the main
  // queue may change them. The list still points at the same persons, which is why matches go
  // through copy().
  const Persons list = localListArray_;
  DispatchQueue::global(DispatchQueue::Priority::High).async([weak, word, generation, local, list] {
    Persons persons;
    Departments departments;
    if (local) {
      for (const auto& person : list)
        if (matches(*person, word)) persons.push_back(person->copy());
    } else {
      ContactsSqlite store;
      // Database rows without a uid are left out; picks and friends are matched to results by uid
      // later on.
      if (store.searchPerson(word))
        for (const auto& person : store.arrayDataOf<PersonInfo>())
          if (!person->uid.empty()) persons.push_back(person);
      // Both answers are read through arrayDataOf() on one store, so the persons are taken out
      // before this second search runs.
      if (store.searchDepartment(word)) departments = store.arrayDataOf<DepartmentInfo>();
    }
    const bool found = !persons.empty() || !departments.empty();
    // The lambda is mutable so that the captured lists can be moved on; in a const one the moves
    // would turn into copies.
    DispatchQueue::main().async([weak, generation, found, persons = std::move(persons),
                                 departments = std::move(departments)]() mutable {
      // The screen may have been closed while the search ran; the answer is then dropped.
      if (auto screen = weak.lock()) screen->applyAnswer(generation, found, std::move(persons), std::move(departments));
    });
  });
}

// Runs on the main queue. An outdated answer returns before the indicator is stopped, because the
// newer search is still using it.
void SearchContactsViewController::applyAnswer(uint64_t generation, bool found, Persons persons, Departments departments) {
  if (generation != generation_) return;  // a later word is being searched
  hints_->stopIndicator();
  ++answersApplied_;
  if (!found) {
    if (engine_->personListArray.empty()) hints_->showAndDismissMessage(kNothingFoundText);
    return;
  }
  departmentListArray_ = std::move(departments);
  engine_->clear();
  // The list goes in before startArraySort(), which builds from it the sections and letters that
  // the table reads.
  engine_->personListArray = std::move(persons);
  engine_->startArraySort();
  for (const auto& person : engine_->personListArray) {
    // Marks are worked out afresh for each answer: the tick comes from the working picks, so a
    // person chosen under an earlier word shows as chosen again. The friend mark starts from zero.
    person->hasSelected = std::any_of(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                      [&person](const auto& chosen) { return chosen->uid == person->uid; });
    person->attentioned = 0;
  }
  engine_->friendListArray = friendListArray;
  // Has to follow the loop above, which clears attentioned. Friends who are not among the results
  // are skipped.
  for (const auto& friendInfo : friendListArray) {
    const auto& list = engine_->personListArray;
    const auto match = std::find_if(list.begin(), list.end(), [&friendInfo](const auto& person) { return person->uid == friendInfo->uid; });
    if (match != list.end()) (*match)->attentioned = 1;
  }
  // An answer with departments alone keeps the button hidden, since there is no person to tick.
  if (confirmButton_) confirmButton_->setHidden(engine_->personSectionArray.empty());
  table_->reloadData();
}

// --- the list ---

std::shared_ptr<PersonInfo> SearchContactsViewController::personAt(const NSIndexPath& indexPath) const {
  // Person sections begin after the fixed ones: with one department section, table section 3 is
  // personSectionArray[2]. A section or row out of range gives null, which the callers check for.
  const int64_t section = indexPath.section - fixedSections();
  if (section < 0 || section >= static_cast<int64_t>(engine_->personSectionArray.size())) return nullptr;
  const auto& persons = engine_->personSectionArray[static_cast<size_t>(section)];
  if (indexPath.row < 0 || indexPath.row >= static_cast<int64_t>(persons.size())) return nullptr;
  return persons[static_cast<size_t>(indexPath.row)];
}

int64_t SearchContactsViewController::numberOfSetionsInMyTableView(UITableView&) {
  return fixedSections() + static_cast<int64_t>(engine_->personSectionArray.size());
}

// Counts must agree with personAt(), which uses the same offset. A section outside the engine's
// range has 0 rows.
int64_t SearchContactsViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  if (fixedSections() == 1 && section == 0) return static_cast<int64_t>(departmentListArray_.size());
  const int64_t index = section - fixedSections();
  if (index < 0 || index >= static_cast<int64_t>(engine_->personSectionArray.size())) return 0;
  return static_cast<int64_t>(engine_->personSectionArray[static_cast<size_t>(index)].size());
}

std::shared_ptr<UITableViewCell> SearchContactsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  if (fixedSections() == 1 && indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<DepartmentTableViewCell>(table.dequeueReusableCellWithIdentifier("DepartmentTableViewCell"));
    if (!cell) {
      cell = std::make_shared<DepartmentTableViewCell>(0, "DepartmentTableViewCell");
      auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
      arrow->setFrame(CGRectMake(0, 0, 14, 14));
      // Set once when the cell is made; a reused cell brings its arrow along.
      cell->setAccessoryView(arrow);
    }
    // A row beyond the list leaves the cell with its earlier content instead of reading past the
    // end.
    if (indexPath.row < static_cast<int64_t>(departmentListArray_.size()))
      cell->setDataInfo(departmentListArray_[static_cast<size_t>(indexPath.row)], false);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier("PersonTableViewCellSearch"));
  if (!cell) {
    cell = std::make_shared<PersonTableViewCell>(0, "PersonTableViewCellSearch");
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto person = personAt(indexPath);
  // The table still needs a cell when no person is found, so it gets one that has not been filled.
  if (!person) return cell;
  const bool phoneEntry = person->addPersonType == PersonInfo::kAddressBookEntry;
  // The word last searched, not the field's text: after Return it is the trimmed one.
  cell->searchKey = searchWord_;
  // A phone book entry shows no petal. Below, it also sets the last flag of setDataInfo(), as
  // picking for a single chat does.
  cell->viewPetal = !phoneEntry;
  cell->delegate = std::dynamic_pointer_cast<PersonTableViewCellDelegate>(self());
  cell->setDataInfo(person, isSelectMode, phoneEntry || actionCreateSingleChat);
  cell->setAvatar();
  return cell;
}

std::shared_ptr<UIView> SearchContactsViewController::viewForHeaderInSection(UITableView& table, int64_t section) {
  const CGFloat width = table.bounds().size.width;
  std::string title = DepartmentViewController::kDeptHeader;
  if (!(fixedSections() == 1 && section == 0)) {
    const int64_t index = section - fixedSections();
    // Entry i of indexArray heads person section i, so the same offset applies as in personAt().
    // An index out of range gives an empty title.
    title = index >= 0 && index < static_cast<int64_t>(engine_->indexArray.size())
                ? engine_->indexArray[static_cast<size_t>(index)]
                : "";
  }
  return ContactsListParts::band(width, title, kHeaderHeight);
}

std::vector<std::string> SearchContactsViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  return engine_->indexArray;
}

// The letters cover the person sections only, so the engine is told how many fixed sections come
// before them.
int64_t SearchContactsViewController::sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) {
  return PersonListEngine::sectionForSectionIndexTitle(index, fixedSections());
}

void SearchContactsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  UINavigationController* stack = navigationController();
  if (fixedSections() == 1 && indexPath.section == 0) {
    if (!stack || indexPath.row >= static_cast<int64_t>(departmentListArray_.size())) return;
    auto level = std::make_shared<DepartmentViewController>();
    level->departmentInfo = departmentListArray_[static_cast<size_t>(indexPath.row)];
    level->dataInfoType = level->departmentInfo->custom == 1 ? 3 : 2;
    // The department level takes over this screen's switches, so picking goes on there for the
    // same purpose, starting from the picks made here.
    level->isSelectMode = isSelectMode;
    level->webProtocolResult = webProtocolResult;
    level->isFromSendNotification = isFromSendNotification;
    level->actionAddChatMember = actionAddChatMember;
    level->actionCreateGroupChat = actionCreateGroupChat;
    level->actionCreateSingleChat = actionCreateSingleChat;
    level->isFromGroup = isFromGroup;
    if (isSelectMode) level->selectedListArray = tempSelPersonArray_;
    level->setHidesBottomBarWhenPushed(true);
    stack->pushViewController(level, true);
    return;
  }
  auto person = personAt(indexPath);
  if (!person) return;
  if (isSelectMode) {
    // A person marked alwaysSelected cannot be toggled by a tap.
    if (person->alwaysSelected) return;
    person->hasSelected = !person->hasSelected;
    // Compared by uid rather than by pointer, because the pick may be an object from an earlier
    // answer. The flag has already been flipped, and the array is made to follow it.
    const auto found = std::find_if(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                    [&person](const auto& chosen) { return chosen->uid == person->uid; });
    if (person->hasSelected && found == tempSelPersonArray_.end()) tempSelPersonArray_.push_back(person);
    else if (!person->hasSelected && found != tempSelPersonArray_.end()) tempSelPersonArray_.erase(found);
    setSelectedCount();
    // Only the tapped row changed, so the rest of the table is left alone.
    table.reloadRowsAtIndexPaths({indexPath}, UITableViewRowAnimationNone);
    return;
  }
  FriendListParts::openPersonPage(*this, *person);
}

void SearchContactsViewController::submitInvitePersons() {
  // The picks are handed over before the pop, with true to tell a confirm from going back.
  if (auto receiver = delegate.lock()) receiver->didSearchContactsAddAllSelected(tempSelPersonArray_, true);
  if (UINavigationController* stack = navigationController()) stack->popViewControllerAnimated(true);
}

void SearchContactsViewController::setSelectedCount() {
  // The button exists only in select mode. With 3 picks it reads 确定(3), and with none the number
  // is left out.
  if (!confirmButton_) return;
  const size_t count = tempSelPersonArray_.size();
  confirmButton_->setTitle(count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定"), UIControlStateNormal);
}

void SearchContactsViewController::didAddOrCancelFriend(const PersonRowRecord& record) {
  // The record is a variant; one that holds no person is ignored.
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record)) friendActions_->didAddOrCancelFriend(*person);
}

// The person also joins friendListArray, from which applyAnswer() sets the friend marks. Changing
// attentioned alone would lose the mark at the next search.
void SearchContactsViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  person->attentioned = 1;
  friendListArray.push_back(person);
  table_->loadDataSucceed();
}

void SearchContactsViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  person->attentioned = 0;
  // Taken out of the list as well, or the next answer would mark the person as a friend again.
  person->removeObjectInArray(friendListArray);
  table_->loadDataSucceed();
}

void SearchContactsViewController::needCheckInfo(const std::string& friendUid) {
  FriendActions::pushValidationScreen(*this, friendUid);
}

void SearchContactsViewController::didClickPital(const PersonRowRecord& record) {
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record))
    hints_->didClickPital(*person, *engine_, self());
}
