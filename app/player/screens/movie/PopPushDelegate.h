#pragma once

#include <memory>

class UIViewController;

// How the screens of the open-class catalogue reach the navigation stack: through
// the catalogue's root, which pushes further screens over itself or leaves.
class PopPushDelegate {
 public:
  virtual ~PopPushDelegate() = default;
  virtual void popFromRootViewController() = 0;
  virtual void pushFromRootViewController(const std::shared_ptr<UIViewController>& screen) = 0;
};

// A screen of the catalogue that the root becomes the delegate of.
class PopPushChild {
 public:
  virtual ~PopPushChild() = default;
  virtual void setDelegate(std::weak_ptr<PopPushDelegate> delegate) = 0;
};
