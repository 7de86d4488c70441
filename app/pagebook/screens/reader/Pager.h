#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIView.h"

class UILabel;

// The page-number badge of the page reader: white text on a grey rounded plate.
class Pager : public UIView {
 public:
  explicit Pager(CGRect frame);

  void displayPage(const std::string& text);
  void show();
  void hide();
  UILabel* pageDispLabel() const { return label_.get(); }

 private:
  std::shared_ptr<UILabel> label_;
};
