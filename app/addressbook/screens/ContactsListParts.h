#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/CGGeometry.h"

class PersonInfo;
class DepartmentInfo;
class UIButton;
class UIColor;
class UIView;

// What the contacts home and the department levels build alike: the title bar's
// text and menu buttons, the search band over the list, the grey bands and letter
// strips of the section headers, and a pick's persons and departments as the
// hosted pages receive them.
class ContactsListParts {
 public:
  static constexpr CGFloat kBandHeight = 30;
  static constexpr CGFloat kLetterHeight = 20;
  static constexpr const char* kMenuImage = "main_page_menu.png";
  static constexpr const char* kSearchImage = "circle_group_search.png";

  static UIColor blue();
  // A text button on the title bar, in the app's blue at 14 points.
  static std::shared_ptr<UIButton> titleBarTextButton(UIView& bar, CGRect frame, const std::string& title,
                                                      std::function<void()> action);
  // The 25 x 25 menu button at the bar's right edge.
  static std::shared_ptr<UIButton> titleBarMenuButton(UIView& bar, CGFloat width, CGFloat barHeight,
                                                      std::function<void()> action);
  // A band of `height` points holding a rounded button with the search picture and
  // the title.
  static std::shared_ptr<UIView> searchButtonBar(CGFloat width, CGFloat height, const std::string& title,
                                                 std::function<void()> action);
  // A grey band with its title 10 points in (empty: a gap).
  static std::shared_ptr<UIView> band(CGFloat width, const std::string& title, CGFloat height = kBandHeight);
  // The 50-point header: the band above the letter strip, a thin line between.
  static std::shared_ptr<UIView> bandOverLetter(CGFloat width, const std::string& title, const std::string& letter);
  static Json personJson(const PersonInfo& person);
  static Json departmentJson(const DepartmentInfo& department);
  // A pick as the hosted pages receive it: "selectedListArray" and
  // "selectedDeptListArray", each only when not empty (nothing picked: an empty object).
  static Json pickJson(const std::vector<std::shared_ptr<PersonInfo>>& persons,
                       const std::vector<std::shared_ptr<DepartmentInfo>>& departments);
};
