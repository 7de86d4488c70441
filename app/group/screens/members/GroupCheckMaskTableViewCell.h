#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class GroupCheckInfo;
class GroupHeadPicView;
class UILabel;

// The one-row summary "验证消息" of the join requests that the groups home can show
// above the joined groups: the inbox picture, the title, the latest record's time and
// its summary in one line.
class GroupCheckMaskTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "groupCheckMaskCell";
  static constexpr const char* kTitle = "验证消息";
  static constexpr const char* kPicture = "group_check_default.png";

  GroupCheckMaskTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setGroupCheckInfo(const std::shared_ptr<GroupCheckInfo>& info);
  const std::shared_ptr<GroupCheckInfo>& groupCheckInfo() const { return info_; }

  void prepareForReuse() override;
  void layoutSubviews() override;

  UILabel& titleLabel() const { return *title_; }
  UILabel& timeLabel() const { return *time_; }
  UILabel& summaryLabel() const { return *summary_; }

 private:
  std::shared_ptr<GroupCheckInfo> info_;
  std::shared_ptr<GroupHeadPicView> picture_;
  std::shared_ptr<UILabel> title_, time_, summary_;
};
