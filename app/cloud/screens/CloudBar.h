#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CGGeometry.h"

class ToolbarWithTitle;
class UIViewController;

// The title bar of the cloud screens: across the top, `ScreenParts::barHeight()` high,
// the title in its middle and the "返回" button at its left.
class CloudBar {
 public:
  // The bar `width` wide, its back button calling `back`; the caller places it.
  static std::shared_ptr<ToolbarWithTitle> make(CGFloat width, const std::string& title, std::function<void()> back);
  // Back to where `screen` came from: off its navigation stack when it is not the
  // stack's first, else dismissed when it was presented.
  static void leave(UIViewController& screen);
};
