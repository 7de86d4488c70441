#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NSIndexPath.h"
#include "platform/ui/UITableViewCell.h"

class UIButton;
class UIImageView;
class UILabel;
class UISwitch;

// Hears the bind or unbind button of a share-account row.
class ShareViewCellDelegate {
 public:
  virtual ~ShareViewCellDelegate() = default;
  virtual void functionButtonPressedAtIndexPath(const NSIndexPath& indexPath) = 0;
};

// A row of the share-account binding list: the platform's icon and name, the bound
// account's name below it, and a bind or an unbind button in one place (the screen
// hides one of them). What a press means is the screen's choice.
class ShareViewCell : public UITableViewCell {
 public:
  static constexpr const char* kUnbindTitle = "解绑";
  static constexpr const char* kBindTitle = "绑定";

  ShareViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~ShareViewCell() override;

  void setImageName(const std::string& name);
  void setMainTitle(const std::string& title);
  // A text: the name moves up and the line shows under it; none: the name is
  // centred again and the line is empty.
  void setDetailTitle(const std::optional<std::string>& detail);
  // 0, 1, 2: the grouped background at the top, middle or bottom; else unchanged.
  void setRow(long row);
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  const std::optional<NSIndexPath>& indexPath() const { return indexPath_; }
  void setDelegate(std::weak_ptr<ShareViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  UIButton& functionButton() const { return *functionButton_; }
  UIButton& BindBtn() const { return *bindButton_; }
  UIImageView& iconView() const { return *icon_; }
  UILabel& mainTitleLabel() const { return *mainTitle_; }
  UILabel& detailLabel() const { return *detail_; }

  void layoutSubviews() override;

 private:
  void buttonPressed();

  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> mainTitle_;
  std::shared_ptr<UILabel> detail_;
  std::shared_ptr<UIButton> functionButton_;
  std::shared_ptr<UIButton> bindButton_;
  std::optional<NSIndexPath> indexPath_;
  std::weak_ptr<ShareViewCellDelegate> delegate_;
  bool hasDetail_ = false;
};

// Hears a post-target row's switch or check button.
class SentWeiboViewCellDelegate {
 public:
  virtual ~SentWeiboViewCellDelegate() = default;
  virtual void switchStateChanged(bool on, const NSIndexPath& indexPath) = 0;
};

// A row of a post-target list: the platform and account in the row's own lines and
// an on/off switch (or, in its other form, a check button) saying whether the post
// goes to that account.
class SentWeiboViewCell : public UITableViewCell {
 public:
  static constexpr long kUncheckedTag = 101;
  static constexpr long kCheckedTag = 100;
  static constexpr const char* kUncheckedImageName = "media_check_unselected.png";
  static constexpr const char* kCheckedImageName = "media_check_selected.png";

  SentWeiboViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);
  ~SentWeiboViewCell() override;

  UISwitch& switcher() const { return *switcher_; }
  UIButton& selectedButton() const { return *selectedButton_; }
  void setIndexPath(const NSIndexPath& indexPath) { indexPath_ = indexPath; }
  const std::optional<NSIndexPath>& indexPath() const { return indexPath_; }
  void setDelegate(std::weak_ptr<SentWeiboViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // Either control changed: the switch's state, then the check button's new one.
  void switcherStatsChanged();

  void layoutSubviews() override;

 private:
  std::shared_ptr<UISwitch> switcher_;
  std::shared_ptr<UIButton> selectedButton_;
  std::optional<NSIndexPath> indexPath_;
  std::weak_ptr<SentWeiboViewCellDelegate> delegate_;
};
