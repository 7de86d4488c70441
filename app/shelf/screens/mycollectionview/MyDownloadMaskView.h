#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UIImageView;
class UILabel;

// The download state over a shelf row's cover: a ring with the percentage while a
// book downloads (`start`), a pause sign on a dark disc while it is stopped (`stop`).
class MyDownloadMaskView : public UIView {
 public:
  static constexpr CGFloat kPartSize = 28;
  static constexpr const char* kPauseImage = "Folivant.bundle/book_shelf_pause.png";

  explicit MyDownloadMaskView(CGRect frame);

  void stop();
  void start();
  // Ring shown at the fraction (0 to 1), the label its whole percent.
  void setProgress(float progress, bool animated);

  void layoutSubviews() override;

  // The parts, for drawing checks.
  UIView& stopBackground() const { return *stopBackground_; }
  UIImageView& stopImage() const { return *stopImage_; }
  UIView& progressRing() const;
  float progress() const;
  const std::string& progressText() const;

  // "%d%%" of the fraction times 100, cut to a whole number.
  static std::string percentText(float progress);

 private:
  std::shared_ptr<UIView> stopBackground_;
  std::shared_ptr<UIImageView> stopImage_;
  std::shared_ptr<UIView> ring_;
};
