#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIAlertView.h"

// What the join verification dialog tells the screen that shows it.
class JoinGroupCheckViewDelegate {
 public:
  virtual ~JoinGroupCheckViewDelegate() = default;
  virtual void cancelJoinGroupCheck(const std::string& message, const std::string& groupId) = 0;
  virtual void confirmJoinGroupCheck(const std::string& message, const std::string& groupId) = 0;
};

// A plain dialog for the verification message of a join request: a text field
// with "取消" and "确定". One dialog may be shown many times.
class JoinGroupCheckDialog : public UIAlertViewDelegate, public std::enable_shared_from_this<JoinGroupCheckDialog> {
 public:
  static constexpr const char* kTitle = "验证信息";
  static constexpr const char* kPrompt = "请输入验证信息";

  void setDelegate(std::weak_ptr<JoinGroupCheckViewDelegate> delegate) { delegate_ = std::move(delegate); }
  void showForGroup(const std::string& groupId);
  UIAlertView* alert() const { return alert_.get(); }

  void didDismissWithButtonIndex(UIAlertView& alert, long buttonIndex) override;

 private:
  std::weak_ptr<JoinGroupCheckViewDelegate> delegate_;
  std::string groupId_;
  std::shared_ptr<UIAlertView> alert_;
};
