#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/ui/UIControl.h"

class UIButton;

// The course sheet of the course screens' menu button: a transparent layer from
// under the top bar to the bottom that carries the drop-down of the course's
// functions at its top right. A tap on the layer hides it; an item's tap hands its
// tag to the owner and leaves the sheet open. Starts hidden.
class ChatCourseSheet : public UIControl {
 public:
  static constexpr CGFloat kItemHeight = 40;
  static constexpr const char* kBackgroundImage = "group_sheet_bg.png";

  // A sheet item: {"title", "tag"}.
  static Json dictionaryWithTitle(const std::string& title, int64_t tag);

  static std::shared_ptr<ChatCourseSheet> create(CGRect frame, const Json& items,
                                                 std::function<void(int64_t tag)> chosen);
  explicit ChatCourseSheet(CGRect frame);

  void showSheet();
  void hideSheet();
  bool isShown() const { return !isHidden(); }
  // The items' buttons, in order (their tags are the items').
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }
  std::vector<std::string> titles() const;

 private:
  void build(const Json& items);

  std::function<void(int64_t)> chosen_;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};
