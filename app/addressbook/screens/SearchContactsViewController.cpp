/*
 * Runs a contacts search screen: a word travels from the field or the recent-words panel to a
 * background worker, and the answer comes back tagged with the generation it was started under.
 * The worker reads either the cache or a list handed over beforehand; applyAnswer then fills the
 * engine and the department list, marks ticks and friends by uid, and reloads the table. In select
 * mode two temporary lists hold the choice shared by the rows, the department page and the confirm
 * button. The opener sets the mode and the selected lists before the view loads, because
 * viewDidLoad copies them.
 */
#include "app/addressbook/screens/SearchContactsViewController.h"

#include <algorithm>
#include <utility>

#include "app/addressbook/screens/ContactsListParts.h"
#include "app/addressbook/screens/ContactsPickConfirm.h"
#include "app/addressbook/screens/ContactsPicking.h"
#include "app/addressbook/screens/ContactsWordsPanel.h"
#include "app/addressbook/screens/DepartmentLevelOpening.h"
#include "app/addressbook/screens/DepartmentViewController.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/ContactsSqlite.h"
#include "app/contacts/screens/DepartmentTableViewCell.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/friends/screens/FriendListParts.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/ScreenParts.h"
#include "app/friends/screens/SearchTitleBar.h"
#include "app/widgets/ToolbarWithTitle.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Format.h"
#include "platform/core/MainQueueReply.h"
#include "platform/core/Strings.h"
#include "platform/ui/UIAlertView.h"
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

}  // namespace search_contacts_detail

SearchContactsViewController::SearchContactsViewController() : engine_(std::make_unique<PersonListEngine>()) {}

// Defined here rather than in the header because the unique_ptr members point to types the header
// only forward declares; destroying them needs the complete types.
SearchContactsViewController::~SearchContactsViewController() = default;

// The cast is unchecked and relies on sharedController() returning this same object. The callbacks
// and the table's data source and delegate are derived from this pointer.
std::shared_ptr<SearchContactsViewController> SearchContactsViewController::self() {
  return std::static_pointer_cast<SearchContactsViewController>(sharedController());
}

// Replaces any earlier list and skips null entries, so matchesIn can dereference each person
// without a check. The flag is set even for an empty list: searches then find nothing instead of
// falling back to the cache.
void SearchContactsViewController::setLoacalDataWithArr(const Persons& persons) {
  isLocalAddressData_ = true;
  localListArray_.clear();
  for (const auto& person : persons)
    if (person) localListArray_.push_back(person->copy());
}

bool SearchContactsViewController::matches(const PersonInfo& person, const std::string& word) {
  return person.matchesWord(word);
}

SearchContactsViewController::Persons SearchContactsViewController::matchesIn(const Persons& list, const std::string& word) {
  Persons persons;
  // Matches are copied because applyAnswer writes tick and friend marks on the results, and those
  // marks should not land on the handed-over list.
  for (const auto& person : list)
    if (matches(*person, word)) persons.push_back(person->copy());
  return persons;
}

// The store is local to the call, so each search on the worker has its own. A query that fails
// leaves its output as the caller passed it, which startSearch shows as nothing found.
void SearchContactsViewController::searchCache(const std::string& word, Persons& persons, Departments& departments) {
  ContactsSqlite store;
  // Persons without a uid are dropped: ticks and friends are both matched by uid, so two persons
  // with empty uids would count as the same one.
  if (store.searchPerson(word))
    for (const auto& person : store.arrayDataOf<PersonInfo>())
      if (!person->uid.empty()) persons.push_back(person);
  if (store.searchDepartment(word)) departments = store.arrayDataOf<DepartmentInfo>();
}

// --- set-up ---

void SearchContactsViewController::viewDidLoad() {
  using namespace search_contacts_detail;
  UIView& root = *view();
  root.setBackgroundColor(UIColor::whiteColor());
  const CGRect bounds = root.bounds();
  const CGFloat width = bounds.size.width;
  // The closures below end up in objects this screen owns. A strong pointer in them would form a
  // cycle and keep the screen alive after it is closed.
  std::weak_ptr<SearchContactsViewController> weak = self();
  const CGFloat barHeight = ScreenParts::barHeight();
  // Select mode leaves room for the confirm button. At a width of 375 the field runs from 60 to
  // 295 and the button starts at 300; without the button the field runs on to 363.
  const CGFloat fieldRight = isSelectMode ? 80 : 12;
  SearchTitleBar top = SearchTitleBar::add(
      root, kSearchBackImage, CGRectMake(60, barHeight - 37, width - 60 - fieldRight, 30), kPlaceholder, 5, weak,
      &SearchContactsViewController::goBack, &SearchContactsViewController::searchReturned,
      &SearchContactsViewController::fieldBeganEditing);
  titleBar_ = top.bar;
  field_ = top.field;
  fieldAnswer_ = top.answer;
  field_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
  field_->setBackgroundColor(UIColor::whiteColor());
  field_->addTarget([weak](UIControl&, UIEvent*) {
    if (auto screen = weak.lock()) screen->textChanged();
  }, UIControlEventEditingChanged, this);
  if (isSelectMode) {
    confirmButton_ = ContactsListParts::titleBarTextButton(*titleBar_, CGRectMake(width - 75, barHeight - 42, 75, 40),
                                                           "确定", [weak] {
                                                             if (auto screen = weak.lock()) screen->submitInvitePersons();
                                                           });
    // Stays hidden until applyAnswer has person sections to show, since there is nothing to tick
    // before that.
    confirmButton_->setHidden(true);
  }

  // The recent words.
  panel_ = ContactsWordsPanel::create(CGRectMake(0, barHeight, width, ContactsWordsPanel::kHeight),
                                      [weak](const std::string& word) {
                                        if (auto screen = weak.lock()) screen->wordChosen(word);
                                      });
  root.addSubview(panel_);

  table_ = SearchTitleBar::addResultsTable(root, barHeight, std::dynamic_pointer_cast<UIMyTableViewDataSource>(self()),
                                           std::dynamic_pointer_cast<UIMyTableViewDelegate>(self()));
  table_->tableView().setSectionIndexColor(ContactsListParts::blue());

  hints_ = std::make_unique<PersonListViews>(root, barHeight);
  hints_->createMessageView();
  hints_->createIndicator();
  friendActions_ = FriendActions::create(std::dynamic_pointer_cast<FriendActionsHost>(self()));
  // Ticks are made on these copies. They must be filled before the field gets focus, because
  // fieldBeganEditing writes the temporary persons back over selectedListArray and an empty list
  // would wipe the opener's choice.
  if (isSelectMode) {
    tempSelPersonArray_ = selectedListArray;
    tempSelDeptArray_ = selectedDeptListArray;
  }
  setSelectedCount();
  panel_->reloadWords();
  // Comes last because focus can call fieldBeganEditing at once, and that reaches showResults,
  // which uses table_ and panel_ without a null check.
  field_->becomeFirstResponder();
}

// The opener gets the ticked persons before the screen leaves and the dismissal call after it. The
// false flag tells this report apart from the one in setAllTempSelected, which passes true.
void SearchContactsViewController::goBack() {
  view()->endEditing(true);
  if (isSelectMode)
    if (auto receiver = delegate.lock()) receiver->didSearchContactsAddAllSelected(tempSelPersonArray_, false);
  PersonListScreen::goBack();
  if (auto receiver = delegate.lock()) receiver->didDismissViewControllerCompletion();
}

// Back in the field: the ticks made so far become the committed ones, and the
// results give way to the recent words.
void SearchContactsViewController::fieldBeganEditing() {
  if (isSelectMode) selectedListArray = tempSelPersonArray_;
  showResults(false);
  // The button exists in select mode only, hence the null check here and in the other methods that
  // touch it.
  if (confirmButton_) confirmButton_->setHidden(true);
}

// --- recent words ---

// A stored word is trimmed already: it is searched as if typed and returned.
void SearchContactsViewController::wordChosen(const std::string& word) {
  field_->setText(word);
  // Setting the text from code raises no editing-changed event in UIKit, so this call is what
  // starts the search. It also saves the word again through the panel.
  searchReturned();
}

// --- searching ---

void SearchContactsViewController::textChanged() {
  if (!field_->markedText().empty()) return;  // a composition is pending
  const std::string text = field_->text();
  // An emptied field brings back the recent words. Other text is searched as it stands, untrimmed
  // and unsaved; trimming and saving belong to searchReturned.
  if (text.empty()) {
    clearResults();
    showResults(false);
    return;
  }
  startSearch(text);
}

void SearchContactsViewController::searchReturned() {
  const std::string word = Strings::trimSpacesAndTabs(field_->text());
  // Editing ends before the empty check, so the keyboard also goes away when the field holds
  // nothing but spaces.
  view()->endEditing(true);
  if (word.empty()) return;
  panel_->saveWord(word);
  if (isSelectMode) {
    tempSelPersonArray_ = selectedListArray;
    setSelectedCount();
  }
  startSearch(word);
}

void SearchContactsViewController::clearResults() {
  engine_->clear();
  departmentListArray_.clear();
  // The reload follows directly on the clearing, so the table does not go on using row counts from
  // the old lists. Emptying the departments also removes their section, which shifts the person
  // sections up by one.
  if (table_) table_->reloadData();
}

// The table and the recent words share the area below the title bar, so exactly one of them is
// visible after this call.
void SearchContactsViewController::showResults(bool on) {
  table_->setHidden(!on);
  panel_->setHidden(on);
}

// Each search carries its generation; only the answer to the latest one is shown.
void SearchContactsViewController::startSearch(const std::string& word) {
  clearResults();
  showResults(true);
  // Kept for cellForRowAtIndexPath, which passes it to each person cell as the search key.
  searchWord_ = word;
  // Raised on each start and captured by the reply. Typing "a" and then "ab" starts generations 1
  // and 2; if the answer for 1 arrives late, applyAnswer sees 2 and drops it.
  const uint64_t generation = ++generation_;
  hints_->startIndicator();
  std::weak_ptr<SearchContactsViewController> weak = self();
  // The flag and the list are copied before the work is queued, so the worker reads no member of
  // the screen. The searches it calls are static for the same reason.
  const bool local = isLocalAddressData_;
  const Persons list = localListArray_;
  MainQueueReply::run(
      DispatchQueue::global(DispatchQueue::Priority::High), weak,
      [word, local, list] {
        std::pair<Persons, Departments> found;
        if (local)
          found.first = matchesIn(list, word);
        else
          searchCache(word, found.first, found.second);
        return found;
      },
      [weak, generation](std::pair<Persons, Departments> found) {
        // Worked out before the two lists are moved from. Departments alone count as a find.
        const bool any = !found.first.empty() || !found.second.empty();
        if (auto screen = weak.lock())
          screen->applyAnswer(generation, any, std::move(found.first), std::move(found.second));
      });
}

void SearchContactsViewController::applyAnswer(uint64_t generation, bool found, Persons persons, Departments departments) {
  if (generation != generation_) return;  // a later word is being searched
  // Placed after the generation check: a late answer must not stop the indicator that belongs to
  // the newer search.
  hints_->stopIndicator();
  // Counts answers accepted for the current generation, including those that found nothing.
  ++answersApplied_;
  if (!found) {
    if (engine_->personListArray.empty()) hints_->showAndDismissMessage(kNothingFoundText);
    return;
  }
  departmentListArray_ = std::move(departments);
  engine_->clear();
  engine_->personListArray = std::move(persons);
  // Sorting needs the new persons in place, and it has to run before personSectionArray is read
  // for the confirm button and by the reloaded table.
  engine_->startArraySort();
  // The results are new objects that know nothing of earlier ticks, so the mark is worked out
  // again from the temporary list. Comparing uids rather than pointers lets a person ticked under
  // one word show as ticked under the next.
  for (const auto& person : engine_->personListArray) {
    person->hasSelected = std::any_of(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                      [&person](const auto& chosen) { return chosen->uid == person->uid; });
    // Cleared for everyone first, then raised for friends below, so a mark stored with the record
    // does not outlive the friendship.
    person->attentioned = 0;
  }
  engine_->friendListArray = friendListArray;
  for (const auto& friendInfo : friendListArray) {
    const auto& list = engine_->personListArray;
    const auto match = std::find_if(list.begin(), list.end(), [&friendInfo](const auto& person) { return person->uid == friendInfo->uid; });
    if (match != list.end()) (*match)->attentioned = 1;
  }
  // Depends on person sections alone: an answer holding only departments keeps the button hidden.
  if (confirmButton_) confirmButton_->setHidden(engine_->personSectionArray.empty());
  table_->reloadData();
}

// --- the list ---

std::shared_ptr<PersonInfo> SearchContactsViewController::personAt(const NSIndexPath& indexPath) const {
  return engine_->personAt(indexPath.section - fixedSections(), indexPath.row);
}

int64_t SearchContactsViewController::numberOfSetionsInMyTableView(UITableView&) {
  return fixedSections() + static_cast<int64_t>(engine_->personSectionArray.size());
}

int64_t SearchContactsViewController::numberOfRowsInSection(UITableView&, int64_t section) {
  // Section 0 belongs to the departments only when some were found. Otherwise it is the first
  // letter section and falls through to the engine.
  if (fixedSections() == 1 && section == 0) return static_cast<int64_t>(departmentListArray_.size());
  return engine_->rowCount(section - fixedSections());
}

std::shared_ptr<UITableViewCell> SearchContactsViewController::cellForRowAtIndexPath(UITableView& table,
                                                                                   const NSIndexPath& indexPath) {
  if (fixedSections() == 1 && indexPath.section == 0) {
    auto cell = std::dynamic_pointer_cast<DepartmentTableViewCell>(table.dequeueReusableCellWithIdentifier("DepartmentTableViewCell"));
    // The arrow is attached once, when the cell is built; a reused cell already carries it.
    if (!cell) {
      cell = std::make_shared<DepartmentTableViewCell>(0, "DepartmentTableViewCell");
      auto arrow = std::make_shared<UIImageView>(UIImage::imageNamed("global_table_accessory.png"));
      arrow->setFrame(CGRectMake(0, 0, 14, 14));
      cell->setAccessoryView(arrow);
    }
    if (indexPath.row < static_cast<int64_t>(departmentListArray_.size()))
      cell->setDataInfo(departmentListArray_[static_cast<size_t>(indexPath.row)], false);
    return cell;
  }
  // This identifier differs from the department one, so the two kinds of cell are never dequeued
  // for each other.
  auto cell = std::dynamic_pointer_cast<PersonTableViewCell>(table.dequeueReusableCellWithIdentifier("PersonTableViewCellSearch"));
  if (!cell) {
    cell = std::make_shared<PersonTableViewCell>(0, "PersonTableViewCellSearch");
    cell->setSelectionStyle(UITableViewCellSelectionStyleNone);
  }
  const auto person = personAt(indexPath);
  if (!person) return cell;
  // An address-book entry differs from other persons in two ways: viewPetal is off, and the last
  // setDataInfo argument is true even when the screen is not picking someone for a single chat.
  const bool phoneEntry = person->addPersonType == PersonInfo::kAddressBookEntry;
  cell->searchKey = searchWord_;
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
    // The letters are numbered without the department section. An index outside indexArray gives
    // an empty title instead of reading past the end.
    const int64_t index = section - fixedSections();
    title = index >= 0 && index < static_cast<int64_t>(engine_->indexArray.size())
                ? engine_->indexArray[static_cast<size_t>(index)]
                : "";
  }
  return ContactsListParts::band(width, title, kHeaderHeight);
}

// Holds the engine's letters only, with no entry for departments. That is why
// sectionForSectionIndexTitle passes fixedSections along when it maps a tapped letter to a
// section.
std::vector<std::string> SearchContactsViewController::sectionIndexTitlesForMyTableView(UITableView&) {
  return engine_->indexArray;
}

int64_t SearchContactsViewController::sectionForSectionIndexTitle(UITableView&, const std::string&, int64_t index) {
  return PersonListEngine::sectionForSectionIndexTitle(index, fixedSections());
}

// The order of the checks decides what a tap means: a department opens its page, then picking for
// a single chat wins over select mode, and select mode wins over the chat, web page and person
// page that follow.
void SearchContactsViewController::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
  UINavigationController* stack = navigationController();
  if (fixedSections() == 1 && indexPath.section == 0) {
    if (!stack || indexPath.row >= static_cast<int64_t>(departmentListArray_.size())) return;
    const auto& department = departmentListArray_[static_cast<size_t>(indexPath.row)];
    // The current ticks go along so the department page can start from them, and this screen is
    // its delegate: the result returns through didSubmitAllSelectedInfo.
    openDepartmentLevel(*this, department, department->custom == 1 ? 3 : 2,
                        std::dynamic_pointer_cast<DepartmentViewDelegate>(self()), tempSelPersonArray_, tempSelDeptArray_);
    return;
  }
  auto person = personAt(indexPath);
  if (!person) return;
  if (actionCreateSingleChat) {
    createSingleChat(person);
    return;
  }
  if (isSelectMode) {
    // Such a person is fixed in the choice, so a tap neither unticks the row nor reports to the
    // opener.
    if (person->alwaysSelected) return;
    toggleTick(person);
    // The whole list: one reloaded row of the search table was left undrawn.
    table.reloadData();
    return;
  }
  if (person->addPersonType == PersonInfo::kAddressBookEntry) {
    createSingleChat(person);
    return;
  }
  if (webProtocolResult) {
    ContactsPickConfirm::toWebPage(*this, {person}, {}, 1);
    return;
  }
  FriendListParts::openPersonPage(*this, *person);
}

// One entry per uid among the ticks; the opener hears of every change.
void SearchContactsViewController::toggleTick(const std::shared_ptr<PersonInfo>& person) {
  // The flag is flipped first, so the opener reads the new state from the person in
  // didSearchContactsItemSelected, and the branches below treat it as the wanted state.
  person->hasSelected = !person->hasSelected;
  auto receiver = delegate.lock();
  if (receiver) receiver->didSearchContactsItemSelected(person);
  // The stored entry may be a different object from an earlier search, so it is looked up by uid.
  // The opener is handed the row's object, not the stored one, and should compare by uid too.
  const auto found = std::find_if(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                  [&person](const auto& chosen) { return chosen->uid == person->uid; });
  if (person->hasSelected && found == tempSelPersonArray_.end()) {
    tempSelPersonArray_.push_back(person);
    if (receiver) receiver->didSearchContactsAddObject(person);
  } else if (!person->hasSelected && found != tempSelPersonArray_.end()) {
    tempSelPersonArray_.erase(found);
    if (receiver) {
      // Both removal calls are made for one unticking, so an opener that implements both must
      // allow for hearing of it twice.
      receiver->didSearchContactsRemoveObjectAtIndex(person);
      receiver->didSearchContactsRemoveObject(person);
    }
  }
  setSelectedCount();
}

void SearchContactsViewController::setAllTempSelected() {
  if (auto receiver = delegate.lock()) receiver->didSearchContactsAddAllSelected(tempSelPersonArray_, true);
}

// The pick replaces both temporary lists rather than adding to them, so a person unticked on the
// department page is dropped here too. The rows on show are marked afresh before the reload, and
// the opener is told last, with the final lists.
void SearchContactsViewController::didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t) {
  tempSelPersonArray_ = pick.personinfolist;
  tempSelDeptArray_ = pick.deptinfolist;
  for (const auto& person : engine_->personListArray)
    person->hasSelected = std::any_of(tempSelPersonArray_.begin(), tempSelPersonArray_.end(),
                                      [&person](const auto& chosen) { return chosen->uid == person->uid; });
  setSelectedCount();
  if (table_) table_->reloadData();
  setAllTempSelected();
}

// --- confirming ---

void SearchContactsViewController::submitInvitePersons() {
  using namespace search_contacts_detail;
  UINavigationController* stack = navigationController();
  // The purposes are tried in this order and the first one set wins, each branch returning.
  // Reporting to the opener and popping happens only when none applies.
  if (webProtocolResult) {
    // The nearest hosted page, never the bottom-most screen.
    ContactsPickConfirm::toWebPage(*this, tempSelPersonArray_, tempSelDeptArray_, 1);
    return;
  }
  if (isFromSendNotification) {
    ContactsPickConfirm::toNoticeComposer(*this, tempSelPersonArray_, tempSelDeptArray_);
    return;
  }
  if (actionAddChatMember) {
    // One person and no department is a single chat. Two persons, or one person with one
    // department, go to addChatMembers.
    if (tempSelDeptArray_.empty() && tempSelPersonArray_.size() == 1) createSingleChat(tempSelPersonArray_.front());
    else addChatMembers();
    return;
  }
  if (actionCreateGroupChat) {
    if (!ChatMemberManager::sharedManager().isFromTransmit) {
      createGroupChat();
      return;
    }
    const std::string summary = ContactsPicking::transmitConfirmText(tempSelDeptArray_, tempSelPersonArray_);
    // An empty text means there is nothing to ask about, so neither the alert nor the group chat
    // follows.
    if (summary.empty()) return;
    std::weak_ptr<SearchContactsViewController> weak = self();
    // Held in a member so the answer object outlives this call while the alert waits for a tap.
    // The screen owns it, so it holds the screen weakly. Index 0 is the cancel button and 1 the
    // confirm button.
    alertAnswer_ = std::make_shared<AlertAnswer>([weak](UIAlertView&, long index) {
      auto screen = weak.lock();
      if (screen && index == 1) screen->createGroupChat();
    });
    UIAlertView::create(ContactsPicking::kTransmitTitle, summary, alertAnswer_, std::string("取消"), {"确定"})
        ->show();
    return;
  }
  // Runs before the stack check and the pop, so the opener has the choice even when there is no
  // navigation controller.
  setAllTempSelected();
  if (!stack) return;
  // Returns to the first screen in the stack with the inviter's name, skipping any department
  // pages in between; if there is none, it goes back a single screen.
  for (const auto& screen : stack->viewControllers()) {
    if (ScreenMakers::nameOf(*screen) != ContactsPickConfirm::kGroupInviter) continue;
    stack->popToViewController(screen.get(), true);
    return;
  }
  stack->popViewControllerAnimated(true);
}

void SearchContactsViewController::addChatMembers() {
  PickedChats::addChatMembers(*this, tempSelDeptArray_, tempSelPersonArray_, hintError());
}

void SearchContactsViewController::createGroupChat() {
  PickedChats::createGroupChat(*this, tempSelDeptArray_, tempSelPersonArray_, hintError());
}

void SearchContactsViewController::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(*this, person);
}

// The callback captures nothing and works on the screen it is given. The unchecked cast holds
// because both users of it pass *this; handing it to another kind of screen would be undefined
// behaviour.
PickedChats::ShowError SearchContactsViewController::hintError() {
  return [](UIViewController& screen, const std::string& error) {
    static_cast<SearchContactsViewController&>(screen).hints_->showAndDismissMessage(error);
  };
}

// Must follow each change to the temporary lists, as the title is not derived on its own. Two
// persons and one department show 3; with nothing chosen the number is left out.
void SearchContactsViewController::setSelectedCount() {
  if (!confirmButton_) return;
  const size_t count = tempSelPersonArray_.size() + tempSelDeptArray_.size();
  confirmButton_->setTitle(count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定"), UIControlStateNormal);
}

void SearchContactsViewController::didAddOrCancelFriend(const PersonRowRecord& record) {
  // A row record can hold other kinds than a person; those are ignored here and in didClickPital.
  if (const auto* person = std::get_if<std::shared_ptr<PersonInfo>>(&record)) friendActions_->didAddOrCancelFriend(*person);
}

void SearchContactsViewController::addUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  person->attentioned = 1;
  // The list is updated as well as the row because applyAnswer resets the marks from it: without
  // this the new friend would lose the mark at the next search.
  friendListArray.push_back(person);
  table_->loadDataSucceed();
}

void SearchContactsViewController::cancelUserFriendSucced(const std::shared_ptr<PersonInfo>& person) {
  person->attentioned = 0;
  // Taken out of the list for the same reason: a leftover entry would mark this person as a friend
  // again in the next answer.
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
