#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/widgets/QMViewController.h"

class EMGroup;
class ToolbarWithTitle;
class UIButton;
class UITapGestureRecognizer;
class UITextField;

// A group chat's new name: "取消" leaves, "确定" checks the name (not blank; an
// unchanged one sends nothing), sends it as typed and leaves at once; the answer
// comes as a toast ("修改群名失败") or runs the rename callback.
class RenameChatGroupViewController : public QMViewController {
 public:
  static constexpr const char* kTitle = "重命名";
  static constexpr const char* kEmptyNameText = "群名不能为空";
  static constexpr const char* kFailedText = "修改群名失败";

  RenameChatGroupViewController() = default;

  void setGroup(std::shared_ptr<EMGroup> group) { group_ = std::move(group); }
  void setRenameBlock(std::function<void()> block) { renameBlock_ = std::move(block); }
  const std::shared_ptr<EMGroup>& group() const { return group_; }

  void viewDidLoad() override;
  void saveBtnAction();
  void backBtnAction();
  void handelSingleTap();

  UITextField& nameField() const { return *field_; }
  // Whether a rename request is on its way.
  bool isSending() const { return sending_ > 0; }

 private:
  std::shared_ptr<EMGroup> group_;
  std::function<void()> renameBlock_;
  std::shared_ptr<ToolbarWithTitle> topBar_;
  std::shared_ptr<UITextField> field_;
  std::shared_ptr<UITapGestureRecognizer> tap_;
  static int sending_;
};
