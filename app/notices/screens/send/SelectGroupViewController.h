#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/friends/screens/groups/GroupCellSelect.h"
#include "app/friends/data/records/GMemberListRequest.h"
#include "app/group/data/records/GroupOrFolder.h"
#include "app/notices/screens/send/SelectGroupConfirm.h"
#include "app/notices/screens/send/SelectGroupSearch.h"
#include "app/widgets/Screen.h"
#include "app/widgets/UIMyTableView.h"
#include "platform/ui/UIAlertView.h"

class Clazz;
class GroupFolderInfo;
class GroupInfo;
class MessageCenterView;
class PersonInfo;
class Student;
class ToolbarWithTitle;
class UIButton;
class UICollectionView;
class UIView;

// Told the choice of a folder screen when it closes with its back button.
class SelectGroupViewControllerDelegate {
 public:
  virtual ~SelectGroupViewControllerDelegate() = default;
  virtual void didReturnSelectedPersons(const std::vector<std::shared_ptr<PersonInfo>>& persons) = 0;
  virtual void didReturnSelectedGroups(const std::vector<std::shared_ptr<GroupInfo>>& groups) = 0;
};

// The group and class picker: the user's joined groups with their folders (group
// type 1) or one course's classes (group type 2), whole ones chosen with the
// check box and single members in the member list a row opens. Confirm does the
// opener's next action (`SelectGroupConfirm`). The joined groups load on a worker and are swapped in on the
// main thread. Opened by `SelectGroupRequest`.
class SelectGroupViewController : public Screen<SelectGroupViewController>,
                                  public UIMyTableViewDataSource,
                                  public UIMyTableViewDelegate,
                                  public GroupCellSelectDelegate,
                                  public GMemberListViewDelegate,
                                  public SelectGroupViewControllerDelegate {
 public:
  static constexpr const char* kScreen = "SelectGroupViewController";
  static constexpr const char* kGroupTitle = "选择小组";
  static constexpr const char* kGroupListTitle = "小组列表";
  static constexpr const char* kClassTitle = "选择班级";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kConfirmCountFormat = "确定(%d)";
  static constexpr const char* kGroupChatMark = "(群聊)";
  static constexpr const char* kAccessoryImage = "global_table_accessory.png";
  static constexpr const char* kFolderCellIdentifier = "Cell";

  using Groups = std::vector<std::shared_ptr<GroupInfo>>;
  using Persons = std::vector<std::shared_ptr<PersonInfo>>;
  using Classes = std::vector<std::shared_ptr<Clazz>>;
  using Students = std::vector<std::shared_ptr<Student>>;

  SelectGroupViewController();
  ~SelectGroupViewController() override;
  // Registers the screen for `SelectGroupRequest`.
  static void install();

  // --- Configuration (before the push) ---
  int64_t groupType = 0;
  Classes clazzList;
  bool isSelectMode = true;
  bool memberIsSelectMode = true;
  uint64_t nextAction = SelectGroupConfirm::kHandBack;
  bool isSendHomeWorkNotic = false;
  bool isfromGroupFolder = false;
  Groups isfromFolderArray;
  std::weak_ptr<SelectGroupViewControllerDelegate> delegate;
  // The preselection: groups and members (group type 1), classes and students (2).
  void setSelectedGroupArray(Groups groups) { presetGroups_ = std::move(groups); }
  void setSelectedClassArray(Classes classes) { presetClasses_ = std::move(classes); }
  void setSelectedGroupPersonArray(Persons persons) { presetPersons_ = std::move(persons); }
  void setSelectedStudentArray(Students students) { presetStudents_ = std::move(students); }

  void viewDidLoad() override;

  // --- Operations ---
  // What the confirm does.
  SelectGroupConfirm& confirm() const { return *confirm_; }
  void setSelectedCount(size_t chosen);
  void goBack();
  void getGroupInfoFromServer(const void* ignored = nullptr);
  void goGMemberList(const GroupCellRecord& record, bool selectMode);
  // The groups of all joined groups filed in the folder, in order.
  Groups arrDataInAllWithGroupFolderID(const std::string& folderId) const;
  // The strip of chosen items along the bottom; view load does not build it.
  void createBottomSelectedBar();
  // The search over the groups.
  SelectGroupSearch& search() const { return *search_; }

  // GroupCellSelectDelegate
  void didSelectedGroup(const GroupCellRecord& record) override;
  // GMemberListViewDelegate
  void didReturnSelectedInfo(const GMemberListSelection& selection) override;
  // SelectGroupViewControllerDelegate (a folder screen closing)
  void didReturnSelectedPersons(const Persons& persons) override;
  void didReturnSelectedGroups(const Groups& groups) override;

  // UIMyTableView
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& path) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return GroupCellSelect::kRowHeight; }
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& path) override;

  // --- For tests ---
  const Groups& selectedGroups() const { return selectedGroups_; }
  const Persons& selectedPersons() const { return selectedPersons_; }
  const Classes& selectedClasses() const { return selectedClasses_; }
  const Students& selectedStudents() const { return selectedStudents_; }
  const std::vector<GroupOrFolder>& rows() const { return groupArray_; }
  const Groups& allGroups() const { return allGroupArray_; }
  bool loaded() const { return loaded_; }
  UIButton& confirmButton() const { return *confirmButton_; }
  ToolbarWithTitle& titleBar() const { return *titleBar_; }
  UIMyTableView& table() const { return *tableView_; }

 private:
  std::string screenTitle() const;
  size_t chosenCount() const;
  void applyLoadedGroups(std::vector<GroupOrFolder> rows, Groups all, std::vector<std::shared_ptr<GroupFolderInfo>> folders);
  void setSelectedGroup(const std::shared_ptr<GroupInfo>& group);
  long isContainsObject(const GroupInfo& group) const;
  void openFolder(const std::shared_ptr<GroupFolderInfo>& folder);
  void makeConfirm();
  void makeSearch();
  void reloadRows();

  Groups presetGroups_;
  Persons presetPersons_;
  Classes presetClasses_;
  Students presetStudents_;

  std::vector<GroupOrFolder> groupArray_;
  Groups allGroupArray_;
  std::vector<std::shared_ptr<GroupFolderInfo>> folderArray_;
  std::vector<GroupOrFolder> groupListArray_;
  Groups selectedGroups_;
  Persons selectedPersons_;
  Classes selectedClasses_;
  Students selectedStudents_;
  bool loaded_ = false;

  std::shared_ptr<ToolbarWithTitle> titleBar_;
  std::shared_ptr<UIButton> backButton_, confirmButton_;
  std::shared_ptr<UIMyTableView> tableView_;
  std::shared_ptr<MessageCenterView> hintBox_;
  std::shared_ptr<UIView> bottomBar_;
  std::shared_ptr<UIButton> bottomConfirm_;
  std::shared_ptr<SelectGroupConfirm> confirm_;
  std::shared_ptr<SelectGroupSearch> search_;
};
