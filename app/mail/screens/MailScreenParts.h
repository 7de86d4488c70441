#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"
#include "platform/ui/UIColor.h"

class ToolbarWithTitle;
class UITextField;
class UIButton;
class UIView;
class UIViewController;

// What the mail screens build alike: the title bar with its back button, the
// bar buttons, the blue of enabled buttons, and leaving a screen.
class MailScreenParts {
 public:
  static constexpr const char* kBackImageName = "goback_button_background.png";

  // RGB 0, 156, 250.
  static UIColor blue();
  // The title bar across `root` with the back button at (0, 29 or 9, 65, 25).
  static std::shared_ptr<ToolbarWithTitle> addTitleBar(UIView& root, const std::string& title,
                                                       std::function<void()> back);
  // A rounded white text field at `frame` of `root` (no autocorrection or capitals).
  static std::shared_ptr<UITextField> addField(UIView& root, CGRect frame, const std::string& placeholder);
  // A text button of the title bar.
  static std::shared_ptr<UIButton> textButton(const std::string& title, CGRect frame, UIColor color);
  // The screen's two-second toast; the last text shown stays readable.
  static void toast(UIViewController& screen, const std::string& text);
  static const std::string& lastToast();
  // Popped when the screen's stack holds more than one screen, else dismissed.
  static void leave(UIViewController& screen);
};
