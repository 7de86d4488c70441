#pragma once

#include <memory>

#include "app/widgets/QMViewController.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIView.h"

// The base of the cloud's screens `T` (`class T : public CloudScreen<T>`): its handle
// that lets go when the screen does, and the root view each of them sets up alike.
template <class T>
class CloudScreen : public QMViewController {
 protected:
  std::weak_ptr<T> weakSelf() { return std::static_pointer_cast<T>(sharedController()); }
  // The root view without automatic scroll insets, on `background`.
  UIView& setUpRoot(const UIColor& background) {
    setAutomaticallyAdjustsScrollViewInsets(false);
    UIView& root = *view();
    root.setBackgroundColor(background);
    return root;
  }
};
