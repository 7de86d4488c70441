#pragma once

#include <memory>
#include <string>
#include <variant>

#include "platform/ui/UITableViewCell.h"

class GroupFolderInfo;
class GroupHeadPicView;
class GroupInfo;
class UILabel;

// The row of one joined group (round avatar: the logo, else the members' collage;
// its name, the search word highlighted) or of one folder of groups (the folder
// picture and its name).
class GroupListCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "Cell";
  static constexpr const char* kFolderImage = "res_folder_logo.png";
  static constexpr const char* kAccessoryImage = "global_table_accessory.png";

  using Record = std::variant<std::shared_ptr<GroupInfo>, std::shared_ptr<GroupFolderInfo>>;

  explicit GroupListCell(const std::string& reuseIdentifier = kReuseIdentifier);
  ~GroupListCell() override;

  // The row's height: 80 on phones from the 4.7-inch generation on, 66 before.
  static double rowHeight();

  void setSearchKey(std::string key) { searchKey_ = std::move(key); }
  void setGroupInfo(const Record& record);
  void layoutSubviews() override;

  UILabel& titleLabel() const { return *titleLabel_; }
  GroupHeadPicView& avatar() const { return *avatar_; }

 private:
  std::string searchKey_;
  std::shared_ptr<GroupHeadPicView> avatar_;
  std::shared_ptr<UILabel> titleLabel_;
};
