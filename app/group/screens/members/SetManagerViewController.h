#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/group/data/records/GroupMemberListRequest.h"
#include "app/group/data/records/SetManagerRequest.h"
#include "app/widgets/QMViewController.h"
#include "app/widgets/UIMyTableView.h"

class MemberInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIActivityIndicatorView;
class UIButton;

// "管理员": a group's creator and managers. One who may manage the group takes the
// role away in editing mode ("取消管理员", never from the creator) and adds a
// manager through the member list's pick ("添加管理员"); a row opens the person's
// page. One role request runs at a time; a refused one puts the row back.
class SetManagerViewController : public QMViewController,
                                 public UIMyTableViewDataSource,
                                 public UITableViewRowEditing,
                                 public UIMyTableViewDelegate,
                                 public GroupMemberListDelegate {
 public:
  static constexpr const char* kTitle = "管理员";
  static constexpr const char* kEditTitle = "编辑";
  static constexpr const char* kDoneTitle = "完成";
  static constexpr const char* kRemoveTitle = "取消管理员";
  static constexpr const char* kAddTitle = "添加管理员";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr const char* kManagerChangedNotice = "SetGroupManagerTypeSuccessFinished";
  static constexpr const char* kCellId = "Cell";
  static constexpr double kHintSeconds = 3;

  explicit SetManagerViewController(SetManagerRequest request);

  void viewDidLoad() override;

  void setManagerListArray(std::vector<std::shared_ptr<MemberInfo>> list) { managerListArray_ = std::move(list); }
  void setEditingMode(bool on);
  // Takes the manager role away from the person (the row goes until the answer).
  void cancelGroupMember(std::shared_ptr<MemberInfo> member);
  void addManagerPressed();

  // UIMyTableViewDataSource / UIMyTableViewDelegate
  int64_t numberOfRowsInSection(UITableView&, int64_t section) override;
  std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  CGFloat heightForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) override;
  UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override;
  void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) override;

  // GroupMemberListDelegate: the member picked to become a manager.
  void didGroupMemberListSelected(const std::shared_ptr<MemberInfo>& member) override;

  // For tests.
  const std::vector<std::shared_ptr<MemberInfo>>& managerListArray() const { return managerListArray_; }
  bool isBusy() const { return busy_; }
  bool isEditingMode() const { return editing_; }
  UIButton& editButton() const { return *edit_; }
  UIButton& addButton() const { return *add_; }
  UIMyTableView& table() const { return *table_; }
  MessageCenterView& hintBox() const { return *hint_; }

 private:
  std::weak_ptr<SetManagerViewController> weakSelf();
  void buildView();
  void loadManagers();
  void sendRole(const std::shared_ptr<MemberInfo>& member, size_t putBackAt);
  void setBusy(bool on);
  void showHint(const std::string& text);

  SetManagerRequest request_;
  std::vector<std::shared_ptr<MemberInfo>> managerListArray_;
  bool editing_ = false;
  bool busy_ = false;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> back_;
  std::shared_ptr<UIButton> edit_;
  std::shared_ptr<UIButton> add_;
  std::shared_ptr<UIMyTableView> table_;
  std::shared_ptr<UIActivityIndicatorView> spinner_;
  std::shared_ptr<MessageCenterView> hint_;
};
