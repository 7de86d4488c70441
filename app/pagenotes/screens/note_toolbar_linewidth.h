#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIViewController.h"

class UIButton;
class UIControl;

// The protocol "setNoteLineWidth"; a C++ class cannot share its name with its operation.
class setNoteLineWidthDelegate {
 public:
  virtual ~setNoteLineWidthDelegate() = default;
  // 0 thin, 1 default, 2 wide.
  virtual void setNoteLineWidth(int64_t widthIndex) = 0;
};

// Three line-width buttons (shown in a popover of 222 × 36 points); a tap marks its
// button and reports its index.
class note_toolbar_linewidth : public UIViewController {
 public:
  static constexpr CGSize kPopoverSize{222, 36};

  void setM_delegate(std::weak_ptr<setNoteLineWidthDelegate> delegate) { m_delegate = std::move(delegate); }
  UIButton* m_linewidth_thin() const { return buttons_[0].get(); }
  UIButton* m_linewidth_default() const { return buttons_[1].get(); }
  UIButton* m_linewidth_wide() const { return buttons_[2].get(); }

  void loadView() override;
  void viewDidLoad() override;
  void toggleLinewidth(UIControl& sender);

 private:
  std::shared_ptr<UIButton> buttons_[3];
  std::weak_ptr<setNoteLineWidthDelegate> m_delegate;
};
