/*
 * Keeps the working picks of one contacts screen, persons and departments, and carries them to
 * whoever asked. Ticks live on the records: a tap or select-all changes `hasSelected` first, then
 * the picks are brought in line and the confirm button is recounted. Two pick-up classes hide
 * where a result goes, one for a contacts list's opener and one for a department level's. Picks
 * handed back by another level or the search come in through the delegate methods and can travel
 * on through the same pick-up.
 */
#include "app/addressbook/screens/ContactsPicking.h"

#include <algorithm>

#include "app/addressbook/screens/ContactsPickConfirm.h"
#include "app/chat/data/ChatMemberManager.h"
#include "app/contacts/data/PersonListEngine.h"
#include "app/contacts/screens/PersonListViews.h"
#include "app/contacts/data/records/DepartmentInfo.h"
#include "app/contacts/data/records/PersonInfo.h"
#include "app/widgets/AlertAnswer.h"
#include "app/widgets/ScreenMakers.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/core/Format.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"

namespace contacts_picking_detail {

constexpr const char* kPickPersonAdder = "CreatePersonViewController";

// The contacts list's opener hears every tick; a group's pick goes up whole, any
// other as its persons, and the list steps back once.
class ListPickUp : public ContactsPickUp {
 public:
  // Holds the opener weakly, so messages are dropped once the opener is gone; the methods that
  // send lock it afresh for that reason.
  ListPickUp(std::weak_ptr<MyContactsViewDelegate> opener, bool isFromGroup)
      : opener_(std::move(opener)), isFromGroup_(isFromGroup) {}

  void itemSelected(const std::shared_ptr<PersonInfo>& person) override {
    if (auto receiver = opener_.lock()) receiver->didMyContactsItemSelected(person);
  }
  void added(const std::shared_ptr<PersonInfo>& person) override {
    if (auto receiver = opener_.lock()) receiver->didMyContactsAddObject(person);
  }
  // Two callbacks report one removal, and both get the person: the one named for an index carries
  // no index.
  void removed(const std::shared_ptr<PersonInfo>& person) override {
    if (auto receiver = opener_.lock()) {
      receiver->didMyContactsRemoveObjectAtIndex(person);
      receiver->didMyContactsRemoveObject(person);
    }
  }
  // The type is ignored, so a pick kept on going back (0) reaches the opener as well as a
  // confirmed one (1).
  void setAllTempSelected(const DepartmentPick& pick, int64_t) override {
    auto receiver = opener_.lock();
    if (!receiver) return;
    if (isFromGroup_) receiver->didMyContactsAddAllSelectedInfo(pick);
    else receiver->didMyContactsAddAllSelectedObject(pick.personinfolist);
  }
  // Only a confirmed level's pick goes on; a level left by going back keeps it here.
  void levelHandedBack(const DepartmentPick& pick, int64_t type) override {
    if (type != 1) return;
    if (auto receiver = opener_.lock()) receiver->didMyContactsAddAllSelectedInfo(pick);
  }
  void personsHandedBack(const Persons& persons) override {
    if (auto receiver = opener_.lock()) receiver->didMyContactsAddAllSelectedObject(persons);
  }
  void searchHandedBack(const DepartmentPick& pick, bool) override { personsHandedBack(pick.personinfolist); }
  void leave(UIViewController& screen) override {
    if (UINavigationController* stack = screen.navigationController()) stack->popViewControllerAnimated(true);
  }

 private:
  std::weak_ptr<MyContactsViewDelegate> opener_;
  bool isFromGroup_;
};

// A level hands every pick down to the level or screen below; a confirmed pick then
// goes back to the group inviter (a group's pick) or the person adder, else one step.
class LevelPickUp : public ContactsPickUp {
 public:
  LevelPickUp(std::weak_ptr<DepartmentViewDelegate> opener, bool isFromInviteGroup, bool isFromGroup)
      : opener_(std::move(opener)), isFromInviteGroup_(isFromInviteGroup), isFromGroup_(isFromGroup) {}

  void setAllTempSelected(const DepartmentPick& pick, int64_t type) override {
    auto receiver = opener_.lock();
    if (!receiver) return;
    if (isFromInviteGroup_) receiver->didSubmitAllSelectedMemberInfo(pick, type);
    else receiver->didSubmitAllSelectedInfo(pick, type);
  }
  void levelHandedBack(const DepartmentPick& pick, int64_t type) override {
    if (auto receiver = opener_.lock()) receiver->didSubmitAllSelectedInfo(pick, type);
  }
  void personsHandedBack(const Persons& persons) override {
    if (auto receiver = opener_.lock()) receiver->didSubmitAllSelectedObject(persons);
  }
  void searchHandedBack(const DepartmentPick& pick, bool direct) override {
    if (direct) setAllTempSelected(pick, 1);
  }
  void leave(UIViewController& screen) override {
    UINavigationController* stack = screen.navigationController();
    if (!stack) return;
    const std::string target = isFromGroup_ ? ContactsPickConfirm::kGroupInviter : kPickPersonAdder;
    // Searches from the root, so the lowest screen with the target's name wins, and returns at
    // once because the pop can change the list being walked. No match means one step back.
    for (const auto& below : stack->viewControllers()) {
      if (ScreenMakers::nameOf(*below) != target) continue;
      stack->popToViewController(below.get(), true);
      return;
    }
    stack->popViewControllerAnimated(true);
  }

 private:
  std::weak_ptr<DepartmentViewDelegate> opener_;
  bool isFromInviteGroup_;
  bool isFromGroup_;
};

}  // namespace contacts_picking_detail

std::unique_ptr<ContactsPickUp> ContactsPickUp::toList(std::weak_ptr<MyContactsViewDelegate> opener, bool isFromGroup) {
  return std::make_unique<contacts_picking_detail::ListPickUp>(std::move(opener), isFromGroup);
}

std::unique_ptr<ContactsPickUp> ContactsPickUp::toLevel(std::weak_ptr<DepartmentViewDelegate> opener,
                                                        bool isFromInviteGroup, bool isFromGroup) {
  return std::make_unique<contacts_picking_detail::LevelPickUp>(std::move(opener), isFromInviteGroup, isFromGroup);
}

// Starts with a pick-up whose opener is empty, so up_ is never null and the methods below call it
// unchecked. Until start gives another one, results sent up go nowhere.
ContactsPicking::ContactsPicking(UIViewController& screen, ContactsPickingHost& host)
    : screen_(screen), host_(host), up_(ContactsPickUp::toLevel({}, false, false)) {}

ContactsPicking::~ContactsPicking() = default;

// Copies the lists but shares the records: additions here leave the opener's lists alone, while a
// changed `hasSelected` is seen by both. A null `up` keeps the present pick-up.
void ContactsPicking::start(const Persons& persons, const Departments& departments, std::unique_ptr<ContactsPickUp> up) {
  persons_ = persons;
  departments_ = departments;
  if (up) up_ = std::move(up);
  setSelectedCount();
}

// A pick is its uid with its kind: a typed address never ticks the user with that uid.
int64_t ContactsPicking::isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const {
  if (!person) return PersonInfo::kNotFound;
  for (size_t i = 0; i < persons_.size(); ++i) {
    const auto& entry = persons_[i];
    if (entry->uid == person->uid && entry->addPersonType == person->addPersonType) return static_cast<int64_t>(i);
  }
  return PersonInfo::kNotFound;
}

int64_t ContactsPicking::isContainsDeptInTemp(const std::shared_ptr<DepartmentInfo>& department) const {
  if (!department) return PersonInfo::kNotFound;
  for (size_t i = 0; i < departments_.size(); ++i)
    if (departments_[i]->departmentId == department->departmentId) return static_cast<int64_t>(i);
  return PersonInfo::kNotFound;
}

// Brings the picks in line with the tick already set: ticked but not picked adds, picked but not
// ticked removes. The other two cases change nothing, so a repeated call adds no duplicate. The
// list changes before the pick-up hears of it.
void ContactsPicking::setSelectedPerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person) return;
  const int64_t index = isContainsObjectInTemp(person);
  if (index == PersonInfo::kNotFound && person->hasSelected) {
    persons_.push_back(person);
    up_->added(person);
  } else if (index != PersonInfo::kNotFound && !person->hasSelected) {
    persons_.erase(persons_.begin() + index);
    up_->removed(person);
  }
  setSelectedCount();
}

// The order shows at the opener: for an unticked person the tick turns on, itemSelected goes out,
// then setSelectedPerson adds the record and sends added. A null or permanently chosen person ends
// it before anything changes.
bool ContactsPicking::togglePerson(const std::shared_ptr<PersonInfo>& person) {
  if (!person || person->alwaysSelected) return false;
  person->hasSelected = !person->hasSelected;
  up_->itemSelected(person);
  setSelectedPerson(person);
  return true;
}

void ContactsPicking::selectedDept(const std::shared_ptr<DepartmentInfo>& department) {
  if (!department) return;
  const int64_t index = isContainsDeptInTemp(department);
  if (index == PersonInfo::kNotFound && department->hasSelected) departments_.push_back(department);
  else if (index != PersonInfo::kNotFound && !department->hasSelected) departments_.erase(departments_.begin() + index);
  // The rows may hold other records with the same id, so the tick is copied by id; without this
  // such a row would keep its old tick.
  for (const auto& shown : host_.shownDepartments())
    if (shown->departmentId == department->departmentId) shown->hasSelected = department->hasSelected;
  setSelectedCount();
}

void ContactsPicking::setSelectedCount() {
  UIButton* button = host_.confirmButton();
  if (!button) return;
  // With 3 persons and 2 departments picked the count is 5 when a pick switch is on, else 3: the
  // departments stay in the picks but are not counted.
  size_t count = persons_.size();
  if (host_.pickMode().anyPickSwitch()) count += departments_.size();
  const std::string title = count != 0 ? stringWithFormat("确定(%d)", count) : std::string("    确定");
  button->setTitle(title, UIControlStateNormal);
}

// Flips a flag of its own that is not worked out from the ticks: unticking one person after
// choosing all leaves it true, so the next press clears the level.
void ContactsPicking::selectAll() {
  isSelectedAll_ = !isSelectedAll_;
  if (UIButton* button = host_.selectAllButton())
    button->setTitle(isSelectedAll_ ? kUnselectAllTitle : kSelectAllTitle, UIControlStateNormal);
  selectAllInfo(isSelectedAll_);
}

void ContactsPicking::selectAllInfo(bool state) {
  const auto apply = [this, state](const std::shared_ptr<PersonInfo>& person) {
    // Returns before setSelectedPerson, so a person chosen for good keeps both the tick and the
    // place in the picks while the others are cleared.
    if (!state && person->alwaysSelected) return;
    person->hasSelected = state;
    setSelectedPerson(person);
  };
  if (auto leading = host_.leadingPerson()) apply(leading);
  if (host_.pickMode().canSelectDept) {
    for (const auto& department : host_.shownDepartments()) {
      department->hasSelected = state;
      selectedDept(department);
    }
  }
  for (const auto& section : host_.engine().personSectionArray)
    for (const auto& person : section) apply(person);
  if (UIMyTableView* table = host_.myTableView()) table->reloadData();
}

void ContactsPicking::setAllTempSelected(int64_t type) { up_->setAllTempSelected(pick(), type); }

// --- confirming ---

bool ContactsPicking::handOverPick() {
  const ContactsPickMode mode = host_.pickMode();
  // The first switch that is on wins: a hosted page comes before the notice composer, and that
  // before a chat's members. True means the pick was handed over, not that a chat accepted it.
  if (mode.webProtocolResult) {
    ContactsPickConfirm::toWebPage(screen_, persons_, departments_);
  } else if (mode.isFromSendNotification) {
    ContactsPickConfirm::toNoticeComposer(screen_, persons_, departments_);
  } else if (mode.actionAddChatMember) {
    PickedChats::addChatMembers(screen_, departments_, persons_, toastError());
  } else {
    return false;
  }
  return true;
}

void ContactsPicking::submitInvitePersons() {
  if (handOverPick()) return;
  if (host_.pickMode().actionCreateGroupChat) {
    if (!ChatMemberManager::sharedManager().isFromTransmit) {
      createGroupChat();
      return;
    }
    showTransmitConfirmAlert(transmitConfirmText(departments_, persons_));
    return;
  }
  // The pick goes up before leaving: leave can pop the screen that owns this object, so no member
  // should be touched after it.
  setAllTempSelected(1);
  up_->leave(screen_);
}

// Departments A and B with persons C and D add A, B and C; D then meets three names, which gives
// "A、B、C...(群聊)". One person alone gives just the label, and nothing picked gives the mark alone.
std::string ContactsPicking::transmitConfirmText(const Departments& departments, const Persons& persons) {
  std::string text;
  size_t names = 0;
  const auto add = [&text, &names](const std::string& label) {
    text += names == 0 ? label : "、" + label;
    ++names;
  };
  for (const auto& department : departments) {
    if (names == 3) break;
    add(department->departmentName);
  }
  for (size_t i = 0; i < persons.size(); ++i) {
    if (names == 3) {
      text += "...";
      break;
    }
    add(persons[i]->pickLabel());
  }
  if (!departments.empty() || persons.size() != 1) text += kGroupChatMark;
  return text;
}

// "确定" makes the group chat (which receives what is forwarded).
void ContactsPicking::showTransmitConfirmAlert(const std::string& text) {
  if (text.empty()) return;
  // The answer is made once, kept in a member and used again for each later question. It reads the
  // picks only when "确定" is pressed, so it needs no renewal when they change.
  if (!transmitAnswer_)
    transmitAnswer_ = std::make_shared<AlertAnswer>(AlertAnswer::ByIndex([this](long index) {
      if (index == 1) createGroupChat();
    }));
  auto alert = UIAlertView::create(kTransmitTitle, text, transmitAnswer_, std::string("取消"), {"确定"});
  alert->setTag(kTransmitAlertTag);
  alert->show();
}

void ContactsPicking::createGroupChat() { PickedChats::createGroupChat(screen_, departments_, persons_, toastError()); }

void ContactsPicking::createSingleChat(const std::shared_ptr<PersonInfo>& person) {
  PickedChats::createSingleChat(screen_, person);
}

PickedChats::ShowError ContactsPicking::toastError() {
  // Captures nothing and finds the hints through the owner it is given, so it does not depend on
  // this object's lifetime. An owner that is not a picking host gets no toast.
  return [](UIViewController& owner, const std::string& error) {
    const auto* host = dynamic_cast<const ContactsPickingHost*>(&owner);
    if (PersonListViews* hints = host ? host->hints() : nullptr) hints->showAndDismissMessage(error);
  };
}

// --- hand-backs ---

void ContactsPicking::take(const Persons& persons) {
  persons_ = persons;
  setSelectedCount();
  host_.resetSectionPersonObjects();
}

void ContactsPicking::didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) {
  // Departments come first, since take recounts the button from both lists. A confirmed pick (type
  // 1) climbs level by level: each one takes it, then levelHandedBack calls the same method on its
  // opener, until a contacts list's pick-up passes it out.
  departments_ = pick.deptinfolist;
  take(pick.personinfolist);
  if (UIMyTableView* table = host_.myTableView()) table->reloadData();
  up_->levelHandedBack(pick, type);
}

void ContactsPicking::didSubmitAllSelectedObject(const Persons& persons) { up_->personsHandedBack(persons); }

void ContactsPicking::didDepartmentAddAllSelectedObject(const Persons& persons) {
  // An empty hand-back is ignored and cannot clear the picks; one from the search below can, as it
  // calls take unconditionally.
  if (!persons.empty()) take(persons);
}

void ContactsPicking::didSearchContactsAddAllSelected(const Persons& persons, bool directToFromVc) {
  take(persons);
  if (UIMyTableView* table = host_.myTableView()) table->reloadData();
  up_->searchHandedBack(pick(), directToFromVc);
}
