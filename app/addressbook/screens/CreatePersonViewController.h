#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/addressbook/screens/MyContactsViewController.h"
#include "app/contacts/screens/ContactsFormSubmit.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UIViewController.h"

class DepartmentInfo;
class PersonInfo;
class PersonListViews;
class ToolbarWithTitle;
class UIButton;
class UITextField;
class UITextFieldDelegate;

// "添加个人": adds one typed person (name, mobile number, e-mail address) or persons
// picked from five sources (a joined group's members, the friends, the unit's and the
// own-made contacts, the phone's book) to an own-made list through the contacts
// service, announces "AddPersonFinished" and closes. One submission at a time.
class CreatePersonViewController : public UIViewController, public MyContactsViewDelegate {
 public:
  static constexpr const char* kScreen = "CreatePersonViewController";
  static constexpr const char* kTitle = "添加个人";
  static constexpr const char* kEmptyNameText = "亲，请输入姓名";
  static constexpr const char* kInvalidNameText = "亲，请输入有效的姓名";
  static constexpr const char* kNoAddressText = "亲，请输入手机或邮箱";
  static constexpr const char* kBadPhoneText = "亲，请核对电话号码是否正确";
  static constexpr const char* kBadEmailText = "亲，您的邮箱格式不对呀!";
  static constexpr const char* kSubmittingText = ContactsFormSubmit::kSubmittingText;
  static constexpr const char* kNoAnswerText = ContactsFormSubmit::kNoAnswerText;
  static constexpr const char* kAddPersonFinished = "AddPersonFinished";
  static constexpr double kHintSeconds = ContactsFormSubmit::kHintSeconds;
  static constexpr double kCloseDelay = ContactsFormSubmit::kCloseDelay;
  // The source rows, in order.
  enum Source : int { kJoinedGroups = 0, kFriends = 1, kUnitContacts = 2, kOwnContacts = 3, kPhoneBook = 4 };
  static const std::vector<std::string>& sourceTitles();

  CreatePersonViewController();
  ~CreatePersonViewController() override;
  // Its place in the registry, with {"departmentId", "departmentName"}.
  static void install();

  std::shared_ptr<DepartmentInfo> departmentInfo;

  // The typed person's refusal text, checked in order; nothing for a good person.
  static std::optional<std::string> refusalOf(const std::string& name, const std::string& phone,
                                              const std::string& email);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void okBtnAction();
  void openSource(int source);
  // Picked persons, sent as they are (an empty pick does nothing).
  void addUser2Dept(const std::vector<std::shared_ptr<PersonInfo>>& persons);
  bool isSubmitting() const { return isSubmitting_; }

  void didMyContactsAddAllSelectedObject(const std::vector<std::shared_ptr<PersonInfo>>& persons) override {
    addUser2Dept(persons);
  }
  void didMyContactsAddAllSelectedInfo(const DepartmentPick& pick) override { addUser2Dept(pick.personinfolist); }

  UITextField* nameField() const { return nameField_.get(); }
  UITextField* phoneField() const { return phoneField_.get(); }
  UITextField* emailField() const { return emailField_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  PersonListViews* hints() const { return hints_.get(); }
  ToolbarWithTitle* titleBar() const { return titleBar_.get(); }

 private:
  std::shared_ptr<CreatePersonViewController> self();
  void goAddUser2Dept(const Json& users);

  bool isSubmitting_ = false;
  bool awaitingFriends_ = false;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UITextField> nameField_, phoneField_, emailField_;
  std::shared_ptr<UIButton> addButton_;
  std::unique_ptr<PersonListViews> hints_;
  std::shared_ptr<UITextFieldDelegate> fieldAnswer_;
  NSNotificationCenter::ObserverToken groupObserver_{};
  NSNotificationCenter::ObserverToken friendsObserver_{};
};
