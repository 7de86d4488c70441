#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UICollectionViewCell.h"

class MemberInfo;
class PersonInfo;
class UIImageView;
class UILabel;

// A tile of one person: the avatar alone (style 0) or with the name under it, for
// a contact person or a group member.
class MemberCollectionCell : public UICollectionViewCell {
 public:
  static constexpr const char* kPlaceholder = "user_center_user_photo.png";
  static constexpr CGFloat kAvatarSide = 40;

  explicit MemberCollectionCell(CGRect frame = CGRectZero);

  uint64_t cellStyle = 0;
  int64_t index = 0;  // the owner's; the tile does not read it

  void setContentWithPersonInfo(const PersonInfo& person, uint64_t style = 0);
  void setContentWithMemberInfo(const MemberInfo& member, uint64_t style = 0);

  UIImageView& headImageView() const { return *head_; }
  UILabel& nameLabel() const { return *name_; }

  void layoutSubviews() override;

 private:
  void fill(const std::string& pictureUrl, const std::string& name, uint64_t style);

  std::shared_ptr<UIImageView> head_;
  std::shared_ptr<UILabel> name_;
};
