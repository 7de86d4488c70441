#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/QMViewController.h"
#include "platform/core/NSNotificationCenter.h"
#include "platform/ui/UITableView.h"

class Clazz;
class DepartmentInfo;
class GroupInfo;
class PersonInfo;
class Student;
class ToolbarWithTitle;
class UIButton;

// "选取收件人": the sources a notice's receivers are chosen from (joined groups,
// friends, the unit's contacts, own-made contacts, and a course's classes when a
// class list is handed in). It chooses nothing itself: each picker answers the
// composer below by broadcast and returns to it, taking this screen off the stack.
// Its working lists are new lists over the opener's records, handed to the
// pickers as their preselection.
class SelectReceiverViewController : public QMViewController,
                                     public UITableViewDataSource,
                                     public UITableViewDelegate {
 public:
  static constexpr const char* kTitle = "选取收件人";
  static constexpr const char* kDoneTitle = "完成";
  enum Row : int64_t { kGroups = 0, kFriends = 1, kUnitContacts = 2, kOwnContacts = 3, kClasses = 4 };

  SelectReceiverViewController();
  ~SelectReceiverViewController() override;

  std::vector<std::shared_ptr<GroupInfo>> selectedGroupArray;
  std::vector<std::shared_ptr<PersonInfo>> selectedGroupPersonArray;
  std::vector<std::shared_ptr<PersonInfo>> selectedPersonArray;
  std::vector<std::shared_ptr<DepartmentInfo>> selectedDeptArray;
  std::vector<std::shared_ptr<Clazz>> selectedClass;
  std::vector<std::shared_ptr<Student>> selectedClassPersonArray;
  // Present, also empty: a fifth row "班级".
  std::optional<std::vector<std::shared_ptr<Clazz>>> clazzList;

  void viewDidLoad() override;
  void goBack();
  // Posts "SelectReceiverFinished" with the six working lists and pops the chooser.
  void didFinish();
  // Listens to the group and person picks (the chooser's own life cycle never does).
  void addObserver();
  void removeObserver();
  void openRow(int64_t row);

  const std::vector<std::string>& rowTitles() const { return titles_; }
  UIButton& doneButton() const { return *doneButton_; }
  UITableView& table() const { return *table_; }

  int64_t numberOfRowsInSection(UITableView&, int64_t) override { return static_cast<int64_t>(titles_.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 60; }
  std::optional<CGFloat> heightForHeaderInSection(UITableView&, int64_t) override { return 0; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override { openRow(path.row); }

 private:
  std::shared_ptr<SelectReceiverViewController> self();

  std::vector<std::shared_ptr<GroupInfo>> groups_;
  std::vector<std::shared_ptr<PersonInfo>> groupPersons_;
  std::vector<std::shared_ptr<PersonInfo>> persons_;
  std::vector<std::shared_ptr<DepartmentInfo>> departments_;
  std::vector<std::shared_ptr<Clazz>> classes_;
  std::vector<std::shared_ptr<Student>> classPersons_;
  std::vector<std::string> titles_;
  std::vector<NSNotificationCenter::ObserverToken> observers_;
  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> doneButton_;
  std::shared_ptr<UITableView> table_;
};
