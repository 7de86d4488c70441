#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIView.h"

class UITableView;

// The section index bar at the right edge of a table: the titles stacked over the
// bar's height. A finger on it (down or moving) tells the table which title lies
// under it; the table scrolls that section to the top.
class UITableViewIndex : public UIView {
 public:
  static constexpr CGFloat kTitleHeight = 14;

  UITableViewIndex();
  void setTitles(const std::vector<std::string>& titles);
  const std::vector<std::string>& titles() const { return titles_; }
  void setIndexColor(const UIColor& color);
  // The title under a y of the bar, -1 for none.
  long indexAtY(CGFloat y) const;

  void drawRect(CGRect rect) override;
  void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;

 private:
  CGFloat firstTop() const;
  void report(const UITouchSet& touches);

  std::vector<std::string> titles_;
  UIColor color_ = UIColor::colorWithRGB255(0, 122, 255);
  long lastIndex_ = -1;
};
