#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/CGGeometry.h"

class ToolbarWithTitle;
class UIButton;

// The title bar of the course pages: a ToolbarWithTitle across the top (64 points
// with the status bar) with a back button 65 × 40 at (0, 22) showing
// "Course.bundle/go_back_dark.png".
class CourseTitleBar {
 public:
  static constexpr CGFloat kHeight = 64;
  static constexpr const char* kBackImageName = "Course.bundle/go_back_dark.png";
  static std::shared_ptr<ToolbarWithTitle> make(CGFloat width, const std::string& title, std::function<void()> onBack,
                                                std::shared_ptr<UIButton>* backButton = nullptr);
};
