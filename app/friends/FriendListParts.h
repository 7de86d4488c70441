#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"

class PersonInfo;
class UIView;
class UIViewController;

// What the friend lists build the same way: the search row over the list, the rows
// that open a source of persons, the letter headers, and the person's page a row opens.
class FriendListParts {
 public:
  static constexpr CGFloat kSearchRowHeight = 44;
  static constexpr CGFloat kSectionHeaderHeight = 20;
  static constexpr const char* kPersonScreen = "UserInforViewController";

  // A search field showing "搜索" that takes no typing, under a transparent button
  // running `open`.
  static std::shared_ptr<UIView> searchRow(CGFloat width, std::function<void()> open);
  // A white row in `frame` titled `title` (font 16) with the arrow at its right, all
  // of it one button running `open`.
  static std::shared_ptr<UIView> sourceRow(CGRect frame, const std::string& title, std::function<void()> open);
  // The 20-point header with the letter 10 points in.
  static std::shared_ptr<UIView> sectionHeader(CGFloat width, const std::string& title);
  // The person's page, pushed without the bottom bar: the own page when the person's
  // uid is the user's, edit and logout hidden.
  static void openPersonPage(UIViewController& from, const PersonInfo& person);
};
