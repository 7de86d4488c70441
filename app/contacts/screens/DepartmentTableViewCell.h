#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class DepartmentInfo;
class UIButton;
class UILabel;

class DepartmentTableViewCellDelegate {
 public:
  virtual ~DepartmentTableViewCellDelegate() = default;
  // The tick mark was tapped; the department's `hasSelected` is already flipped.
  virtual void didSelectedDept(const std::shared_ptr<DepartmentInfo>&) {}
};

// The row of one department or own-made list in the search lists: the name, "自建"
// on the user's own lists, the member count at the right (the opener adds its
// arrow) and, in select mode, a tick mark.
class DepartmentTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kOwnMadeTitle = "自建";

  DepartmentTableViewCell(int64_t cellType, const std::string& reuseIdentifier);
  ~DepartmentTableViewCell() override;

  std::weak_ptr<DepartmentTableViewCellDelegate> delegate;
  bool isSelMode = false;
  bool isViewSelPic = false;

  void setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode = false);
  // The tick mark shows only when both flags are true.
  void setDataInfo(std::shared_ptr<DepartmentInfo> department, bool selectedMode, bool viewSelPic);
  const std::shared_ptr<DepartmentInfo>& dataInfo() const { return dataInfo_; }
  int64_t cellType() const { return cellType_; }

  void selBtnAction();

  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& countLab() const { return *countLab_; }
  UIButton& customButton() const { return *customButton_; }
  UIButton& selectPic() const { return *selectPic_; }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  void fill(bool showMark);

  int64_t cellType_;
  std::shared_ptr<DepartmentInfo> dataInfo_;
  std::shared_ptr<UILabel> nameLabel_;
  std::shared_ptr<UILabel> countLab_;
  std::shared_ptr<UIButton> customButton_;
  std::shared_ptr<UIButton> selectPic_;
};
