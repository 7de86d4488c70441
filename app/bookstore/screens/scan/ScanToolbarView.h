#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bookstore/screens/scan/ScanToolbarLayout.h"
#include "platform/ui/UIView.h"

class UIButton;

// The scanner's bottom bar: black at 80% over the preview, with the buttons
// `scanToolbarButtons` leaves ("手动输入", "闪光灯", "相 册", "取 消"), each its image over
// its title, tagged with its `ScanToolbarButton::Tag`; a tap calls its action.
class ScanToolbarView : public UIView {
 public:
  struct Actions {
    std::function<void()> input;
    std::function<void()> torch;
    std::function<void()> album;
    std::function<void()> cancel;
  };

  static std::shared_ptr<ScanToolbarView> create(CGRect frame, const ScanToolbarOptions& options, Actions actions);
  explicit ScanToolbarView(CGRect frame);

  // The button of a tag; nullptr for one the options left out.
  UIButton* button(long tag) const;
  // A new title for a tag's button, its image kept centred over it.
  void setTitle(long tag, const std::string& title);

 private:
  void build(const ScanToolbarOptions& options, Actions actions);

  std::vector<std::shared_ptr<UIButton>> buttons_;
};
