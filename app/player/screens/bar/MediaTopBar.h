#pragma once

#include <functional>
#include <memory>

#include "platform/ui/UIView.h"

class UILabel;

// The players' top bar: the toolbar pattern across the top of the view, the back
// button of 80 by 40 at (0, 22) and the title (white, size 16, centred, one line,
// 26 high at y 29) between insets of `titleInset` points on either side. The holder
// sets the title and adds its own buttons.
class MediaTopBar : public UIView {
 public:
  static constexpr const char* kBackgroundPattern = "media_toolbar_bgr_ios7.png";
  static constexpr const char* kBackImage = "media_goback.png";

  static std::shared_ptr<MediaTopBar> create(CGFloat width, CGFloat height, CGFloat titleInset,
                                             std::function<void()> back);
  explicit MediaTopBar(CGRect frame);

  const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }

 private:
  void build(CGFloat titleInset, std::function<void()> back);

  std::shared_ptr<UILabel> titleLabel_;
};
