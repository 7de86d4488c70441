#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIControl.h"

class UIButton;

// The course-management sheet of the teacher's course home: a transparent layer
// over the whole view holding, at its top right, the stretched "group_sheet_bg.png"
// and a white panel of one 48-point button per item with a line between items. A
// tap outside the items hides it; choosing an item hides it and performs the item.
// Starts hidden.
class TeacherCourseMenuSheet : public UIControl {
 public:
  static constexpr CGFloat kItemHeight = 48;
  static constexpr const char* kBackgroundImage = "group_sheet_bg.png";

  struct Item {
    std::string title;
    std::function<void()> action;
  };

  static std::shared_ptr<TeacherCourseMenuSheet> create(CGRect frame, std::vector<Item> items);
  explicit TeacherCourseMenuSheet(CGRect frame);

  // Shows a hidden sheet in front of its parent's other views; hides a shown one.
  void toggle();
  // The items' buttons, in order.
  const std::vector<std::shared_ptr<UIButton>>& items() const { return buttons_; }

 private:
  void build(std::vector<Item> items, const std::weak_ptr<TeacherCourseMenuSheet>& weak);

  std::vector<std::shared_ptr<UIButton>> buttons_;
};
