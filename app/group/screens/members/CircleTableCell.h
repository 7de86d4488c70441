#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class GroupCategoryInfo;
class GroupHeadPicView;
class GroupInfo;
class UIButton;
class UILabel;

// What a market row tells its owner: the join button of the row at `index`.
class CircleTableCellDelegate {
 public:
  virtual ~CircleTableCellDelegate() = default;
  virtual void didJoinCircleSelected(int64_t index) = 0;
};

// The row of the group market: a group (avatar, name, "%@，%d人 %d话题" and a join
// button while the group's join right is 1) or a category (picture, name and the
// disclosure arrow). The row joins nothing: its button tells the owner the row's
// index. An optional "推荐" strip above the content.
class CircleTableCell : public UITableViewCell {
 public:
  static constexpr const char* kJoinImage = "circle_tableCell_join_group_pic.png";
  static constexpr const char* kJoinedImage = "circle_tableCell_join_group__done_pic.png";
  static constexpr const char* kCategoryPlaceholder = "group_category_default.png";
  static constexpr const char* kInfoWithCreatorFormat = "%@，%d人 %d话题";
  static constexpr const char* kInfoFormat = "%d人 %d话题";
  static constexpr const char* kHeaderTitle = "推荐";
  static constexpr double kHeaderHeight = 30;

  CircleTableCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setContent(const GroupInfo& group);
  void setContent(const GroupInfo& group, bool needShowCellHeader);
  void setContentWithGroupCategoryInfo(const GroupCategoryInfo& category);

  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  void setDelegate(std::weak_ptr<CircleTableCellDelegate> delegate) { delegate_ = std::move(delegate); }
  int64_t viewStyle() const { return viewStyle_; }
  void setViewStyle(int64_t style) { viewStyle_ = style; }

  // The line of counts a group row shows.
  static std::string infoText(const GroupInfo& group);

  UILabel& nameLabel() const { return *name_; }
  UILabel& infoLabel() const { return *info_; }
  UIButton& joinButton() const { return *join_; }
  UIView& headerStrip() const { return *header_; }
  GroupHeadPicView& avatar() const { return *avatar_; }

  void prepareForReuse() override;
  void layoutSubviews() override;

 private:
  void joinTapped();

  int64_t index_ = 0;
  int64_t viewStyle_ = 0;
  bool showsHeader_ = false;
  std::weak_ptr<CircleTableCellDelegate> delegate_;
  std::shared_ptr<UIView> header_, content_;
  std::shared_ptr<GroupHeadPicView> avatar_;
  std::shared_ptr<UILabel> name_, info_;
  std::shared_ptr<UIButton> join_;
};
