#pragma once

#include <memory>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class UILabel;
class UISwitch;
class UserPrivacyTableCell;

class UserPrivacyTableCellDelegate {
 public:
  virtual ~UserPrivacyTableCellDelegate() = default;
  // The user moved the row's switch to `status`.
  virtual void didTriggerStatusChangeEventWithStatus(bool status, const NSIndexPath& indexPath) = 0;
};

// One privacy row: the item's title at the left (15-point dark grey, one line)
// and its switch at the right, 10 points from the edge. The switch starts on
// until the screen sets it.
class UserPrivacyTableCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "UserPrivacyTableCell";

  UserPrivacyTableCell();

  void setTitle(const std::string& title);
  // Without animation.
  void setSwitchStatus(bool on);
  const NSIndexPath& indexPath() const { return indexPath_; }
  void setIndexPath(const NSIndexPath& path) { indexPath_ = path; }
  std::shared_ptr<UserPrivacyTableCellDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<UserPrivacyTableCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UILabel* titleLabel() const { return titleLabel_.get(); }
  UISwitch* statusSwitch() const { return switch_.get(); }

  // The switch's value-changed action.
  void switchAction();
  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> titleLabel_;
  std::shared_ptr<UISwitch> switch_;
  NSIndexPath indexPath_;
  std::weak_ptr<UserPrivacyTableCellDelegate> delegate_;
};
