#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UIImageView;
class UILabel;

// A row of the player's line, definition and speed lists: the name at the left and
// the check mark at the right edge.
class CdnVideoTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kLineIdentifier = "cdnLinecellID";
  static constexpr const char* kPxIdentifier = "cdnPxcellID";
  static constexpr const char* kSpeedIdentifier = "speedCellID";
  static constexpr const char* kMarkImage = "offLine_item_selected.png";

  explicit CdnVideoTableViewCell(const std::string& reuseIdentifier);

  // The text, "" for an empty one.
  void setCdnName(const std::string& name);
  // The named image, none for an empty name.
  void setImageName(const std::string& name);
  void layoutSubviews() override;

  UILabel& nameLabel() const { return *nameLabel_; }
  UIImageView& markView() const { return *markView_; }

 private:
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UIImageView> markView_;
};
