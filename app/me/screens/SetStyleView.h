#pragma once

#include <memory>
#include <vector>

#include "platform/ui/UIScrollView.h"

class UIButton;

// Told when the user picked another skin colour.
class SetStyleViewDelegate {
 public:
  virtual ~SetStyleViewDelegate() = default;
  virtual void styleChanged() = 0;
};

// The skin colour picker of the settings: a horizontal strip of 27-point colour
// buttons, one per colour of the user default "skincolors", the one numbered by
// "skincolor" (from 1) marked.
class SetStyleView : public UIScrollView {
 public:
  static constexpr const char* kSkinColorsKey = "skincolors";
  static constexpr const char* kSkinColorKey = "skincolor";
  static constexpr double kButtonSide = 27;
  static constexpr double kButtonStep = 38;

  explicit SetStyleView(CGRect frame);
  static std::shared_ptr<SetStyleView> create(CGRect frame);

  void setDelegate(std::weak_ptr<SetStyleViewDelegate> delegate) { m_delegate = std::move(delegate); }
  void layoutSubviews() override;
  void btnPressed(UIButton& button);
  const std::vector<std::shared_ptr<UIButton>>& buttons() const { return buttons_; }

 private:
  void build();
  std::weak_ptr<SetStyleViewDelegate> m_delegate;
  std::vector<std::shared_ptr<UIButton>> buttons_;
};
