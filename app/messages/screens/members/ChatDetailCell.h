#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class CourseDetailInfo;
class UIImageView;
class UILabel;
class UISwitch;

// A settings row with a title and a switch (or an arrow). A flip of the switch goes
// to `switchAction`; the row changes neither the switch nor the record itself, the
// owner decides what stands.
class ChatDetailCell : public UITableViewCell {
 public:
  ChatDetailCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void configCellWithInfo(const std::shared_ptr<CourseDetailInfo>& info);
  std::function<void(UISwitch& control)> switchAction;

  UILabel& nameLabel() const { return *nameLabel_; }
  UISwitch& switchControl() const { return *switchControl_; }
  UIImageView& arrowImageView() const { return *arrowImageView_; }
  UILabel& countLabel() const { return *countLabel_; }
  const std::shared_ptr<CourseDetailInfo>& detailInfo() const { return detailInfo_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UISwitch> switchControl_;
  std::shared_ptr<UIImageView> arrowImageView_;
  std::shared_ptr<UILabel> countLabel_;
  std::shared_ptr<CourseDetailInfo> detailInfo_;
};
