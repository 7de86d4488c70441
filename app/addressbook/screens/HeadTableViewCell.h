#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class HeadDataInfo;
class UIImageView;
class UILabel;

// An entry row at the top of the contacts home: the entry's name in an 18-point
// label and the 14-point arrow at the right edge.
class HeadTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "HeadTableViewCell";
  static constexpr const char* kArrowImage = "global_table_accessory.png";
  static constexpr CGFloat kNameFontSize = 18;
  static constexpr CGFloat kArrowSize = 14;

  explicit HeadTableViewCell(const std::string& reuseIdentifier = kReuseIdentifier);
  ~HeadTableViewCell() override;

  void setDataInfo(std::shared_ptr<HeadDataInfo> info);
  const std::shared_ptr<HeadDataInfo>& dataInfo() const { return dataInfo_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UIImageView& arrow() const { return *arrow_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<HeadDataInfo> dataInfo_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UIImageView> arrow_;
};
