#pragma once

#include <functional>
#include <memory>
#include <string>

class HomepageTopButton;
class PetalStarView;
class ToolbarWithTitle;
class UIButton;
class UIImageView;
class UIView;

// The home tab's title bar: the unit's title picture with the title (a title
// button for a registered user, whose history panel it opens), the head picture
// that opens the user centre, the petal badge and the "+" menu button. It follows
// the user: the title, the head picture and the badge's counts. What the buttons
// do is the home's, through a `Host`. Main thread.
class HomeTitleBar {
 public:
  static constexpr double kPetalBadgeHeight = 31;
  static constexpr const char* kTitleBackgroundImage = "title_backgroud.png";
  static constexpr const char* kUserPhotoImage = "user_center_user_photo.png";
  static constexpr const char* kAddImage = "global_add_white.png";

  struct Host {
    std::function<void()> titleTapped;
    std::function<void()> headTapped;
    std::function<void()> addTapped;
    std::function<void()> badgeBack;  // the petal badge's back
  };

  // Builds the bar across the top of `parent`.
  HomeTitleBar(UIView& parent, Host host);

  // The title for the current user: the unit's display name, else its name, else
  // the application's name (always for a guest).
  static std::string currentHomepageTitle();
  void setCurrTopTitle();
  void userHeadModified();
  // The petal badge's counts, shown for a logged-in user with counts.
  void updateUI();
  void updateFlowerConfig();
  // After a background login: the head picture and the badge.
  void backgroundLoginOver();

  ToolbarWithTitle* topToolbar() const { return topToolbar_.get(); }
  HomepageTopButton* titleButton() const { return titleButton_.get(); }
  std::weak_ptr<HomepageTopButton> titleButtonHandle() const { return titleButton_; }
  UIButton* userCenterBtn() const { return userCenterBtn_.get(); }
  UIButton* addButton() const { return addButton_.get(); }
  PetalStarView* psView() const { return psView_.get(); }

 private:
  Host host_;
  std::shared_ptr<ToolbarWithTitle> topToolbar_;
  std::shared_ptr<UIImageView> titleImageView_;
  std::shared_ptr<HomepageTopButton> titleButton_;
  std::shared_ptr<UIButton> userCenterBtn_;
  std::shared_ptr<UIButton> addButton_;
  std::shared_ptr<PetalStarView> psView_;
};
