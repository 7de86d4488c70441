#pragma once

#include <functional>
#include <memory>

#include "platform/core/CGGeometry.h"

class UIButton;
class UIView;

// The two round buttons over the low right corner of a topic page's list, in one
// place: "load all replies" while the page shows a floor without the praise bar's
// load-all line, else "to the top" once the list is scrolled seven screens down.
class TopicFloatingButtons {
 public:
  // Adds both, hidden, over the corner of `list` in `root`.
  void build(UIView& root, CGRect list, std::function<void()> loadAll, std::function<void()> toTop);
  // `floating`: the load-all button shows; else the top button by the list's `offset`
  // against the page's `height`.
  void update(bool floating, double offset, double height);

  UIButton& loadAllButton() const { return *loadAll_; }
  UIButton& scrollTopButton() const { return *toTop_; }

 private:
  std::shared_ptr<UIButton> loadAll_, toTop_;
};
