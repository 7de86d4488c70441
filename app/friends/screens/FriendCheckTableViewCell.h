#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class FriendCheckInfo;
class PetalStarView;
class UIButton;
class UIImageView;
class UILabel;

// What a request row hands to its list: the request with its status already set to
// the answer ("同意" 1, "拒绝" -1), and a tap on the petal badge.
class FriendCheckTableViewCellDelegate {
 public:
  virtual ~FriendCheckTableViewCellDelegate() = default;
  virtual void didSendAnswer(const std::shared_ptr<FriendCheckInfo>& request) = 0;
  virtual void didClickPital(const std::shared_ptr<FriendCheckInfo>&) {}
};

// One friend request: avatar, the other party's name with the petal badge, the unit
// and the request's time, the message line ("验证信息:%@"), and by who asked and the
// state either the buttons "拒绝" and "同意", the state "已同意" / "已拒绝", or (a sent
// request that was answered) "%@同意了你的请求" / "%@拒绝了你的请求" in the message line.
class FriendCheckTableViewCell : public UITableViewCell {
 public:
  static constexpr const char* kMessageFormat = "验证信息:%@";
  static constexpr const char* kNoMessage = "无";
  static constexpr const char* kAgreedYouFormat = "%@同意了你的请求";
  static constexpr const char* kRefusedYouFormat = "%@拒绝了你的请求";
  static constexpr const char* kAgreedText = "已同意";
  static constexpr const char* kRefusedText = "已拒绝";
  static constexpr const char* kAgreeTitle = "同意";
  static constexpr const char* kRefuseTitle = "拒绝";
  static constexpr double kMessageFontSize = 12;
  static constexpr double kBaseHeight = 60;

  FriendCheckTableViewCell(int64_t cellType, const std::string& reuseIdentifier);
  ~FriendCheckTableViewCell() override;

  std::weak_ptr<FriendCheckTableViewCellDelegate> delegate;
  int64_t viewOwnerTag = 0;

  void setDataInfo(std::shared_ptr<FriendCheckInfo> request, bool selectedMode = false);
  // The message line as the row shows it.
  static std::string messageLine(const FriendCheckInfo& request);
  // The row's height for a list `width` wide.
  static double heightFor(const FriendCheckInfo& request, double width);

  void agree() { answer(1); }
  void refuse() { answer(-1); }

  const std::shared_ptr<FriendCheckInfo>& dataInfo() const { return dataInfo_; }
  int64_t cellType() const { return cellType_; }
  bool isSelMode() const { return isSelMode_; }
  UIImageView& headPic() const { return *headPic_; }
  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& unitLabel() const { return *unitLabel_; }
  UILabel& infoTitleLabel() const { return *infoTitleLabel_; }
  UILabel& infoLabel() const { return *infoLabel_; }
  UILabel& statusLabel() const { return *statusLabel_; }
  UIButton& agreeButton() const { return *agreeButton_; }
  UIButton& refuseButton() const { return *refuseButton_; }
  PetalStarView& psView() const { return *psView_; }

  void layoutSubviews() override;
  void prepareForReuse() override;

 private:
  void answer(int64_t status);

  int64_t cellType_;
  bool isSelMode_ = false;
  std::shared_ptr<FriendCheckInfo> dataInfo_;
  std::shared_ptr<UIImageView> headPic_;
  std::shared_ptr<UIImageView> selectPic_;
  std::shared_ptr<UILabel> nameLabel_, unitLabel_, infoTitleLabel_, infoLabel_, statusLabel_;
  std::shared_ptr<UIButton> agreeButton_, refuseButton_;
  std::shared_ptr<PetalStarView> psView_;
};
