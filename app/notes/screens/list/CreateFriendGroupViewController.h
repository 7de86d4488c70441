#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"

class FriendGroupModel;
class NoteFileInfo;
class ToolbarWithTitle;
class UIButton;
class UITextField;

// "新建分组" makes a friend group from a typed name, gives it its notebook
// "只共享给%@" and goes on to the member picker; with a group set ("编辑分组") it
// only renames the group and its notebook. Leaving with a name that can be saved
// asks "是否保存该分组?" first.
class CreateFriendGroupViewController : public QMViewController, public UIAlertViewDelegate {
 public:
  static constexpr const char* kScreen = "CreateFriendGroupViewController";
  static constexpr const char* kCreateTitle = "新建分组";
  static constexpr const char* kEditTitle = "编辑分组";
  static constexpr const char* kPlaceholder = "输入小组名称";
  static constexpr const char* kNextTitle = "下一步";
  static constexpr const char* kSaveQuestion = "是否保存该分组?";
  static constexpr const char* kCreatingText = "正在创建分组";
  static constexpr const char* kRenamingText = "正在修改分组";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kConfirmTitle = "确定";
  static constexpr const char* kNotebookNameFormat = "只共享给%@";
  static constexpr CGFloat kFieldStripHeight = 60;

  // The notebook a new group shares with its members (scope 2, changed on the
  // device), placed before the user's first notebook.
  static std::shared_ptr<NoteFileInfo> makeGroupNotebook(const std::string& gid, const std::string& groupName);
  // Makes the group's notebook and uploads it at once, on the calling (worker) thread.
  static void createGroupNotebook(const std::string& gid, const std::string& groupName);
  // Renames the group's notebook, if it has one, and uploads it (worker thread).
  static void renameGroupNotebook(const std::string& gid, const std::string& groupName);

  CreateFriendGroupViewController();
  ~CreateFriendGroupViewController() override;

  void setModel(const std::shared_ptr<FriendGroupModel>& group) { model_ = group; }
  const std::shared_ptr<FriendGroupModel>& model() const { return model_; }
  bool isEditMode() const { return model_ != nullptr; }
  // The typed name trimmed at both ends is not empty and, when editing, new.
  bool canSaveName() const;
  void nameChanged();
  void nextStepAction();
  void goBack();
  // Sends the new group; `thenLeave` for the answer to the save question.
  void createFriendGroup(bool thenLeave);
  void updateFriendGroup();

  UITextField& nameField() const { return *field_; }
  UIButton& nextButton() const { return *next_; }
  ToolbarWithTitle& titleBar() const { return *bar_; }
  bool isSending() const { return sending_; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void clickedButtonAtIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::shared_ptr<CreateFriendGroupViewController> self();
  void leave();

  std::shared_ptr<FriendGroupModel> model_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> next_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UIAlertView> saveAlert_;
  bool sending_ = false;
  bool keyboardOffered_ = false;
};
