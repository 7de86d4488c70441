#pragma once

#include <functional>
#include <memory>

class LoadView;
class UIView;
class UIViewController;

// What the open-class video screens set up alike.
class VideoScreenParts {
 public:
  // The screen's root view without automatic scroll insets, on the screens' grey.
  static UIView& setUpRoot(UIViewController& screen);
  // The reload view laid over `below` in `root` (its frame, resizing with it);
  // touching it runs `retry`.
  static std::shared_ptr<LoadView> addReloadView(UIView& root, UIView& below, std::function<void()> retry);
};
