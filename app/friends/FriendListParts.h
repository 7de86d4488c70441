#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"

class PersonInfo;
class UIView;
class UIViewController;

// What the friend lists build the same way: the search row over the list, the
// letter headers, and the person's page a row opens.
class FriendListParts {
 public:
  static constexpr CGFloat kSearchRowHeight = 44;
  static constexpr CGFloat kSectionHeaderHeight = 20;
  static constexpr const char* kPersonScreen = "UserInforViewController";

  // A search field showing "搜索" that takes no typing, under a transparent button
  // running `open`.
  static std::shared_ptr<UIView> searchRow(CGFloat width, std::function<void()> open);
  // The 20-point header with the letter 10 points in.
  static std::shared_ptr<UIView> sectionHeader(CGFloat width, const std::string& title);
  // The person's page, pushed without the bottom bar: the own page when the person's
  // uid is the user's, edit and logout hidden.
  static void openPersonPage(UIViewController& from, const PersonInfo& person);
};
