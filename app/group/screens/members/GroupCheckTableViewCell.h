#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class GroupCheckInfo;
class GroupHeadPicView;
class PetalStarView;
class UIButton;
class UILabel;

// What an inbox row tells the inbox: its record was answered or its picture tapped.
class GroupCheckTableViewCellDelegate {
 public:
  virtual ~GroupCheckTableViewCellDelegate() = default;
  virtual void agreeJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) = 0;
  virtual void refuseJoinInGroupCheckTableViewCell(const std::shared_ptr<GroupCheckInfo>& info) = 0;
  virtual void didClickIcon(const std::shared_ptr<GroupCheckInfo>& info) = 0;
  virtual void didClickStarFlower(const std::shared_ptr<GroupCheckInfo>&) {}
};

// A row of "小组验证": the person (or, for the outcome of the user's own request, the
// group), the unit and time, the summary by kind and state, the verification message
// of a request to decide, and "同意"/"拒绝" while a request or invitation is undecided;
// the shown person's petal badge after the name when the row has a unit line.
class GroupCheckTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "groupCheckCell";
  static constexpr const char* kAgreeTitle = "同意";
  static constexpr const char* kRefuseTitle = "拒绝";
  static constexpr const char* kNoTimeText = "暂无";
  static constexpr const char* kPlaceholderImage = "user_center_user_photo.png";

  GroupCheckTableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

  void setGroupCheckInfo(const std::shared_ptr<GroupCheckInfo>& info);
  const std::shared_ptr<GroupCheckInfo>& groupCheckInfo() const { return info_; }
  void setDelegate(std::weak_ptr<GroupCheckTableViewCellDelegate> delegate) { delegate_ = std::move(delegate); }

  // The summary line and the verification line of a record.
  static std::string summaryText(const GroupCheckInfo& info);
  static std::string verificationText(const GroupCheckInfo& info);
  static double getGroupCheckTableViewCellHeight(const GroupCheckInfo& info, double width);
  void resetViewWithCheckState(int64_t state);

  void prepareForReuse() override;
  void layoutSubviews() override;

  UILabel& nameLabel() const { return *name_; }
  UILabel& unitLabel() const { return *unit_; }
  UILabel& timeLabel() const { return *time_; }
  UILabel& summaryLabel() const { return *summary_; }
  UILabel& verificationLabel() const { return *extend_; }
  UILabel& otherAgreeLabel() const { return *otherAgree_; }
  UILabel& resultLabel() const { return *result_; }
  UIButton& agreeButton() const { return *agree_; }
  UIButton& refuseButton() const { return *refuse_; }
  PetalStarView& petalBadge() const { return *petal_; }

 private:
  std::shared_ptr<GroupCheckInfo> info_;
  std::weak_ptr<GroupCheckTableViewCellDelegate> delegate_;
  std::shared_ptr<GroupHeadPicView> picture_;
  std::shared_ptr<PetalStarView> petal_;
  std::shared_ptr<UILabel> name_, unit_, time_, summary_, extend_, otherAgree_, result_;
  std::shared_ptr<UIButton> agree_, refuse_;
};
