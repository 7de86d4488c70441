#pragma once

#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NoteFileInfo;
class UIImageView;
class UILabel;

// A row of the notebook ordering screen: the scope icon and the name. The whole
// row is the drag handle; neither the table's grip nor its editing control shows.
class FolderSortCell : public UITableViewCell {
 public:
  explicit FolderSortCell(const std::string& reuseIdentifier);
  void configure(const NoteFileInfo& notebook);
  void layoutSubviews() override;
  UIImageView& iconView() const { return *icon_; }
  UILabel& nameLabel() const { return *name_; }

 private:
  std::shared_ptr<UIImageView> icon_;
  std::shared_ptr<UILabel> name_;
};
