#pragma once

#include <memory>
#include <string>

class GroupInfo;
class JoinGroupCheckView;
class JoinGroupCheckViewDelegate;
class UIView;
class UIViewController;

// What the market's screens share: the group page they open, the showing and hiding
// of the verification dialog, and their registration with the screen makers.
class MarketScreens {
 public:
  static constexpr const char* kCategoryScreen = "JoinCircleCategoryViewController";
  static constexpr double kFadeSeconds = 0.25;

  static void install();
  // Pushes the group's page with the bottom bar hidden.
  static void openGroupPage(UIViewController& from, const GroupInfo& group);
  // The owner's one dialog (made on first use), laid over `root` for the group and faded in.
  static std::shared_ptr<JoinGroupCheckView> showCheckView(UIView& root, std::shared_ptr<JoinGroupCheckView> view,
                                                           const std::shared_ptr<JoinGroupCheckViewDelegate>& delegate,
                                                           const std::string& groupId);
  // Fades the dialog out and then takes it off the screen.
  static void hideCheckView(const std::shared_ptr<JoinGroupCheckView>& view);
};
