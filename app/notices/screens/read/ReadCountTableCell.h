#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/UITableViewCell.h"

class NoticeReaderInfo;
class PetalStarView;
class UIButton;
class UIImageView;
class UILabel;

// What the row of a notice's receiver tells its owner.
class ReadCountTableCellDelegate {
 public:
  virtual ~ReadCountTableCellDelegate() = default;
  virtual void didAddOrCancelFriend(const std::shared_ptr<NoticeReaderInfo>& info) = 0;
  virtual void didClickPital(const std::shared_ptr<NoticeReaderInfo>& info) = 0;
};

// The row of one receiver of a notice, 60 points high: photo, name, unit and
// reading time, the petal badge and the friend button ("+好友" / "已是好友"), which
// the user's own row and the teacher's job list never show. No requests.
class ReadCountTableCell : public UITableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ReadCountCellIdentifier";
  static constexpr const char* kHeadPlaceholder = "user_center_user_photo.png";
  static constexpr const char* kAddFriendTitle = "+好友";
  static constexpr const char* kFriendTitle = "已是好友";
  static constexpr double kRowHeight = 60;

  ReadCountTableCell(int64_t cellType, const std::string& reuseIdentifier);
  static std::shared_ptr<ReadCountTableCell> initWithCellType(int64_t cellType, const std::string& reuseIdentifier) {
    return std::make_shared<ReadCountTableCell>(cellType, reuseIdentifier);
  }

  void setDataInfo(const std::shared_ptr<NoticeReaderInfo>& info);
  void setAvatar();
  void setTeacherJob(bool on);
  bool teacherJob() const { return teacherJob_; }
  const std::shared_ptr<NoticeReaderInfo>& dataInfo() const { return dataInfo_; }
  std::weak_ptr<ReadCountTableCellDelegate> delegate;

  void layoutSubviews() override;
  void prepareForReuse() override;
  void reSetSubViewFrame();

  UILabel& nameLabel() const { return *nameLabel_; }
  UILabel& unitLabel() const { return *unitLabel_; }
  UILabel& timeLab() const { return *timeLab_; }
  UIImageView& headView() const { return *head_; }
  UIButton& friendButton() const { return *friend_; }
  PetalStarView& petalView() const { return *petal_; }

 private:
  void createPersonInfoView();

  int64_t cellType_ = 0;
  bool teacherJob_ = false;
  std::shared_ptr<NoticeReaderInfo> dataInfo_;
  std::shared_ptr<UIImageView> head_;
  std::shared_ptr<UILabel> nameLabel_, unitLabel_, timeLab_;
  std::shared_ptr<UIButton> friend_;
  std::shared_ptr<PetalStarView> petal_;
};
