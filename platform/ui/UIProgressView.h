/*
 * Declares a progress bar view that holds its style, progress and two optional tints. A change of
 * the inherited tint colour goes straight to applyColors(), while the one-argument setProgress()
 * hands over to the two-argument one with animation off.
 */
#pragma once

#include <memory>
#include <optional>

#include "platform/ui/UIView.h"

enum UIProgressViewStyle { UIProgressViewStyleDefault, UIProgressViewStyleBar };

// A thin bar that fills from the left with the progress (0 to 1).
class UIProgressView : public UIView {
 public:
  static constexpr CGFloat kHeight = 2;
  static constexpr double kAnimationDuration = 0.25;

  explicit UIProgressView(UIProgressViewStyle style = UIProgressViewStyleDefault);
  explicit UIProgressView(CGRect frame);

  UIProgressViewStyle progressViewStyle() const { return style_; }
  void setProgressViewStyle(UIProgressViewStyle style);
  float progress() const { return progress_; }
  // Clamped to 0...1; animated moves the bar over kAnimationDuration.
  void setProgress(float progress) { setProgress(progress, false); }
  void setProgress(float progress, bool animated);

  std::optional<UIColor> progressTintColor() const { return progressTint_; }
  void setProgressTintColor(std::optional<UIColor> color);
  std::optional<UIColor> trackTintColor() const { return trackTint_; }
  void setTrackTintColor(std::optional<UIColor> color);

  // Takes the offered width as it is and ignores the offered height: 320 x 100 gives 320 x 2.
  CGSize sizeThatFits(CGSize size) const override { return {size.width, kHeight}; }
  void layoutSubviews() override;
  void tintColorDidChange() override { applyColors(); }

  // Dereferences bar_, so the bar view has to exist before this is called.
  const UIView& barView() const { return *bar_; }

 private:
  void build();
  void applyColors();
  CGRect barFrame() const;

  UIProgressViewStyle style_ = UIProgressViewStyleDefault;
  float progress_ = 0;
  // Both tints start empty, which tells "no tint given" apart from any real colour.
  std::optional<UIColor> progressTint_;
  std::optional<UIColor> trackTint_;
  std::shared_ptr<UIView> bar_;
};
