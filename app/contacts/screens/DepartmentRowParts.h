#pragma once

#include <memory>
#include <string>

class DepartmentInfo;
class UIButton;
class UILabel;

// What the two department rows share: the count text, the "自建" test, the labels,
// the badge and the tick mark.
class DepartmentRowParts {
 public:
  static constexpr const char* kUnselectedMark = "create_group_option_unselect.png";
  static constexpr const char* kSelectedMark = "create_group_option_person_selected.png";

  // The decimal member count, "" below 1.
  static std::string countText(const DepartmentInfo& department);
  // An own-made list the signed-in user made.
  static bool isOwnList(const DepartmentInfo& department);
  static double countFontSize();
  static std::shared_ptr<UILabel> nameLabel();
  static std::shared_ptr<UILabel> countLabel();
  static std::shared_ptr<UIButton> ownMadeBadge(double cornerRadius);
  static std::shared_ptr<UIButton> tickMark();
  static void showTick(UIButton& mark, bool selected);
};
