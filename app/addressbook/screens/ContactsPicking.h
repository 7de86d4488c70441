#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/addressbook/screens/SearchContactsViewController.h"
#include "app/contacts/data/records/ContactsPickMode.h"
#include "app/contacts/data/records/DepartmentViewDelegate.h"
#include "app/contacts/data/records/MyContactsViewDelegate.h"
#include "app/friends/screens/PickedChats.h"

class AlertAnswer;
class DepartmentInfo;
class PersonInfo;
class PersonListEngine;
class PersonListViews;
class UIButton;
class UIMyTableView;
class UIViewController;

// What a contacts screen that lists persons below department rows gives its picking:
// the opener's switches, its buttons, table, hints and listed rows.
class ContactsPickingHost {
 public:
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Departments = std::vector<std::shared_ptr<DepartmentInfo>>;

  virtual ~ContactsPickingHost() = default;
  virtual ContactsPickMode pickMode() const = 0;
  virtual UIButton* confirmButton() const = 0;
  virtual UIButton* selectAllButton() const { return nullptr; }
  virtual UIMyTableView* myTableView() const = 0;
  virtual PersonListViews* hints() const = 0;
  virtual const PersonListEngine& engine() const = 0;
  // The departments shown as rows, which show their ticks.
  virtual Departments& shownDepartments() = 0;
  // A person row shown above the letter sections (a list's creator), if any.
  virtual std::shared_ptr<PersonInfo> leadingPerson() const { return nullptr; }
  // The listed rows take the ticks of the picks.
  virtual void resetSectionPersonObjects() = 0;
};

// Where a pick goes up to: the screen that opened the contacts list or the level.
class ContactsPickUp {
 public:
  using Persons = ContactsPickingHost::Persons;

  virtual ~ContactsPickUp() = default;
  // A person tapped, added to or taken out of the picks.
  virtual void itemSelected(const std::shared_ptr<PersonInfo>&) {}
  virtual void added(const std::shared_ptr<PersonInfo>&) {}
  virtual void removed(const std::shared_ptr<PersonInfo>&) {}
  // The picks go up: type 0 kept (the user went back), 1 confirmed.
  virtual void setAllTempSelected(const DepartmentPick& pick, int64_t type) = 0;
  // A level above handed its picks back (type as above), or its persons.
  virtual void levelHandedBack(const DepartmentPick& pick, int64_t type) = 0;
  virtual void personsHandedBack(const Persons& persons) = 0;
  // The search handed its picks back; `direct` when it confirmed them itself.
  virtual void searchHandedBack(const DepartmentPick& pick, bool direct) = 0;
  // After a confirmed pick went up: back to where the pick was asked for.
  virtual void leave(UIViewController& screen) = 0;

  // The contacts list's opener (`MyContactsViewDelegate`), told of every tick; a group's
  // pick goes up whole, any other as its persons.
  static std::unique_ptr<ContactsPickUp> toList(std::weak_ptr<MyContactsViewDelegate> opener, bool isFromGroup);
  // A department level's opener (the level below or the first screen); a group
  // invitation's pick goes up as members.
  static std::unique_ptr<ContactsPickUp> toLevel(std::weak_ptr<DepartmentViewDelegate> opener, bool isFromInviteGroup,
                                                 bool isFromGroup);
};

// The picking of a contacts list or department level: the working picks of persons
// (told apart by uid and kind) and departments, their ticks, the confirm button's
// count, select-all over the level, the picks handed back by the levels above and the
// search, and the confirm by purpose (a hosted page, the notice composer, a chat's
// new members, a new group chat with its forwarding question, else the opener). The
// screen owns it and hands it to the levels and the search it opens as their delegate.
class ContactsPicking : public DepartmentViewDelegate, public SearchContactsViewDelegate {
 public:
  using Persons = ContactsPickingHost::Persons;
  using Departments = ContactsPickingHost::Departments;

  static constexpr const char* kSelectAllTitle = "全选";
  static constexpr const char* kUnselectAllTitle = "全不选";
  static constexpr const char* kTransmitTitle = "确定发送给:";
  static constexpr const char* kGroupChatMark = "(群聊)";
  static constexpr long kTransmitAlertTag = 160121;

  ContactsPicking(UIViewController& screen, ContactsPickingHost& host);
  ~ContactsPicking() override;

  // The opener's picks when the screen opens, and where the picks go up to.
  void start(const Persons& persons, const Departments& departments, std::unique_ptr<ContactsPickUp> up);
  const Persons& tempSelPersonArray() const { return persons_; }
  const Departments& tempSelDeptArray() const { return departments_; }
  DepartmentPick pick() const { return DepartmentPick{persons_, departments_}; }

  int64_t isContainsObjectInTemp(const std::shared_ptr<PersonInfo>& person) const;
  int64_t isContainsDeptInTemp(const std::shared_ptr<DepartmentInfo>& department) const;
  // A person's tick changed: into or out of the picks.
  void setSelectedPerson(const std::shared_ptr<PersonInfo>& person);
  // A tap on a person row while picking: the tick turns, unless it is chosen for good;
  // false when nothing changed.
  bool togglePerson(const std::shared_ptr<PersonInfo>& person);
  // A department's tick changed: into or out of the picks, and the shown row with it.
  void selectedDept(const std::shared_ptr<DepartmentInfo>& department);
  void setSelectedCount();

  // The select-all button: this level's leading person, its departments as units
  // (when departments can be chosen) and its persons; unchoosing leaves the persons
  // chosen for good (the chat's present members).
  void selectAll();
  void selectAllInfo(bool state);
  bool isSelectedAll() const { return isSelectedAll_; }

  void setAllTempSelected(int64_t type);
  void submitInvitePersons();
  // A pick for a hosted page, the notice composer or a chat's members goes to it;
  // false for a pick the screen confirms itself.
  bool handOverPick();
  // The forwarding question's text: departments' then persons' names joined by
  // "、", three at most, "..." when persons are left out, "(群聊)" unless exactly one
  // person and no department.
  static std::string transmitConfirmText(const Departments& departments, const Persons& persons);
  void showTransmitConfirmAlert(const std::string& text);
  void createGroupChat();
  void createSingleChat(const std::shared_ptr<PersonInfo>& person);

  // --- handed back by the levels above and the search ---
  void didSubmitAllSelectedInfo(const DepartmentPick& pick, int64_t type) override;
  void didSubmitAllSelectedObject(const Persons& persons) override;
  void didDepartmentAddAllSelectedObject(const Persons& persons) override;
  void didSearchContactsAddAllSelected(const Persons& persons, bool directToFromVc) override;

 private:
  void take(const Persons& persons);
  // The service's refusal of a chat as the screen's toast.
  static PickedChats::ShowError toastError();

  UIViewController& screen_;
  ContactsPickingHost& host_;
  std::unique_ptr<ContactsPickUp> up_;
  Persons persons_;
  Departments departments_;
  bool isSelectedAll_ = false;
  std::shared_ptr<AlertAnswer> transmitAnswer_;
};
