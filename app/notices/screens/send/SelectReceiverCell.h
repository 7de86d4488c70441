#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class UILabel;

// A row of the receiver source chooser: its title alone, with the disclosure mark.
class SelectReceiverCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "SelectReceiverTableViewCell";
  static constexpr const char* kAccessoryImage = "global_table_accessory.png";
  static constexpr double kRowHeight = 60;

  explicit SelectReceiverCell(const std::string& reuseIdentifier = kReuseIdentifier);
  ~SelectReceiverCell() override;

  void setTitleLab(const std::string& title);
  UILabel& titleLab() const { return *titleLab_; }

 private:
  std::shared_ptr<UILabel> titleLab_;
};
