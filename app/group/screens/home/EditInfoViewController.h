#pragma once

#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIAlertView.h"
#include "platform/ui/UITextField.h"

class GroupInfo;
class MessageCenterView;
class ToolbarWithTitle;
class UIButton;
class UIScrollView;

// The page that renames a group. It shares the opener's record: a name the service
// accepts is written into it, "modifyGroupNameSucced" goes out with it, and the
// page closes a second later. A refused name is not kept in the record, so saving
// it again sends it again.
class EditInfoViewController : public QMViewController, public UITextFieldDelegate {
 public:
  static constexpr const char* kTitle = "小组名称";
  static constexpr const char* kCancelTitle = "取消";
  static constexpr const char* kSaveTitle = "保存";
  static constexpr const char* kPlaceholder = "亲，小组还没有名字噢";
  static constexpr const char* kSubmittingText = "提交中，请稍候...";
  static constexpr const char* kNoReplyText = "解析返回状态码失败!";
  static constexpr const char* kNameChangedNotification = "modifyGroupNameSucced";
  static constexpr size_t kMaxNameUnits = 16;
  static constexpr double kHintSeconds = 3;
  static constexpr double kCloseDelay = 1;

  EditInfoViewController();
  ~EditInfoViewController() override;

  void setGroupInfo(std::shared_ptr<GroupInfo> group) { group_ = std::move(group); }
  const std::shared_ptr<GroupInfo>& groupInfo() const { return group_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void save();
  void cancel();

  // UITextFieldDelegate
  bool textFieldShouldReturn(UITextField&) override;

  UITextField& nameField() const { return *field_; }
  UIButton& cancelButton() const { return *cancel_; }
  UIButton& saveButton() const { return *save_; }
  MessageCenterView& hintBox() const { return *hint_; }
  bool isSaving() const { return saving_; }

 private:
  void nameChanged();
  void setTakesInput(bool buttons, bool field);
  void showHint(const std::string& text, double seconds);
  void finishSaving(bool succeeded, const std::string& name);

  std::shared_ptr<GroupInfo> group_;
  std::shared_ptr<ToolbarWithTitle> bar_;
  std::shared_ptr<UIButton> cancel_;
  std::shared_ptr<UIButton> save_;
  std::shared_ptr<UIScrollView> scroll_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<MessageCenterView> hint_;
  bool saving_ = false;
};
