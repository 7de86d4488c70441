#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;
class recentPlayInfo;

// A row of the open-class play history: the cover, the lesson's name, the lecture
// reached and the position in it.
class VideoHistoryCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "VideoHistoryCell";
  static constexpr CGFloat kRowHeight = 82;

  explicit VideoHistoryCell(const std::string& reuseIdentifier = kReuseIdentifier);
  // Only a play record is shown; anything else is ignored.
  void setContent(const std::any& content);
  // "观看至%@分%@秒" below an hour, "观看至%@时%@分%@秒" from it; negative as 0.
  static std::string formatTimeOfSeconds(int64_t seconds);
  void layoutSubviews() override;

  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& lectureLabel() const { return *lectureLabel_; }
  UILabel& timeLabel() const { return *timeLabel_; }
  UIImageView& coverView() const { return *coverView_; }

 private:
  std::shared_ptr<UIImageView> coverBack_;
  std::shared_ptr<UIImageView> coverView_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> lectureLabel_;
  std::shared_ptr<UILabel> timeLabel_;
};
