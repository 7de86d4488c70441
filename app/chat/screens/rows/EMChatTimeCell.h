#pragma once

#include <memory>
#include <string>

#include "platform/ui/UIColor.h"
#include "platform/ui/UITableViewCell.h"

class UILabel;

// A time row or a hint row: a short centred text on a grey rounded plate.
class EMChatTimeCell : public UITableViewCell {
 public:
  static constexpr CGFloat kRowHeight = 40;

  explicit EMChatTimeCell(const std::string& reuseIdentifier);
  void layoutSubviews() override;
  // White text.
  void setTime(const std::string& time);
  // Text in its own colour.
  void setHint(const std::string& hint, const UIColor& colour);

  UIView& bgView() const { return *bgView_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  CGSize timeSize() const { return timeSize_; }

 private:
  void measure(const std::string& text);

  std::shared_ptr<UIView> bgView_;
  std::shared_ptr<UILabel> timeLabel_;
  CGSize timeSize_;
};
