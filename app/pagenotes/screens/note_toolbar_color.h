#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UIViewController.h"

class UISegmentedControl;

// The protocol "setNoteColor"; a C++ class cannot share its name with its operation.
class setNoteColorDelegate {
 public:
  virtual ~setNoteColorDelegate() = default;
  virtual void setNoteColor(int64_t paletteIndex) = 0;
};

// A bar of five colour segments (shown in a popover of 250 × 43 points); a change
// reports the palette index.
class note_toolbar_color : public UIViewController {
 public:
  static constexpr CGSize kPopoverSize{250, 43};

  void setM_delegate(std::weak_ptr<setNoteColorDelegate> delegate) { m_delegate = std::move(delegate); }
  UISegmentedControl* m_color() const { return color_.get(); }

  void loadView() override;
  void viewDidLoad() override;
  void toggle_colors();

 private:
  void showSelection(int64_t selected);

  std::shared_ptr<UISegmentedControl> color_;
  std::weak_ptr<setNoteColorDelegate> m_delegate;
};
