#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class ToolbarWithTitle;
class UIButton;
class UIView;

// The personal page's title bar ("个人信息", "编辑信息" while editing; back, and at
// the right "编辑", "保存", "+好友" or "已是好友") and the footer under its rows
// ("退出登录" on the own page, "发消息" on another person's). The buttons' taps go to
// the host; which show is the page's to say.
class PersonalPageBars {
 public:
  static constexpr const char* kTitle = "个人信息";
  static constexpr const char* kEditTitle = "编辑信息";

  struct Host {
    std::function<void()> back;
    std::function<void()> edit;
    std::function<void()> save;
    std::function<void()> addFriend;
    std::function<void()> removeFriend;
    std::function<void()> quit;
    std::function<void()> message;
  };

  // Bars `width` wide; "编辑" and "退出登录" hidden as the opener asked.
  PersonalPageBars(Host host, CGFloat width, bool editHidden, bool quitHidden);
  ~PersonalPageBars();

  const std::shared_ptr<ToolbarWithTitle>& toolbar() const { return toolbar_; }
  const std::shared_ptr<UIView>& footer() const { return footer_; }
  // Edit mode's title with "保存", or the page's own with "编辑" (unless hidden) and back.
  void showEditing(bool editing);
  // The footer for the page as it is: "退出登录" unless hidden or editing; "发消息"
  // on another person's page whose opener hid the logout.
  void resetFooterView(bool editing, bool otherPerson);
  void hideQuitButton(bool hidden);

  UIButton* backButton() const { return backButton_.get(); }
  UIButton* editButton() const { return editButton_.get(); }
  UIButton* saveButton() const { return saveButton_.get(); }
  UIButton* addFriendButton() const { return addFriendButton_.get(); }
  UIButton* isFriendButton() const { return isFriendButton_.get(); }
  UIButton* quitButton() const { return quitButton_.get(); }
  UIButton* messageButton() const { return messageButton_.get(); }

 private:
  void makeFooter(CGFloat width);

  Host host_;
  const bool editHidden_;
  const bool quitHidden_;
  std::shared_ptr<ToolbarWithTitle> toolbar_;
  std::shared_ptr<UIView> footer_;
  std::shared_ptr<UIButton> backButton_, editButton_, saveButton_, addFriendButton_, isFriendButton_;
  std::shared_ptr<UIButton> quitButton_, messageButton_;
};
