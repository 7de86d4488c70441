#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class FriendNoteDirInfo;
class UIImageView;
class UILabel;

// The row of a friend's note directory: icon, unread badge on its corner, title,
// subtitle and time.
class FriendNoteDirCell : public UITableViewCell {
 public:
  static constexpr const char* kBadgeOverflow = "99+";

  FriendNoteDirCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setFriendNoteDirInfo(const FriendNoteDirInfo& info);
  // 0: no badge; below 100 the count on a red badge; 100 and more "99+".
  void setMsgCount(int64_t count);
  // The rounded-up one-line width of a text in the app font; 0 for no text.
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);

  UIImageView& iconView() const { return *icon_; }
  UIView& badgeView() const { return *badge_; }
  UILabel& badgeLabel() const { return *badgeLabel_; }
  UILabel& titleLabel() const { return *title_; }
  UILabel& subTitleLabel() const { return *subTitle_; }
  UILabel& timeLabel() const { return *time_; }

  void prepareForReuse() override;

 private:
  void createSubviews();

  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UIView> badge_;
  std::shared_ptr<UILabel> badgeLabel_, title_, subTitle_, time_;
};
