#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GroupInfo;
class UIButton;
class UIMyTableView;
class UIView;
class UIViewController;
class UserAuthority;

// The compose button of a group's page: a member with the right to add topics
// composes; somebody who has not joined joins the group through it (asked of the
// service at once, pull-down off while it runs), and then composes. The page owns
// it and hears from it through the host.
class SectionJoining : public std::enable_shared_from_this<SectionJoining> {
 public:
  static constexpr const char* kJoiningText = "正在加入，请稍候...";
  static constexpr const char* kComposeImage = "group_publish_btn.png";
  static constexpr const char* kJoinImage = "global_add_cross.png";
  static constexpr const char* kAddGroupFinished = "AddGroupFinished";

  struct Host {
    std::weak_ptr<UIViewController> screen;
    std::weak_ptr<UIMyTableView> table;
    std::function<std::shared_ptr<GroupInfo>()> group;
    // The rights the page's lists came with.
    std::function<std::shared_ptr<UserAuthority>()> rights;
    // The page's hint for that many seconds (none: its default; 0: until dismissed).
    std::function<void(const std::string& text, std::optional<double> seconds)> hint;
    // The text when the service did not answer.
    std::string noAnswerText;
    // The sheet closes before composing; the menu changes once the user joined.
    std::function<void()> closeSheet;
    std::function<void()> joined;
  };

  explicit SectionJoining(Host host) : host_(std::move(host)) {}

  // The button at the right of `bar` (`board`: a board's page, which has no menu beside it).
  void buildButton(UIView& bar, bool board);
  void publicationBtnAction();
  // The group arrived: compose for a member, join for anybody else.
  void showForGroup(const GroupInfo& group);
  // Hidden for a member without the right to add topics.
  void resetSomeBtnState();
  // The user joined on this page or another.
  void showCompose();
  bool isJoining() const { return joining_; }
  UIButton& publishButton() const { return *publishButton_; }

 private:
  void goJoinCircle();
  void succJoinSubmit();

  Host host_;
  std::shared_ptr<UIButton> publishButton_;
  bool joining_ = false;
};
