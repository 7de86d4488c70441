#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NotePraiseListCellInfo;
class PetalStarView;
class UIButton;
class UIImageView;
class UILabel;

// What a row of the praise and reader list tells its owner.
class NotePraiseListCellDelegate {
 public:
  virtual ~NotePraiseListCellDelegate() = default;
  virtual void didPetalButtonPressed(const std::shared_ptr<NotePraiseListCellInfo>& info) = 0;
  virtual void didAddOrCancelFriend(const std::shared_ptr<NotePraiseListCellInfo>& info) = 0;
};

// One person of the praise and reader list, 60 points high: head picture, name,
// unit and time, petal badge and the friend button (none on the user's own row).
class NotePraiseListCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "praiseCellIdentifier";
  static constexpr const char* kHeadPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kFriendTitle = "已是好友";
  static constexpr double kRowHeight = 60;

  explicit NotePraiseListCell(const std::string& reuseIdentifier = kReuseIdentifier);

  void configCell(const std::shared_ptr<NotePraiseListCellInfo>& info);
  // "" for 0; "MM-dd HH:mm" in the current year and not in the future, else
  // "yyyy-MM-dd HH:mm".
  static std::string getTimeForm(double milliseconds);
  static double getStringWidth(const std::string& text, double fontSize, bool fontBold, double viewHeight);
  void layoutSubviews() override;

  std::weak_ptr<NotePraiseListCellDelegate> delegate;
  const std::shared_ptr<NotePraiseListCellInfo>& info() const { return info_; }
  UIImageView& headView() const { return *head_; }
  UILabel& nameLabel() const { return *name_; }
  UILabel& unitLabel() const { return *unit_; }
  UILabel& timeLabel() const { return *time_; }
  UIButton& friendButton() const { return *friend_; }
  PetalStarView& petalView() const { return *petal_; }

 private:
  std::shared_ptr<NotePraiseListCellInfo> info_;
  std::shared_ptr<UIImageView> head_;
  std::shared_ptr<UILabel> name_, unit_, time_;
  std::shared_ptr<UIButton> friend_;
  std::shared_ptr<PetalStarView> petal_;
};
