#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/UICollectionViewCell.h"

class GroupInfo;
class MemberInfo;
class UIImageView;
class UILabel;

// A cell of a strip of chosen groups or members: a 40-point picture with a thin
// border, and in any style but 0 the name below it.
class GroupCollectionCell : public UICollectionViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "GradientCell";
  static constexpr const char* kPlaceholderImage = "user_center_user_photo.png";
  static constexpr double kPictureSize = 40;

  explicit GroupCollectionCell(CGRect frame = CGRectMake(0, 0, 40, 60));
  ~GroupCollectionCell() override;

  int64_t index = 0;

  void setContentWithGroupInfo(const GroupInfo& group) { setContentWithGroupInfo(group, 0); }
  void setContentWithMemberInfo(const MemberInfo& member) { setContentWithMemberInfo(member, 0); }
  void setContentWithGroupInfo(const GroupInfo& group, int64_t style);
  void setContentWithMemberInfo(const MemberInfo& member, int64_t style);
  // Hides the name and puts the placeholder back.
  void hideAllFieldLabels();

  int64_t cellStyle() const { return cellStyle_; }
  UIImageView& picture() const { return *picture_; }
  UILabel& nameLabel() const { return *nameLabel_; }

 private:
  void show(const std::string& pictureUrl, const std::string& name, int64_t style);

  int64_t cellStyle_ = 0;
  std::shared_ptr<UIImageView> picture_;
  std::shared_ptr<UILabel> nameLabel_;
};
