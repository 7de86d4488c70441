#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class PersonInfo;
class UIMyTableView;
class UIView;
class UIViewController;

// What the friend lists build the same way: the table, its pull-down, the search row
// over the list, the rows that open a source of persons, the letter headers, and the
// person's page a row opens.
class FriendListParts {
 public:
  static constexpr CGFloat kSearchRowHeight = 44;
  static constexpr CGFloat kSectionHeaderHeight = 20;
  static constexpr const char* kPersonScreen = "UserInforViewController";

  // A search field showing "搜索" that takes no typing, under a transparent button
  // running `open`.
  static std::shared_ptr<UIView> searchRow(CGFloat width, std::function<void()> open);
  // The 43-point band over a group list on `background`: a search field showing
  // `placeholder` that takes no touches, 8 points in, under a transparent button
  // running `open`.
  static std::shared_ptr<UIView> searchBand(CGFloat width, const std::string& placeholder,
                                            std::optional<UIColor> background, std::function<void()> open);
  // A white row in `frame` titled `title` (font 16) with the arrow at its right, all
  // of it one button running `open`.
  static std::shared_ptr<UIView> sourceRow(CGRect frame, const std::string& title, std::function<void()> open);
  // The 20-point header with the letter 10 points in.
  static std::shared_ptr<UIView> sectionHeader(CGFloat width, const std::string& title);
  // The person's page, pushed without the bottom bar: the own page when the person's
  // uid is the user's, edit and logout hidden.
  static void openPersonPage(UIViewController& from, const PersonInfo& person);
  // A friend list's table in `frame`: pulled down to refresh, with the time of the last
  // refresh; grey rules, the letter index in blue, no rules below the last row; `owner`
  // its source and delegate.
  static std::shared_ptr<UIMyTableView> friendTable(CGRect frame, const std::shared_ptr<UIViewController>& owner);
  // A pull-down over a friend list: with nothing `listed` the refresh ends at once
  // (false); otherwise the footer goes and the list loads again (true).
  static bool pullDownReloads(UIMyTableView& table, bool listed);
  // The first listed person of `sections` with the uid of `chosen` takes its ticks.
  static void copyTicks(const PersonInfo& chosen, const std::vector<std::vector<std::shared_ptr<PersonInfo>>>& sections);
};
